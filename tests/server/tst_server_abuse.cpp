// casevane-server facing clients that do not play fair: huge or compressed
// bodies, clients that send a byte a second, many connections at once, and
// requests written to forge the log. Every client here talks to 127.0.0.1 only
// and every loop is bounded in count and time.

#include "local_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <vector>

using casevane::test::LocalServer;

namespace {

struct RawAnswer {
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// One HTTP/1.1 connection written by hand, so a test can send what a library
// never would.
class RawConnection {
public:
    explicit RawConnection(const QString& url) {
        const QUrl u(url);
        m_socket.connectToHost(QHostAddress::LocalHost, quint16(u.port()));
        m_socket.waitForConnected(5000);
    }
    bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    QTcpSocket& socket() { return m_socket; }

    void send(const QByteArray& bytes) {
        m_socket.write(bytes);
        m_socket.waitForBytesWritten(5000);
    }

    // The next answer: its status (0 when none came within timeoutMs), head and body.
    RawAnswer read(int timeoutMs = 5000) {
        QElapsedTimer timer;
        timer.start();
        RawAnswer answer;
        qsizetype end = -1;
        while ((end = m_buffer.indexOf("\r\n\r\n")) < 0) {
            if (!waitMore(timer, timeoutMs)) return answer;
        }
        answer.head = m_buffer.left(end);
        const QList<QByteArray> words = answer.head.split(' ');
        answer.status = words.size() > 1 ? words.at(1).toInt() : 0;
        qsizetype length = 0;
        for (const QByteArray& line : answer.head.split('\n')) {
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
        }
        while (m_buffer.size() < end + 4 + length) {
            if (!waitMore(timer, timeoutMs)) break;
        }
        answer.body = m_buffer.mid(end + 4, length);
        m_buffer.remove(0, std::min(m_buffer.size(), end + 4 + length));
        return answer;
    }

private:
    bool waitMore(const QElapsedTimer& timer, int timeoutMs) {
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0) return false;
        if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(int(left))) {
            m_buffer += m_socket.readAll();
            return false;
        }
        m_buffer += m_socket.readAll();
        return true;
    }

    QTcpSocket m_socket;
    QByteArray m_buffer;
};

QByteArray postHead(const QByteArray& path, const QByteArray& extraHeaders) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + extraHeaders + "\r\n";
}

QByteArray post(const QByteArray& path, const QByteArray& body) {
    return postHead(path, "Content-Length: " + QByteArray::number(body.size()) + "\r\n") + body;
}

QByteArray get(const QByteArray& path) { return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }

// The server's peak resident memory in KB, from /proc; -1 where there is none.
qint64 peakMemoryKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

const QByteArray kMine = R"({"machineId":"0123456789abcdef0123456789abcdef"})";

}  // namespace

class TestServerAbuse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bodiesThatCannotBeBoundedAreRefusedUnread_data();
    void bodiesThatCannotBeBoundedAreRefusedUnread();
    void slowClientsLeaveOthersServed();
    void keptAliveConnectionsAnswerWithoutDelay();
    void manyConnectionsAtOnceAreAllAnswered();
    void requestsCannotForgeTheLog();
};

void TestServerAbuse::bodiesThatCannotBeBoundedAreRefusedUnread_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("firstPart");
    QTest::addColumn<qint64>("bytesOffered");  // how much the client tries to send after the head
    QTest::addColumn<int>("status");

    // 64 MB of zeros in 64 KB of zlib: inflated, it would take the server's memory.
    QByteArray bomb = qCompress(QByteArray(64 * 1024 * 1024, '\0'), 9).mid(4);
    const QByteArray bombLength = "Content-Length: " + QByteArray::number(bomb.size()) + "\r\n";
    QByteArray chunk = QByteArray::number(1024 * 1024, 16) + "\r\n" + QByteArray(1024 * 1024, ' ') + "\r\n";

    QTest::newRow("100 MB chunked") << postHead("/api/tickets", "Transfer-Encoding: chunked\r\n") << chunk
                                    << qint64(100) * 1024 * 1024 << 411;
    QTest::newRow("100 MB with its length") << postHead("/api/tickets", "Content-Length: 104857600\r\n")
                                            << QByteArray(1024 * 1024, ' ') << qint64(100) * 1024 * 1024 << 413;
    QTest::newRow("100 MB without a length")
        << postHead("/api/tickets", "Connection: close\r\n") << QByteArray(1024 * 1024, ' ') << qint64(100) * 1024 * 1024
        << 411;
    QTest::newRow("gzip bomb") << postHead("/api/tickets", "Content-Encoding: gzip\r\n" + bombLength) << bomb
                               << qint64(bomb.size()) << 415;
    QTest::newRow("deflate bomb") << postHead("/api/tickets", "Content-Encoding: deflate\r\n" + bombLength) << bomb
                                  << qint64(bomb.size()) << 415;
}

void TestServerAbuse::bodiesThatCannotBeBoundedAreRefusedUnread() {
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, firstPart);
    QFETCH(qint64, bytesOffered);
    QFETCH(int, status);
    LocalServer server;
    QVERIFY(!server.url().isEmpty());

    RawConnection client(server.url());
    QVERIFY(client.connected());
    client.send(head);
    // The answer comes from the head alone, before any of the body is sent.
    const RawAnswer answer = client.read(5000);
    QCOMPARE(answer.status, status);
    const QJsonObject body = QJsonDocument::fromJson(answer.body).object();
    QCOMPARE(body.value("ok"), QJsonValue(false));
    QVERIFY(!body.value("error").toString().isEmpty());
    // A client that does not listen goes on sending (for at most 20 s); the
    // server reads none of it.
    QElapsedTimer timer;
    timer.start();
    qint64 sent = 0;
    while (sent < bytesOffered && client.connected() && timer.elapsed() < 20000) {
        client.socket().write(firstPart);
        client.socket().waitForBytesWritten(2000);
        sent += firstPart.size();
    }

    const qint64 peak = peakMemoryKb(server.pid());
    if (peak < 0) QSKIP("No /proc here to read the server's memory from.");
    QVERIFY2(peak < 80 * 1024, QByteArray(QByteArray::number(peak) + " KB").constData());

    // And it still serves.
    RawConnection next(server.url());
    next.send(post("/api/tickets/mine", kMine));
    QCOMPARE(next.read().status, 200);
}

