/*
 * Checks the figures computed for a practice dashboard: counts, money texts, month trends, type
 * and court tallies, day tiles and the short recent lists. Each test writes cases straight into
 * the record set of a PracticeFixture, passes its store and a catalogue of document types to
 * dashboardFigures, and compares what comes back. Rows are often flattened to strings joined with
 * bars, so one comparison covers both their values and their order. The clock is pinned before
 * each test, and the date helpers count from the same day, so expected texts can be written out in
 * full. The figures are a snapshot: after records change they have to be computed again.
 */
#include "practice/cases.h"
#include "practice/dashboard_figures.h"
#include "practice/template_titles.h"

#include "practice_fixture.h"

#include <QtTest>

using namespace casevane;
using namespace casevane::practice;
using test::PracticeFixture;

namespace {

// A Monday.
const QDate kToday(2025, 3, 10);
// Negative offsets lie in the past: day(-6) is 2025-03-04 and day(8) is 2025-03-18.
QString day(int offset) { return kToday.addDays(offset).toString(Qt::ISODate); }
// A timestamp `minutes` before the pinned now (midday UTC of kToday).
QString minutesAgo(int minutes) {
    // The negative factor turns a positive count of minutes into a step back in time, and LL keeps
    // the product in 64 bits, the type addSecs takes.
    return isoTimestamp(QDateTime(kToday, QTime(12, 0), Qt::UTC).addSecs(-60LL * minutes));
}

// The order matters to the tests: type slices are listed in it, and a slice's colour comes from
// the position here, so "divorce" at position 3 has colour 3. Inserting or moving an entry changes
// the expected slices.
const QStringList kCatalogue = {"bail", "declaration", "partition", "divorce", "complaint"};

// A case that stays out of the date-based counts. Its creation time, 400 days back, falls in
// February 2024, before both the current month and the six-month trend, so a test sees only the
// dates it sets itself. The filing time is left as newCase gives it, which the draft count treats
// as not filed.
store::Case matter(const QString& caseNo, const QString& docType = QStringLiteral("bail")) {
    store::Case c = newCase(docType);
    c.caseNo = caseNo;
    c.createdAt = c.updatedAt = minutesAgo(60 * 24 * 400);  // long ago, unless a test says otherwise
    return c;
}

// An open task carries no done flag at all rather than a false one, so the tests run against the
// absent state.
store::Task task(const QString& title, const QString& due, bool done = false) {
    return {store::newId(), title, due, done ? std::optional<bool>(true) : std::nullopt};
}

// Flattens each figure to "label|value|note", so a failed comparison shows the whole text and a
// change in the order of the figures is caught too.
QStringList texts(const QList<KeyFigure>& figures) {
    QStringList out;
    for (const KeyFigure& f : figures) out << f.label + "|" + f.value + "|" + f.note;
    return out;
}

}  // namespace

// Qt Test runs each private slot as a test of its own, except init and cleanup, which it runs
// before and after every one of them. The tests share no records, since each builds its own
// fixture; the clock and the template title lookup are set outside the fixture and have to be put
// back.
class TestDashboardFigures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Without the pin, the weekday, the "this month" counts and the overdue split would depend on
    // the day the tests are run.
    void init() { test::pinDay(kToday); }
    void cleanup() { Clock::reset(); }
    void emptyPracticeShowsZerosAndEmptyCharts();
    void caseCreatedTodayCountsThisMonthUnfiled();
    void keyFiguresOfABusyPractice();
    void overdueItemsOfferMarkDoneForTasksAndReminders();
    void markDoneFromTheListTicksOffAndDropsTheItem();
    void reminderTodayIsUpcomingAndLightsTodaysTile();
    void upcomingListsTakeTheFirstItems();
    void trendsCoverSixMonthsEndingNow();
    void typeSlicesFollowTheCatalogue();
    void courtsCountedByTheirFirstPart();
    void recentActivityIsNewestFirst();
    void recentPaymentsAndTotalReceived();
};

