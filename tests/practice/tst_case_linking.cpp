/*
 * Checks that the names typed into a case are tied to stored client, court and party records, and
 * that the editor's save tidies the case on its way to the store. Each store test works on its own
 * PracticeFixture: it builds a case with newCase, runs a linking or saving call, then reads the
 * outcome from the case or from f.records(). Some tests call linkCaseToDirectories directly, while
 * others reach the linking through saveCaseFromEditor, whose result must be waited for before the
 * records are read. Typing and picking in the editor, saving a role as a party and the wording of
 * history entries are covered as well. The pinned clock is state shared between tests, so it is
 * reset after each one.
 */
#include "practice/case_linking.h"
#include "practice/cases.h"
#include "practice/directories.h"
#include "practice/editor_save.h"
#include "practice/history.h"
#include "practice/party_roles.h"
#include "store/settings.h"

#include "practice_fixture.h"

#include <QtTest>

using namespace casevane;
using namespace casevane::practice;
using test::PracticeFixture;

class TestCaseLinking : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function, and after each data row, even when the test
    // failed. Without it, a day pinned by one test would still be in force in the next.
    void cleanup() { Clock::reset(); }
    void shortNames_data();
    void shortNames();
    void partyRolesInOrder();
    void linksClientAndCourtInAnyLetterCase();
    void makesMissingDirectoryRecords();
    void linksPartiesByShortNameOrDescription();
    void keepsExistingPartyLinks();
    void editorSaveDropsBlankRowsAndNumbersReceipts();
    void editorActions();
    void savesARoleAsAReusableParty();
    void historyTextsUsePlainNumbers();
};

// The name ends at the first comma or line break and is then trimmed. For " Ramesh Kumar , s/o
// Suresh" the cut leaves " Ramesh Kumar ", so the trim has work to do on both sides. In the
// Windows row nothing of the "\r\n" pair may stay behind the name.
void TestCaseLinking::shortNames_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortName");
    QTest::newRow("comma") << " Ramesh Kumar , s/o Suresh" << "Ramesh Kumar";
    QTest::newRow("line break") << "State of Karnataka\nby Police" << "State of Karnataka";
    QTest::newRow("windows line break") << "A. Rao\r\nBangalore" << "A. Rao";
    QTest::newRow("plain") << "  Sita  " << "Sita";
    QTest::newRow("empty") << "" << "";
}

void TestCaseLinking::shortNames() {
    QFETCH(QString, text);
    QFETCH(QString, shortName);
    // The namespace must be written out, because the local string of the same name hides the
    // function.
    QCOMPARE(practice::shortName(text), shortName);
}

void TestCaseLinking::partyRolesInOrder() {
    QStringList labels;
    for (const auto& r : partyRoles()) labels.append(r.key + "=" + r.label);
    // The order is part of the check, since links are later made in this same order. The extra
    // parentheses keep the commas inside the braces from being read as separate arguments of the
    // macro.
    QCOMPARE(labels, (QStringList{"petitionerName=Petitioner", "respondentName=Respondent",
                                  "plaintiffName=Plaintiff", "defendantName=Defendant",
                                  "complainantName=Complainant", "accusedName=Accused"}));
    QCOMPARE(partyRoleLabel(QStringLiteral("accusedName")), QStringLiteral("Accused"));
    // An unknown key gives an empty label, not the key itself. QCOMPARE treats a null and an empty
    // QString as equal, so either would pass.
    QCOMPARE(partyRoleLabel(QStringLiteral("nope")), QString());
}

