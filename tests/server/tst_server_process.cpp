/*
 * Exercises the server program from outside: over HTTP while it runs, through its maker commands
 * on the same database, and with bad argument lists that must end in the usage text. The tests
 * that need a running server each start their own LocalServer, and request() turns an HTTP
 * exchange into one blocking call that returns an HttpAnswer. The listen address test instead
 * calls the parser directly.
 */
#include "server/server_commands.h"

#include "local_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <sqlite3.h>

using casevane::test::LocalServer;
using casevane::test::ServerRun;

namespace {

// What the tests read from a reply. A missing status attribute converts to 0, so 0 means no HTTP
// answer came; body is empty when the reply was not a JSON object.
struct HttpAnswer {
    int status = 0;
    QJsonObject body;
    QByteArray allow;
};

// Blocks until the reply finishes, with the spy's wait running the event loop meanwhile. The
// method is sent as given, so PUT takes the same path as GET and POST.
HttpAnswer request(const QString& base, const QByteArray& method, const QString& path, const QByteArray& body = {},
                   const QByteArray& contentType = "application/json") {
    QNetworkAccessManager network;
    QNetworkRequest req(QUrl(base + path));
    // Shorter than the 30 s wait below, so a stalled transfer is aborted and finishes before the
    // spy gives up.
    req.setTransferTimeout(20000);
    if (!contentType.isEmpty()) req.setRawHeader("Content-Type", contentType);
    QNetworkReply* reply = network.sendCustomRequest(req, method, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A reply that has already finished would not signal again, and the wait would run its full
    // length.
    if (!reply->isFinished()) finished.wait(30000);
    HttpAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                      QJsonDocument::fromJson(reply->readAll()).object(), reply->rawHeader("Allow")};
    reply->deleteLater();
    return answer;
}

// Asks through a second, read-only connection, which works because WAL mode is recorded in the
// database file itself. The result is empty when the file cannot be opened or the query fails.
QString journalMode(const QString& path) {
    sqlite3* db = nullptr;
    QString mode;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            // The column text belongs to the statement, so it is copied before the statement is
            // finalized.
            mode = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        // Finalizing comes before closing, since sqlite3_close refuses while a statement is open.
        // A null statement from a failed prepare is accepted.
        sqlite3_finalize(stmt);
    }
    // Outside the if because a failed open usually still hands back a handle that has to be
    // released.
    sqlite3_close(db);
    return mode;
}

// A complete ticket that the server accepts with 201. The maker test looks for its name, email and
// message in the listing, so change them together.
const QByteArray kTicket =
    R"({"name":"Meera","email":"meera@chambers.in","subject":"Printing","message":"Blank page","machineId":"0123456789abcdef0123456789abcdef"})";

}  // namespace

// Qt Test runs a slot once for each row of the _data slot that shares its name; the other slots
// run once.
class TestServerProcess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyRefusalIsJsonOverHttp();
    void makerCommandsWorkOnTheDatabase();
    void badCallsPrintTheUsage_data();
    void badCallsPrintTheUsage();
    void listenAddresses_data();
    void listenAddresses();
};

void TestServerProcess::everyRefusalIsJsonOverHttp() {
    LocalServer server;
    QVERIFY(!server.url().isEmpty());
    QCOMPARE(journalMode(server.dbPath()), QStringLiteral("wal"));

    // 70 KB is 71,680 bytes, over the limit of 65,536. The body is not JSON either, so expecting
    // 413 rather than 400 shows that size is judged first.
    const HttpAnswer tooLarge = request(server.url(), "POST", "/api/tickets", QByteArray(70 * 1024, 'x'));
    QCOMPARE(tooLarge.status, 413);
    QCOMPARE(tooLarge.body.value("ok"), QJsonValue(false));
    QCOMPARE(tooLarge.body.value("error").toString(), QStringLiteral("The request is too large (at most 64 KB)."));

    const HttpAnswer wrongMethod = request(server.url(), "PUT", "/api/tickets", "{}");
    QCOMPARE(wrongMethod.status, 405);
    QCOMPARE(wrongMethod.allow, QByteArray("POST"));
    QCOMPARE(wrongMethod.body.value("ok"), QJsonValue(false));

    const HttpAnswer malformed = request(server.url(), "POST", "/api/tickets", "{\"subject\":");
    QCOMPARE(malformed.status, 400);
    QCOMPARE(malformed.body.value("ok"), QJsonValue(false));

    const HttpAnswer unknown = request(server.url(), "GET", "/index.html");
    QCOMPARE(unknown.status, 404);
    QCOMPARE(unknown.body.value("error").toString(), QStringLiteral("Not found."));

    // And the server is still there and working.
    const HttpAnswer created = request(server.url(), "POST", "/api/tickets", kTicket);
    QCOMPARE(created.status, 201);
    QCOMPARE(created.body.value("ok"), QJsonValue(true));
}

