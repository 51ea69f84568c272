/*
 * Checks the basic operations on cases: making one with its defaults, storing, finding and
 * deleting it, and the number check, search and counts that read the stored list. A case made by
 * newCase is a loose value until upsertCase puts it into the store, which is why most tests make,
 * fill and then store. List order matters throughout, because new cases go to the front and the
 * search keeps the stored order. The clock is pinned where times or the year are compared and
 * reset after each test.
 */
#include "practice/cases.h"

#include "practice_fixture.h"

#include <QtTest>

using namespace casevane;
using namespace casevane::practice;
using test::PracticeFixture;

class TestCases : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { Clock::reset(); }
    void newCaseHasTheDefaults();
    void upsertPutsNewFirstAndKeepsPlace();
    void deleteRemovesOnlyThatCase();
    void duplicateNumbers_data();
    void duplicateNumbers();
    void searchesTheJoinedText_data();
    void searchesTheJoinedText();
    void countsByDocType();
    void everyQueryWorksOnAnEmptySet();
};

void TestCases::newCaseHasTheDefaults() {
    test::pinDay(QDate(2025, 7, 4));
    const store::Case c = newCase();
    QCOMPARE(c.docType, QStringLiteral("bail"));
    // The year is taken from the pinned day and kept as text.
    QCOMPARE(c.year, QStringLiteral("2025"));
    QCOMPARE(c.status, QStringLiteral("Open"));
    QCOMPARE(c.id.size(), 12);
    QVERIFY(!c.createdAt.isEmpty());
    QCOMPARE(c.updatedAt, c.createdAt);
    // These fields must have no value at all; an empty string or a zero fee would already count as
    // set.
    QVERIFY(!c.clientId && !c.courtId && !c.advocateId && !c.partyLinks && !c.feeAgreed && !c.filedAt);
    QVERIFY(!isFiled(c));
    QCOMPARE(newCase(QStringLiteral("divorce")).docType, QStringLiteral("divorce"));
    // The clock is still pinned, so both cases are made at the same moment. Their ids must differ
    // all the same and so cannot rest on the time alone.
    QVERIFY(newCase().id != newCase().id);
}

void TestCases::upsertPutsNewFirstAndKeepsPlace() {
    PracticeFixture f;
    int told = 0;
    // The listener holds a reference to the local counter, so it is taken off again at the end of
    // the test.
    auto unsubscribe = f.store.subscribe([&] { ++told; });
    Clock::pin(QDateTime(QDate(2025, 1, 1), QTime(10, 0), Qt::UTC));
    store::Case a = newCase();
    store::Case b = newCase();
    upsertCase(f.store, a);
    upsertCase(f.store, b);
    QCOMPARE(f.records().cases.size(), 2);
    // The case stored last comes first: b is at index 0 and a has moved to index 1.
    QCOMPARE(f.records().cases[0].id, b.id);
    // Each upsert tells the listeners once, so two calls make two.
    QCOMPARE(told, 2);

    // Moving the clock on by a day separates the two times: the update must carry the new one
    // while the creation time stays.
    Clock::pin(QDateTime(QDate(2025, 1, 2), QTime(10, 0), Qt::UTC));
    a.caseNo = QStringLiteral("O.S 150");
    // The id decides between adding and replacing. This id is already stored, so the case is
    // replaced where it stands and the list stays at two.
    const store::Case& stored = upsertCase(f.store, a);
    QCOMPARE(stored.caseNo, QStringLiteral("O.S 150"));
    QCOMPARE(f.records().cases.size(), 2);
    QCOMPARE(f.records().cases[1].id, a.id);  // kept its place
    QCOMPARE(f.records().cases[1].updatedAt, QStringLiteral("2025-01-02T10:00:00.000Z"));
    QCOMPARE(f.records().cases[1].createdAt, a.createdAt);
    QCOMPARE(findCase(f.store, a.id)->caseNo, QStringLiteral("O.S 150"));
    unsubscribe();
}

void TestCases::deleteRemovesOnlyThatCase() {
    PracticeFixture f;
    store::Case a = newCase();
    store::Case b = newCase();
    upsertCase(f.store, a);
    upsertCase(f.store, b);
    QVERIFY(deleteCase(f.store, a.id));
    QVERIFY(!findCase(f.store, a.id));
    QVERIFY(findCase(f.store, b.id));
    // Deleting reports whether anything was removed, so a second try with the same id gives false.
    QVERIFY(!deleteCase(f.store, a.id));
    QVERIFY(!findCaseCopy(f.store, QStringLiteral("nope")));
}

