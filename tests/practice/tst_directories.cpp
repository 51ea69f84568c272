/*
 * Checks the directories of clients, parties, courts and advocates, and how cases use their
 * records. Usage decides deletion, so the tests compare the single count, the list of cases and
 * the page row for the same record, then try to delete it. Advocates add a second concern, the one
 * default that moves as records are stored and removed and that supplies the firm and signatory
 * names. The rest covers the page rows built from a plain record set, the role of a party in a
 * case, and the finder that looks for many names in one pass, held against QString::contains.
 */
#include "practice/advocates.h"
#include "practice/cases.h"
#include "practice/directories.h"
#include "practice/directory_rows.h"
#include "practice/directory_texts.h"
#include "practice/name_finder.h"
#include "practice/party_roles.h"

#include "practice_fixture.h"

#include <QtTest>

using namespace casevane;
using namespace casevane::practice;
using test::PracticeFixture;

// For a slot with a partner ending in _data, Qt Test calls the partner first and then runs the
// slot once per row it added. QFETCH reads the row's values by column name and type, so the names
// in both functions have to agree.
class TestDirectories : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newRecordsAreEmpty();
    void usageFollowsTheLinkRules_data();
    void usageFollowsTheLinkRules();
    void usedRecordsAreNotDeleted();
    void refusalTexts_data();
    void refusalTexts();
    void oneDefaultAdvocate();
    void deletingTheDefaultAdvocate();
    void advocateOfFallsBackToTheDefault();
    void everyOperationWorksOnAnEmptySet();
    void pageRowsInOnePass();
    void partyRoles_data();
    void partyRoles();
    void namesFoundAsContainsFindsThem_data();
    void namesFoundAsContainsFindsThem();
};

namespace {

// The page row of the record with the id; usage -1 when there is none.
DirectoryRow rowOf(const store::RecordSet& records, DirectoryKind kind, const QString& id) {
    // Builds all rows of the kind and searches them, so the lookup goes through the same code as
    // the page.
    for (const DirectoryRow& row : directoryRows(records, kind))
        if (row.id == id) return row;
    DirectoryRow none;
    // No row expects -1, so a record missing from the page fails the comparison and can't pass for
    // one that is listed but unused.
    none.usage = -1;
    return none;
}

}  // namespace

void TestDirectories::newRecordsAreEmpty() {
    const auto client = newClient();
    QCOMPARE(client.id.size(), 12);
    QVERIFY(client.name.isEmpty() && client.mobile.isEmpty() && client.notes.isEmpty());
    QVERIFY(!newParty().id.isEmpty() && newParty().description.isEmpty());
    QVERIFY(!newCourt().id.isEmpty() && newCourt().name.isEmpty());
    // The flag is absent, not false: a new advocate says nothing about being the default until it
    // is stored.
    QVERIFY(!newAdvocate().isDefault.has_value());
}

// One case per row; the record is used or not.
void TestDirectories::usageFollowsTheLinkRules_data() {
    // Each row names one field of the case to fill and the usage it should cause. In the rows that
    // link by id the value stays empty, because the test puts the record's own id there.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("recordName");
    QTest::addColumn<QString>("caseField");  // what the case holds
    QTest::addColumn<QString>("caseValue");
    QTest::addColumn<int>("usage");
    QTest::newRow("client by id") << "client" << "Anita" << "clientId" << "" << 1;
    QTest::newRow("client by exact name") << "client" << "Anita" << "clientName" << "Anita" << 1;
    // Names are compared with letter case, for clients and courts as a whole and for parties as a
    // part of the text.
    QTest::newRow("client name in other case") << "client" << "Anita" << "clientName" << "anita" << 0;
    // Two empty names are equal, so without a guard a nameless client would count as used by every
    // case that has no client name.
    QTest::newRow("client with empty name, empty case name") << "client" << "" << "clientName" << "" << 0;
    QTest::newRow("party by link") << "party" << "Ram" << "partyLinks" << "" << 1;
    // "Ram" is found inside "Ramesh": a party counts as named wherever its name occurs in the
    // text, even in the middle of a word.
    QTest::newRow("party as substring") << "party" << "Ram" << "parties" << "Sri Ramesh, s/o X" << 1;
    QTest::newRow("party substring keeps case") << "party" << "Ram" << "parties" << "ramesh" << 0;
    QTest::newRow("party with empty name") << "party" << "" << "parties" << "anything" << 0;
    QTest::newRow("court by id") << "court" << "City Civil Court" << "courtId" << "" << 1;
    QTest::newRow("court by exact name") << "court" << "City Civil Court" << "court" << "City Civil Court" << 1;
    QTest::newRow("court name differs") << "court" << "City Civil Court" << "court" << "City civil court" << 0;
    QTest::newRow("advocate on record") << "advocate" << "A. Rao" << "advocateId" << "" << 1;
    // Advocates are matched through the id alone, so the same name standing in another field of
    // the case does not count.
    QTest::newRow("advocate by name only is not used") << "advocate" << "A. Rao" << "clientName" << "A. Rao" << 0;
}

