/*
 * Runs the bill_pdf command as a child process against a data folder seeded with a stored case,
 * then judges it by exit status, output and the files it leaves. A good request must print the
 * path of a PDF whose text is read back through the external pdftotext tool; a refused one must
 * leave no PDF. The store file has to be in place before the command starts.
 */
#include "cli_process.h"
#include "test_home.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

using casevane::test::readAll;
using casevane::test::TestHome;
using casevane::test::writeAll;

namespace {

using Run = casevane::test::CliRun;

Run cli(const QStringList& args) { return casevane::test::runCliProcess(args); }

// The final "-" sends the text to standard output. simplified() folds the runs of blanks and line
// breaks that -layout produces into single spaces, so the expected phrases can be matched as plain
// text. If pdftotext cannot run, the result is empty and the caller's checks fail.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

}  // namespace

class TestCliBillPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesTheStoredBill();
    void refusesUnknownRecords_data();
    void refusesUnknownRecords();
};

void TestCliBillPdf::writesTheStoredBill() {
    TestHome home;
    QVERIFY(QDir().mkpath(home.dataFolder()));
    writeAll(home.dataFolder() + QStringLiteral("/data.json"),
             readAll(QStringLiteral(CASEVANE_FIXTURES_DIR "/practice/billed_case.json")));
    const Run run = cli({QStringLiteral("bill_pdf"), QStringLiteral(R"({"caseId":"cbill0000001","billId":"cbill0000b01"})")});
    QVERIFY2(run.status == 0, run.err.constData());
    const QString path = QDir(home.dataFolder()).filePath(QStringLiteral("BILL-2025-0012.pdf"));
    // The path is printed as a JSON string, so the quotes and the closing newline are part of the
    // expected bytes.
    QCOMPARE(run.out, "\"" + path.toUtf8() + "\"\n");
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("To: \u0930\u093E\u092E \u0915\u0941\u092E\u093E\u0930")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Matter: Suit for Partition No. O.S 150/2024")));
    // Amounts use Indian digit grouping: 106500.50 becomes 1,06,500.50.
    QVERIFY(text.contains(QStringLiteral("Balance payable Rs. 1,06,500.50")));
}

// An empty error text means that only the status is checked.
void TestCliBillPdf::refusesUnknownRecords_data() {
    QTest::addColumn<QString>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown case") << R"({"caseId":"nope","billId":"cbill0000b01"})" << 1 << "No case with id nope.";
    QTest::newRow("unknown bill") << R"({"caseId":"cbill0000001","billId":"nope"})" << 1
                                  << "No bill with id nope in this case.";
    QTest::newRow("missing bill id") << R"({"caseId":"cbill0000001"})" << 2 << "";
}

void TestCliBillPdf::refusesUnknownRecords() {
    QFETCH(QString, args);
    QFETCH(int, status);
    QFETCH(QString, error);
    TestHome home;
    QVERIFY(QDir().mkpath(home.dataFolder()));
    writeAll(home.dataFolder() + QStringLiteral("/data.json"),
             readAll(QStringLiteral(CASEVANE_FIXTURES_DIR "/practice/billed_case.json")));
    const Run run = cli({QStringLiteral("bill_pdf"), args});
    QCOMPARE(run.status, status);
    if (!error.isEmpty()) QVERIFY2(QString::fromUtf8(run.err).contains(error), run.err.constData());
    QVERIFY(QDir(home.dataFolder()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

QTEST_GUILESS_MAIN(TestCliBillPdf)
#include "tst_cli_bill_pdf.moc"