// With no cases the lists of types, courts and rows are empty, but the trend keeps its six months
// and the strip its nine days, each with nothing in it. The four key figures also stay, with notes
// worded for the zero state.
void TestDashboardFigures::emptyPracticeShowsZerosAndEmptyCharts() {
    PracticeFixture f;
    const DashboardFigures d = dashboardFigures(f.store, kCatalogue);
    QCOMPARE(d.today, QStringLiteral("Monday, 10 March 2025"));
    QVERIFY(d.draftsPill.isEmpty());
    QCOMPARE(texts(d.keyFigures), (QStringList{"Total Cases|0|+0 this month", "Active Cases|0|Open / pending",
                                                "Outstanding Fees|\u20B9 0.00|All settled",
                                                "Overdue Items|0|All clear"}));
    QCOMPARE(d.trends.size(), 6);
    for (const MonthTrend& m : d.trends) QCOMPARE(m.casesFiled + m.hearings, 0);
    QVERIFY(d.types.isEmpty());
    QVERIFY(d.courts.isEmpty());
    QCOMPARE(d.days.size(), 9);
    for (const DayTile& t : d.days) QVERIFY(!t.busy);
    QVERIFY(d.upcoming.isEmpty() && d.overdue.isEmpty() && d.activity.isEmpty() && d.hearings.isEmpty());
    QVERIFY(d.payments.isEmpty());
    QCOMPARE(d.totalReceived, QStringLiteral("\u20B9 0.00"));
}

// Creation time and filing time feed different figures. The case made today counts for March and
// as a draft; the February one is filed, so it counts for its month only.
void TestDashboardFigures::caseCreatedTodayCountsThisMonthUnfiled() {
    PracticeFixture f;
    store::Case today = newCase();  // created now, never filed
    store::Case lastMonth = matter("OS 1/2025");
    lastMonth.createdAt = minutesAgo(60 * 24 * 12);  // 26 Feb
    lastMonth.filedAt = lastMonth.createdAt;
    store::Case unreadable = matter("OS 2/2025");
    // A creation time that can't be read keeps the case in the total and among the drafts, but
    // puts it in no month: three cases, one this month, two drafts.
    unreadable.createdAt = QStringLiteral("not a time");
    f.records().cases = {today, lastMonth, unreadable};

    const DashboardFigures d = dashboardFigures(f.store, kCatalogue);
    QCOMPARE(d.totals.cases, 3);
    QCOMPARE(d.totals.casesThisMonth, 1);
    QCOMPARE(d.keyFigures[0].note, QStringLiteral("+1 this month"));
    QCOMPARE(d.trends.constLast().month, QStringLiteral("Mar"));
    QCOMPARE(d.trends.constLast().casesFiled, 1);
    // The trend runs from October at index 0 to March at index 5, so index 4 is February.
    QCOMPARE(d.trends[4].casesFiled, 1);  // February
    QCOMPARE(d.totals.drafts, 2);
    QCOMPARE(d.draftsPill, QStringLiteral("2 drafts not filed"));

    // One draft takes the singular wording. The figures are computed anew because the earlier
    // result does not follow the records.
    f.records().cases = {today};
    QCOMPARE(dashboardFigures(f.store, kCatalogue).draftsPill, QStringLiteral("1 draft not filed"));
}

// Covers status, fees and overdue items at once. Open and pending cases are active and the
// disposed one is not, yet its hearing of yesterday is the single overdue item, so a case's status
// does not clear its past dates.
void TestDashboardFigures::keyFiguresOfABusyPractice() {
    PracticeFixture f;
    store::Case open = matter("A");
    open.feeAgreed = 10000;
    open.receipts = {{store::newId(), QStringLiteral("R/1"), day(-3), 2500.5, "UPI", "", {}}};
    store::Case pending = matter("B");
    pending.status = QStringLiteral("Pending");
    pending.feeAgreed = 1000;
    // This case has paid 3,000 against a fee of 1,000. Case A owes 10,000 - 2,500.50 = 7,499.50,
    // and that is the expected figure; a plain sum over both cases would give 5,499.50.
    pending.receipts = {{store::newId(), QStringLiteral("R/2"), day(-2), 3000, "Cash", "", {}}};  // an advance
    store::Case disposed = matter("C");
    disposed.status = QStringLiteral("Disposed");
    disposed.hearings = {{day(-1), QStringLiteral("Orders"), {}}};
    f.records().cases = {open, pending, disposed};

    const DashboardFigures d = dashboardFigures(f.store, kCatalogue);
    // The advance on B does not offset what A owes.
    QCOMPARE(texts(d.keyFigures), (QStringList{"Total Cases|3|+0 this month", "Active Cases|2|Open / pending",
                                                "Outstanding Fees|\u20B9 7,499.50|To collect",
                                                "Overdue Items|1|Needs attention"}));
}

