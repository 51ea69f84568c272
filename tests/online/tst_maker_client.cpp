/*
 * Drives the update check and the support ticket calls through a MakerClient, against a
 * LocalServer started for the test or with no server to reach. The server's address goes through
 * the preferences, so a test makes its TestHome first, then the server, then calls useServer and
 * only then asks. The maker's side of a ticket is played by commands run through server.maker, and
 * their effect is read back through the client.
 */
#include "online/installation_id.h"
#include "online/maker_client.h"
#include "online/server_address.h"
#include "online/support_requests.h"
#include "online/update_check.h"
#include "store/preferences.h"

#include "local_server.h"
#include "test_home.h"

#include <QtTest>

using namespace casevane::online;
using casevane::store::Preferences;
using casevane::test::LocalServer;
using casevane::test::TestHome;

namespace {

// Needs a TestHome already in place, since the address is written to that home's preferences.
void useServer(const QString& url) { QVERIFY(Preferences::setValue(QString::fromLatin1(kServerUrlKey), url)); }

// Makes this test home look like another computer.
void becomeAnotherComputer() {
    // Overwrites the stored id with a fixed one, so tickets raised earlier in the test belong to
    // an id this home no longer has.
    QVERIFY(Preferences::setValue(QString::fromLatin1(kInstallationIdKey), QStringLiteral("0123456789abcdef0123456789abcdef")));
}

// The message holds a line break so that the tests can see it survive the trip to the server and
// back.
const NewTicket kForm{QStringLiteral(" Meera Iyer "), QStringLiteral("meera@chambers.in"), QStringLiteral("Bill prints blank"),
                      QStringLiteral("The bill of costs prints\nas a blank page.")};

}  // namespace

class TestMakerClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void updateCheckAgainstALocalServer_data();
    void updateCheckAgainstALocalServer();
    void updateCheckWithoutAServer_data();
    void updateCheckWithoutAServer();
    void supportWithoutAServer_data();
    void supportWithoutAServer();
    void ticketIsRaisedAnsweredRepliedToAndClosed();
    void anotherComputerCannotSeeOrReplyToATicket();
    void theServersRefusalIsShown();
};

void TestMakerClient::updateCheckAgainstALocalServer_data() {
    QTest::addColumn<QStringList>("serveArgs");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("url");
    const QString download = QStringLiteral("https://downloads.example.org/casevane-0.1.10.msi");
    // These rows depend on the version of the running application: this one holds while that is
    // below 0.1.10, and the next while it is at least 0.1.2. Compared as text, 0.1.10 would
    // wrongly come before 0.1.2.
    QTest::newRow("0.1.10 is newer") << QStringList{"--latest", "0.1.10", "--download", download}
                                     << "Update available: v0.1.10" << download;
    QTest::newRow("0.1.2 is this one") << QStringList{"--latest", "0.1.2", "--download", download}
                                       << "You're on the latest version." << "";
    // The server is reached but has no version to offer, which reads differently from not reaching
    // it.
    QTest::newRow("no version offered") << QStringList{} << "Couldn't check right now. Please try again later." << "";
}

void TestMakerClient::updateCheckAgainstALocalServer() {
    QFETCH(QStringList, serveArgs);
    QFETCH(QString, message);
    QFETCH(QString, url);
    TestHome home;
    LocalServer server(serveArgs);
    // Without an address there is nothing to ask, and the checks below would report the wrong
    // cause.
    QVERIFY(!server.url().isEmpty());
    useServer(server.url());
    MakerClient client;
    const UpdateCheck check = waitWithEvents(checkForUpdate(client));
    QCOMPARE(check.message, message);
    QCOMPARE(check.url, url);
}

void TestMakerClient::updateCheckWithoutAServer_data() {
    QTest::addColumn<QString>("address");
    // An address where nothing answers and an empty setting must look the same to the user.
    QTest::newRow("nothing listens") << LocalServer::closedAddress();
    QTest::newRow("no address set") << QString();
}

void TestMakerClient::updateCheckWithoutAServer() {
    QFETCH(QString, address);
    TestHome home;
    useServer(address);
    MakerClient client;
    const UpdateCheck check = waitWithEvents(checkForUpdate(client));
    QCOMPARE(check.message, QStringLiteral("Couldn't reach the update server. Check your internet."));
    QVERIFY(check.url.isEmpty());
}

void TestMakerClient::supportWithoutAServer_data() { updateCheckWithoutAServer_data(); }

void TestMakerClient::supportWithoutAServer() {
    QFETCH(QString, address);
    TestHome home;
    useServer(address);
    MakerClient client;
    // Each call reports an unreachable server in its own way: an empty list, a fixed text for the
    // form, and no ticket for a reply.
    QVERIFY(waitWithEvents(loadTickets(client)).isEmpty());
    QCOMPARE(waitWithEvents(submitTicket(client, kForm)), QString::fromUtf8(kSupportUnreachable));
    QVERIFY(!waitWithEvents(sendReply(client, QStringLiteral("CV-2026-000001"), QStringLiteral("hello"))));
}

