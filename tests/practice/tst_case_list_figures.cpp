/*
 * Checks the figures and rows of the case list, which caseListFigures works out from the whole
 * store in one pass of input to output. The tests put cases straight into the fixture's records,
 * so no save step alters their fields, and compare the finished texts. Searching and the filing
 * switch are then applied to the finished rows through searchQuery and rowMatches, leaving the
 * counts as they were. Every expected date and age hangs on the pinned day, which is set before
 * each test and released after it.
 */
#include "practice/case_list_figures.h"
#include "practice/cases.h"

#include "practice_fixture.h"

#include <QtTest>

using namespace casevane;
using namespace casevane::practice;
using test::PracticeFixture;

namespace {

const QDate kToday(2025, 3, 10);
// Gives a date relative to the pinned day in the stored ISO form: day(4) is "2025-03-14" and
// day(-2) is "2025-03-08".
QString day(int offset) { return kToday.addDays(offset).toString(Qt::ISODate); }

// Starts from newCase so that the id and the times are filled in. It must therefore run inside a
// test, after init has pinned the clock.
store::Case matter(const QString& caseNo, const QString& status, const QString& docType = QStringLiteral("bail")) {
    store::Case c = newCase(docType);
    c.caseNo = caseNo;
    c.status = status;
    return c;
}

// Joins label, value and note of each figure into one string, so a single comparison covers the
// wording and the order.
QStringList figureTexts(const CaseListFigures& f) {
    QStringList out;
    for (const KeyFigure& k : f.keyFigures) out << k.label + "|" + k.value + "|" + k.note;
    return out;
}

QStringList shownNumbers(const CaseListFigures& f, const QString& search, FilingFilter filter) {
    QStringList out;
    // The search text is prepared once, outside the loop, since rowMatches expects the prepared
    // form: "  BAIL " has to find the same rows as "bail".
    const QString query = searchQuery(search);
    for (const CaseRow& row : f.rows) {
        if (rowMatches(row, query, filter)) out << row.caseNo;
    }
    return out;
}

}  // namespace

class TestCaseListFigures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { test::pinDay(kToday); }
    void cleanup() { Clock::reset(); }
    void emptyPractice();
    void averageProgress_data();
    void averageProgress();
    void figuresOfAPractice();
    void rowsShowEachCase();
    void searchAndSwitchChooseRowsOnly();
};

void TestCaseListFigures::emptyPractice() {
    PracticeFixture f;
    const CaseListFigures c = caseListFigures(f.store);
    QCOMPARE(c.countLine, QStringLiteral("0 matters in your practice"));
    // With no cases the average must come out as 0% without dividing by zero, and a missing
    // hearing shows as a dash.
    QCOMPARE(figureTexts(c), (QStringList{"Total Cases|0|All matters", "Active|0|Open / pending",
                                          "Avg Progress|0%|Across cases", "Next Hearing|\u2014|Earliest"}));
    QCOMPARE(c.all + c.filed + c.drafts, 0);
    QVERIFY(c.rows.isEmpty());
}

// The rows fit these weights: Appeal 70, Open 55, Pending 40, finished cases 100 and unrecognised
// statuses 30. Open and Pending give 95 / 2 = 47.5, shown as 48. Pending with two Stayed gives 100
// / 3 = 33.3, shown as 33, and two Open with one Stayed give 140 / 3 = 46.7, shown as 47.
void TestCaseListFigures::averageProgress_data() {
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QString>("average");
    QTest::newRow("one appeal") << QStringList{"Appeal"} << "70%";
    QTest::newRow("open and pending round up") << QStringList{"Open", "Pending"} << "48%";
    QTest::newRow("a third rounds down") << QStringList{"Pending", "Stayed", "Stayed"} << "33%";
    QTest::newRow("two thirds round up") << QStringList{"Open", "Open", "Stayed"} << "47%";
    // Unrecognised and empty statuses count with their own weight; they are not left out of the
    // average.
    QTest::newRow("unknown statuses") << QStringList{"Stayed", ""} << "30%";
    QTest::newRow("all done") << QStringList{"Disposed", "Closed"} << "100%";
}