// Takes one ticket through creation, answer and close, then tries to answer it again. The order
// matters: once closed, a ticket accepts no answer. Status 0 means done and 1 means the command
// was refused.
void TestServerProcess::makerCommandsWorkOnTheDatabase() {
    LocalServer server;
    QVERIFY(!server.url().isEmpty());
    QCOMPARE(server.maker(QStringLiteral("list")).out, QByteArray("No tickets.\n"));

    const HttpAnswer created = request(server.url(), "POST", "/api/tickets", kTicket);
    // The server assigns the number. Had creation failed, these lookups would yield an empty
    // string, which the next check catches.
    const QString number = created.body.value("ticket").toObject().value("number").toString();
    QVERIFY(!number.isEmpty());

    ServerRun run = server.maker(QStringLiteral("answer"), {number, QStringLiteral("Reinstall the PDF printer.\nThen retry.")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray("Answered " + number.toUtf8() + ".\n"));
    run = server.maker(QStringLiteral("list"));
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.contains(QByteArray(number.toUtf8() + "  pending")));
    QVERIFY(run.out.contains("Meera <meera@chambers.in>"));
    QVERIFY(run.out.contains("Blank page"));
    // The answer's line break is kept, and its second line is indented by six spaces under the
    // entry.
    QVERIFY(run.out.contains("Reinstall the PDF printer.\n      Then retry."));

    // A customer's escape sequences, direction overrides and invisible
    // characters never reach the maker's terminal: they are shown as escapes.
    request(server.url(), "POST", "/api/tickets",
            R"({"email":"x@y.in","subject":"Red \u001b[31malert\u202egpj.exe","message":"Clear \u001b[2J screen\u200b\u2028x\\y","machineId":"m1"})");
    run = server.maker(QStringLiteral("list"));
    QVERIFY2(run.out.contains("Red \\u001b[31malert\\u202egpj.exe"), run.out.constData());
    // The JSON pair of backslashes decodes to one, and the listing shows one: a backslash the
    // customer typed is not doubled here.
    QVERIFY2(run.out.contains("Clear \\u001b[2J screen\\u200b\\u2028x\\y"), run.out.constData());
    // Finding the escapes above does not rule out raw characters elsewhere in the output, so their
    // bytes are searched for too.
    QVERIFY(!run.out.contains('\x1b'));
    for (const char* invisible : {"\u202e", "\u200b", "\u2028"}) QVERIFY(!run.out.contains(QByteArray(invisible)));

    QCOMPARE(server.maker(QStringLiteral("close"), {number}).status, 0);
    run = server.maker(QStringLiteral("answer"), {number, QStringLiteral("Late")});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QByteArray("Ticket " + number.toUtf8() + " is closed.\n"));

    run = server.maker(QStringLiteral("answer"), {QStringLiteral("CV-1999-000042"), QStringLiteral("Hello")});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QByteArray("No ticket CV-1999-000042.\n"));
    run = server.maker(QStringLiteral("close"), {QStringLiteral("CV-1999-000042")});
    QCOMPARE(run.status, 1);
}

void TestServerProcess::badCallsPrintTheUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"start", "--db", "x.db"};
    QTest::newRow("no database") << QStringList{"list"};
    QTest::newRow("unknown option") << QStringList{"list", "--db", "x.db", "--port", "8"};
    QTest::newRow("option without value") << QStringList{"list", "--db"};
    QTest::newRow("answer without text") << QStringList{"answer", "--db", "x.db", "CV-2026-000001"};
    QTest::newRow("bad listen address") << QStringList{"serve", "--db", "x.db", "--listen", "localhost"};
    // The listen address is valid here, so the missing --download is what must be refused.
    QTest::newRow("version without download") << QStringList{"serve", "--db", "x.db", "--listen", "127.0.0.1:0", "--latest", "1.0.0"};
}

void TestServerProcess::badCallsPrintTheUsage() {
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    // The rows name x.db by a relative path, so the run happens in an empty directory where a
    // database created by mistake would be found.
    QVERIFY(QDir::setCurrent(dir.path()));
    const ServerRun run = LocalServer::runServer(args);
    // Misuse of the command line gives 2, distinct from the 1 of a command refused over its
    // ticket.
    QCOMPARE(run.status, 2);
    QVERIFY(run.err.contains("Usage:"));
    QVERIFY(run.out.isEmpty());
    // A bad call touches no database.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("x.db"))));
}

void TestServerProcess::listenAddresses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");  // -1: refused
    QTest::newRow("loopback") << "127.0.0.1:8080" << "127.0.0.1" << 8080;
    // Port 0 is valid: it asks the system to pick a free port when binding.
    QTest::newRow("any port") << "127.0.0.1:0" << "127.0.0.1" << 0;
    // The brackets set the address's own colons apart from the one before the port, and are not
    // part of the host.
    QTest::newRow("IPv6") << "[::1]:9000" << "::1" << 9000;
    QTest::newRow("no port") << "127.0.0.1" << "" << -1;
    // Ports are 16-bit, so 65535 is the highest.
    QTest::newRow("port too large") << "127.0.0.1:70000" << "" << -1;
    QTest::newRow("no host") << ":80" << "" << -1;
}

void TestServerProcess::listenAddresses() {
    QFETCH(QString, text);
    QFETCH(QString, host);
    QFETCH(int, port);
    const auto address = casevane::server::parseListenAddress(text);
    // The port column doubles as the verdict. Port 0 must count as accepted, hence >= 0, and -1
    // expects no value.
    QCOMPARE(address.has_value(), port >= 0);
    // Refused rows end here, as there is no host or port to read from an empty optional.
    if (!address) return;
    QCOMPARE(address->host, host);
    QCOMPARE(address->port, port);
}

QTEST_GUILESS_MAIN(TestServerProcess)
#include "tst_server_process.moc"