// Numbers are compared without regard to letter case and outer spaces, but years must match
// exactly: " 2024" and "2024" are different years here.
void TestCases::duplicateNumbers_data() {
    QTest::addColumn<QString>("storedNo");
    QTest::addColumn<QString>("storedYear");
    QTest::addColumn<QString>("testedNo");
    QTest::addColumn<QString>("testedYear");
    QTest::addColumn<bool>("sameCase");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("same number and year") << "O.S 150" << "2024" << "O.S 150" << "2024" << false << true;
    QTest::newRow("case and spaces differ") << "  o.s 150 " << "2024" << "O.S 150" << "2024" << false << true;
    QTest::newRow("year differs only in spaces") << "O.S 150" << "2024" << "O.S 150" << " 2024" << false << false;
    QTest::newRow("other year") << "O.S 150" << "2023" << "O.S 150" << "2024" << false << false;
    // Cases without a number are no duplicates of each other, so any number of drafts can share a
    // year. A number made only of spaces is treated the same way.
    QTest::newRow("empty number") << "" << "2024" << "" << "2024" << false << false;
    QTest::newRow("blank number") << "  " << "2024" << " " << "2024" << false << false;
    QTest::newRow("the case itself") << "O.S 150" << "2024" << "O.S 150" << "2024" << true << false;
}

void TestCases::duplicateNumbers() {
    QFETCH(QString, storedNo);
    QFETCH(QString, storedYear);
    QFETCH(QString, testedNo);
    QFETCH(QString, testedYear);
    QFETCH(bool, sameCase);
    QFETCH(bool, duplicate);
    PracticeFixture f;
    store::Case c = newCase();
    c.caseNo = storedNo;
    c.year = storedYear;
    upsertCase(f.store, c);
    // The id passed in names the case to leave out of the comparison. Without that, saving a
    // stored case again would report it as its own duplicate.
    const QString testedId = sameCase ? c.id : store::newId();
    QCOMPARE(isDuplicateNumber(f.store, testedNo, testedYear, testedId), duplicate);
}

// The fields are joined into one text with spaces between them, and the query is looked for in
// that text. "a 1 2024" therefore matches where the number "A 1" runs on into the year "2024".
void TestCases::searchesTheJoinedText_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");  // case numbers, in list order
    // A blank query is no filter. B 2 comes first because it was stored last.
    QTest::newRow("blank gives all") << "   " << QStringList{"B 2", "A 1"};
    QTest::newRow("client, any case") << "  SHARMA " << QStringList{"A 1"};
    QTest::newRow("party value") << "ramesh" << QStringList{"B 2"};
    QTest::newRow("doc type") << "divorce" << QStringList{"B 2"};
    QTest::newRow("mobile") << "98450" << QStringList{"A 1"};
    QTest::newRow("across fields") << "a 1 2024" << QStringList{"A 1"};
    QTest::newRow("status") << "disposed" << QStringList{"B 2"};
    QTest::newRow("nothing") << "zzz" << QStringList{};
    // The word stands in the notes of A 1, so an empty result shows that notes stay out of the
    // joined text.
    QTest::newRow("notes are not searched") << "secret" << QStringList{};
}

void TestCases::searchesTheJoinedText() {
    QFETCH(QString, query);
    QFETCH(QStringList, found);
    PracticeFixture f;
    store::Case a = newCase();
    a.caseNo = QStringLiteral("A 1");
    a.year = QStringLiteral("2024");
    a.clientName = QStringLiteral("Anita Sharma");
    a.clientMobile = QStringLiteral("98450 12345");
    a.notes = QStringLiteral("secret");
    store::Case b = newCase(QStringLiteral("divorce"));
    b.caseNo = QStringLiteral("B 2");
    b.status = QStringLiteral("Disposed");
    b.parties.set(QStringLiteral("petitionerName"), QStringLiteral("Ramesh Kumar, s/o Late Suresh"));
    upsertCase(f.store, a);
    upsertCase(f.store, b);
    QStringList numbers;
    for (const auto& c : searchCases(f.store, query)) numbers.append(c.caseNo);
    QCOMPARE(numbers, found);
}

void TestCases::countsByDocType() {
    PracticeFixture f;
    upsertCase(f.store, newCase());
    upsertCase(f.store, newCase(QStringLiteral("divorce")));
    upsertCase(f.store, newCase());
    const auto counts = countByDocType(f.store);
    QCOMPARE(counts.value(QStringLiteral("bail")), 2);
    QCOMPARE(counts.value(QStringLiteral("divorce")), 1);
    // Only types that occur get an entry; there are no zero entries for the other types.
    QCOMPARE(counts.size(), 2);
}

// With nothing stored, each query must give its empty answer, a null result or false, without
// reading a first element that is not there.
void TestCases::everyQueryWorksOnAnEmptySet() {
    PracticeFixture f;
    QVERIFY(searchCases(f.store, QString()).isEmpty());
    QVERIFY(searchCases(f.store, QStringLiteral("x")).isEmpty());
    QVERIFY(countByDocType(f.store).isEmpty());
    QVERIFY(!findCase(f.store, QStringLiteral("c1")));
    QVERIFY(!isDuplicateNumber(f.store, QStringLiteral("1"), QStringLiteral("2024"), QString()));
    QVERIFY(!deleteCase(f.store, QStringLiteral("c1")));
}

QTEST_GUILESS_MAIN(TestCases)
#include "tst_cases.moc"
