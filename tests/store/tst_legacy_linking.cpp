/*
 * Checks how cases that carry only typed names for client, court and parties get linked to
 * directory records. One test goes through a whole load, with a store file in a temporary home,
 * and checks that the links are saved to both file and mirror and that a later load in the same
 * process links nothing more. The other tests call linkLegacyRecords directly on record sets built
 * in memory, so that once-per-process limit does not touch them. They cover reuse of an existing
 * record, creation of a new one, blank names, and cases that are already linked.
 */
#include "store_fixtures.h"

#include "host/host_executor.h"
#include "store/mirror.h"
#include "store/record_json.h"
#include "store/record_repair.h"
#include "store/store.h"

#include <QTest>

using namespace casevane;
using namespace casevane::store;

namespace {

// The tests count against these sizes: one client, one court, two parties. The second party is
// named "Other", so a match on its description cannot be mistaken for a match on its name.
RecordSet withDirectories() {
    RecordSet rs;
    rs.clients.append(Client{QStringLiteral("cl1"), QStringLiteral("Asha Rao"), {}, {}, {}, {}});
    rs.courts.append(Court{QStringLiteral("co1"), QStringLiteral("District Court, Thane"), {}, {}});
    rs.parties.append(Party{QStringLiteral("pa1"), QStringLiteral("State of Maharashtra"), {}, {}, {}, {}});
    rs.parties.append(Party{QStringLiteral("pa2"), QStringLiteral("Other"), QStringLiteral("M/s Sharma Traders\nGala 4"),
                            {}, {}, {}});
    return rs;
}

}  // namespace

// Qt Test runs the slots in the order they are declared, and each _data slot feeds the test of the
// same name. A slot placed above runsOncePerProcess that loaded a Store would use up the single
// linking run, and that test would then find no client.
class TstLegacyLinking : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Must stay first: it is about the first load of the process.
    void runsOncePerProcess();

    void clientLinking_data();
    void clientLinking();
    void courtLinking_data();
    void courtLinking();
    void partyLinking_data();
    void partyLinking();
    void linkedCasesAreLeftAlone();
    void newClientCarriesTheCaseDetails();
};

void TstLegacyLinking::runsOncePerProcess() {
    test::TestHome home;
    RecordSet rs;
    Case old;
    old.id = QStringLiteral("cold");
    old.clientName = QStringLiteral("Old Client");
    old.updatedAt = QStringLiteral("2020-01-01T00:00:00.000Z");
    rs.cases.append(old);
    QDir().mkpath(home.dataFolder());
    test::writeAll(home.dataFolder() + QStringLiteral("/data.json"), recordSetToJson(rs));

    Store store(host::HostExecutor::instance());
    store.load();
    QCOMPARE(store.recordSet().clients.size(), 1);
    QCOMPARE(store.recordSet().cases.at(0).clientId, store.recordSet().clients.at(0).id);
    // Linking is not an edit of the case, so its 2020 timestamp has to survive the load and the
    // save.
    QCOMPARE(store.recordSet().cases.at(0).updatedAt, old.updatedAt);
    // The linking saved: file and mirror hold the new client.
    const auto file = recordSetFromJson(test::readAll(home.dataFolder() + QStringLiteral("/data.json")));
    QCOMPARE(file->clients.size(), 1);
    QCOMPARE(host::HostExecutor::instance().run([] { return Mirror().read().value(); }).clients.size(), 1);

    // A new unlinked case arrives; the next load in this run links nothing.
    Case fresh;
    fresh.id = QStringLiteral("cfresh");
    fresh.clientName = QStringLiteral("New Client");
    fresh.court = QStringLiteral("Some Court");
    // Prepending puts the unlinked case at index 0, which is where the checks after the second
    // load look for it.
    store.recordSet().cases.prepend(fresh);
    // The save finishes in its own time; without the wait the second store could load records that
    // lack the new case.
    store.save().waitForFinished();
    Store second(host::HostExecutor::instance());
    second.load();
    QCOMPARE(second.recordSet().clients.size(), 1);
    QVERIFY(!second.recordSet().cases.at(0).clientId.has_value());
    QVERIFY(!second.recordSet().cases.at(0).courtId.has_value());
}