void TestCaseListFigures::averageProgress() {
    QFETCH(QStringList, statuses);
    QFETCH(QString, average);
    PracticeFixture f;
    for (const QString& s : statuses) f.records().cases.append(matter("n", s));
    // Index 2 depends on the fixed order of the figures: total, active, average, next hearing.
    QCOMPARE(caseListFigures(f.store).keyFigures[2].value, average);
}

void TestCaseListFigures::figuresOfAPractice() {
    PracticeFixture f;
    store::Case a = matter("A", "Open");
    // The hearing two days ago is over and must not be taken as the next one, which leaves 19
    // March for this case.
    a.hearings = {{day(-2), "", {}}, {day(9), "", {}}};
    store::Case b = matter("B", "Pending");
    // 30 February is not a real date and is passed over. The hearing on 14 March is then the
    // earliest still to come in the whole practice.
    b.hearings = {{day(4), "", {}}, {"2025-02-30", "", {}}};
    b.filedAt = QStringLiteral("2025-03-01T06:00:00.000Z");
    store::Case c = matter("C", "Disposed");
    f.records().cases = {a, b, c};

    const CaseListFigures figures = caseListFigures(f.store);
    QCOMPARE(figures.countLine, QStringLiteral("3 matters in your practice"));
    // The disposed case is not active but still counts in the average: (55 + 40 + 100) / 3 = 65.
    QCOMPARE(figureTexts(figures), (QStringList{"Total Cases|3|All matters", "Active|2|Open / pending",
                                                "Avg Progress|65%|Across cases", "Next Hearing|14 Mar 2025|Earliest"}));
    QCOMPARE(figures.all, 3);
    QCOMPARE(figures.filed, 1);
    // Filed or draft depends on the filing time, not on the status, so the disposed case without
    // one counts as a draft.
    QCOMPARE(figures.drafts, 2);

    f.records().cases = {c};
    QCOMPARE(caseListFigures(f.store).countLine, QStringLiteral("1 matter in your practice"));
}

void TestCaseListFigures::rowsShowEachCase() {
    PracticeFixture f;
    store::Case filed = matter("OS 150", "Reserved for Orders", "partition");
    filed.year = QStringLiteral("2024");
    filed.clientName = QStringLiteral("Smt. Lakshmi Devi");
    filed.clientMobile = QStringLiteral("98480 12345");
    filed.court = QStringLiteral("Principal Junior Civil Judge, Guntur");
    filed.filedAt = QStringLiteral("2025-03-05T12:00:00.000Z");  // 5 March in every zone
    filed.hearings = {{day(3), "Issues", {}}};
    filed.documents = {store::DocumentEntry{}, store::DocumentEntry{}};
    filed.updatedAt = QDateTime(kToday, QTime(10, 30), Qt::UTC).toString(Qt::ISODateWithMs);  // 90 minutes ago
    store::Case draft = matter("", "Open", "no-such-template");
    draft.filedAt = QString();  // an empty filing time is no filing
    draft.updatedAt = QStringLiteral("whenever");
    f.records().cases = {filed, draft};

    const CaseListFigures figures = caseListFigures(f.store);
    QCOMPARE(figures.rows.size(), 2);
    // Rows come in the order of the stored cases, so index 0 is the filed case and index 1 the
    // draft.
    const CaseRow& r = figures.rows[0];
    QCOMPARE(r.caseId, filed.id);
    QCOMPARE(r.caseNo, QStringLiteral("OS 150"));
    QCOMPARE(r.year, QStringLiteral("2024"));
    QVERIFY(r.filed);
    QCOMPARE(r.filing, QStringLiteral("Filed \u00B7 5 Mar 2025"));
    QCOMPARE(r.clientName, QStringLiteral("Smt. Lakshmi Devi"));
    QCOMPARE(r.clientMobile, QStringLiteral("98480 12345"));
    QCOMPARE(r.court, QStringLiteral("Principal Junior Civil Judge, Guntur"));
    QCOMPARE(r.typeWord, QStringLiteral("Suit"));
    QCOMPARE(r.nextHearing, QStringLiteral("13 Mar 2025"));
    // One and a half hours are rounded to the nearest whole hour, which gives 2.
    QCOMPARE(r.updated, QStringLiteral("Updated 2 hours ago"));
    QCOMPARE(r.progress, 85);
    QCOMPARE(r.docs, QStringLiteral("2 docs"));
    QCOMPARE(r.status, QStringLiteral("Reserved for Orders"));
    QCOMPARE(r.statusColour, StatusColour::Blue);

    const CaseRow& d = figures.rows[1];
    // An empty number, court or next hearing is shown as a dash, so the row has no empty cells
    // there.
    QCOMPARE(d.caseNo, QStringLiteral("\u2014"));
    QVERIFY(!d.filed);
    QCOMPARE(d.filing, QStringLiteral("Draft"));
    QCOMPARE(d.court, QStringLiteral("\u2014"));
    QCOMPARE(d.typeWord, QStringLiteral("Bail"));  // an unknown template drafts as the first built-in
    QCOMPARE(d.nextHearing, QStringLiteral("\u2014"));
    // A time that cannot be read gives no text at all, not a wrong age.
    QCOMPARE(d.updated, QString());
    QCOMPARE(d.docs, QStringLiteral("0 docs"));
    QCOMPARE(d.statusColour, StatusColour::Green);
}