// Asks the same question four ways for each row: the count, the list of cases, the usage on the
// page, and whether deletion goes through.
void TestDirectories::usageFollowsTheLinkRules() {
    QFETCH(QString, kind);
    QFETCH(QString, recordName);
    QFETCH(QString, caseField);
    QFETCH(QString, caseValue);
    QFETCH(int, usage);
    PracticeFixture f;
    // The id is made before the record, since the case that links to it is stored first.
    const QString id = store::newId();
    store::Case c = newCase();
    if (caseField == "clientId") c.clientId = id;
    if (caseField == "clientName") c.clientName = caseValue;
    if (caseField == "courtId") c.courtId = id;
    if (caseField == "court") c.court = caseValue;
    if (caseField == "advocateId") c.advocateId = id;
    if (caseField == "parties") c.parties.set(QStringLiteral("respondentName"), caseValue);
    // The link sits under one role's field. Usage looks for the id whatever the role, so the
    // choice of field does not affect the count.
    if (caseField == "partyLinks") {
        store::TextMap links;
        links.set(QStringLiteral("accusedName"), id);
        c.partyLinks = links;
    }
    upsertCase(f.store, c);
    // Its client and court are blank, so it would raise the count if empty values were taken as a
    // match.
    upsertCase(f.store, newCase());  // an unrelated case never counts

    // Starting values that no row expects, so a branch that left one unset would fail the
    // comparison.
    int counted = -1;
    qsizetype listed = -1;
    int onPage = -1;
    bool deleted = false;
    if (kind == "client") {
        store::Client r{id, recordName, {}, {}, {}, {}};
        upsertClient(f.store, r);
        // All reading is done before the delete at the end of the branch; once the record is gone
        // there would be no row on the page and nothing to count.
        onPage = rowOf(f.records(), DirectoryKind::Clients, id).usage;
        counted = clientUsage(f.store, id);
        listed = casesOfClient(f.store, r).size();
        deleted = deleteClient(f.store, id);
    } else if (kind == "party") {
        store::Party r{id, recordName, {}, {}, {}, {}};
        upsertParty(f.store, r);
        onPage = rowOf(f.records(), DirectoryKind::Parties, id).usage;
        counted = partyUsage(f.store, id);
        listed = casesOfParty(f.store, r).size();
        deleted = deleteParty(f.store, id);
    } else if (kind == "court") {
        store::Court r{id, recordName, {}, {}};
        upsertCourt(f.store, r);
        onPage = rowOf(f.records(), DirectoryKind::Courts, id).usage;
        counted = courtUsage(f.store, id);
        listed = casesOfCourt(f.store, r).size();
        deleted = deleteCourt(f.store, id);
    } else {
        store::Advocate r{id, recordName, {}, {}, {}, {}, {}, {}};
        upsertAdvocate(f.store, r);
        onPage = rowOf(f.records(), DirectoryKind::Advocates, id).usage;
        counted = advocateUsage(f.store, id);
        // Advocates are listed by id, while the other three kinds pass the whole record, whose
        // name takes part in the match.
        listed = casesOfAdvocate(f.store, id).size();
        deleted = deleteAdvocate(f.store, id);
    }
    QCOMPARE(counted, usage);
    QCOMPARE(int(listed), usage);
    QCOMPARE(onPage, usage);  // the page's one pass counts as the rules do
    // Deletion has to succeed exactly when nothing uses the record, so this one line checks both
    // the refusal and the removal.
    QCOMPARE(deleted, usage == 0);
}