// The list merges hearings, reminders and tasks by date, and only its length is capped: the count
// still reports 5. The hearing of day(-1), being the latest, is the one left out of the four rows.
void TestDashboardFigures::overdueItemsOfferMarkDoneForTasksAndReminders() {
    PracticeFixture f;
    store::Case c = matter("CRL 7/2025");
    // The first hearing has no purpose text, so its row falls back to the label "Hearing".
    c.hearings = {{day(-6), QString(), {}}, {day(-1), QStringLiteral("Arguments"), {}}};
    c.reminders = {{day(-5), QStringLiteral("limitation"), QStringLiteral("WS due"), {}},
                   // a reminder whose kind reads "hearing" is still a reminder
                   {day(-4), QStringLiteral("hearing"), QStringLiteral("Call client"), {}}};
    c.tasks = {task(QStringLiteral("Draft reply"), day(-3))};
    f.records().cases = {c};

    const DashboardFigures d = dashboardFigures(f.store, kCatalogue);
    QCOMPARE(d.overdueCount, 5);
    QCOMPARE(d.overdue.size(), 4);  // the first four, oldest first
    QStringList shown;
    for (const OverdueRow& r : d.overdue) {
        shown << r.kind + "|" + r.label + "|" + r.due + "|" + r.caseNo + "|" + (r.canMarkDone ? "done" : "-");
        // The row's item names the case it came from; markDone is later given this item together
        // with the store.
        QCOMPARE(r.item.caseId, c.id);
    }
    // Two rows read "Hearing" but only the reminder can be marked done. The choice therefore has
    // to rest on what the item is, not on the kind text shown for it.
    QCOMPARE(shown, (QStringList{"Hearing|Hearing|Due: 4 Mar 2025|CRL 7/2025|-",
                                 "Limitation|WS due|Due: 5 Mar 2025|CRL 7/2025|done",
                                 "Hearing|Call client|Due: 6 Mar 2025|CRL 7/2025|done",
                                 "Task|Draft reply|Due: 7 Mar 2025|CRL 7/2025|done"}));
}

// Goes the whole way from a listed row to the stored task: the item taken from the figures is
// handed to markDone, the record is checked, and the figures are computed again to see the row
// gone.
void TestDashboardFigures::markDoneFromTheListTicksOffAndDropsTheItem() {
    PracticeFixture f;
    store::Case c = matter("");
    c.tasks = {task(QStringLiteral("Collect certified copy"), day(-2))};
    c.hearings = {{day(-1), QStringLiteral("Evidence"), {}}};
    f.records().cases = {c};

    DashboardFigures d = dashboardFigures(f.store, kCatalogue);
    QCOMPARE(d.overdue.size(), 2);
    // The case has no number, so the row shows a dash in its place.
    QCOMPARE(d.overdue[0].caseNo, QStringLiteral("\u2014"));
    // The refused call comes first, while both rows still stand. It returns false, and the hearing
    // is still overdue in the second set of figures below.
    QVERIFY(!markDone(f.store, d.overdue[1].item));  // a hearing stays
    QVERIFY(markDone(f.store, d.overdue[0].item));
    QVERIFY(f.records().cases[0].tasks[0].isDone());

    d = dashboardFigures(f.store, kCatalogue);
    QCOMPARE(d.overdue.size(), 1);
    QCOMPARE(d.overdue[0].label, QStringLiteral("Evidence"));
}

