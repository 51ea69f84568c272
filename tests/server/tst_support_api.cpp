/*
 * Sends requests straight to SupportApi::handle, with no network between, and checks both the
 * response and what the SQLite store holds afterwards. Each test builds its own Fixture: a
 * temporary folder, a store on a database file in it and the API over that store. Tests mostly go
 * in through the API and turn to the store for what a customer can't do, such as answering as
 * support or closing a ticket. The clock is pinned before each test, because ticket numbers,
 * timestamps and the hourly limit depend on it. Tests that need many tickets write them through a
 * separate SQLite connection instead.
 */
#include "host/clock.h"
#include "server/sqlite_ticket_store.h"
#include "server/support_api.h"

#include "test_home.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <latch>
#include <thread>

using namespace casevane::server;
using casevane::Clock;

namespace {

// Two installations whose tickets must stay apart. A run of 32 equal letters is also easy to
// search for in the raw database bytes.
const QString kMachineA = QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
const QString kMachineB = QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");

// Takes the body as raw bytes. The overload below serialises a JSON object and ends up here, so
// both send the same content type.
ApiRequest post(const char* path, const QByteArray& body) {
    return {QStringLiteral("POST"), QString::fromLatin1(path), "application/json", body};
}

ApiRequest post(const char* path, const QJsonObject& body) {
    return post(path, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

// A request that is accepted as it stands. The refusal tests remove or replace one field of it, so
// the error they get can only come from that field.
QJsonObject newTicketBody(const QString& machine, const QString& subject = QStringLiteral("Bill prints blank")) {
    return {{"name", "Meera Iyer"}, {"email", "meera@chambers.in"}, {"subject", subject},
            {"message", "The bill prints as a blank page."}, {"machineId", machine}};
}

// A fresh database and the API over it, for one test.
struct Fixture {
    // The order of the members matters: the store opens its file inside dir, and the API works on
    // the store. They are destroyed in reverse, so the database is closed before the folder is
    // deleted.
    QTemporaryDir dir;
    SqliteTicketStore store{dir.filePath(QStringLiteral("tickets.db"))};
    // The release that offersTheRelease expects back, first the version and then the download
    // address.
    SupportApi api{store, {QStringLiteral("0.1.10"), QStringLiteral("https://downloads.example.org/c.msi")}};

    // Raises a ticket through the API and returns its number. If the response holds no ticket, the
    // chained lookups end in an empty string, so a caller that depends on success has to check for
    // that.
    QString raise(const QString& machine) {
        return api.handle(post("/api/tickets", newTicketBody(machine))).body.value("ticket").toObject().value("number").toString();
    }
};


// Tickets written straight into the database in one transaction, oldest
// first: quicker than the API for a thousand, and not subject to its limits.
void insertTickets(const QString& dbPath, const QString& machine, int count, int messagesEach, int messageLength) {
    // The tables must exist already, so a store has to have opened this file first. A failing
    // QCOMPARE returns from this helper only, not from the test that called it; the caller has to
    // ask currentTestFailed() before going on.
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(dbPath.toUtf8().constData(), &db), SQLITE_OK);
    // Rows are filed under the derived key, as the store files them. With the plain identifier
    // here, the API would not find these tickets.
    const QByteArray key = machineKey(machine).toUtf8();
    const std::string text(size_t(messageLength), 'w');
    // One transaction for the whole set: otherwise SQLite would commit after each statement, which
    // is slow for a thousand tickets.
    QCOMPARE(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int i = 0; i < count; ++i) {
        const QByteArray ticket = "INSERT INTO tickets(machine_key, name, email, subject, status, created_at) VALUES('" +
                                  key + "', 'M', 'm@x.in', 'Subject " + QByteArray::number(i) +
                                  "', 'open', '2026-01-01T00:00:00.000Z')";
        QCOMPARE(sqlite3_exec(db, ticket.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        // The number contains the row's id, which is known only after the insert, so it is filled
        // in by a second statement. Id 7 becomes CV-2026-000007. In a fresh database the numbers
        // therefore run from 1 to count.
        const QByteArray id = QByteArray::number(sqlite3_last_insert_rowid(db));
        const QByteArray number = "UPDATE tickets SET number = 'CV-2026-' || printf('%06d', id) WHERE id = " + id;
        QCOMPARE(sqlite3_exec(db, number.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        for (int m = 0; m < messagesEach; ++m) {
            const QByteArray message = "INSERT INTO messages(ticket_id, by, at, text) VALUES(" + id +
                                       ", 'customer', '2026-01-01T00:00:00.000Z', '" + QByteArray::fromStdString(text) + "')";
            QCOMPARE(sqlite3_exec(db, message.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
    }
    QCOMPARE(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace

class TestSupportApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The fixed moment gives
    // numbers beginning CV-2026 and the exact createdAt checked below.
    void init() { Clock::pin(QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC)); }
    // Runs after a failed test too, so a pinned time can't leak into the next one.
    void cleanup() { Clock::reset(); }

    void badRequestsAreRefusedWithAnErrorAndStatus_data();
    void badRequestsAreRefusedWithAnErrorAndStatus();
    void offersTheRelease();
    void newTicketsAreNumberedReadablyAndUniquely();
    void ticketsAreScopedByMachine();
    void anotherMachinesTicketReadsAsMissing();
    void repliesReopenAndClosedTicketsRefuseThem();
    void theDatabaseNeverHoldsTheIdentifier();
    void aCloseIsNeverUndoneByARacingMessage_data();
    void aCloseIsNeverUndoneByARacingMessage();
    void aTicketKeepsAtMostItsMessages();
    void mineAnswersAPageAndWhereTheNextBegins_data();
    void mineAnswersAPageAndWhereTheNextBegins();
    void newTicketsPerInstallationAreLimited();
    void aRetriedRequestMakesOneTicket();
};

// One row for each kind of refusal, with the exact status and text. Several rows also fix the
// order of the checks, by sending a request that would fail a later check as well.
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
    // A known path with the wrong method is 405, while an unknown path is 404.
    QTest::newRow("GET on a ticket path") << "GET" << "/api/tickets" << json << QByteArray() << 405 << "Method not allowed: use POST.";
    QTest::newRow("POST on the update path") << "POST" << "/api/app/latest" << json << QByteArray("{}") << 405
                                             << "Method not allowed: use GET.";
    // The body is valid JSON without a machineId, so 415 instead of 400 shows that the content
    // type is checked before the fields.
    QTest::newRow("not sent as JSON") << "POST" << "/api/tickets/mine" << QByteArray("text/plain") << QByteArray("{}") << 415
                                      << "The request must be sent as application/json.";
    QTest::newRow("malformed JSON") << "POST" << "/api/tickets/mine" << json << QByteArray("{\"machineId\":") << 400
                                    << "Malformed JSON: the body must be one JSON object.";
    // Valid JSON, but not an object, and refused with the same text as a body that does not parse.
    QTest::newRow("an array") << "POST" << "/api/tickets/mine" << json << QByteArray("[1]") << 400
                              << "Malformed JSON: the body must be one JSON object.";
    QTest::newRow("missing machineId") << "POST" << "/api/tickets/mine" << json << QByteArray("{}") << 400
                                       << "Missing field: machineId.";
    // Two blanks count as empty: the field is present, yet gets a different error from a missing
    // one.
    QTest::newRow("blank machineId") << "POST" << "/api/tickets/mine" << json << QByteArray(R"({"machineId":"  "})") << 400
                                     << "Field machineId must not be empty.";
    QTest::newRow("machineId not text") << "POST" << "/api/tickets/mine" << json << QByteArray(R"({"machineId":7})") << 400
                                        << "Field machineId must be text.";
    QTest::newRow("missing subject") << "POST" << "/api/tickets" << json << body(noSubject) << 400 << "Missing field: subject.";
    // 201 letters, one more than the limit of 200.
    QTest::newRow("subject too long") << "POST" << "/api/tickets" << json
                                      << body(newTicketBody(kMachineA, QString(201, QLatin1Char('s')))) << 400
                                      << "Field subject is too long (at most 200 characters).";
    QJsonObject badEmail = newTicketBody(kMachineA);
    // The domain has no dot, which is enough for the address to be refused.
    badEmail["email"] = "meera@chambers";
    QTest::newRow("email") << "POST" << "/api/tickets" << json << body(badEmail) << 400 << "Enter a valid email address.";
    // A blank subject gets a sentence meant for the person filling in the form, unlike the blank
    // machineId above, whose error names the field.
    QTest::newRow("blank subject") << "POST" << "/api/tickets" << json << body(newTicketBody(kMachineA, QStringLiteral(" ")))
                                   << 400 << "Please fill in the subject and message.";
    // No ticket has this number in the empty database, so 400 instead of 404 shows that the
    // message is checked before the ticket is looked up. A blank and a line break count as empty.
    QTest::newRow("blank reply") << "POST" << "/api/tickets/message" << json
                                 << body({{"number", "CV-2026-000001"}, {"machineId", kMachineA}, {"message", " \n"}}) << 400
                                 << "Field message must not be empty.";
    // 65537 bytes, one over the limit. Blanks alone are not JSON either, so 413 instead of 400
    // shows that the size is checked before the body is parsed.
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
    // HTTP requires a 405 response to name the methods the path does accept.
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

    // A second API over the same store, with no release set. It must say so with ok false and
    // leave the version out, so that a client can't take an empty version for an offer.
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
    // The first row of a fresh database, padded to six digits, with the year taken from the pinned
    // clock.
    QCOMPARE(ticket.value("number").toString(), QStringLiteral("CV-2026-000001"));
    QCOMPARE(ticket.value("status").toString(), QStringLiteral("open"));
    QCOMPARE(ticket.value("createdAt").toString(), QStringLiteral("2026-03-05T09:00:00.000Z"));
    const QJsonArray messages = ticket.value("messages").toArray();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).toObject().value("by").toString(), QStringLiteral("customer"));
    // What is sent back never names the computer or repeats the contact details.
    QVERIFY(!ticket.contains("machineId"));
    // The stored key is held back as well as the identifier it comes from.
    QVERIFY(!ticket.contains("machineKey"));
    QVERIFY(!ticket.contains("email"));

    // The year in the number follows the clock, but the count does not start again: the second
    // ticket, raised in 2027, is CV-2027-000002 and not 000001.
    Clock::pin(QDateTime(QDate(2027, 1, 2), QTime(8, 0), Qt::UTC));
    QCOMPARE(f.raise(kMachineB), QStringLiteral("CV-2027-000002"));
}

void TestSupportApi::ticketsAreScopedByMachine() {
    Fixture f;
    const QString first = f.raise(kMachineA);
    // Raised between the two tickets of the first machine, so a list that ignored the machine
    // would show three.
    const QString other = f.raise(kMachineB);
    const QString second = f.raise(kMachineA);
    const ApiResponse mine = f.api.handle(post("/api/tickets/mine", QJsonObject{{"machineId", kMachineA}}));
    QCOMPARE(mine.status, 200);
    const QJsonArray tickets = mine.body.value("tickets").toArray();
    QCOMPARE(tickets.size(), 2);
    // Newest first.
    QCOMPARE(tickets.at(0).toObject().value("number").toString(), second);
    QCOMPARE(tickets.at(1).toObject().value("number").toString(), first);
    // An identifier with no tickets gets a successful, empty list, not an error.
    const ApiResponse none = f.api.handle(post("/api/tickets/mine", QJsonObject{{"machineId", "cccc"}}));
    QCOMPARE(none.body.value("ok"), QJsonValue(true));
    QVERIFY(none.body.value("tickets").toArray().isEmpty());
    QVERIFY(other != first);
}

void TestSupportApi::anotherMachinesTicketReadsAsMissing() {
    Fixture f;
    const QString number = f.raise(kMachineA);
    // The same request twice from the second machine: once for a ticket that exists but belongs to
    // the first, once for a number nobody has.
    const ApiResponse foreign = f.api.handle(
        post("/api/tickets/message", QJsonObject{{"number", number}, {"machineId", kMachineB}, {"message", "hi"}}));
    const ApiResponse missing = f.api.handle(
        post("/api/tickets/message", QJsonObject{{"number", "CV-2026-999999"}, {"machineId", kMachineB}, {"message", "hi"}}));
    QCOMPARE(foreign.status, 404);
    QCOMPARE(foreign.status, missing.status);
    // The whole bodies are compared, because any difference would tell a stranger that the number
    // exists.
    QCOMPARE(foreign.body, missing.body);
    // Still only the opening message: the refused one was not stored.
    QCOMPARE(f.store.find(number).value()->messages.size(), 1);
}

void TestSupportApi::repliesReopenAndClosedTicketsRefuseThem() {
    Fixture f;
    const QString number = f.raise(kMachineA);
    // Support's answer goes straight into the store and sets the ticket to pending, so the open
    // status checked below can only come from the customer's reply.
    QCOMPARE(f.store.addMessage(number, {"support", "2026-03-05T10:00:00.000Z", "Try 0.1.3"}, "pending").value(),
             TicketChange::Done);
    // The blanks around the text are there to be trimmed, as the check on the third message shows.
    const QJsonObject reply{{"number", number}, {"machineId", kMachineA}, {"message", " Works now. "}};
    const ApiResponse replied = f.api.handle(post("/api/tickets/message", reply));
    QCOMPARE(replied.status, 200);
    const QJsonObject ticket = replied.body.value("ticket").toObject();
    QCOMPARE(ticket.value("status").toString(), QStringLiteral("open"));
    const QJsonArray messages = ticket.value("messages").toArray();
    // The opening message, support's answer and the reply, in that order.
    QCOMPARE(messages.size(), 3);
    QCOMPARE(messages.at(1).toObject().value("by").toString(), QStringLiteral("support"));
    QCOMPARE(messages.at(2).toObject().value("text").toString(), QStringLiteral("Works now."));

    QVERIFY(f.store.setStatus(number, "closed"));
    // The very request that was accepted a moment ago; only the status of the ticket has changed.
    const ApiResponse refused = f.api.handle(post("/api/tickets/message", reply));
    QCOMPARE(refused.status, 409);
    QCOMPARE(refused.body.value("error").toString(), QStringLiteral("This ticket is closed."));
    QCOMPARE(f.store.find(number).value()->messages.size(), 3);
}

void TestSupportApi::theDatabaseNeverHoldsTheIdentifier() {
    // Declared outside the block because the folder and its files are gone once the fixture ends.
    // The files are read while the store is still open, so journal files lying beside the database
    // are searched too.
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
    // Without this, a search that read no file at all would pass the next check.
    QVERIFY(!bytes.isEmpty());
    QVERIFY(!bytes.contains(kMachineA.toLatin1()));
}

// A message can come in by two ways, the API for the customer and the store for support. Each has
// to hold against a close made at the same time.
void TestSupportApi::aCloseIsNeverUndoneByARacingMessage_data() {
    QTest::addColumn<bool>("fromCustomer");
    QTest::newRow("customer's reply") << true;
    QTest::newRow("support's answer") << false;
}

void TestSupportApi::aCloseIsNeverUndoneByARacingMessage() {
    QFETCH(bool, fromCustomer);
    Fixture f;
    // The maker's close comes from another process: another connection to the file.
    SqliteTicketStore maker(f.dir.filePath(QStringLiteral("tickets.db")));
    QVERIFY(maker.error().isEmpty());
    // The winner of the race varies, so it is run 20 times. The clock stands still, so all these
    // tickets fall within one hour: more rounds than kNewTicketsPerHour would have tickets refused
    // by the limit.
    for (int round = 0; round < 20; ++round) {
        const QString number = f.raise(kMachineA);
        // Both threads wait here until the other has arrived, so the message and the close set off
        // as nearly together as possible.
        std::latch start(2);
        // Written by the thread and read only after join(), so it needs no lock.
        int replyStatus = 0;
        std::thread message([&] {
            start.arrive_and_wait();
            if (fromCustomer) {
                const QJsonObject reply{{"number", number}, {"machineId", kMachineA}, {"message", "Any news?"}};
                replyStatus = f.api.handle(post("/api/tickets/message", reply)).status;
            } else {
                const auto added = f.store.addMessage(number, {"support", "2026-03-05T10:00:00.000Z", "Fixed."}, "pending");
                // Puts the store's result in the API's terms, so both rows share the checks below:
                // 500 for a failed call, 200 for a stored message, 409 for one that was turned
                // down.
                replyStatus = !added ? 500 : added.value() == TicketChange::Done ? 200 : 409;
            }
        });
        start.arrive_and_wait();
        const casevane::Status closed = maker.setStatus(number, QStringLiteral("closed"));
        // Joined before the first check: a failing QVERIFY returns at once, and destroying a
        // std::thread that has not been joined ends the whole program.
        message.join();
        QVERIFY(closed);
        const auto ticket = f.store.find(number).value();
        QVERIFY(ticket);
        // Closed in either order. If the message came first, the close follows it; if the close
        // came first, the message must be refused and not set the status back to open or pending.
        QCOMPARE(ticket->status, QStringLiteral("closed"));
        // A message that was taken is kept; one that was refused left nothing.
        QVERIFY2(replyStatus == 200 || replyStatus == 409, QByteArray::number(replyStatus).constData());
        // The opening message plus the one that was taken, or the opening message alone.
        QCOMPARE(ticket->messages.size(), replyStatus == 200 ? 2 : 1);
    }
}

void TestSupportApi::aTicketKeepsAtMostItsMessages() {
    Fixture f;
    const QString number = f.raise(kMachineA);
    // Starts at 1 because the opening message counts too: with a limit of 200, 199 are added here
    // and the ticket is exactly full.
    for (int i = 1; i < kMaxMessagesPerTicket; ++i) {
        QCOMPARE(f.store.addMessage(number, {"support", "2026-03-05T10:00:00.000Z", QString::number(i)}, "pending").value(),
                 TicketChange::Done);
    }
    const QJsonObject reply{{"number", number}, {"machineId", kMachineA}, {"message", "One more"}};
    const ApiResponse refused = f.api.handle(post("/api/tickets/message", reply));
    QCOMPARE(refused.status, 409);
    QCOMPARE(refused.body.value("error").toString(),
             QStringLiteral("This ticket has reached 200 messages. Please raise a new request."));
    QCOMPARE(f.store.find(number).value()->messages.size(), kMaxMessagesPerTicket);
    // A customer's reply normally reopens a ticket. A refused one must leave the status as
    // support's last message set it.
    QCOMPARE(f.store.find(number).value()->status, QStringLiteral("pending"));
}

// A page ends at a number of tickets or near a number of bytes, whichever comes first. The first
// row has 50 tickets of 10 KB, about 500 KB, so the number decides. In the last row six tickets
// make 900 KB and a seventh would make 1,050 KB, so the size decides.
void TestSupportApi::mineAnswersAPageAndWhereTheNextBegins_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("messagesEach");
    QTest::addColumn<int>("messageLength");
    QTest::addColumn<int>("firstPage");  // tickets on the first page
    QTest::newRow("a thousand long tickets") << 1000 << 1 << 10000 << 50;
    QTest::newRow("a few") << 3 << 1 << 100 << 3;
    QTest::newRow("exactly a page") << 50 << 1 << 100 << 50;
    // 150 KB each: the page stops near 1 MB.
    QTest::newRow("long conversations") << 10 << 15 << 10000 << 6;
}

void TestSupportApi::mineAnswersAPageAndWhereTheNextBegins() {
    QFETCH(int, count);
    QFETCH(int, messagesEach);
    QFETCH(int, messageLength);
    QFETCH(int, firstPage);
    Fixture f;
    insertTickets(f.dir.filePath(QStringLiteral("tickets.db")), kMachineA, count, messagesEach, messageLength);
    // A failed check inside the helper has returned only from the helper, so the test has to stop
    // here itself.
    if (QTest::currentTestFailed()) return;
    // Newer than the tickets above and from another machine: it must not turn up in the pages, and
    // its number serves as the foreign cursor at the end.
    f.raise(kMachineB);

    QStringList seen;
    QString after;
    // A thousand tickets at 50 a page take 20 pages. The cap of 40 ends a walk whose cursor never
    // moves on, and the count check after the loop then fails.
    int pages = 0;
    // Following "next" walks every ticket once, newest first, and ends.
    do {
        QJsonObject request{{"machineId", kMachineA}};
        if (!after.isEmpty()) request.insert("after", after);
        const ApiResponse page = f.api.handle(post("/api/tickets/mine", request));
        QCOMPARE(page.status, 200);
        const QJsonArray tickets = page.body.value("tickets").toArray();
        if (pages == 0) QCOMPARE(tickets.size(), firstPage);
        // This also covers the row with exactly one page: if its 50 tickets came with a "next",
        // the page after them would be empty and fail here.
        QVERIFY(!tickets.isEmpty());
        QVERIFY(tickets.size() <= kTicketsPerPage);
        // The byte limit is approximate, so the whole response is held to twice that size.
        QVERIFY(QJsonDocument(page.body).toJson(QJsonDocument::Compact).size() < 2 * kPageBytes);
        for (const QJsonValue& t : tickets) seen.append(t.toObject().value("number").toString());
        after = page.body.value("next").toString();
        // "next" is left out on the last page and is never sent empty.
        QCOMPARE(page.body.contains("next"), !after.isEmpty());
        // The cursor is the number of the last ticket shown, and the next page begins with the one
        // after it.
        if (!after.isEmpty()) QCOMPARE(after, seen.last());
    } while (!after.isEmpty() && ++pages < 40);
    QCOMPARE(seen.size(), count);
    // The newest ticket has the highest number, CV-2026-001000 for a thousand. All these tickets
    // carry the same created_at, so the time alone could not put them in order.
    QCOMPARE(seen.first(), QStringLiteral("CV-2026-%1").arg(count, 6, 10, QLatin1Char('0')));
    QCOMPARE(seen.last(), QStringLiteral("CV-2026-000001"));
    // With the right total, as many different numbers as tickets means that none was shown twice
    // and none left out.
    QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), count);

    // Another computer's number as the cursor shows nothing of either.
    const QString foreign = f.store.forMachine(machineKey(kMachineB), 1).value().first().number;
    const ApiResponse none = f.api.handle(post("/api/tickets/mine", QJsonObject{{"machineId", kMachineA}, {"after", foreign}}));
    QCOMPARE(none.status, 200);
    QVERIFY(none.body.value("tickets").toArray().isEmpty());
}

void TestSupportApi::newTicketsPerInstallationAreLimited() {
    Fixture f;
    QDateTime now(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < kNewTicketsPerHour; ++i) {
        // One new ticket a minute from 09:00, so each leaves the limit's hour at a moment of its
        // own.
        Clock::pin(now.addSecs(60 * i));
        QVERIFY(!f.raise(kMachineA).isEmpty());
    }
    // It is now 09:20 and the hour is full. The first ticket leaves it just after 10:00:00, which
    // is 2401 seconds away; the text rounds that up to 41 minutes.
    Clock::pin(now.addSecs(20 * 60));
    const ApiResponse refused = f.api.handle(post("/api/tickets", newTicketBody(kMachineA)));
    QCOMPARE(refused.status, 429);
    QCOMPARE(refused.body.value("ok"), QJsonValue(false));
    QCOMPARE(refused.body.value("error").toString(),
             QStringLiteral("Too many new requests from this computer. Please try again in 41 minutes."));
    // Free again once the first of them is an hour old.
    QCOMPARE(refused.retryAfter, 40 * 60 + 1);
    // The refused request left no ticket behind.
    QCOMPARE(f.store.all().value().size(), kNewTicketsPerHour);

    // Another computer is not held back, and replies are not limited.
    QVERIFY(!f.raise(kMachineB).isEmpty());
    // One of the limited computer's own tickets: replying to it must still work, since only new
    // tickets count.
    const QString first = f.store.forMachine(machineKey(kMachineA), 1).value().first().number;
    const QJsonObject reply{{"number", first}, {"machineId", kMachineA}, {"message", "Still there?"}};
    QCOMPARE(f.api.handle(post("/api/tickets/message", reply)).status, 200);

    // 10:00:01, exactly the 2401 seconds after 09:20 that retryAfter promised.
    Clock::pin(now.addSecs(3600 + 1));
    QCOMPARE(f.api.handle(post("/api/tickets", newTicketBody(kMachineA))).status, 201);
}

void TestSupportApi::aRetriedRequestMakesOneTicket() {
    Fixture f;
    QJsonObject request = newTicketBody(kMachineA);
    // A key chosen by the client. Sending the same request again with the same key must return the
    // ticket already made instead of a second one.
    request.insert("requestId", "6f1c2d3e-0000-4000-8000-000000000001");
    const ApiResponse first = f.api.handle(post("/api/tickets", request));
    QCOMPARE(first.status, 201);
    const ApiResponse retried = f.api.handle(post("/api/tickets", request));
    QCOMPARE(retried.status, 201);
    // The retry can't be told from the first answer: same status and same body, ticket number
    // included.
    QCOMPARE(retried.body, first.body);
    QCOMPARE(f.store.all().value().size(), 1);

    // The key is the installation's own: another computer's same key is another request.
    request.insert("machineId", kMachineB);
    // Same requestId, but insert() has replaced the machineId, so this makes a ticket of its own.
    const ApiResponse other = f.api.handle(post("/api/tickets", request));
    QCOMPARE(other.status, 201);
    QVERIFY(other.body.value("ticket").toObject().value("number") != first.body.value("ticket").toObject().value("number"));
    // Without a key every request is new.
    QCOMPARE(f.api.handle(post("/api/tickets", newTicketBody(kMachineA))).status, 201);
    // The first machine's ticket with the key, the second machine's with the same key, and the one
    // without a key.
    QCOMPARE(f.store.all().value().size(), 3);

    // A retry still finds its ticket when the hour's limit has been reached since.
    for (int i = 0; i < kNewTicketsPerHour; ++i) f.raise(kMachineA);
    // Back to the very first request, now that this computer may raise no more this hour. The key
    // therefore has to be looked up before the limit is applied.
    request.insert("machineId", kMachineA);
    const ApiResponse late = f.api.handle(post("/api/tickets", request));
    QCOMPARE(late.status, 201);
    QCOMPARE(late.body, first.body);

    QJsonObject tooLong = newTicketBody(kMachineA);
    // One character over the limit for a key. The computer is still at its hourly limit, so 400
    // instead of 429 shows that the fields are checked first.
    tooLong.insert("requestId", QString(kMaxRequestId + 1, QLatin1Char('r')));
    QCOMPARE(f.api.handle(post("/api/tickets", tooLong)).status, 400);
}

QTEST_GUILESS_MAIN(TestSupportApi)
#include "tst_support_api.moc"