void TestCaseLinking::linksClientAndCourtInAnyLetterCase() {
    PracticeFixture f;
    store::Client client{store::newId(), QStringLiteral("Anita Sharma"), {}, {}, {}, {}};
    store::Court court{store::newId(), QStringLiteral("City Civil Court"), {}, {}};
    upsertClient(f.store, client);
    upsertCourt(f.store, court);
    // The typed client differs from the stored name in letter case and outer spaces, the court in
    // letter case only. Both must still find the existing record, so each directory stays at one
    // entry.
    store::Case c = newCase();
    c.clientName = QStringLiteral("  anita SHARMA ");
    c.court = QStringLiteral("city civil court");
    // The save hands back something to wait on. Waiting here means the checks below see the
    // finished result and the fixture is not destroyed while the save is still running.
    saveCaseFromEditor(f.store, c).waitForFinished();
    const auto& stored = f.records().cases.at(0);
    QCOMPARE(stored.clientId.value_or(QString()), client.id);
    QCOMPARE(stored.courtId.value_or(QString()), court.id);
    QCOMPARE(stored.clientName, QStringLiteral("  anita SHARMA "));  // the case keeps its own text
    QCOMPARE(f.records().clients.size(), 1);
    QCOMPARE(f.records().courts.size(), 1);
    // With no party text the map is present but empty. That differs from a new case, where
    // partyLinks has no value, so code reading it must tell the two states apart.
    QVERIFY(stored.partyLinks.has_value());
    QVERIFY(stored.partyLinks->isEmpty());
}

void TestCaseLinking::makesMissingDirectoryRecords() {
    PracticeFixture f;
    store::Client other{store::newId(), QStringLiteral("Anita Sharma"), {}, {}, {}, {}};
    // A client with the same name is already stored, yet this case ends up with a second record:
    // the list grows from one to two and the link goes to the new one. Unlike the case in the
    // previous test, this one carries contact details and an id that no stored client has.
    upsertClient(f.store, other);
    store::Case c = newCase();
    c.clientName = QStringLiteral(" Anita Sharma ");
    c.clientMobile = QStringLiteral("98450 12345");
    c.clientEmail = QStringLiteral("a@example.in");
    c.clientAddress = QStringLiteral("1 MG Road\nBengaluru");
    c.clientId = QStringLiteral("deleted-client");  // a link to a client deleted since
    c.court = QStringLiteral("  Family Court ");
    linkCaseToDirectories(f.store, c);
    QCOMPARE(f.records().clients.size(), 2);
    // New directory records go to the front of the list, so index 0 is the one just made and the
    // earlier client has moved to index 1.
    const auto& made = f.records().clients.at(0);
    // The record gets the trimmed name, while the contact details are carried over from the case
    // unchanged, including the line break in the address.
    QCOMPARE(made.name, QStringLiteral("Anita Sharma"));
    QCOMPARE(made.mobile, c.clientMobile);
    QCOMPARE(made.email, c.clientEmail);
    QCOMPARE(made.address, c.clientAddress);
    QVERIFY(made.notes.isEmpty());
    // The id that led nowhere is replaced by the id of the new record.
    QCOMPARE(c.clientId.value_or(QString()), made.id);
    QCOMPARE(f.records().courts.at(0).name, QStringLiteral("Family Court"));
    QCOMPARE(c.courtId.value_or(QString()), f.records().courts.at(0).id);

    // Blank texts link nothing and make nothing.
    store::Case blank = newCase();
    blank.clientName = QStringLiteral("   ");
    linkCaseToDirectories(f.store, blank);
    // Both ids are optionals, so this checks that no link was set at all, not that an empty id was
    // stored.
    QVERIFY(!blank.clientId && !blank.courtId);
    QCOMPARE(f.records().clients.size(), 2);
}

