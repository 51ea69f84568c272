#include "host/clock.h"
#include "server/sqlite_ticket_store.h"
#include "server/support_api.h"

#include "test_home.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace casevane::server;
using casevane::Clock;

namespace {

const QString kMachineA = QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
const QString kMachineB = QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");

ApiRequest post(const char* path, const QByteArray& body) {
    return {QStringLiteral("POST"), QString::fromLatin1(path), "application/json", body};
}

ApiRequest post(const char* path, const QJsonObject& body) {
    return post(path, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QJsonObject newTicketBody(const QString& machine, const QString& subject = QStringLiteral("Bill prints blank")) {
    return {{"name", "Meera Iyer"}, {"email", "meera@chambers.in"}, {"subject", subject},
            {"message", "The bill prints as a blank page."}, {"machineId", machine}};
}

// A fresh database and the API over it, for one test.
struct Fixture {
    QTemporaryDir dir;
    SqliteTicketStore store{dir.filePath(QStringLiteral("tickets.db"))};
    SupportApi api{store, {QStringLiteral("0.1.10"), QStringLiteral("https://downloads.example.org/c.msi")}};

    QString raise(const QString& machine) {
        return api.handle(post("/api/tickets", newTicketBody(machine))).body.value("ticket").toObject().value("number").toString();
    }
};

}  // namespace

class TestSupportApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Clock::pin(QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC)); }
    void cleanup() { Clock::reset(); }

    void badRequestsAreRefusedWithAnErrorAndStatus_data();
    void badRequestsAreRefusedWithAnErrorAndStatus();
    void offersTheRelease();
    void newTicketsAreNumberedReadablyAndUniquely();
    void ticketsAreScopedByMachine();
    void anotherMachinesTicketReadsAsMissing();
    void repliesReopenAndClosedTicketsRefuseThem();
    void theDatabaseNeverHoldsTheIdentifier();
};

void TestSupportApi::badRequestsAreRefusedWithAnErrorAndStatus_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    const QByteArray json = "application/json";
    auto body = [](QJsonObject o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); };
    QJsonObject noSubject = newTicketBody(kMachineA);
    noSubject.remove("subject");

    QTest::newRow("unknown path") << "POST" << "/api/nothing" << json << QByteArray("{}") << 404 << "Not found.";
    QTest::newRow("GET on a ticket path") << "GET" << "/api/tickets" << json << QByteArray() << 405 << "Method not allowed: use POST.";
    QTest::newRow("POST on the update path") << "POST" << "/api/app/latest" << json << QByteArray("{}") << 405
                                             << "Method not allowed: use GET.";
    QTest::newRow("not sent as JSON") << "POST" << "/api/tickets/mine" << QByteArray("text/plain") << QByteArray("{}") << 415
                                      << "The request must be sent as application/json.";
    QTest::newRow("malformed JSON") << "POST" << "/api/tickets/mine" << json << QByteArray("{\"machineId\":") << 400
                                    << "Malformed JSON: the body must be one JSON object.";
    QTest::newRow("an array") << "POST" << "/api/tickets/mine" << json << QByteArray("[1]") << 400
                              << "Malformed JSON: the body must be one JSON object.";
    QTest::newRow("missing machineId") << "POST" << "/api/tickets/mine" << json << QByteArray("{}") << 400
                                       << "Missing field: machineId.";
    QTest::newRow("blank machineId") << "POST" << "/api/tickets/mine" << json << QByteArray(R"({"machineId":"  "})") << 400
                                     << "Field machineId must not be empty.";
    QTest::newRow("machineId not text") << "POST" << "/api/tickets/mine" << json << QByteArray(R"({"machineId":7})") << 400
                                        << "Field machineId must be text.";
    QTest::newRow("missing subject") << "POST" << "/api/tickets" << json << body(noSubject) << 400 << "Missing field: subject.";
    QTest::newRow("subject too long") << "POST" << "/api/tickets" << json
                                      << body(newTicketBody(kMachineA, QString(201, QLatin1Char('s')))) << 400
                                      << "Field subject is too long (at most 200 characters).";
    QJsonObject badEmail = newTicketBody(kMachineA);
    badEmail["email"] = "meera@chambers";
    QTest::newRow("email") << "POST" << "/api/tickets" << json << body(badEmail) << 400 << "Enter a valid email address.";
    QTest::newRow("blank subject") << "POST" << "/api/tickets" << json << body(newTicketBody(kMachineA, QStringLiteral(" ")))
                                   << 400 << "Please fill in the subject and message.";
    QTest::newRow("blank reply") << "POST" << "/api/tickets/message" << json
                                 << body({{"number", "CV-2026-000001"}, {"machineId", kMachineA}, {"message", " \n"}}) << 400
                                 << "Field message must not be empty.";
    QTest::newRow("body over 64 KB") << "POST" << "/api/tickets" << json << QByteArray(64 * 1024 + 1, ' ') << 413
                                     << "The request is too large (at most 64 KB).";
}

void TestSupportApi::badRequestsAreRefusedWithAnErrorAndStatus() {
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, error);
    Fixture f;
    const ApiResponse response = f.api.handle({method, path, contentType, body});
    QCOMPARE(response.status, status);
    QCOMPARE(response.body.value("ok"), QJsonValue(false));
    QCOMPARE(response.body.value("error").toString(), error);
    if (status == 405) QVERIFY(!response.allow.isEmpty());
    // Nothing was stored by a refused request.
    QVERIFY(f.store.all().value().isEmpty());
}