// An item due today counts as upcoming, not overdue: overdue starts with yesterday. The strip of
// tiles begins today and covers nine days, offsets 0 to 8.
void TestDashboardFigures::reminderTodayIsUpcomingAndLightsTodaysTile() {
    PracticeFixture f;
    store::Case c = matter("OS 9/2025");
    c.reminders = {{day(0), QStringLiteral("followup"), QStringLiteral("Call the clerk"), {}},
                   {day(2), QStringLiteral("followup"), QStringLiteral("Done already"), true}};
    c.tasks = {task(QStringLiteral("Buy stamp paper"), day(1))};
    // The two hearings sit on either side of the strip's end: day(8) is 18 March, the last tile,
    // and day(9) has no tile.
    c.hearings = {{day(8), QStringLiteral("Evidence"), {}}, {day(9), QStringLiteral("Beyond the strip"), {}}};
    f.records().cases = {c};

    const DashboardFigures d = dashboardFigures(f.store, kCatalogue);
    QCOMPARE(d.overdueCount, 0);
    QCOMPARE(d.upcoming[0].text, QStringLiteral("10 Mar 2025 \u00B7 Call the clerk"));
    QCOMPARE(d.days.size(), 9);
    QStringList strip;
    // The day number goes into the text because the letter alone can't tell Tuesday from Thursday
    // or Saturday from Sunday.
    for (const DayTile& t : d.days) strip << t.letter + QString::number(t.dayOfMonth) + (t.busy ? "*" : "");
    // Today's reminder and the hearing on the last tile light up; the task and
    // the reminder already done do not.
    QCOMPARE(strip, (QStringList{"M10*", "T11", "W12", "T13", "F14", "S15", "S16", "M17", "T18*"}));
}

// Two lists are cut from the same cases. The upcoming list mixes tasks and hearings and stops at
// three; the hearing list leaves tasks out and stops at four. Both are ordered by date across
// cases, so the bail hearing of day(20) comes after the two earlier suit hearings.
void TestDashboardFigures::upcomingListsTakeTheFirstItems() {
    PracticeFixture f;
    store::Case bail = matter("BA 12/2025");
    bail.hearings = {{day(3), QString(), {}}, {day(20), QStringLiteral("Arguments"), {}},
                     {day(61), QStringLiteral("Outside the window"), {}}};
    bail.tasks = {task(QStringLiteral("File vakalat"), day(1))};
    store::Case suit = matter("OS 4/2025", QStringLiteral("partition"));
    // These fall between the bail hearings at day(3) and day(20), so grouping by case instead of
    // sorting by date would show at once. The one at day(40) is fifth and drops out of the list of
    // four.
    suit.hearings = {{day(5), QStringLiteral("Issues"), {}}, {day(6), QStringLiteral("Evidence"), {}},
                     {day(40), QStringLiteral("Fifth"), {}}};
    f.records().cases = {bail, suit};

    const DashboardFigures d = dashboardFigures(f.store, kCatalogue);
    QCOMPARE(d.upcoming.size(), 3);
    QCOMPARE(d.upcoming[0].text, QStringLiteral("11 Mar 2025 \u00B7 File vakalat"));
    QCOMPARE(d.upcoming[0].caseNo, QStringLiteral("BA 12/2025"));
    QCOMPARE(d.upcoming[0].caseId, bail.id);
    QCOMPARE(d.upcoming[1].text, QStringLiteral("13 Mar 2025 \u00B7 Hearing"));
    QStringList hearings;
    for (const HearingRow& h : d.hearings) hearings << h.label + "|" + h.detail + "|" + h.date;
    QCOMPARE(hearings, (QStringList{"Hearing|BA 12/2025 \u00B7 Bail|13 Mar 2025", "Issues|OS 4/2025 \u00B7 Suit|15 Mar 2025",
                                    "Evidence|OS 4/2025 \u00B7 Suit|16 Mar 2025",
                                    "Arguments|BA 12/2025 \u00B7 Bail|30 Mar 2025"}));
}

