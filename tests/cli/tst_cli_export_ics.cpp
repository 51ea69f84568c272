/*
 * Runs the command line program's export_ics command as a separate process and checks the calendar
 * file it leaves behind. A test builds its own home folder, puts a data.json in the data folder
 * where it needs one, calls exportTo and then compares exit status, output streams and files. The
 * good cases share kPractice as their store, and the failures table uses it too where the output
 * folder is what is wrong. The exported text is parsed strictly in one test and compared at its
 * two ends in another.
 */
#include "host/config_folder.h"
#include "../host/os_texts.h"
#include "cli_process.h"
#include "strict_ical.h"
#include "test_home.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace casevane;
using casevane::test::readAll;
using casevane::test::TestHome;
using casevane::test::writeAll;

namespace {

using Run = casevane::test::CliRun;

// The path is put into the JSON text as it stands, so it must contain no quote or backslash.
Run exportTo(const QString& out) {
    return casevane::test::runCliProcess(
        {QStringLiteral("export_ics"), QStringLiteral(R"({"out":"%1"})").arg(out)});
}

// Four dated entries, of which three can be exported: 2026-02-30 is not a calendar day, so the
// second hearing has to drop out without failing the export.
const QByteArray kPractice =
    R"({"cases":[{"id":"cabc1234defg","caseNo":"OS 12/2026","clientName":"Meera Iyer","court":"Civil Judge, Pune",)"
    R"("hearings":[{"date":"2026-02-10","purpose":"Evidence"},{"date":"2026-02-30","purpose":"Bad"}],)"
    R"("reminders":[{"date":"2026-03-01","kind":"limitation","note":"WS"}],)"
    R"("tasks":[{"id":"ctask0000001","title":"Draft WS","due":"2026-02-27"}]}]})";

}  // namespace

class TestCliExportIcs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesBesideTheRunningProgram();
    void replacesAnEarlierExport();
    void failures_data();
    void failures();
};

void TestCliExportIcs::writesBesideTheRunningProgram() {
    TestHome home;
    QDir().mkpath(home.dataFolder());
    writeAll(home.dataFolder() + QStringLiteral("/data.json"), kPractice);
    // The lock is held by this test process while the export runs in another, and it stays held
    // until the function returns. An export that asked for the writer lock would fail here.
    host::WriterLock desktopProgram;  // as the running desktop program holds it
    QCOMPARE(desktopProgram.tryAcquire(), host::WriterLock::Outcome::Acquired);

    const QString out = home.root() + QStringLiteral("/Casevane calendar.ics");
    const Run run = exportTo(out);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    // The printed path is a JSON string, hence the quotes and the one line end.
    QCOMPARE(run.out, "\"" + out.toUtf8() + "\"\n");

    auto read = test::readIcalStrictly(readAll(out));
    // The parse gives either a component or an error text. The fallback to an empty string keeps
    // the message valid when there is no error text and get_if gives null.
    QVERIFY2(std::holds_alternative<test::IcalComponent>(read), qPrintable(std::get_if<QString>(&read) ? *std::get_if<QString>(&read) : QString()));
    const auto& calendar = std::get<test::IcalComponent>(read);
    // One hearing, one reminder and one task remain, in that order, so index 0 is the hearing and
    // index 2 the task.
    QCOMPARE(calendar.children.size(), 3);
    QCOMPARE(calendar.children.at(0).single(QStringLiteral("UID"))->value,
             QStringLiteral("cabc1234defg-hearing-0@casevane.tarvellon.in"));
    QCOMPARE(calendar.children.at(2).single(QStringLiteral("UID"))->value,
             QStringLiteral("cabc1234defg-task-ctask0000001@casevane.tarvellon.in"));

    // Read only: the store file is untouched, and no mirror or copy was made.
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), kPractice);
    QCOMPARE(QDir(home.dataFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"data.json"});
    QVERIFY(!QFileInfo::exists(home.configFolder() + QStringLiteral("/advocate.db")));
}

void TestCliExportIcs::replacesAnEarlierExport() {
    TestHome home;
    QDir().mkpath(home.dataFolder());
    writeAll(home.dataFolder() + QStringLiteral("/data.json"), kPractice);
    const QString out = home.root() + QStringLiteral("/calendar.ics");
    // Far longer than the new calendar, so an export that wrote over the start without cutting the
    // rest would leave x characters at the end and fail the endsWith check.
    writeAll(out, QByteArray(100000, 'x'));
    QCOMPARE(exportTo(out).status, 0);
    QVERIFY(readAll(out).startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    QVERIFY(readAll(out).endsWith("END:VCALENDAR\r\n"));
    // Nothing left beside it.
    QCOMPARE(QDir(home.root()).entryList({QStringLiteral("*calendar*")}, QDir::Files | QDir::Hidden),
             QStringList{"calendar.ics"});
}

void TestCliExportIcs::failures_data() {
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing dated") << QByteArray(R"({"cases":[{"id":"c1","hearings":[{"date":"soon"}]}]})")
                                   << "cal.ics" << "No hearings, reminders or tasks have a date to export.";
    QTest::newRow("no store yet") << QByteArray() << "cal.ics"
                                  << "No hearings, reminders or tasks have a date to export.";
    // Cut off in the middle of a list, so it neither parses nor is an object.
    QTest::newRow("not a record set") << QByteArray("[1,2") << "cal.ics"
                                      << "The store file data.json is not a record set.";
    // The store is good here and the output folder does not exist: the export must report that and
    // not create the folder's file.
    QTest::newRow("folder missing") << kPractice << "missing/cal.ics"
                                    << test::kFolderNotFound;
}

void TestCliExportIcs::failures() {
    QFETCH(QByteArray, store);
    QFETCH(QString, out);
    QFETCH(QString, error);
    TestHome home;
    // An empty store column means that no data.json is written at all, which is how the "no store
    // yet" row gets a first start.
    if (!store.isEmpty()) {
        QDir().mkpath(home.dataFolder());
        writeAll(home.dataFolder() + QStringLiteral("/data.json"), store);
    }
    const Run run = exportTo(home.root() + QLatin1Char('/') + out);
    QCOMPARE(run.status, 1);
    // Compared whole, so an extra warning on stderr fails the row as well.
    QCOMPARE(run.err, error.toUtf8() + '\n');
    QVERIFY(!QFileInfo::exists(home.root() + QLatin1Char('/') + out));
    if (!store.isEmpty()) QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), store);
}

QTEST_GUILESS_MAIN(TestCliExportIcs)
#include "tst_cli_export_ics.moc"