void TestMakerClient::ticketIsRaisedAnsweredRepliedToAndClosed() {
    TestHome home;
    LocalServer server;
    QVERIFY(!server.url().isEmpty());
    useServer(server.url());
    MakerClient client;

    QVERIFY(waitWithEvents(loadTickets(client)).isEmpty());
    // An empty text means the ticket was accepted; anything else is the problem to show.
    QCOMPARE(waitWithEvents(submitTicket(client, kForm)), QString());
    QList<Ticket> tickets = waitWithEvents(loadTickets(client));
    QCOMPARE(tickets.size(), 1);
    const QString number = tickets.first().number;
    // Four digits, then six, as in CV-2026-000001. The number is made by the server, so only its
    // form can be checked.
    QVERIFY2(QRegularExpression(QStringLiteral("^CV-\\d{4}-\\d{6}$")).match(number).hasMatch(), qPrintable(number));
    QCOMPARE(tickets.first().status, QStringLiteral("open"));
    QCOMPARE(tickets.first().subject, QStringLiteral("Bill prints blank"));
    QCOMPARE(tickets.first().messages.size(), 1);
    QVERIFY(tickets.first().messages.first().fromCustomer);
    QCOMPARE(tickets.first().messages.first().text, QStringLiteral("The bill of costs prints\nas a blank page."));

    // The maker's answer moves the ticket from open to pending, and the customer's reply further
    // down moves it back to open.
    const auto answered = server.maker(QStringLiteral("answer"), {number, QStringLiteral("Please update to 0.1.3.")});
    QCOMPARE(answered.status, 0);
    tickets = waitWithEvents(loadTickets(client));
    QCOMPARE(tickets.first().status, QStringLiteral("pending"));
    QCOMPARE(tickets.first().messages.size(), 2);
    QVERIFY(!tickets.first().messages.last().fromCustomer);
    QCOMPARE(tickets.first().messages.last().text, QStringLiteral("Please update to 0.1.3."));

    // The reply is sent with blanks around it and comes back trimmed. The call returns the whole
    // updated ticket, so no second load is needed to see the third message.
    const auto replied = waitWithEvents(sendReply(client, number, QStringLiteral("  Done, thank you.  ")));
    QVERIFY(replied);
    QCOMPARE(replied->number, number);
    QCOMPARE(replied->status, QStringLiteral("open"));
    QCOMPARE(replied->messages.size(), 3);
    QCOMPARE(replied->messages.last().text, QStringLiteral("Done, thank you."));

    QCOMPARE(server.maker(QStringLiteral("close"), {number}).status, 0);
    tickets = waitWithEvents(loadTickets(client));
    QVERIFY(tickets.first().isClosed());
    // A closed ticket takes no more replies.
    QVERIFY(!waitWithEvents(sendReply(client, number, QStringLiteral("One more thing"))));
    // Still three messages, so the refused reply was not stored either.
    QCOMPARE(waitWithEvents(loadTickets(client)).first().messages.size(), 3);
}

void TestMakerClient::anotherComputerCannotSeeOrReplyToATicket() {
    TestHome home;
    LocalServer server;
    QVERIFY(!server.url().isEmpty());
    useServer(server.url());
    MakerClient client;
    QCOMPARE(waitWithEvents(submitTicket(client, kForm)), QString());
    // Read the number now: once the id changes, this home can no longer list the ticket.
    const QString number = waitWithEvents(loadTickets(client)).first().number;

    becomeAnotherComputer();
    QVERIFY(waitWithEvents(loadTickets(client)).isEmpty());
    // Knowing a ticket's number is not enough to reply; it must also belong to the asking
    // installation.
    QVERIFY(!waitWithEvents(sendReply(client, number, QStringLiteral("Let me in"))));
    // The maker sees the ticket untouched.
    const auto listing = server.maker(QStringLiteral("list"));
    QCOMPARE(listing.status, 0);
    QVERIFY(listing.out.contains(number.toUtf8()));
    QVERIFY(!listing.out.contains("Let me in"));
}

void TestMakerClient::theServersRefusalIsShown() {
    TestHome home;
    LocalServer server;
    QVERIFY(!server.url().isEmpty());
    useServer(server.url());
    MakerClient client;
    NewTicket form = kForm;
    // One character over the limit of 200. The text expected below is the server's own refusal,
    // handed on as the result.
    form.subject = QString(201, QLatin1Char('x'));
    QCOMPARE(waitWithEvents(submitTicket(client, form)),
             QStringLiteral("Field subject is too long (at most 200 characters)."));
    // A refused form leaves no ticket behind.
    QVERIFY(waitWithEvents(loadTickets(client)).isEmpty());
}

QTEST_GUILESS_MAIN(TestMakerClient)
#include "tst_maker_client.moc"