// Shows what a refused deletion leaves behind, with a party used through text alone.
void TestDirectories::usedRecordsAreNotDeleted() {
    PracticeFixture f;
    store::Party ram{store::newId(), QStringLiteral("Ram"), {}, {}, {}, {}};
    upsertParty(f.store, ram);
    // Every case whose party text contains "Ram" (same letter case) uses the party "Ram".
    for (const char* text : {"Ramesh", "Sita, Ram", "Balram Singh", "Raman", "Shyam"}) {
        store::Case c = newCase();
        c.parties.set(QStringLiteral("petitionerName"), QString::fromUtf8(text));
        upsertCase(f.store, c);
    }
    // "Ramesh", "Sita, Ram" and "Raman" contain "Ram". "Balram Singh" has it only in small letters
    // and "Shyam" not at all.
    QCOMPARE(partyUsage(f.store, ram.id), 3);
    // The auto makes a copy of the whole record set, so comparing it afterwards shows that the
    // refused deletion changed nothing anywhere.
    const auto before = f.records();
    QVERIFY(!deleteParty(f.store, ram.id));
    QVERIFY(f.records() == before);
    QCOMPARE(partyDeleteRefusal(partyUsage(f.store, ram.id)),
             QStringLiteral("This party is linked to 3 cases and cannot be deleted. Remove the link on those cases first."));
    QCOMPARE(partyUsage(f.store, QStringLiteral("missing")), 0);
}

// The texts are made while the rows are built, so the test itself only compares. The number
// changes "case" to "cases", but the closing sentence keeps "those cases" even for one. The court
// text ends without advice on what to do next.
void TestDirectories::refusalTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("client, one") << clientDeleteRefusal(1)
        << "This client is linked to 1 case and cannot be deleted. Reassign or remove the link on those cases first.";
    QTest::newRow("client, two") << clientDeleteRefusal(2)
        << "This client is linked to 2 cases and cannot be deleted. Reassign or remove the link on those cases first.";
    QTest::newRow("party, one") << partyDeleteRefusal(1)
        << "This party is linked to 1 case and cannot be deleted. Remove the link on those cases first.";
    QTest::newRow("court, five") << courtDeleteRefusal(5) << "This court is linked to 5 cases and cannot be deleted.";
    QTest::newRow("advocate, one") << advocateDeleteRefusal(1)
        << "This advocate is on record for 1 case and cannot be deleted. Reassign those cases first.";
    QTest::newRow("client question") << clientDeleteQuestion() << "Delete this client?";
    QTest::newRow("party question") << partyDeleteQuestion() << "Delete this party?";
    QTest::newRow("court question") << courtDeleteQuestion() << "Delete this court?";
    QTest::newRow("advocate question") << advocateDeleteQuestion() << "Delete this advocate?";
}

void TestDirectories::refusalTexts() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

namespace {
// Leaving out the second argument keeps the mark absent, which is how an advocate is stored
// without any say about the default.
store::Advocate advocate(const char* name, std::optional<bool> isDefault = std::nullopt) {
    store::Advocate a = newAdvocate();
    a.name = QString::fromUtf8(name);
    a.isDefault = isDefault;
    return a;
}
// Lists the names in stored order with a star at the default, so one comparison shows the order
// and that exactly one advocate holds the mark.
QStringList defaults(const store::RecordSet& rs) {
    QStringList out;
    for (const auto& a : rs.advocates) out.append(a.name + (a.isDefaultAdvocate() ? "*" : ""));
    return out;
}
}  // namespace

// Storing keeps exactly one default: the first record gets it unasked, and a later one that
// carries the mark takes it from the holder. New records go to the front of the list, which
// matters when the mark has to be handed on.
void TestDirectories::oneDefaultAdvocate() {
    PracticeFixture f;
    const auto first = advocate("First");
    upsertAdvocate(f.store, first);  // the only one becomes the default
    QCOMPARE(defaults(f.records()), (QStringList{"First*"}));
    const auto second = advocate("Second", true);
    upsertAdvocate(f.store, second);
    QCOMPARE(defaults(f.records()), (QStringList{"Second*", "First"}));
    QCOMPARE(defaultAdvocate(f.store)->id, second.id);
    // Storing the default again without the mark hands it to the first in the list.
    auto changed = second;
    // Second is itself at the front of the list, so it gets the mark straight back. First would
    // receive it only if it stood ahead. The other changes are kept, as the new firm shows.
    changed.isDefault = false;
    changed.firm = QStringLiteral("Rao & Co");
    upsertAdvocate(f.store, changed);
    QCOMPARE(defaults(f.records()), (QStringList{"Second*", "First"}));
    QCOMPARE(f.records().advocates[0].firm, QStringLiteral("Rao & Co"));
    QCOMPARE(firmName(f.store), QStringLiteral("Rao & Co"));
    QCOMPARE(signatoryName(f.store), QStringLiteral("Second"));
}

