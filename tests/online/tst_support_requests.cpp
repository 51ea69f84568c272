/*
 * Checks the parts of the support feature that need no server: judging an email address, finding
 * the first problem in a new ticket form, and turning the server's JSON into a Ticket. The first
 * two run over tables of rows; the last reads one complete ticket and one with values of the wrong
 * type.
 */
#include "online/support_requests.h"

#include <QJsonDocument>
#include <QtTest>

using namespace casevane::online;

class TestSupportRequests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emailMustLookLikeAnAddress_data();
    void emailMustLookLikeAnAddress();
    void formIsCheckedBeforeSending_data();
    void formIsCheckedBeforeSending();
    void readsTicketsAsTheServerSendsThem();
};

void TestSupportRequests::emailMustLookLikeAnAddress_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "meera@chambers.in" << true;
    QTest::newRow("sub-domains") << "a.b@mail.co.in" << true;
    // One character in each place is enough; the check asks for a shape, not for a real domain.
    QTest::newRow("any full stop after the at sign") << "x@y.z" << true;
    QTest::newRow("no full stop after the at sign") << "meera@chambers" << false;
    // The full stop has to come after the at sign, so one in the name does not help.
    QTest::newRow("full stop only before the at sign") << "meera.iyer@chambers" << false;
    QTest::newRow("full stop right after the at sign") << "meera@.in" << false;
    QTest::newRow("full stop at the end") << "meera@chambers." << false;
    QTest::newRow("two at signs") << "a@b@c.in" << false;
    QTest::newRow("a blank inside") << "meera iyer@chambers.in" << false;
    // A no-break space counts as a blank too, so testing for the plain space alone would let this
    // row through.
    QTest::newRow("a no-break space inside") << QStringLiteral("meera\u00a0iyer@chambers.in") << false;
    QTest::newRow("nothing before the at sign") << "@chambers.in" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSupportRequests::emailMustLookLikeAnAddress() {
    QFETCH(QString, email);
    QFETCH(bool, accepted);
    QCOMPARE(looksLikeEmail(email), accepted);
}

void TestSupportRequests::formIsCheckedBeforeSending_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("problem");
    const QString badEmail = QStringLiteral("Enter a valid email address.");
    const QString blanks = QStringLiteral("Please fill in the subject and message.");
    // The blanks around the address do not count against it, while a blank inside one does.
    QTest::newRow("ready") << " meera@chambers.in " << "Printing" << "The bill prints blank." << "";
    // Everything is wrong here, and the email's message wins, because a single problem is reported
    // at a time.
    QTest::newRow("email is checked first") << "meera@chambers" << "" << "" << badEmail;
    QTest::newRow("blank subject") << "meera@chambers.in" << "   " << "text" << blanks;
    // A line break and a tab are as good as empty.
    QTest::newRow("blank message") << "meera@chambers.in" << "Printing" << "\n\t" << blanks;
}

void TestSupportRequests::formIsCheckedBeforeSending() {
    QFETCH(QString, email);
    QFETCH(QString, subject);
    QFETCH(QString, message);
    QFETCH(QString, problem);
    // The name is never checked.
    QCOMPARE(newTicketProblem({QString(), email, subject, message}), problem);
}

void TestSupportRequests::readsTicketsAsTheServerSendsThem() {
    // In a raw string the \n stays two characters; the JSON parser turns it into the line break
    // expected below.
    const QJsonObject object = QJsonDocument::fromJson(R"({
        "number":"CV-2026-000007","status":"pending","subject":"Bill PDF","createdAt":"2026-03-05T09:00:00.000Z",
        "messages":[{"by":"customer","at":"2026-03-05T09:00:00.000Z","text":"It is blank.\nPlease help."},
                    {"by":"support","at":"2026-03-05T10:30:00.000Z","text":"Fixed in 0.1.3."},
                    {"by":"agent-7","at":"2026-03-05T11:00:00.000Z","text":"Anything else?"}]})").object();
    const Ticket t = ticketFromJson(object);
    QCOMPARE(t.number, QStringLiteral("CV-2026-000007"));
    QCOMPARE(t.status, QStringLiteral("pending"));
    QCOMPARE(t.subject, QStringLiteral("Bill PDF"));
    // The time stays the text the server sent, with its milliseconds and its Z.
    QCOMPARE(t.createdAt, QStringLiteral("2026-03-05T09:00:00.000Z"));
    QCOMPARE(t.messages.size(), 3);
    QVERIFY(t.messages.at(0).fromCustomer);
    QCOMPARE(t.messages.at(0).text, QStringLiteral("It is blank.\nPlease help."));
    QVERIFY(!t.messages.at(1).fromCustomer);
    QVERIFY(!t.messages.at(2).fromCustomer);  // anyone but the customer is support
    QVERIFY(!t.isClosed());

    // A number that is not text and messages that are not a list are read as empty, and the status
    // beside them is still taken.
    const Ticket odd = ticketFromJson(QJsonDocument::fromJson(R"({"number":7,"status":"closed","messages":{}})").object());
    QVERIFY(odd.number.isEmpty());
    QVERIFY(odd.messages.isEmpty());
    QVERIFY(odd.isClosed());
}

QTEST_GUILESS_MAIN(TestSupportRequests)
#include "tst_support_requests.moc"