void TestCaseLinking::linksPartiesByShortNameOrDescription() {
    PracticeFixture f;
    // The description here matches nothing, so this party can only be found by name: "Ramesh
    // Kumar, s/o Suresh" is cut to "Ramesh Kumar".
    store::Party byName{store::newId(), QStringLiteral("Ramesh Kumar"), QStringLiteral("old text"), {}, {}, {}};
    // The short name of the typed text would be "State of Karnataka", which is not this party's
    // name "State". Only the full text, compared with the description, can make the link.
    store::Party byDescription{store::newId(), QStringLiteral("State"),
                               QStringLiteral("State of Karnataka, by Police"), {}, {}, {}};
    upsertParty(f.store, byName);
    upsertParty(f.store, byDescription);
    store::Case c = newCase();
    c.parties.set(QStringLiteral("accusedName"), QStringLiteral("Ramesh Kumar, s/o Suresh"));
    c.parties.set(QStringLiteral("petitionerName"), QStringLiteral("State of Karnataka, by Police"));
    // Neither a name nor a description matches this text, so a party has to be made from it. The
    // short name "Sita Devi" becomes its name and the whole text, line break included, its
    // description.
    c.parties.set(QStringLiteral("respondentName"), QStringLiteral("Sita Devi\nw/o Ram"));
    // A role holding only spaces counts as empty: it gets neither a link nor a party.
    c.parties.set(QStringLiteral("plaintiffName"), QStringLiteral("   "));
    c.parties.set(QStringLiteral("offence"), QStringLiteral("u/s 420 IPC"));  // not a role
    linkCaseToDirectories(f.store, c);
    QVERIFY(c.partyLinks.has_value());
    // Roles in their fixed order, not in the order of the particulars.
    QCOMPARE(c.partyLinks->keys(), (QStringList{"petitionerName", "respondentName", "accusedName"}));
    QCOMPARE(c.partyLinks->value("petitionerName"), byDescription.id);
    QCOMPARE(c.partyLinks->value("accusedName"), byName.id);
    // Two parties were stored beforehand and only the respondent's is new. The blank role and the
    // offence, which is no party role, add nothing.
    QCOMPARE(f.records().parties.size(), 3);
    const auto& made = f.records().parties.at(0);
    QCOMPARE(made.name, QStringLiteral("Sita Devi"));
    QCOMPARE(made.description, QStringLiteral("Sita Devi\nw/o Ram"));
    QCOMPARE(c.partyLinks->value("respondentName"), made.id);
}

void TestCaseLinking::keepsExistingPartyLinks() {
    PracticeFixture f;
    store::Case c = newCase();
    c.parties.set(QStringLiteral("petitionerName"), QStringLiteral("Somebody"));
    store::TextMap links;
    links.set(QStringLiteral("petitionerName"), QStringLiteral("kept-even-if-deleted"));
    // The linked id belongs to no stored party and the role has text, so a fresh look-up would
    // have made a party. An existing party link is taken as it stands, unlike the client link
    // above, which is replaced when its client is gone.
    c.partyLinks = links;
    linkCaseToDirectories(f.store, c);
    QCOMPARE(c.partyLinks->value("petitionerName"), QStringLiteral("kept-even-if-deleted"));
    QVERIFY(f.records().parties.isEmpty());
}