// B is stored without a mark and C with one, so before the deletion the list reads C, B, A with C
// as default. Removing C passes the mark to the first one left, B, and not to A, which was stored
// earliest.
void TestDirectories::deletingTheDefaultAdvocate() {
    PracticeFixture f;
    const auto a = advocate("A");
    const auto b = advocate("B");
    const auto c = advocate("C", true);
    upsertAdvocate(f.store, a);
    upsertAdvocate(f.store, b);
    upsertAdvocate(f.store, c);
    QCOMPARE(defaults(f.records()), (QStringList{"C*", "B", "A"}));
    QVERIFY(deleteAdvocate(f.store, c.id));
    QCOMPARE(defaults(f.records()), (QStringList{"B*", "A"}));
    QVERIFY(deleteAdvocate(f.store, a.id));
    // With the last advocate gone there is no default, and the firm name falls back to the word
    // "Advocate".
    QVERIFY(deleteAdvocate(f.store, b.id));
    QVERIFY(!defaultAdvocate(f.store));
    QCOMPARE(firmName(f.store), QStringLiteral("Advocate"));
}

// Junior is stored last and so stands first in the list, yet a case without an advocate gets Main:
// the mark decides, not the position. The case is passed in directly and needs no storing.
void TestDirectories::advocateOfFallsBackToTheDefault() {
    PracticeFixture f;
    const auto main = advocate("Main", true);
    const auto junior = advocate("Junior");
    upsertAdvocate(f.store, main);
    upsertAdvocate(f.store, junior);
    store::Case c = newCase();
    QCOMPARE(advocateOf(f.store, c)->id, main.id);
    c.advocateId = junior.id;
    QCOMPARE(advocateOf(f.store, c)->id, junior.id);
    // An id that matches no record is treated like none at all, so a case still has an advocate to
    // show.
    c.advocateId = QStringLiteral("deleted");
    QCOMPARE(advocateOf(f.store, c)->id, main.id);
}

// Questions put to an empty record set have to give plain answers: no advocate, usage 0, empty
// lists and the fallback name.
void TestDirectories::everyOperationWorksOnAnEmptySet() {
    PracticeFixture f;
    QVERIFY(!defaultAdvocate(f.store));
    QVERIFY(!advocateOf(f.store, newCase()));
    QCOMPARE(signatoryName(f.store), QStringLiteral("Advocate"));
    QCOMPARE(clientUsage(f.store, QStringLiteral("x")), 0);
    QCOMPARE(courtUsage(f.store, QStringLiteral("x")), 0);
    QCOMPARE(advocateUsage(f.store, QStringLiteral("x")), 0);
    // Here false means that there was nothing to delete. An unknown id has usage 0 as well, so a
    // caller can't take usage 0 as a promise that the deletion succeeds.
    QVERIFY(!deleteClient(f.store, QStringLiteral("x")));
    QVERIFY(!deleteCourt(f.store, QStringLiteral("x")));
    QVERIFY(!deleteAdvocate(f.store, QStringLiteral("x")));
    QVERIFY(casesOfClient(f.store, newClient()).isEmpty());
}


