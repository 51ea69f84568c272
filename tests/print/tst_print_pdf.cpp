// casevane-cli print_pdf end to end: a saved practice, the settings of the
// moment, and the PDF that comes out — its paper size, its text, and the
// signature block sitting at the foot of a short page.

#include "cli/cli_commands.h"
#include "host/host_executor.h"
#include "store/settings.h"
#include "store/store.h"
#include "test_home.h"
#include "pdf_tools.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace casevane;

namespace {

// Fixed ids and dates let the data rows name this case and receipt in their JSON and compare the
// printed text exactly.
store::RecordSet practice() {
    store::RecordSet set;
    store::Advocate advocate;
    advocate.id = QStringLiteral("a1");
    advocate.name = QStringLiteral("Asha Rao");
    advocate.firm = QStringLiteral("Rao & Associates");
    advocate.enrollmentNo = QStringLiteral("MAH/123/2010");
    advocate.address = QStringLiteral("12 Court Road, Pune");
    // The case sets no advocate of its own, yet the receipt and letter rows expect this one's firm
    // in the text.
    advocate.isDefault = true;
    set.advocates = {advocate};

    store::Case c;
    c.id = QStringLiteral("case1");
    c.caseNo = QStringLiteral("412");
    c.year = QStringLiteral("2025");
    c.docType = QStringLiteral("bail");
    c.court = QStringLiteral("Court of Sessions, Pune");
    c.clientName = QStringLiteral("Ramesh Kumar");
    c.parties.set(QStringLiteral("petitionerName"), QStringLiteral("Ramesh Kumar"));
    c.parties.set(QStringLiteral("respondentName"), QStringLiteral("State of Maharashtra"));
    store::Receipt r;
    r.id = QStringLiteral("r1");
    r.no = QStringLiteral("RCPT/2026/0001");
    r.date = QStringLiteral("2026-03-05");
    // Printed both in figures and in words: 5000 becomes "₹ 5,000.00 (Five Thousand Rupees Only)".
    r.amount = 5000;
    r.mode = QStringLiteral("UPI");
    c.receipts = {r};
    c.createdAt = c.updatedAt = QStringLiteral("2026-03-01T10:00:00.000Z");
    set.cases = {c};
    return set;
}

}  // namespace

// Each data row saves the same practice under a TestHome, then runs print_pdf inside this process
// through cli::runCli and checks the exit status and both output streams.
class TstPrintPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void papers_data();
    void papers();
    void errors_data();
    void errors();
};

void TstPrintPdf::papers_data() {
    QTest::addColumn<QString>("pageSize");
    // The JSON must end with its closing brace and leave out "out", because papers() cuts the last
    // character and adds the path itself.
    QTest::addColumn<QString>("args");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("signature");  // text that must sit in the bottom quarter of page 1

    QTest::newRow("receipt on A4")
        << "A4" << R"({"paper":"receipt","caseId":"case1","receiptId":"r1"})"
        << QStringList{"Rao & Associates", "Asha Rao, Advocate (Enrol. MAH/123/2010)", "RECEIPT",
                       "Receipt No. RCPT/2026/0001", "05 Mar 2026",
                       "Received with thanks from Ramesh Kumar a sum of ₹ 5,000.00 (Five Thousand Rupees Only) by UPI"}
        << "Cash / Cheque / UPI / Bank Transfer";
    // An expected line may span several printed lines, as the first party does here, because
    // papers() turns line breaks into single spaces before it searches.
    QTest::newRow("vakalatnama on Legal")
        << "Legal" << R"({"paper":"vakalatnama","caseId":"case1"})"
        << QStringList{"IN THE COURT OF Court of Sessions, Pune", "1. Ramesh Kumar … Petitioner versus",
                       "1. State of Maharashtra", "… Respondent", "VAKALATNAMA"}
        << "Signature of the Client";
    // The cause list and the quick form take their content from the arguments and name no case. An
    // empty signature skips the position checks.
    QTest::newRow("cause list with rows")
        << "A4"
        << R"({"paper":"causeList","subtitle":"Cause List — 05 Mar 2026","rows":[{"caseNo":"412/2025","party":"Ramesh Kumar","purpose":"Hearing","court":"Sessions"}]})"
        << QStringList{"CAUSE LIST", "Cause List — 05 Mar 2026", "412/2025", "Ramesh Kumar", "Hearing"} << QString();
    // The values give nothing for "S/o", so a run of underscores is expected there, and the single
    // statement is numbered "1.".
    QTest::newRow("affidavit quick form")
        << "A4" << R"({"paper":"quickForm","formId":"affidavit","values":{"deponent":"Meera","statements":"I own the flat."}})"
        << QStringList{"AFFIDAVIT", "I, Meera, S/o ____", "1. I own the flat."} << QString();
    QTest::newRow("client letter")
        << "Legal" << R"({"paper":"letter","caseId":"case1","subject":"Outstanding fees","body":"Kindly pay."})"
        << QStringList{"Rao & Associates", "Subject: Outstanding fees", "Kindly pay."} << QString();
}