void TestCaseLinking::editorSaveDropsBlankRowsAndNumbersReceipts() {
    PracticeFixture f;
    // The year in new receipt numbers comes from the current day, so it is pinned to get 2025.
    test::pinDay(QDate(2025, 6, 1));
    // The counter holds the next number to give out, not the last one used. Two receipts need a
    // number, so they take 7 and 8 and the counter is left at 9.
    f.records().counters.receipt = 7;
    store::Case c = newCase();
    // A hearing is dropped only when both its date and its purpose are blank. The second row
    // survives on its purpose alone, the third on its date alone.
    c.hearings = {{QStringLiteral(" "), QStringLiteral("  "), {}}, {QString(), QStringLiteral("Arguments"), {}},
                  {QStringLiteral("2025-06-10"), QString(), {}}};
    // The message text decides here: the first reminder goes although its kind is filled in,
    // because its text is only a space.
    c.reminders = {{QString(), QStringLiteral("limitation"), QStringLiteral(" "), {}},
                   {QString(), QStringLiteral("hearing"), QStringLiteral("Call client"), {}}};
    // A task needs a title. The due date on the first row does not save it.
    c.tasks = {{store::newId(), QStringLiteral("   "), QStringLiteral("2025-06-02"), {}},
               {store::newId(), QStringLiteral("Draft WS"), QString(), {}}};
    // The entry's own date is what keeps a diary row. The first entry has a next date and a text
    // beside it and is still dropped, while the second is kept with nothing but its date.
    c.diary = {{store::newId(), QString(), QString(), QStringLiteral("2025-07-01"), QStringLiteral("Evidence")},
               {store::newId(), QStringLiteral("2025-05-30"), QString(), {}, {}}};
    // The second receipt has no number at all and the third has an empty one; both count as
    // unnumbered. The first keeps its old number and uses up none of the counter.
    c.receipts = {{store::newId(), QStringLiteral("RCPT/2024/0003"), {}, 100, {}, {}, {}},
                  {store::newId(), {}, {}, 200, {}, {}, {}},
                  {store::newId(), QString(), {}, 300, {}, {}, {}}};
    saveCaseFromEditor(f.store, c).waitForFinished();
    const auto& s = f.records().cases.at(0);
    QCOMPARE(s.hearings.size(), 2);
    QCOMPARE(s.hearings[0].purpose, QStringLiteral("Arguments"));
    QCOMPARE(s.reminders.size(), 1);
    QCOMPARE(s.tasks.size(), 1);
    QCOMPARE(s.diary.size(), 1);  // an entry with only a next date is dropped
    QCOMPARE(s.diary[0].date, QStringLiteral("2025-05-30"));
    QCOMPARE(s.receipts[0].no.value_or(QString()), QStringLiteral("RCPT/2024/0003"));
    QCOMPARE(s.receipts[1].no.value_or(QString()), QStringLiteral("RCPT/2025/0007"));
    QCOMPARE(s.receipts[2].no.value_or(QString()), QStringLiteral("RCPT/2025/0008"));
    QCOMPARE(f.records().counters.receipt, 9);
    QVERIFY(s.history.isEmpty());  // editing inside the editor writes no history
}

void TestCaseLinking::editorActions() {
    PracticeFixture f;
    store::Client client{store::newId(), QStringLiteral("Anita"), QStringLiteral("98450"),
                         QStringLiteral("a@x.in"), QStringLiteral("Addr"), {}};
    store::Court court{store::newId(), QStringLiteral("High Court"), {}, {}};
    upsertClient(f.store, client);
    upsertCourt(f.store, court);
    store::Case c = newCase();

    // Picking copies the client's details into the case as well as setting the link, so the case
    // can later be edited apart from the client.
    pickClient(c, &client);
    QCOMPARE(c.clientId.value_or(QString()), client.id);
    QCOMPARE(c.clientMobile, client.mobile);
    QCOMPARE(c.clientAddress, client.address);
    // A null client means "no client picked": the link goes, but the texts already copied into the
    // case stay.
    pickClient(c, nullptr);
    QVERIFY(!c.clientId);
    QCOMPARE(c.clientName, client.name);

    // Typing sets the link again as soon as the text equals a stored name, apart from letter case
    // and outer spaces. The case keeps the text exactly as typed.
    typeClientName(f.store, c, QStringLiteral("ANITA "));
    QCOMPARE(c.clientId.value_or(QString()), client.id);
    QCOMPARE(c.clientName, QStringLiteral("ANITA "));
    // One letter less is no longer the whole name, so the link is dropped. A mere beginning of a
    // name must not link.
    typeClientName(f.store, c, QStringLiteral("Anit"));
    QVERIFY(!c.clientId);

    typeCourt(f.store, c, QStringLiteral("high court"));
    QCOMPARE(c.courtId.value_or(QString()), court.id);
    typeCourt(f.store, c, QString());
    QVERIFY(!c.courtId);

    store::Party withDescription{store::newId(), QStringLiteral("Ram"), QStringLiteral("Ram, s/o Dasharath"), {}, {}, {}};
    store::Party nameOnly{store::newId(), QStringLiteral("Lakshman"), QString(), {}, {}, {}};
    // The party's description is the fuller text and is used when there is one; otherwise the name
    // fills the role. The case has no link map yet, so the first pick also has to create it.
    pickParty(c, QStringLiteral("petitionerName"), withDescription);
    pickParty(c, QStringLiteral("respondentName"), nameOnly);
    QCOMPARE(c.parties.value("petitionerName"), QStringLiteral("Ram, s/o Dasharath"));
    QCOMPARE(c.parties.value("respondentName"), QStringLiteral("Lakshman"));
    QCOMPARE(c.partyLinks->value("respondentName"), nameOnly.id);
    QVERIFY(f.records().parties.isEmpty());  // picking stores nothing
}