void TestServerAbuse::slowClientsLeaveOthersServed() {
    LocalServer server({QStringLiteral("--latest"), QStringLiteral("0.1.10"), QStringLiteral("--download"),
                        QStringLiteral("https://downloads.example.org/c.msi")});
    QVERIFY(!server.url().isEmpty());
    // Sixteen clients that each send a request a byte a second, and as many
    // that finished a request and keep their connection open saying nothing.
    const QByteArray dripped = post("/api/tickets/mine", kMine);
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 32; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.url()));
        QVERIFY(slow.back()->connected());
        if (i >= 16) {
            slow.back()->send(post("/api/tickets/mine", kMine));
            QCOMPARE(slow.back()->read().status, 200);
        }
    }
    for (int second = 0; second < 3; ++second) {
        for (int i = 0; i < 16; ++i) slow[size_t(i)]->send(dripped.mid(second, 1));
        QTest::qWait(1000);
    }
    // Meanwhile an ordinary request is answered at once.
    QElapsedTimer timer;
    timer.start();
    RawConnection client(server.url());
    QVERIFY(client.connected());
    client.send(get("/api/app/latest"));
    const RawAnswer answer = client.read(3000);
    QCOMPARE(answer.status, 200);
    QVERIFY2(timer.elapsed() < 3000, QByteArray(QByteArray::number(timer.elapsed()) + " ms").constData());
    QCOMPARE(QJsonDocument::fromJson(answer.body).object().value("version").toString(), QStringLiteral("0.1.10"));
}

void TestServerAbuse::keptAliveConnectionsAnswerWithoutDelay() {
    LocalServer server;
    QVERIFY(!server.url().isEmpty());
    RawConnection client(server.url());
    QVERIFY(client.connected());
    // An answer written as two small segments waits for the peer's delayed
    // acknowledgement, about 40 ms on every request after the first. The
    // fastest of ten shows that wait without counting the machine's load.
    qint64 fastest = -1;
    for (int i = 0; i < 11; ++i) {
        QElapsedTimer timer;
        timer.start();
        client.send(post("/api/tickets/mine", kMine));
        const RawAnswer answer = client.read();
        const qint64 us = timer.nsecsElapsed() / 1000;
        QCOMPARE(answer.status, 200);
        QVERIFY(!answer.head.toLower().contains("connection: close"));
        if (i > 0 && (fastest < 0 || us < fastest)) fastest = us;
    }
    QVERIFY2(fastest < 20000, QByteArray(QByteArray::number(fastest) + " us").constData());
}

void TestServerAbuse::manyConnectionsAtOnceAreAllAnswered() {
    LocalServer server;
    QVERIFY(!server.url().isEmpty());
    const quint16 port = quint16(QUrl(server.url()).port());
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < 200; ++i) {
        clients.push_back(std::make_unique<QTcpSocket>());
        clients.back()->connectToHost(QHostAddress::LocalHost, port);
    }
    const QByteArray request = get("/api/app/latest");
    QElapsedTimer timer;
    timer.start();
    int answered = 0;
    std::vector<QByteArray> received(clients.size());
    std::vector<bool> sent(clients.size(), false);
    while (answered < int(clients.size()) && timer.elapsed() < 20000) {
        QTest::qWait(20);
        answered = 0;
        for (size_t i = 0; i < clients.size(); ++i) {
            QTcpSocket& c = *clients[i];
            if (!sent[i] && c.state() == QAbstractSocket::ConnectedState) {
                c.write(request);
                sent[i] = true;
            }
            received[i] += c.readAll();
            if (received[i].startsWith("HTTP/1.1 404")) ++answered;
        }
    }
    QCOMPARE(answered, int(clients.size()));
}

void TestServerAbuse::requestsCannotForgeTheLog() {
    LocalServer server({}, true);
    QVERIFY(!server.url().isEmpty());
    RawConnection client(server.url());
    QVERIFY(client.connected());
    // A path that decodes to a line break and a whole fake log line, one with a
    // terminal escape and one with a right-to-left override.
    client.send(get("/x%0a127.0.0.1%20GET%20/forged%20200%0d"));
    QVERIFY(client.read().status != 0);
    client.send(get("/y%1b[2J%e2%80%ae%e2%80%8b%e2%80%a8"));
    QVERIFY(client.read().status != 0);

    QByteArray log;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000 && !log.contains("/y")) log = server.log(200);
    QVERIFY2(log.contains("/x\\u000a127.0.0.1 GET /forged 200\\u000d"), log.constData());
    QVERIFY2(log.contains("/y\\u001b[2J\\u202e\\u200b\\u2028"), log.constData());
    QVERIFY(!log.contains('\x1b'));
    QVERIFY(!log.contains("\xe2\x80\xae"));
    for (const QByteArray& line : log.split('\n')) QVERIFY2(!line.startsWith("127.0.0.1 GET /forged"), line.constData());
}

QTEST_GUILESS_MAIN(TestServerAbuse)
#include "tst_server_abuse.moc"
