// Dates stored as they were typed by earlier versions: those that read day first
// become YYYY-MM-DD at load, on the mirror's path and the store file's, and are
// saved so; the rest are kept as they are and listed; nothing is dropped.
#include "store_fixtures.h"

#include "host/host_executor.h"
#include "store/mirror.h"
#include "store/record_json.h"
#include "store/record_repair.h"
#include "store/store.h"

#include <QDir>
#include <QTest>

using namespace casevane;
using namespace casevane::store;

namespace {

// One case with `text` as every date it has: hearing, reminder, receipt,
// expense, bill, diary date and next date, task.
Case caseDated(const QString& id, const QString& text) {
    Case c;
    c.id = id;
    c.caseNo = QStringLiteral("BA 7");
    c.year = QStringLiteral("2024");
    c.hearings = {Hearing{text, QStringLiteral("Arguments"), {}}};
    Reminder reminder;
    reminder.date = text;
    c.reminders = {reminder};
    Receipt receipt;
    receipt.id = QStringLiteral("r1");
    receipt.date = text;
    c.receipts = {receipt};
    Expense expense;
    expense.id = QStringLiteral("e1");
    expense.date = text;
    c.expenses = {expense};
    Bill bill;
    bill.id = QStringLiteral("b1");
    bill.date = text;
    c.bills = {bill};
    c.diary = {DiaryEntry{QStringLiteral("d1"), text, QStringLiteral("Heard"), text, {}}};
    c.tasks = {Task{QStringLiteral("t1"), QStringLiteral("File reply"), text, {}}};
    return c;
}

QStringList datesOf(const Case& c) {
    return {c.hearings.at(0).date, c.reminders.at(0).date, c.receipts.at(0).date, c.expenses.at(0).date,
            c.bills.at(0).date,    c.diary.at(0).date,     c.diary.at(0).nextDate.value_or(QStringLiteral("<none>")),
            c.tasks.at(0).due};
}

const QStringList kKinds = {QStringLiteral("hearing"), QStringLiteral("reminder"),   QStringLiteral("receipt"),
                            QStringLiteral("expense"), QStringLiteral("bill"),       QStringLiteral("diary date"),
                            QStringLiteral("next date"), QStringLiteral("task")};

}  // namespace

class TstDateRepair : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Legacy linking runs at the first load of the process; take it here.
        test::TestHome home;
        Store store(host::HostExecutor::instance());
        store.load();
    }

    void repairsEveryRowDate_data();
    void repairsEveryRowDate();
    void aSharedCopyIsLeftAlone();
    void loadSavesTheRepair_data();
    void loadSavesTheRepair();
};

void TstDateRepair::repairsEveryRowDate_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("listed");
    QTest::newRow("stored form") << "2026-12-24" << "2026-12-24" << false;
    QTest::newRow("unset") << "" << "" << false;
    QTest::newRow("slashes") << "24/12/2026" << "2026-12-24" << false;
    QTest::newRow("dashes") << "24-12-2026" << "2026-12-24" << false;
    QTest::newRow("dots, two-digit year") << "24.12.26" << "2026-12-24" << false;
    QTest::newRow("single digits") << "5/3/2026" << "2026-03-05" << false;
    QTest::newRow("short month") << "24 Dec 2026" << "2026-12-24" << false;
    QTest::newRow("long month, any case") << "24 DECEMBER 2026" << "2026-12-24" << false;
    QTest::newRow("stored form with blanks") << " 2026-12-24 " << "2026-12-24" << false;
    QTest::newRow("words") << "next week" << "next week" << true;
    QTest::newRow("month first") << "12/31/2026" << "12/31/2026" << true;
    QTest::newRow("no such day") << "31/02/2026" << "31/02/2026" << true;
    QTest::newRow("stored form, no such day") << "2026-02-30" << "2026-02-30" << true;
    QTest::newRow("three-digit year") << "24/12/202" << "24/12/202" << true;
    QTest::newRow("blanks only") << "  " << "  " << false;
}