// Rows are built from a record set alone, without a store, so the ids are short fixed texts that
// can be written into the expected links.
void TestDirectories::pageRowsInOnePass() {
    store::RecordSet records;
    records.clients = {store::Client{QStringLiteral("k1"), QStringLiteral("Anita Rao"), QStringLiteral("98480"),
                                     QStringLiteral("Anita@Example.in"), {}, {}},
                       store::Client{QStringLiteral("k2"), QStringLiteral("Anita Rao"), {}, {}, {}, {}}};
    records.parties = {store::Party{QStringLiteral("p1"), QStringLiteral("Ramesh"), QStringLiteral("Ramesh, S/o X"),
                                    {}, {}, {}},
                       store::Party{QStringLiteral("p2"), QString(), QStringLiteral("nameless"), {}, {}, {}}};
    records.advocates = {store::Advocate{QStringLiteral("a1"), QStringLiteral("A. Rao"), {}, {}, {}, {}, {}, {}},
                         store::Advocate{QStringLiteral("a2"), QStringLiteral("B. Rao"), {}, {}, {}, {}, {}, {}}};
    store::Case linked = newCase(QStringLiteral("declaration"));
    linked.id = QStringLiteral("c1");
    linked.caseNo = QStringLiteral("O.S. 1");
    linked.clientId = QStringLiteral("k1");
    linked.clientName = QStringLiteral("Anita Rao");  // linked and named: counted once
    store::TextMap links;
    // The party is linked as defendant while its name stands in the plaintiff field. The case has
    // to count once, and the link decides the role shown: "Defendant".
    links.set(QStringLiteral("defendantName"), QStringLiteral("p1"));
    linked.partyLinks = links;
    linked.parties.set(QStringLiteral("plaintiffName"), QStringLiteral("Ramesh"));
    store::Case named = newCase();
    named.id = QStringLiteral("c2");
    named.parties.set(QStringLiteral("accusedName"), QStringLiteral("A1 Ramesh"));
    records.cases = {linked, named};

    const QList<DirectoryRow> clients = directoryRows(records, DirectoryKind::Clients);
    QCOMPARE(clients.size(), 2);
    // The search text is name, mobile and mail address in small letters, joined with spaces, so a
    // search has to lower its own input to match.
    QCOMPARE(clients[0].searchText, QStringLiteral("anita rao 98480 anita@example.in"));
    QCOMPARE(clients[0].usage, 1);
    QCOMPARE(clients[1].usage, 1);  // the same name holds the same case
    QCOMPARE(clients[1].index, 1);

    const QList<DirectoryRow> parties = directoryRows(records, DirectoryKind::Parties);
    // One case comes through the link and the other through "A1 Ramesh" in its text, and both are
    // listed in record order with role and short type name.
    QCOMPARE(parties[0].usage, 2);
    QCOMPARE(parties[0].cases, (QList<LinkedCase>{{QStringLiteral("c1"), QStringLiteral("O.S. 1"),
                                                   QStringLiteral("Defendant"), QStringLiteral("Suit")},
                                                  {QStringLiteral("c2"), QString(), QStringLiteral("Accused"),
                                                   QStringLiteral("Bail")}}));
    QCOMPARE(parties[1].usage, 0);  // no name: only a link would count
    // Empty parts are joined too and not skipped, which gives the space on either side.
    QCOMPARE(parties[1].searchText, QStringLiteral(" nameless "));

    // Older data without a flag: the first advocate stands for the firm.
    QList<DirectoryRow> advocates = directoryRows(records, DirectoryKind::Advocates);
    QVERIFY(advocates[0].isDefault && !advocates[1].isDefault);
    records.advocates[1].isDefault = true;
    advocates = directoryRows(records, DirectoryKind::Advocates);
    QVERIFY(!advocates[0].isDefault && advocates[1].isDefault);
    QVERIFY(directoryRows(store::RecordSet{}, DirectoryKind::Courts).isEmpty());
}

// A link under a field with a known role comes first, then the name within the text of such a
// field. Anything else gives the plain "Party", also when the name stands in a field without a
// role, like witnessName. A link under an unknown field does not stop the text from being tried.
void TestDirectories::partyRoles_data() {
    QTest::addColumn<QString>("links");       // key=id
    QTest::addColumn<QString>("particular");  // key=text
    QTest::addColumn<QString>("role");
    QTest::newRow("linked role") << "respondentName=p" << "petitionerName=Suresh Babu" << "Respondent";
    QTest::newRow("text match") << "" << "accusedName=A1: Suresh Babu, aged 30" << "Accused";
    QTest::newRow("other field") << "" << "witnessName=Suresh Babu" << "Party";
    QTest::newRow("linked to another field") << "otherName=p" << "defendantName=Suresh Babu" << "Defendant";
    QTest::newRow("no match") << "" << "petitionerName=someone" << "Party";
}

