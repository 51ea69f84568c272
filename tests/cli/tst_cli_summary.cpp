/*
 * Runs the summary command through runCliProcess and checks its status, standard output and error
 * text. The main test writes a record set to data.json, runs the command, then works out the same
 * figures in this process from the same records and compares the two. The other tests cover a data
 * folder that does not exist and a store file that cannot be parsed. Each test makes its TestHome
 * before it runs the command, and afterwards checks that the command left the folder as it found
 * it.
 */
#include "host/clock.h"
#include "host/config_folder.h"
#include "host/host_executor.h"
#include "practice/cases.h"
#include "practice/dashboard_figures.h"
#include "store/record_json.h"
#include "store/store.h"
#include "cli_process.h"
#include "test_home.h"

#include <QDir>
#include <QtTest>

#include <rapidjson/document.h>

using namespace casevane;
using casevane::test::TestHome;

namespace {

using Run = casevane::test::CliRun;

Run summary() { return casevane::test::runCliProcess({QStringLiteral("summary")}); }

// Passing the length keeps text after an embedded null character. The value must be a JSON string,
// because rapidjson asserts on any other type.
QString text(const rapidjson::Value& v) { return QString::fromUtf8(v.GetString(), int(v.GetStringLength())); }

// A small practice dated around the real today: the CLI runs on the system clock.
store::RecordSet practiceAroundToday() {
    const QDate today = QDate::currentDate();
    // Gives the ISO date that many days from today: day(-1) is yesterday, day(0) is today.
    auto day = [&](int offset) { return today.addDays(offset).toString(Qt::ISODate); };
    store::Case bail = practice::newCase(QStringLiteral("bail"));
    bail.caseNo = QStringLiteral("Crl.M.P. 114");
    bail.clientName = QStringLiteral("Ravi Teja");
    // 15000 agreed less the 12499.5 received leaves the 2500.5 that the test expects as
    // outstanding.
    bail.feeAgreed = 15000;
    bail.receipts = {{store::newId(), QStringLiteral("RCPT/0001"), day(-4), 12499.5, "UPI", "", {}}};
    bail.hearings = {{day(-1), QStringLiteral("Arguments on bail"), {}}, {day(3), QString(), {}}, {day(70), "", {}}};
    bail.tasks = {{store::newId(), QStringLiteral("Get surety papers"), day(-3), {}}};
    store::Case suit = practice::newCase(QStringLiteral("partition"));
    suit.caseNo = QStringLiteral("O.S. 77");
    // This is the one case of the three that is not counted as active, hence the expected 2.
    suit.status = QStringLiteral("Disposed");
    // Both dates lie in fixed past months, so this case stays out of casesThisMonth.
    suit.filedAt = QStringLiteral("2024-06-01T12:00:00.000Z");
    suit.createdAt = QStringLiteral("2024-05-20T12:00:00.000Z");
    // The reminder due today must come first in the upcoming list. The one from nine days ago is
    // marked done; if it still counted, it would be older than the task expected at the head of
    // the overdue list.
    suit.reminders = {{day(0), QStringLiteral("limitation"), QStringLiteral("Appeal period ends"), {}},
                      {day(-9), QStringLiteral("followup"), QStringLiteral("Done"), true}};
    // An unknown template and a creation date that cannot be parsed must not break the summary:
    // the case still counts in the total of 3, but not in casesThisMonth.
    store::Case draft = practice::newCase(QStringLiteral("no-such-template"));
    draft.createdAt = QStringLiteral("unreadable");
    store::RecordSet records;
    records.cases = {bail, suit, draft};
    return records;
}

// A failed check returns from this helper only. The test is marked as failed, but its caller
// carries on with the next line.
void checkItems(const rapidjson::Value& list, const QList<practice::DueItem>& expected) {
    QVERIFY(list.IsArray());
    // The sizes must match before the loop, which indexes expected by the position in list.
    QCOMPARE(list.Size(), rapidjson::SizeType(expected.size()));
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        const auto& item = list[i];
        QStringList keys;
        // rapidjson keeps members in the order they were written, so this comparison pins the key
        // order as well as the names.
        for (auto m = item.MemberBegin(); m != item.MemberEnd(); ++m) keys << text(m->name);
        QCOMPARE(keys, (QStringList{"date", "kind", "label", "caseId", "caseNo"}));
        const practice::DueItem& e = expected[qsizetype(i)];
        QCOMPARE(text(item["date"]), e.date);
        QCOMPARE(text(item["kind"]), e.kind);
        QCOMPARE(text(item["label"]), e.label);
        QCOMPARE(text(item["caseId"]), e.caseId);
        QCOMPARE(text(item["caseNo"]), e.caseRecord->caseNo);
    }
}

}  // namespace

class TestCliSummary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matchesTheDashboardBesideTheRunningProgram();
    void firstStartIsAnEmptyPractice();
    void unreadableStoreFailsAndIsLeftAlone();
};