void TestCaseListFigures::searchAndSwitchChooseRowsOnly() {
    PracticeFixture f;
    store::Case bail1 = matter("BA 1", "Open", "bail");
    bail1.filedAt = QStringLiteral("2025-03-01T06:00:00.000Z");
    store::Case suit = matter("OS 2", "Open", "declaration");
    // This suit is no bail case; only the party's name holds the word. It shows that the search
    // covers party texts as well as the type.
    suit.parties.set(QStringLiteral("plaintiffName"), QStringLiteral("Ramesh, s/o Bail Reddy"));
    store::Case bail2 = matter("BA 3", "Open", "bail");
    store::Case divorce = matter("OP 4", "Open", "divorce");
    divorce.clientMobile = QStringLiteral("9848012345");
    f.records().cases = {bail1, suit, bail2, divorce};

    const CaseListFigures figures = caseListFigures(f.store);
    QCOMPARE(shownNumbers(figures, "", FilingFilter::All), (QStringList{"BA 1", "OS 2", "BA 3", "OP 4"}));
    // "bail" finds the bail cases by their type, and a party whose text holds it.
    QCOMPARE(shownNumbers(figures, "  BAIL ", FilingFilter::All), (QStringList{"BA 1", "OS 2", "BA 3"}));
    QCOMPARE(shownNumbers(figures, "bail", FilingFilter::Filed), (QStringList{"BA 1"}));
    // Search and switch must both agree: "bail" finds three cases, and leaving out the filed BA 1
    // gives these two.
    QCOMPARE(shownNumbers(figures, "bail", FilingFilter::Drafts), (QStringList{"OS 2", "BA 3"}));
    // Part of a mobile number is enough: "48012" lies inside 9848012345.
    QCOMPARE(shownNumbers(figures, "48012", FilingFilter::All), (QStringList{"OP 4"}));
    QCOMPARE(shownNumbers(figures, "nothing like this", FilingFilter::All), QStringList());
    // The switch counts are over every case, whatever is searched.
    QCOMPARE(figures.all, 4);
    QCOMPARE(figures.filed, 1);
    QCOMPARE(figures.drafts, 3);
    // The same cases as the store's own search.
    QStringList searched;
    // The list filters its own rows while searchCases goes through the store. A change to the text
    // searched by one must be made in the other too, or this comparison fails.
    for (const store::Case& c : searchCases(f.store, QStringLiteral("bail"))) searched << c.caseNo;
    QCOMPARE(searched, shownNumbers(figures, "bail", FilingFilter::All));
}

QTEST_GUILESS_MAIN(TestCaseListFigures)
#include "tst_case_list_figures.moc"