// Pins the edges of the six-month window, October 2024 to March 2025, for hearings and for new
// cases.
void TestDashboardFigures::trendsCoverSixMonthsEndingNow() {
    PracticeFixture f;
    store::Case c = matter("X");
    c.createdAt = QStringLiteral("2024-10-15T09:00:00.000Z");
    // The first and last day of the window count, also 31 March, which is still ahead of the
    // pinned day: the current month is taken whole. The days just outside, the impossible date and
    // the unreadable one add nothing. Two hearings on the same date count as two.
    c.hearings = {{"2024-10-01", "", {}}, {"2024-09-30", "too early", {}}, {"2025-03-31", "", {}},
                  {"2025-04-01", "too late", {}}, {"2025-02-30", "impossible", {}}, {"2025-02-28", "", {}},
                  {"2025-02-28", "", {}}, {"soon", "", {}}};
    store::Case d2 = matter("Y");
    d2.createdAt = QStringLiteral("2025-01-31T20:00:00.000Z");  // local February east of UTC+4; January in the tests' zones otherwise
    f.records().cases = {c, d2};

    const DashboardFigures d = dashboardFigures(f.store, kCatalogue);
    QStringList months, filed, hearings;
    for (const MonthTrend& m : d.trends) {
        months << m.month;
        filed << QString::number(m.casesFiled);
        hearings << QString::number(m.hearings);
    }
    QCOMPARE(months, (QStringList{"Oct", "Nov", "Dec", "Jan", "Feb", "Mar"}));
    QCOMPARE(hearings, (QStringList{"1", "0", "0", "0", "2", "1"}));
    QCOMPARE(filed[0], QStringLiteral("1"));
    // The expected month is worked out in the zone of the machine, since a creation time is
    // assigned to its local month. At UTC+5:30, 20:00 on 31 January becomes 01:30 on 1 February,
    // so index 4 is checked; in UTC it stays January, index 3.
    const QDate local = QDateTime(QDate(2025, 1, 31), QTime(20, 0), Qt::UTC).toLocalTime().date();
    QCOMPARE(filed[local.month() == 1 ? 3 : 4], QStringLiteral("1"));
}

// Slices follow the catalogue and not the counts: "bail" with one case comes before "divorce" with
// two. A catalogue type without cases gets no slice but keeps its position, which is why "divorce"
// has colour 3.
void TestDashboardFigures::typeSlicesFollowTheCatalogue() {
    PracticeFixture f;
    f.records().cases = {matter("1", "divorce"), matter("2", "bail"),      matter("3", "divorce"),
                         matter("4", "gone"),    matter("5", "my-notice"), matter("6", "complaint"),
                         matter("7", "gone")};
    // A user template after the built-ins: its colour follows its position.
    setTemplateTitleLookup([](const QString& id) -> std::optional<QString> {
        if (id == QLatin1String("my-notice")) return QStringLiteral("Notice under Section 138");
        return std::nullopt;
    });
    const DashboardFigures d = dashboardFigures(f.store, kCatalogue + QStringList{"my-notice"});
    // The lookup outlives this test, so it is cleared before the comparison: a failing QCOMPARE
    // leaves the function at once, and a later reset would be skipped.
    setTemplateTitleLookup({});
    QStringList slices;
    for (const TypeSlice& s : d.types) slices << s.docType + "|" + s.name + "|" + QString::number(s.count) + "|" + QString::number(s.colour);
    // Colours start over after five: "my-notice" at position 5 has colour 0. The type "gone" is in
    // neither the catalogue nor the lookup, so it goes last under its bare id, with the next
    // colour, 1.
    QCOMPARE(slices, (QStringList{"bail|Bail|1|0", "divorce|Divorce|2|3", "complaint|Private|1|4",
                                  "my-notice|Notice|1|0", "gone|gone|2|1"}));
}

// The court's name up to the first comma, trimmed, is the key, so " Family Court , Pune" joins
// "Family Court" and the two High Court benches make one bar. A case without a court is counted
// under a dash. Seven keys result, and the last two to appear with one case each are left off.
void TestDashboardFigures::courtsCountedByTheirFirstPart() {
    PracticeFixture f;
    auto at = [](const QString& court) {
        store::Case c = matter("n");
        c.court = court;
        return c;
    };
    f.records().cases = {at("Sessions Court, Pune"), at("High Court, Hyderabad"), at(""),
                         at("Family Court"),         at("High Court, Amaravati"), at("Civil Court, Baramati"),
                         at("Small Causes Court"),   at(" Family Court , Pune"),  at("Labour Court")};
    const DashboardFigures d = dashboardFigures(f.store, kCatalogue);
    QStringList bars;
    for (const CourtCount& c : d.courts) bars << c.court + "|" + QString::number(c.count);
    // Most first; equal counts in order of first appearance; five bars.
    QCOMPARE(bars, (QStringList{"High Court|2", "Family Court|2", "Sessions Court|1", "\u2014|1", "Civil Court|1"}));
}

