/*
 * Lets a second start find the first through a local socket. notifyRunning is the client side: it
 * connects, sends one short line and leaves. listen is the server side, and the handler set up in
 * the constructor turns that line into activationRequested. Both take the name from serverName, so
 * they meet when they use the same configuration folder.
 */
#include "ui/platform/single_instance.h"

#include "host/config_folder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace casevane::ui {

namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent), m_server(new QLocalServer(this)) {
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied until it
        // gives null.
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(kActivate.trimmed())) Q_EMIT activationRequested();
            });
        }
    });
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName() {
    // The first 16 hex digits of the hash keep the name short and of one length, whatever the
    // folder's path holds.
    const QByteArray digest =
        QCryptographicHash::hash(host::configFolder().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("casevane-") + QString::fromLatin1(digest);
}

bool SingleInstance::notifyRunning(int patienceMs) {
    QLocalSocket socket;
    QDeadlineTimer deadline(patienceMs);
    for (;;) {
        socket.connectToServer(serverName());
        if (socket.waitForConnected(1000)) break;
        socket.abort();
        // Checked after the attempt, so a patience of 0 still gets one try, which may wait up to a
        // second.
        if (deadline.hasExpired()) return false;
        QThread::msleep(100);
    }
    socket.write(kActivate);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen() {
    // We hold the writer lock, so a socket left by a crashed run is stale.
    QLocalServer::removeServer(serverName());
    return m_server->listen(serverName());
}

}  // namespace casevane::ui