void TestSupportApi::offersTheRelease() {
    Fixture f;
    const ApiResponse offered = f.api.handle({QStringLiteral("GET"), QStringLiteral("/api/app/latest"), {}, {}});
    QCOMPARE(offered.status, 200);
    QCOMPARE(offered.body.value("ok"), QJsonValue(true));
    QCOMPARE(offered.body.value("version").toString(), QStringLiteral("0.1.10"));
    QCOMPARE(offered.body.value("url").toString(), QStringLiteral("https://downloads.example.org/c.msi"));

    SupportApi nothing(f.store, {});
    const ApiResponse none = nothing.handle({QStringLiteral("GET"), QStringLiteral("/api/app/latest"), {}, {}});
    QCOMPARE(none.body.value("ok"), QJsonValue(false));
    QVERIFY(!none.body.contains("version"));
}

void TestSupportApi::newTicketsAreNumberedReadablyAndUniquely() {
    Fixture f;
    const ApiResponse created = f.api.handle(post("/api/tickets", newTicketBody(kMachineA)));
    QCOMPARE(created.status, 201);
    QCOMPARE(created.body.value("ok"), QJsonValue(true));
    const QJsonObject ticket = created.body.value("ticket").toObject();
    QCOMPARE(ticket.value("number").toString(), QStringLiteral("CV-2026-000001"));
    QCOMPARE(ticket.value("status").toString(), QStringLiteral("open"));
    QCOMPARE(ticket.value("createdAt").toString(), QStringLiteral("2026-03-05T09:00:00.000Z"));
    const QJsonArray messages = ticket.value("messages").toArray();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).toObject().value("by").toString(), QStringLiteral("customer"));
    // What is sent back never names the computer or repeats the contact details.
    QVERIFY(!ticket.contains("machineId"));
    QVERIFY(!ticket.contains("machineKey"));
    QVERIFY(!ticket.contains("email"));

    Clock::pin(QDateTime(QDate(2027, 1, 2), QTime(8, 0), Qt::UTC));
    QCOMPARE(f.raise(kMachineB), QStringLiteral("CV-2027-000002"));
}

void TestSupportApi::ticketsAreScopedByMachine() {
    Fixture f;
    const QString first = f.raise(kMachineA);
    const QString other = f.raise(kMachineB);
    const QString second = f.raise(kMachineA);
    const ApiResponse mine = f.api.handle(post("/api/tickets/mine", QJsonObject{{"machineId", kMachineA}}));
    QCOMPARE(mine.status, 200);
    const QJsonArray tickets = mine.body.value("tickets").toArray();
    QCOMPARE(tickets.size(), 2);
    // Newest first.
    QCOMPARE(tickets.at(0).toObject().value("number").toString(), second);
    QCOMPARE(tickets.at(1).toObject().value("number").toString(), first);
    const ApiResponse none = f.api.handle(post("/api/tickets/mine", QJsonObject{{"machineId", "cccc"}}));
    QCOMPARE(none.body.value("ok"), QJsonValue(true));
    QVERIFY(none.body.value("tickets").toArray().isEmpty());
    QVERIFY(other != first);
}

void TestSupportApi::anotherMachinesTicketReadsAsMissing() {
    Fixture f;
    const QString number = f.raise(kMachineA);
    const ApiResponse foreign = f.api.handle(
        post("/api/tickets/message", QJsonObject{{"number", number}, {"machineId", kMachineB}, {"message", "hi"}}));
    const ApiResponse missing = f.api.handle(
        post("/api/tickets/message", QJsonObject{{"number", "CV-2026-999999"}, {"machineId", kMachineB}, {"message", "hi"}}));
    QCOMPARE(foreign.status, 404);
    QCOMPARE(foreign.status, missing.status);
    QCOMPARE(foreign.body, missing.body);
    QCOMPARE(f.store.find(number).value()->messages.size(), 1);
}

void TestSupportApi::repliesReopenAndClosedTicketsRefuseThem() {
    Fixture f;
    const QString number = f.raise(kMachineA);
    QVERIFY(f.store.addMessage(number, {"support", "2026-03-05T10:00:00.000Z", "Try 0.1.3"}, "pending"));
    const QJsonObject reply{{"number", number}, {"machineId", kMachineA}, {"message", " Works now. "}};
    const ApiResponse replied = f.api.handle(post("/api/tickets/message", reply));
    QCOMPARE(replied.status, 200);
    const QJsonObject ticket = replied.body.value("ticket").toObject();
    QCOMPARE(ticket.value("status").toString(), QStringLiteral("open"));
    const QJsonArray messages = ticket.value("messages").toArray();
    QCOMPARE(messages.size(), 3);
    QCOMPARE(messages.at(1).toObject().value("by").toString(), QStringLiteral("support"));
    QCOMPARE(messages.at(2).toObject().value("text").toString(), QStringLiteral("Works now."));

    QVERIFY(f.store.setStatus(number, "closed"));
    const ApiResponse refused = f.api.handle(post("/api/tickets/message", reply));
    QCOMPARE(refused.status, 409);
    QCOMPARE(refused.body.value("error").toString(), QStringLiteral("This ticket is closed."));
    QCOMPARE(f.store.find(number).value()->messages.size(), 3);
}

void TestSupportApi::theDatabaseNeverHoldsTheIdentifier() {
    QByteArray bytes;
    {
        Fixture f;
        f.raise(kMachineA);
        QCOMPARE(f.store.find(QStringLiteral("CV-2026-000001")).value()->machineKey, machineKey(kMachineA));
        QVERIFY(machineKey(kMachineA) != kMachineA);
        for (const QString& name : QDir(f.dir.path()).entryList(QDir::Files)) {
            bytes += casevane::test::readAll(f.dir.filePath(name));
        }
    }
    QVERIFY(!bytes.isEmpty());
    QVERIFY(!bytes.contains(kMachineA.toLatin1()));
}

QTEST_GUILESS_MAIN(TestSupportApi)
#include "tst_support_api.moc"