void TestCaseLinking::savesARoleAsAReusableParty() {
    PracticeFixture f;
    store::Case c = newCase();
    // A role without text cannot be saved: the result is empty and there is no message to show.
    QVERIFY(!saveRoleAsParty(f.store, c, QStringLiteral("accusedName")));
    c.parties.set(QStringLiteral("accusedName"), QStringLiteral("Mohan Lal, r/o Delhi"));
    QCOMPARE(saveRoleAsParty(f.store, c, QStringLiteral("accusedName")).value_or(QString()),
             QStringLiteral("Saved to parties: Mohan Lal (Accused)"));
    QCOMPARE(f.records().parties.size(), 1);
    const QString id = f.records().parties.at(0).id;
    QCOMPARE(c.partyLinks->value("accusedName"), id);

    // Linked already: the same party is updated, its other fields kept.
    f.records().parties[0].mobile = QStringLiteral("999");
    // The new text gives the short name "Mohan Lal Gupta", which no stored party has. The party is
    // found through the link set by the first save, so it is renamed in place instead of a second
    // one being made.
    c.parties.set(QStringLiteral("accusedName"), QStringLiteral("Mohan Lal Gupta\nr/o Delhi"));
    QCOMPARE(saveRoleAsParty(f.store, c, QStringLiteral("accusedName")).value_or(QString()),
             QStringLiteral("Saved to parties: Mohan Lal Gupta (Accused)"));
    QCOMPARE(f.records().parties.size(), 1);
    QCOMPARE(f.records().parties.at(0).id, id);
    QCOMPARE(f.records().parties.at(0).name, QStringLiteral("Mohan Lal Gupta"));
    QCOMPARE(f.records().parties.at(0).description, QStringLiteral("Mohan Lal Gupta\nr/o Delhi"));
    QCOMPARE(f.records().parties.at(0).mobile, QStringLiteral("999"));
}

void TestCaseLinking::historyTextsUsePlainNumbers() {
    test::pinDay(QDate(2025, 6, 1));
    store::Case c = newCase();
    // Amounts in history are written without digit grouping or padded decimals: 5000 stays "5000"
    // and 2500.5 stays "2500.5". Client messages format money differently.
    addHistory(c, paymentHistoryText(QStringLiteral("RCPT/2025/0007"), 5000));
    addHistory(c, billHistoryText(QStringLiteral("BILL/0012"), 2500.5));
    QCOMPARE(c.history.size(), 2);
    // Entries are put in front, so the bill, added last, is at index 0.
    QCOMPARE(c.history[0].text, QStringLiteral("Bill BILL/0012 generated: \u20B92500.5"));
    QCOMPARE(c.history[1].text, QStringLiteral("Payment RCPT/2025/0007 received: \u20B95000"));
    // A pinned day stands at noon UTC, which is where the time part comes from.
    QCOMPARE(c.history[0].at, QStringLiteral("2025-06-01T12:00:00.000Z"));
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc file has to be
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCaseLinking)
#include "tst_case_linking.moc"
