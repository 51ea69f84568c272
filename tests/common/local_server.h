#pragma once

// Runs casevane-server for one test: on 127.0.0.1 with a port the system picks
// and a database in a temporary folder. Tests never contact any other address.
// The including test target defines CASEVANE_SERVER_PATH.

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

namespace casevane::test {

struct ServerRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

class LocalServer {
public:
    // Extra arguments of serve, for example {"--latest", "0.1.10", "--download", url}.
    // With captureLog the request log is kept for log() instead of shown.
    explicit LocalServer(const QStringList& serveArgs = {}, bool captureLog = false) {
        m_process.setProgram(QStringLiteral(CASEVANE_SERVER_PATH));
        m_process.setArguments(QStringList{QStringLiteral("serve"), QStringLiteral("--listen"),
                                           QStringLiteral("127.0.0.1:0"), QStringLiteral("--db"), dbPath()} +
                               serveArgs);
        // Its request log goes to the test's own output, where a failing run shows it.
        m_process.setProcessChannelMode(captureLog ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(30000)) return;
        static const QRegularExpression ready(QStringLiteral("listening on (http://\\S+)"));
        QByteArray out;
        while (m_process.waitForReadyRead(30000)) {
            out += m_process.readAllStandardOutput();
            const auto match = ready.match(QString::fromUtf8(out));
            if (match.hasMatch()) {
                m_url = match.captured(1);
                break;
            }
        }
    }
    ~LocalServer() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // The server's address, "http://127.0.0.1:PORT"; empty when it did not start.
    QString url() const { return m_url; }
    QString dbPath() const { return m_dir.filePath(QStringLiteral("tickets.db")); }
    qint64 pid() const { return m_process.processId(); }

    // The request log written so far (only with captureLog), waiting up to
    // waitMs for more to arrive.
    QByteArray log(int waitMs = 0) {
        m_process.setReadChannel(QProcess::StandardError);
        if (waitMs > 0) m_process.waitForReadyRead(waitMs);
        m_log += m_process.readAllStandardError();
        return m_log;
    }

    // Runs one of the maker's commands (list, answer, close) on this server's database.
    ServerRun maker(const QString& command, const QStringList& args = {}) const {
        return runServer(QStringList{command, QStringLiteral("--db"), dbPath()} + args);
    }

    static ServerRun runServer(const QStringList& args) {
        QProcess process;
        process.start(QStringLiteral(CASEVANE_SERVER_PATH), args);
        ServerRun run;
        if (!process.waitForStarted(30000) || !process.waitForFinished(60000)) return run;
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = process.readAllStandardOutput();
        run.err = process.readAllStandardError();
        return run;
    }

    // An address on this machine where nothing listens: a port the system just
    // handed out and took back.
    static QString closedAddress() {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0)) return {};
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1").arg(port);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_url;
    QByteArray m_log;
};

}  // namespace casevane::test
