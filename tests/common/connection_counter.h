#pragma once

// A listener on 127.0.0.1 that counts the connections made to it, for tests
// that prove a page never fetches anything: the page names an address under
// url(), and count() must stay 0. The including test links Qt Network.

#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace casevane::test {

class ConnectionCounter {
public:
    ConnectionCounter() {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            ++m_count;
            delete m_server.nextPendingConnection();
        });
    }
    bool listening() const { return m_server.isListening(); }
    // "http://127.0.0.1:<port>"
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int count() const { return m_count; }

private:
    QTcpServer m_server;
    int m_count = 0;
};

}  // namespace casevane::test