void TstPrintPdf::papers() {
    QFETCH(QString, pageSize);
    QFETCH(QString, args);
    QFETCH(QStringList, lines);
    QFETCH(QString, signature);

    test::TestHome home;
    {
        // The inner scope ends this store before the command runs, so the command has to work from
        // what was saved.
        store::Store store(host::HostExecutor::instance());
        store.recordSet() = practice();
        // Saving finishes later than the call returns; without the wait the command could start
        // before the practice is written.
        store.save().waitForFinished();
    }
    // The paper size is not among the command's arguments, so it has to come from the stored
    // settings.
    store::SettingsUpdate update;
    update.pageSize = pageSize;
    QVERIFY(store::updateSettings(update).ok());

    const QString out = QDir(home.root()).filePath(QStringLiteral("paper.pdf"));
    QString call = args;
    // Drops the closing brace so that one more member fits: {"paper":"memo"} becomes
    // {"paper":"memo","out":"…/paper.pdf"}. The path goes in unescaped, so it must hold no quote
    // or backslash.
    call.chop(1);
    call += QStringLiteral(",\"out\":\"%1\"}").arg(out);
    QByteArray stdoutText;
    QByteArray stderrText;
    const int status = cli::runCli({QStringLiteral("print_pdf"), call}, stdoutText, stderrText, {});
    QVERIFY2(status == 0, stderrText.constData());
    // On success the output is the path as a JSON string, in quotes and followed by one newline.
    QCOMPARE(stdoutText, "\"" + out.toUtf8() + "\"\n");

    const QSizeF size = test::pdfPageSize(out);
    // Sizes are in points, 72 to the inch: Legal is 8.5 by 14 inches, so 612 by 1008, and A4 is
    // 210 by 297 mm, so about 595.28 by 841.89.
    const QSizeF expected = pageSize == QLatin1String("Legal") ? QSizeF(612, 1008) : QSizeF(595.28, 841.89);
    QVERIFY2(test::sameSize(size, expected), qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    QCOMPARE(test::pdfPageCount(out), 1);

    const QString text = test::pdfText(out).simplified();
    for (const QString& line : lines) QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));

    if (!signature.isEmpty()) {
        // A short paper: the signature block is pushed to the foot of the page.
        const int quarter = int(size.height() / 4);
        // On A4 the quarter is 210 points and the band starts at 841 - 210 = 631; on Legal it is
        // 252 points, starting at 756.
        QVERIFY(test::pdfTextInBand(out, size, int(size.height()) - quarter, quarter).simplified().contains(signature));
        // The rest of the page is searched too, so a second copy of the text higher up would fail
        // the test.
        QVERIFY(!test::pdfTextInBand(out, size, 0, int(size.height()) - quarter).contains(signature));
    }
}

// Status 1 is for a request that names something that does not exist, and status 2 for one that
// lacks a required argument.
void TstPrintPdf::errors_data() {
    QTest::addColumn<QString>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown case") << R"({"paper":"memo","caseId":"nope","out":"/tmp/x.pdf"})" << 1 << "No case with id nope.";
    QTest::newRow("unknown receipt") << R"({"paper":"receipt","caseId":"case1","receiptId":"zz","out":"/tmp/x.pdf"})" << 1
                                     << "No receipt with id zz in this case.";
    QTest::newRow("unknown paper") << R"({"paper":"poster","caseId":"case1","out":"/tmp/x.pdf"})" << 1 << "Unknown paper poster.";
    QTest::newRow("unknown form") << R"({"paper":"quickForm","formId":"will","out":"/tmp/x.pdf"})" << 1
                                  << "No quick form with id will.";
    // The saved case has no documents, so any index would miss; the message repeats the index as
    // it was given.
    QTest::newRow("no document") << R"({"paper":"document","caseId":"case1","docIndex":3,"out":"/tmp/x.pdf"})" << 1
                                 << "No document 3 in this case.";
    // An empty error text means the wording is not fixed: errors() then only looks for the name of
    // the missing argument.
    QTest::newRow("missing out") << R"({"paper":"memo","caseId":"case1"})" << 2 << QString();
}

void TstPrintPdf::errors() {
    QFETCH(QString, args);
    QFETCH(int, status);
    QFETCH(QString, error);
    test::TestHome home;
    {
        store::Store store(host::HostExecutor::instance());
        store.recordSet() = practice();
        store.save().waitForFinished();
    }
    QByteArray stdoutText;
    QByteArray stderrText;
    QCOMPARE(cli::runCli({QStringLiteral("print_pdf"), args}, stdoutText, stderrText, {}), status);
    // A failed run must leave standard output empty, so that a caller reading a path from it never
    // picks up an error message.
    QVERIFY(stdoutText.isEmpty());
    if (!error.isEmpty()) QCOMPARE(QString::fromUtf8(stderrText), error + QLatin1Char('\n'));
    else QVERIFY(stderrText.contains("out"));
}

// The attribute has effect only when set before the application object exists, and Qt WebEngine
// relies on shared contexts, so main is written out here.
int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstPrintPdf test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_print_pdf.moc"