void TstLegacyLinking::clientLinking_data() {
    QTest::addColumn<QString>("clientName");
    QTest::addColumn<QString>("linkedTo");  // an existing id, "new" or "none"
    QTest::newRow("exact name") << "Asha Rao" << "cl1";
    QTest::newRow("differs in letter case") << "asha rao" << "new";
    // Blank text counts as no name, but a name with any text is compared and stored exactly as
    // typed: "Asha Rao " misses cl1 and becomes a second client that keeps its trailing space.
    QTest::newRow("extra space is not trimmed") << "Asha Rao " << "new";
    QTest::newRow("blank") << "   " << "none";
    QTest::newRow("empty") << "" << "none";
}

void TstLegacyLinking::clientLinking() {
    QFETCH(QString, clientName);
    QFETCH(QString, linkedTo);
    RecordSet rs = withDirectories();
    Case c;
    c.clientName = clientName;
    rs.cases.append(c);
    const bool changed = linkLegacyRecords(rs);
    // The return value tells whether anything was linked, so it is true for a reused client as
    // well as for a new one, and false for a blank name.
    QCOMPARE(changed, linkedTo != QLatin1String("none"));
    const Case& linked = rs.cases.at(0);
    if (linkedTo == QLatin1String("none")) {
        QVERIFY(!linked.clientId.has_value());
        QCOMPARE(rs.clients.size(), 1);
    } else if (linkedTo == QLatin1String("new")) {
        QCOMPARE(rs.clients.size(), 2);
        QCOMPARE(rs.clients.last().name, clientName);
        QCOMPARE(linked.clientId, rs.clients.last().id);
        // Ids made for new clients are 12 characters long, unlike the short hand-written ones in
        // the fixture.
        QCOMPARE(rs.clients.last().id.size(), 12);
    } else {
        QCOMPARE(rs.clients.size(), 1);
        QCOMPARE(linked.clientId, linkedTo);
    }
}

void TstLegacyLinking::courtLinking_data() {
    QTest::addColumn<QString>("court");
    QTest::addColumn<QString>("linkedTo");
    QTest::newRow("exact name") << "District Court, Thane" << "co1";
    QTest::newRow("differs in case") << "district court, thane" << "new";
    QTest::newRow("blank") << " " << "none";
}

void TstLegacyLinking::courtLinking() {
    QFETCH(QString, court);
    QFETCH(QString, linkedTo);
    RecordSet rs = withDirectories();
    Case c;
    c.court = court;
    rs.cases.append(c);
    linkLegacyRecords(rs);
    if (linkedTo == QLatin1String("none")) {
        QVERIFY(!rs.cases.at(0).courtId.has_value());
        QCOMPARE(rs.courts.size(), 1);
    } else if (linkedTo == QLatin1String("new")) {
        QCOMPARE(rs.courts.size(), 2);
        // Comparing the whole record shows that the typed text becomes the name and the last two
        // fields stay empty; the id is taken from the case, which proves the link points at this
        // court.
        QCOMPARE(rs.courts.last(), (Court{*rs.cases.at(0).courtId, court, QString(), QString()}));
    } else {
        QCOMPARE(rs.cases.at(0).courtId, linkedTo);
    }
}

void TstLegacyLinking::partyLinking_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("linkedTo");   // existing id or "new"
    QTest::addColumn<QString>("shortName");  // of the new party
    QTest::newRow("two lines, comma in the first")
        << "petitionerName" << "Ramesh Kulkarni, s/o Shankar\nresident of Pune" << "new" << "Ramesh Kulkarni";
    // The short name ends at whichever comes first, line break or comma, and is then trimmed. Here
    // the break comes first, giving "Vijay Patil"; in the row above the comma does, giving "Ramesh
    // Kulkarni".
    QTest::newRow("line break before any comma")
        << "accusedName" << "  Vijay Patil \naged 40, labourer" << "new" << "Vijay Patil";
    // The short name, cut at the comma, equals the name of pa1, so the rest of the typed text does
    // not prevent the match.
    QTest::newRow("matches a party name") << "respondentName" << "State of Maharashtra, through PP" << "pa1" << "";
    // The short name would be "M/s Sharma Traders", which no party has; the full text, line break
    // included, equals the description of pa2.
    QTest::newRow("matches a description") << "defendantName" << "M/s Sharma Traders\nGala 4" << "pa2" << "";
    QTest::newRow("name differs in case") << "complainantName" << "state of maharashtra" << "new"
                                          << "state of maharashtra";
}