void TestCliSummary::matchesTheDashboardBesideTheRunningProgram() {
    TestHome home;
    // Built once and used on both sides: the task and the receipt get new ids on every call, so a
    // second set would not be the same practice.
    const store::RecordSet records = practiceAroundToday();
    const QByteArray file = store::recordSetToJson(records);
    QVERIFY(QDir().mkpath(home.dataFolder()));
    test::writeAll(home.dataFolder() + QStringLiteral("/data.json"), file);
    host::WriterLock desktopProgram;  // summary only reads, so it runs beside the program
    QCOMPARE(desktopProgram.tryAcquire(), host::WriterLock::Outcome::Acquired);

    // The command and this process each read the clock. If midnight passes between the two, they
    // may work from different days, so the test is skipped below before any figures are compared.
    const QDate before = QDate::currentDate();
    const Run run = summary();
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out.count('\n'), 1);

    store::Store store(host::HostExecutor::instance());
    store.recordSet() = records;
    const practice::DashboardFigures dashboard = practice::dashboardFigures(store, {});
    const practice::DueLists due = practice::dueItems(store, practice::kDashboardWindowDays);
    if (QDate::currentDate() != before) QSKIP("The day changed while the test ran.");

    rapidjson::Document doc;
    doc.Parse(run.out.constData(), size_t(run.out.size()));
    QVERIFY(!doc.HasParseError() && doc.IsObject());
    QStringList keys;
    for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) keys << text(m->name);
    QCOMPARE(keys, (QStringList{"totalCases", "casesThisMonth", "activeCases", "outstanding", "overdue", "upcoming",
                                "drafts"}));
    // Most figures are checked twice: against a number known from the fixture, which catches a
    // mistake common to both sides, and against the dashboard, which catches a difference between
    // them.
    QCOMPARE(doc["totalCases"].GetInt(), 3);
    QCOMPARE(QString::number(doc["totalCases"].GetInt()), dashboard.keyFigures[0].value);
    QCOMPARE(doc["casesThisMonth"].GetInt(), 1);
    QCOMPARE(doc["casesThisMonth"].GetInt(), dashboard.totals.casesThisMonth);
    QCOMPARE(doc["activeCases"].GetInt(), 2);
    QCOMPARE(QString::number(doc["activeCases"].GetInt()), dashboard.keyFigures[1].value);
    QCOMPARE(doc["outstanding"].GetDouble(), 2500.5);
    QCOMPARE(doc["outstanding"].GetDouble(), dashboard.totals.fees.outstanding);
    QCOMPARE(doc["drafts"].GetInt(), 2);
    QCOMPARE(doc["drafts"].GetInt(), dashboard.totals.drafts);
    QCOMPARE(int(doc["overdue"].Size()), dashboard.overdueCount);
    checkItems(doc["overdue"], due.overdue);
    checkItems(doc["upcoming"], due.upcoming);
    // The oldest item leads: the task due three days ago stands before yesterday's hearing.
    QCOMPARE(text(doc["overdue"][0]["label"]), QStringLiteral("Get surety papers"));
    QCOMPARE(text(doc["overdue"][1]["caseNo"]), QStringLiteral("Crl.M.P. 114"));
    QCOMPARE(text(doc["upcoming"][0]["kind"]), QStringLiteral("limitation"));

    // Nothing was written: the file is as it was, and no mirror was made.
    QCOMPARE(test::readAll(home.dataFolder() + QStringLiteral("/data.json")), file);
    QCOMPARE(QDir(home.dataFolder()).entryList(QDir::Files), QStringList{"data.json"});
    QVERIFY(!QFileInfo::exists(home.configFolder() + QStringLiteral("/advocate.db")));
}

void TestCliSummary::firstStartIsAnEmptyPractice() {
    TestHome home;
    const Run run = summary();
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray(R"({"totalCases":0,"casesThisMonth":0,"activeCases":0,"outstanding":0.0,)"
                                 R"("overdue":[],"upcoming":[],"drafts":0})"
                                 "\n"));
    // The data folder was never created here, and reading an empty practice must not create it.
    QVERIFY(!QFileInfo::exists(home.dataFolder()));
}

void TestCliSummary::unreadableStoreFailsAndIsLeftAlone() {
    TestHome home;
    QVERIFY(QDir().mkpath(home.dataFolder()));
    // Valid JSON up to the point where it breaks off, like a file that was only partly written.
    const QByteArray garbled = "{\"cases\": [ {\"id\": ";
    test::writeAll(home.dataFolder() + QStringLiteral("/data.json"), garbled);
    const Run run = summary();
    QCOMPARE(run.status, 1);
    // A failure leaves standard output empty, so a caller that parses it never gets half a result.
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray("The store file data.json is not a record set.\n"));
    QCOMPARE(test::readAll(home.dataFolder() + QStringLiteral("/data.json")), garbled);
    QCOMPARE(QDir(home.dataFolder()).entryList(QDir::Files), QStringList{"data.json"});
}

// Runs the tests under QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCliSummary)
#include "tst_cli_summary.moc"