// Opened cases and generated documents are merged into one list by time. There are six events and
// five rows, so the document with the garbled time, sorted last, drops out of the first result.
void TestDashboardFigures::recentActivityIsNewestFirst() {
    PracticeFixture f;
    store::Case a = matter("A 1");
    // Ninety minutes is shown as "2 hours ago", so the hours are rounded and not cut down to 1.
    a.createdAt = minutesAgo(90);
    store::DocumentEntry petition;
    petition.name = QStringLiteral("Bail Petition - Ravi.docx");
    petition.createdAt = minutesAgo(0);
    store::DocumentEntry broken;
    broken.name = QStringLiteral("Old.docx");
    broken.createdAt = QStringLiteral("garbled");
    a.documents = {petition, broken};
    store::Case b = matter("");
    b.createdAt = minutesAgo(3 * 24 * 60);
    store::Case c = matter("C 3");
    c.createdAt = minutesAgo(30);
    store::Case d = matter("D 4");
    d.createdAt = minutesAgo(60 * 24 * 400);
    f.records().cases = {a, b, c, d};

    const DashboardFigures fig = dashboardFigures(f.store, kCatalogue);
    QStringList rows;
    for (const ActivityRow& r : fig.activity) rows << r.text + "|" + r.caseNo + "|" + r.when;
    QCOMPARE(rows, (QStringList{"Generated Bail Petition - Ravi.docx|A 1|just now", "Case C 3 opened|C 3|30 min ago",
                                "Case A 1 opened|A 1|2 hours ago", "Case \u2014 opened|\u2014|3 days ago",
                                "Case D 4 opened|D 4|400 days ago"}));
    QCOMPARE(fig.activity[0].caseId, a.id);

    // With room for it, an unreadable time comes last, with no relative time.
    f.records().cases = {a};
    QCOMPARE(dashboardFigures(f.store, kCatalogue).activity.constLast().when, QString());
    QCOMPARE(dashboardFigures(f.store, kCatalogue).activity.constLast().text, QStringLiteral("Generated Old.docx"));
}

// Receipts of all cases are put in date order, newest first, and cut to four, while the total
// takes in all five: 1,500 + 0.50 + 2,50,000 + 100.25 + 99 = 2,51,699.75. Amounts are grouped the
// Indian way, by two digits above the last three.
void TestDashboardFigures::recentPaymentsAndTotalReceived() {
    PracticeFixture f;
    store::Case a = matter("CRL 5/2025");
    a.clientName = QStringLiteral("Ravi Kumar");
    a.receipts = {{store::newId(), QStringLiteral("RCPT/0001"), "2025-03-01", 1500, "Cash", "", {}},
                  {store::newId(), std::nullopt, "2025-03-09", 0.5, "", "", {}},
                  {store::newId(), QStringLiteral("RCPT/0003"), "2025-03-05", 250000, "UPI", "", {}}};
    // Has neither client name nor case number. The missing client shows as a dash in the title,
    // but the missing number is left out of the detail together with its separator.
    store::Case b;
    b.id = store::newId();
    b.receipts = {{store::newId(), QStringLiteral("RCPT/0002"), "2025-03-02", 100.25, "Cheque", "", {}},
                  {store::newId(), QStringLiteral("RCPT/0000"), "2025-01-01", 99, "Cash", "", {}}};
    f.records().cases = {a, b};

    const DashboardFigures d = dashboardFigures(f.store, kCatalogue);
    QCOMPARE(d.totalReceived, QStringLiteral("\u20B9 2,51,699.75"));
    QStringList rows;
    for (const PaymentRow& p : d.payments) rows << p.title + "|" + p.detail + "|" + p.amount;
    QCOMPARE(rows, (QStringList{"Receipt \u00B7 Ravi Kumar|9 Mar 2025 \u00B7 \u2014 \u00B7 CRL 5/2025|\u20B9 0.50",
                                "RCPT/0003 \u00B7 Ravi Kumar|5 Mar 2025 \u00B7 UPI \u00B7 CRL 5/2025|\u20B9 2,50,000.00",
                                "RCPT/0002 \u00B7 \u2014|2 Mar 2025 \u00B7 Cheque|\u20B9 100.25",
                                "RCPT/0001 \u00B7 Ravi Kumar|1 Mar 2025 \u00B7 Cash \u00B7 CRL 5/2025|\u20B9 1,500.00"}));
    QCOMPARE(d.payments[2].caseId, b.id);
}

// Runs the slots with a QCoreApplication, so no display is needed. The moc file included after it
// is required because the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_GUILESS_MAIN(TestDashboardFigures)
#include "tst_dashboard_figures.moc"