void TstLegacyLinking::partyLinking() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, linkedTo);
    QFETCH(QString, shortName);
    RecordSet rs = withDirectories();
    Case c;
    c.parties.set(key, value);
    c.parties.set(QStringLiteral("firNo"), QStringLiteral("12/2026"));  // not a party role
    rs.cases.append(c);
    // The case has no client name and no court, so a true result can only come from the party.
    QVERIFY(linkLegacyRecords(rs));
    const Case& linked = rs.cases.at(0);
    QVERIFY(linked.partyLinks.has_value());
    // Only the role under test gets a link. The firNo entry must yield neither a link nor a party,
    // which is why the sizes below are 3 for a new party and 2 for a match.
    QCOMPARE(linked.partyLinks->keys(), QStringList{key});
    if (linkedTo == QLatin1String("new")) {
        QCOMPARE(rs.parties.size(), 3);
        const Party& made = rs.parties.last();
        QCOMPARE(made.name, shortName);
        // The description keeps the full typed value, with its outer spaces and line breaks; only
        // the name is shortened.
        QCOMPARE(made.description, value);
        QCOMPARE(linked.partyLinks->value(key), made.id);
    } else {
        QCOMPARE(rs.parties.size(), 2);
        QCOMPARE(linked.partyLinks->value(key), linkedTo);
    }
}

void TstLegacyLinking::linkedCasesAreLeftAlone() {
    RecordSet rs = withDirectories();
    Case c;
    // None of these ids exists in the directories. A link that is present is kept even when it
    // leads nowhere, and the differing names beside it create no new records.
    c.clientId = QStringLiteral("gone");
    c.clientName = QStringLiteral("Somebody Else");
    c.courtId = QStringLiteral("gone too");
    c.court = QStringLiteral("Elsewhere");
    c.parties.set(QStringLiteral("petitionerName"), QStringLiteral("Linked Already"));
    // partyLinks is optional, so it needs an empty map before an entry can be set through it.
    c.partyLinks = TextMap();
    c.partyLinks->set(QStringLiteral("petitionerName"), QStringLiteral("pa-old"));
    rs.cases.append(c);
    const RecordSet before = rs;
    QVERIFY(!linkLegacyRecords(rs));
    QCOMPARE(rs, before);
}

void TstLegacyLinking::newClientCarriesTheCaseDetails() {
    RecordSet rs;
    Case c;
    c.clientName = QStringLiteral("Meera Shah");
    c.clientMobile = QStringLiteral("98200 00000");
    c.clientEmail = QStringLiteral("meera@example.in");
    c.clientAddress = QStringLiteral("Flat 2\nNashik");
    c.court = QStringLiteral("Family Court");
    // Respondent is set before petitioner on purpose: the order checked at the end then cannot
    // simply be the order of these calls.
    c.parties.set(QStringLiteral("respondentName"), QStringLiteral("Karan Shah"));
    c.parties.set(QStringLiteral("petitionerName"), QStringLiteral("Meera Shah"));
    rs.cases.append(c);
    rs.cases.append(c);  // the same names again link to the records just made
    QVERIFY(linkLegacyRecords(rs));
    QCOMPARE(rs.clients.size(), 1);
    // Mobile, email and address are copied from the case into the new client; the last field has
    // no source there and stays empty.
    QCOMPARE(rs.clients.at(0), (Client{rs.clients.at(0).id, c.clientName, c.clientMobile, c.clientEmail,
                                       c.clientAddress, QString()}));
    QCOMPARE(rs.courts.size(), 1);
    // Roles are taken in their fixed order: petitioner before respondent.
    QCOMPARE(rs.parties.size(), 2);
    QCOMPARE(rs.parties.at(0).name, QStringLiteral("Meera Shah"));
    QCOMPARE(rs.parties.at(1).name, QStringLiteral("Karan Shah"));
    // Equal links on both cases, with still only two parties, show that the second case reused the
    // records made for the first.
    QCOMPARE(rs.cases.at(1).partyLinks, rs.cases.at(0).partyLinks);
    QCOMPARE(rs.cases.at(0).partyLinks->keys(), (QStringList{"petitionerName", "respondentName"}));
}

// The guiless main runs the tests without a GUI application. The moc include after it is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstLegacyLinking)
#include "tst_legacy_linking.moc"