void TestDirectories::partyRoles() {
    QFETCH(QString, links);
    QFETCH(QString, particular);
    QFETCH(QString, role);
    store::Party party;
    party.id = QStringLiteral("p");
    party.name = QStringLiteral("Suresh Babu");
    store::Case record;
    // For an empty column the case is left with no link map set at all, which is a different state
    // from holding an empty map.
    if (!links.isEmpty()) {
        store::TextMap map;
        // The text is cut at the first equals sign: section 0 is the field name, and everything
        // after it is the value.
        map.set(links.section(QLatin1Char('='), 0, 0), links.section(QLatin1Char('='), 1));
        record.partyLinks = map;
    }
    record.parties.set(particular.section(QLatin1Char('='), 0, 0), particular.section(QLatin1Char('='), 1));
    QCOMPARE(partyRoleInCase(record, party), role);
}


// The one-pass finder the Parties page counts with finds exactly the names
// QString::contains finds, however names overlap, nest or repeat.
void TestDirectories::namesFoundAsContainsFindsThem_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");
    // In "ushers" the names "she", "he" and "hers" all occur and share letters, while "his" does
    // not occur. A finder that moved on past each hit would lose some of them.
    const QStringList overlapping{QStringLiteral("he"), QStringLiteral("she"), QStringLiteral("his"),
                                  QStringLiteral("hers")};
    QTest::newRow("overlapping") << overlapping << QStringLiteral("ushers");
    QTest::newRow("none") << overlapping << QStringLiteral("Sri Ramesh");
    // All four names occur, some inside others, so finding the longest must not hide the shorter
    // ones within it.
    QTest::newRow("nested names") << QStringList{QStringLiteral("Ramesh Kumar"), QStringLiteral("Kumar"),
                                                 QStringLiteral("Ramesh Kumar Goud"), QStringLiteral("Goud")}
                                  << QStringLiteral("1. Sri Ramesh Kumar Goud, S/o Venkataiah");
    // The text follows "abcd" up to "abc" and then breaks off at "e". By then "bc" has already
    // been read as the start of "bce", which a finder that began again from nothing would miss.
    QTest::newRow("a suffix after a miss") << QStringList{QStringLiteral("abcd"), QStringLiteral("bce")}
                                           << QStringLiteral("xabce");
    QTest::newRow("letter case as typed") << QStringList{QStringLiteral("Lakshmi"), QStringLiteral("lakshmi")}
                                          << QStringLiteral("Smt. LAKSHMI Devi and Lakshmi");
    // Both copies of the name have to be reported, each under its own index, and the empty name
    // never.
    QTest::newRow("the same name twice and an empty one")
        << QStringList{QStringLiteral("Devi"), QString(), QStringLiteral("Devi")} << QStringLiteral("Smt. Devi");
    QTest::newRow("whole text and past its end") << QStringList{QStringLiteral("Anil"), QStringLiteral("Anil K")}
                                                 << QStringLiteral("Anil");
    // The first character takes two UTF-16 units, so this holds the finder to the same units
    // QString works in.
    QTest::newRow("beyond the basic plane") << QStringList{QStringLiteral("\U0001D4D0b"), QStringLiteral("b")}
                                            << QStringLiteral("x\U0001D4D0b");
    // The Telugu name is found although a vowel sign follows it in the text, as the comparison
    // goes by code units and not by whole written syllables. The Hindi name shares none of them.
    QTest::newRow("Telugu and Hindi") << QStringList{QStringLiteral("\u0C30\u0C3E\u0C2E"),
                                                     QStringLiteral("\u0930\u093E\u092E")}
                                      << QStringLiteral("\u0C36\u0C4D\u0C30\u0C40 \u0C30\u0C3E\u0C2E\u0C41\u0C21\u0C41");
    QTest::newRow("empty text") << overlapping << QString();
}

void TestDirectories::namesFoundAsContainsFindsThem() {
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    QList<bool> expected;
    // QString::contains says yes to an empty string, so empty names are ruled out here to state
    // the rule the finder keeps.
    for (const QString& name : names) expected.append(!name.isEmpty() && text.contains(name, Qt::CaseSensitive));
    QList<bool> found(names.size(), false);
    // The callback receives the position of the name in the list. Setting a flag makes repeated
    // reports harmless, so the test fixes which names are found but not how often or in what
    // order.
    NameFinder(names).find(text, [&](int i) { found[i] = true; });
    QCOMPARE(found, expected);
}

// These tests need no display either, so a QCoreApplication is enough to run them.
QTEST_GUILESS_MAIN(TestDirectories)
#include "tst_directories.moc"