void TstDateRepair::repairsEveryRowDate() {
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QFETCH(bool, listed);
    RecordSet records;
    records.cases = {caseDated(QStringLiteral("cgood"), QStringLiteral("2026-01-02")),
                     caseDated(QStringLiteral("ctyped"), stored)};
    const DateRepair report = repairDates(records);

    QCOMPARE(datesOf(records.cases.at(1)), QStringList(8, expected));
    QCOMPARE(datesOf(records.cases.at(0)), QStringList(8, QStringLiteral("2026-01-02")));
    QCOMPARE(report.converted, expected != stored ? 8 : 0);
    QCOMPARE(report.unreadable.size(), listed ? 8 : 0);
    for (qsizetype i = 0; i < report.unreadable.size(); ++i) {
        const UnreadableDate& date = report.unreadable.at(i);
        QCOMPARE(date.caseId, QStringLiteral("ctyped"));
        QCOMPARE(date.caseNo, QStringLiteral("BA 7"));
        QCOMPARE(date.year, QStringLiteral("2024"));
        QCOMPARE(date.what, kKinds.at(i));
        QCOMPARE(date.text, stored);
    }
}

// The record set a save holds shares its lists with the one the program
// edits: repairing one never changes the other.
void TstDateRepair::aSharedCopyIsLeftAlone() {
    RecordSet records;
    records.cases = {caseDated(QStringLiteral("c1"), QStringLiteral("24/12/2026"))};
    const RecordSet before = records;
    QCOMPARE(repairDates(records).converted, 8);
    QCOMPARE(datesOf(before.cases.at(0)), QStringList(8, QStringLiteral("24/12/2026")));
    QCOMPARE(datesOf(records.cases.at(0)), QStringList(8, QStringLiteral("2026-12-24")));
    // A second pass finds nothing to do.
    QCOMPARE(repairDates(records).converted, 0);
}

void TstDateRepair::loadSavesTheRepair_data() {
    QTest::addColumn<bool>("fromMirror");
    QTest::newRow("store file") << false;
    QTest::newRow("mirror") << true;
}

void TstDateRepair::loadSavesTheRepair() {
    QFETCH(bool, fromMirror);
    test::TestHome home;
    RecordSet records;
    records.cases = {caseDated(QStringLiteral("ctyped"), QStringLiteral("24/12/2026")),
                     caseDated(QStringLiteral("cwords"), QStringLiteral("next week"))};
    records.cases[1].caseNo = QStringLiteral("OS 12");
    records.cases[1].hearings[0].date = QStringLiteral("2026-01-05");
    QDir().mkpath(home.dataFolder());
    const QString file = home.dataFolder() + QStringLiteral("/data.json");
    test::writeAll(file, recordSetToJson(records));
    if (fromMirror) {
        // The mirror holds the same records, written by an earlier version.
        host::HostExecutor::instance().run([&] { QVERIFY(Mirror().rewrite(records)); });
    }

    // Counts in the log, never the dates or the cases.
    QTest::ignoreMessage(QtInfoMsg, "Dates read as typed day first and stored as YYYY-MM-DD: 8");
    QTest::ignoreMessage(QtInfoMsg, "Dates that do not read, kept as they are: 7");
    Store store(host::HostExecutor::instance());
    store.load();
    QCOMPARE(datesOf(store.recordSet().cases.at(0)), QStringList(8, QStringLiteral("2026-12-24")));
    QStringList kept(8, QStringLiteral("next week"));
    kept[0] = QStringLiteral("2026-01-05");
    QCOMPARE(datesOf(store.recordSet().cases.at(1)), kept);
    QCOMPARE(store.unreadableDates().size(), 7);
    QCOMPARE(store.unreadableDates().first().caseNo, QStringLiteral("OS 12"));
    QCOMPARE(store.unreadableDates().first().what, QStringLiteral("reminder"));

    // Saved at once: both the file and the mirror hold the repair.
    const auto saved = recordSetFromJson(test::readAll(file));
    QVERIFY(saved);
    QCOMPARE(datesOf(saved->cases.at(0)), QStringList(8, QStringLiteral("2026-12-24")));
    QCOMPARE(datesOf(saved->cases.at(1)), kept);
    const RecordSet mirrored = host::HostExecutor::instance().run([] { return Mirror().read().value(); });
    QCOMPARE(datesOf(mirrored.cases.at(0)), QStringList(8, QStringLiteral("2026-12-24")));

    // The next load converts nothing and lists the same dates.
    QTest::ignoreMessage(QtInfoMsg, "Dates that do not read, kept as they are: 7");
    Store again(host::HostExecutor::instance());
    again.load();
    QCOMPARE(again.unreadableDates(), store.unreadableDates());
}

QTEST_GUILESS_MAIN(TstDateRepair)
#include "tst_date_repair.moc"
