// The print pipeline on Qt WebEngine: paper sizes, nothing remote or scripted
// reaches a printed page, the preview dialog saves a PDF named after the title
// while several requests are pending, and requests that overlap take their
// turns in one queue.

#include "documents/html_style.h"
#include "documents/print/pdf_render_queue.h"
#include "documents/print/pdf_renderer.h"
#include "documents/print/print_preview_dialog.h"
#include "documents/print/web_engine_printer.h"
#include "store/settings.h"
#include "connection_counter.h"
#include "pdf_tools.h"

#include <QApplication>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace casevane;
using namespace casevane::documents;

namespace {

// Puts the bytes on disk because the PDF tools read by path. The file is flushed and closed when
// QFile goes out of scope, before a caller uses the path. An empty path means the file could not
// be opened, and the checks on its content then fail.
QString writeTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(bytes);
    return path;
}

// Uses default settings for both the HTML and the layout, and the title doubles as the body text.
PrintRequest printRequestFor(const QString& title) {
    return {title, htmlDocument(title, QStringLiteral("<p>%1</p>").arg(title), {}, store::Settings{}),
            printPageLayout(store::Settings{})};
}

}  // namespace

class TstPrintPipeline : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Objects given to deleteLater wait for an event loop, and none runs after the last test, so
    // their deletion is forced here.
    void cleanupTestCase() {
        // Views of closed previews go with deleteLater; let them go before the engine.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void paperFollowsSettings_data();
    void paperFollowsSettings();
    void nothingRemoteOrScripted();
    void previewSavesPdfPerRequest();
    void overlappingRequestsTakeTurns();
    void headlessRenderQueuesBehindPreviews();
    void timedOutRenderLetsTheNextOneRun();
    void printsThePreviewedPages();
    void proposedFileName_data();
    void proposedFileName();
};

void TstPrintPipeline::paperFollowsSettings_data() {
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<QSizeF>("expected");
    QTest::newRow("A4") << "A4" << QSizeF(595.28, 841.89);
    QTest::newRow("Legal") << "Legal" << QSizeF(612, 1008);
    QTest::newRow("unknown size prints on A4") << "Letter" << QSizeF(595.28, 841.89);
}

void TstPrintPipeline::paperFollowsSettings() {
    QFETCH(QString, pageSize);
    QFETCH(QSizeF, expected);
    store::Settings settings;
    settings.pageSize = pageSize;
    // The HTML and the page layout are built from the same settings, so both describe the same
    // paper.
    const QString html = htmlDocument(QStringLiteral("Paper"), QStringLiteral("<h1>Paper check</h1>"), {}, settings);
    const auto pdf = renderPdf(html, printPageLayout(settings));
    QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
    QVERIFY(pdf.value().startsWith("%PDF"));

    QTemporaryDir dir;
    const QString path = writeTemp(dir, QStringLiteral("paper.pdf"), pdf.value());
    const QSizeF size = test::pdfPageSize(path);
    QVERIFY2(test::sameSize(size, expected), qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    // The body is at least one page tall, but never spills onto a second one.
    QCOMPARE(test::pdfPageCount(path), 1);
    // The heading is written as "Paper check" but expected in capitals, so the document style's
    // upper case has to reach the PDF text.
    QVERIFY(test::pdfText(path).contains(QStringLiteral("PAPER CHECK")));
}

void TstPrintPipeline::nothingRemoteOrScripted() {
    test::ConnectionCounter connections;
    // If the counter were not listening, a count of zero at the end would prove nothing.
    QVERIFY(connections.listening());
    const QString remote = connections.url();
    // The image, the stylesheet and the frame each point at the counter's address, and the script
    // would turn "before" into "SCRIPT RAN" if it ran.
    const QString body = QStringLiteral(
                             "<p>Visible text</p>"
                             "<img src=\"%1/logo.png\">"
                             "<link rel=\"stylesheet\" href=\"%1/style.css\">"
                             "<iframe src=\"%1/frame\"></iframe>"
                             "<p id=\"target\">before</p>"
                             "<script>document.getElementById('target').textContent='SCRIPT RAN';</script>")
                             .arg(remote);
    const QString html = htmlDocument(QStringLiteral("Remote"), body, {}, store::Settings{});
    const auto pdf = renderPdf(html, printPageLayout(store::Settings{}));
    QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
    QTest::qWait(200);  // any late connection attempt would land here

    QTemporaryDir dir;
    const QString text = test::pdfText(writeTemp(dir, QStringLiteral("r.pdf"), pdf.value()));
    // Finding this text shows that the page was really rendered; an empty PDF would pass the check
    // for the missing script text.
    QVERIFY(text.contains(QStringLiteral("Visible text")));
    QVERIFY(text.contains(QStringLiteral("before")));
    QVERIFY(!text.contains(QStringLiteral("SCRIPT RAN")));
    QCOMPARE(connections.count(), 0);
}

void TstPrintPipeline::previewSavesPdfPerRequest() {
    QTemporaryDir dir;
    WebEnginePrinter printer;
    QStringList proposed;
    // Answers in place of a user choosing a path: it records the proposed name and sends the file
    // to the temporary directory.
    printer.setSavePathChooser([&](QWidget*, const QString& proposedPath) {
        // The slash in "Receipt-12/2024" has to be replaced before this point, or fileName() would
        // return only "2024.pdf".
        proposed << QFileInfo(proposedPath).fileName();
        return dir.filePath(QFileInfo(proposedPath).fileName());
    });
    // A QPointer turns null when its dialog is destroyed, so a dialog that has gone can be told
    // from one still open.
    QList<QPointer<PrintPreviewDialog>> dialogs;
    connect(&printer, &WebEnginePrinter::previewShown, this,
            [&](PrintPreviewDialog* dialog) { dialogs << dialog; });

    store::Settings legal;
    legal.pageSize = QStringLiteral("Legal");
    // This request is on Legal and the next on the default paper; the size check below shows that
    // the first kept its own layout.
    printer.print({QStringLiteral("Receipt-12/2024"),
                   htmlDocument(QStringLiteral("Receipt-12/2024"), QStringLiteral("<p>first</p>"), {}, legal),
                   printPageLayout(legal)});
    printer.print({QStringLiteral("Index-draft"),
                   htmlDocument(QStringLiteral("Index-draft"), QStringLiteral("<p>second</p>"), {}, {}),
                   printPageLayout(store::Settings{})});
    // Both requests count as pending as soon as print returns, and each stays so until its preview
    // is closed, not merely until it is rendered.
    QCOMPARE(printer.pendingCount(), 2);
    // The waiting macro keeps the event loop running, which rendering and showing the previews
    // depend on.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.size(), 2, 60000);

    for (const auto& dialog : dialogs) {
        QVERIFY(dialog);
        auto* print = dialog->findChild<QPushButton*>(QStringLiteral("printButton"));
        QVERIFY(print);
        QCOMPARE(print->text(), QStringLiteral("Print…"));
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("savePdfButton"));
        QVERIFY(save);
        QCOMPARE(save->text(), QStringLiteral("Save as PDF…"));
        // The spy is created before the click so that the signal cannot be missed. The signal's
        // second argument must be true.
        QSignalSpy saved(dialog.data(), &PrintPreviewDialog::pdfSaved);
        save->click();
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 60000);
        QVERIFY(saved.first().at(1).toBool());
    }
    // Dialogs open in the order the requests came.
    QCOMPARE(proposed, (QStringList{QStringLiteral("Receipt-12_2024.pdf"), QStringLiteral("Index-draft.pdf")}));
    QVERIFY(test::sameSize(test::pdfPageSize(dir.filePath(QStringLiteral("Receipt-12_2024.pdf"))), QSizeF(612, 1008)));
    QVERIFY(test::pdfText(dir.filePath(QStringLiteral("Receipt-12_2024.pdf"))).contains(QStringLiteral("first")));
    QVERIFY(test::pdfText(dir.filePath(QStringLiteral("Index-draft.pdf"))).contains(QStringLiteral("second")));

    // Closing a dialog releases its request; the other stays pending.
    dialogs.first()->close();
    QTRY_COMPARE(printer.pendingCount(), 1);
    dialogs.last()->close();
    QTRY_COMPARE(printer.pendingCount(), 0);
}

// A user pressing Print again and again: every request renders, in turn, and
// gets its own preview of its own document, while earlier previews close.
void TstPrintPipeline::overlappingRequestsTakeTurns() {
    constexpr int kRequests = 20;
    WebEnginePrinter printer;
    QList<QPointer<PrintPreviewDialog>> dialogs;
    connect(&printer, &WebEnginePrinter::previewShown, this, [&](PrintPreviewDialog* dialog) {
        // The size after appending is the index plus one, so even sizes mean indexes 1, 3 and so
        // on up to 19: ten previews close at once.
        dialogs << dialog;
        // Every other preview is closed as soon as it shows, while the rest still render.
        if (dialogs.size() % 2 == 0) dialog->close();
    });

    store::Settings legal;
    legal.pageSize = QStringLiteral("Legal");
    for (int i = 0; i < kRequests; ++i) {
        // Indexes 0, 3 and so on up to 18 use Legal, seven of the twenty. The conditional makes a
        // temporary copy, which the reference keeps alive until the end of this pass.
        const store::Settings& settings = i % 3 == 0 ? legal : store::Settings{};
        const QString title = QStringLiteral("Paper %1").arg(i);
        printer.print({title, htmlDocument(title, QStringLiteral("<p>Body of paper %1.</p>").arg(i), {}, settings),
                       printPageLayout(settings)});
    }
    QCOMPARE(printer.pendingCount(), kRequests);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.size(), kRequests, 120000);
    // The ten closed previews have released their requests, and the ten still open hold theirs.
    QTRY_COMPARE(printer.pendingCount(), kRequests / 2);

    for (int i = 0; i < kRequests; ++i) {
        if (i % 2 == 1) {
            // A closed preview must be destroyed, not just hidden, or twenty requests would leave
            // twenty dialogs in memory.
            QVERIFY(!dialogs[i]);
            continue;
        }
        PrintPreviewDialog* dialog = dialogs[i];
        QVERIFY(dialog);
        // The dialog at position i must show paper i, which proves that previews appear in the
        // order of the requests.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Paper %1").arg(i));
        QPdfDocument* document = dialog->document();
        QCOMPARE(document->status(), QPdfDocument::Status::Ready);
        QCOMPARE(document->pageCount(), 1);
        // The same rule as in the request loop, so a layout passed on from a neighbouring request
        // would be caught.
        QVERIFY(test::sameSize(document->pagePointSize(0), i % 3 == 0 ? QSizeF(612, 1008) : QSizeF(595.28, 841.89)));
        QVERIFY2(document->getAllText(0).text().contains(QStringLiteral("Body of paper %1.").arg(i)),
                 qPrintable(document->getAllText(0).text()));
    }
    for (const auto& dialog : dialogs)
        if (dialog) dialog->close();
    QTRY_COMPARE(printer.pendingCount(), 0);
}

// The headless renderer waits its turn in the same queue as the previews.
void TstPrintPipeline::headlessRenderQueuesBehindPreviews() {
    WebEnginePrinter printer;
    QList<QPointer<PrintPreviewDialog>> dialogs;
    connect(&printer, &WebEnginePrinter::previewShown, this, [&](PrintPreviewDialog* dialog) { dialogs << dialog; });
    for (int i = 0; i < 3; ++i)
        printer.print(printRequestFor(QStringLiteral("Queued %1").arg(i)));
    // This call returns only with its own result, but its wait must let the queue go on, because
    // three previews are ahead of it.
    const auto pdf = renderPdf(htmlDocument(QStringLiteral("Headless"), QStringLiteral("<p>headless</p>"), {}, {}),
                               printPageLayout(store::Settings{}));
    QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
    // Compared at once, without waiting: all three previews must already have been shown when
    // renderPdf returns, or the headless render has jumped the queue.
    QCOMPARE(dialogs.size(), 3);
    for (const auto& dialog : dialogs) dialog->close();
    QTRY_COMPARE(printer.pendingCount(), 0);
}

void TstPrintPipeline::timedOutRenderLetsTheNextOneRun() {
    const QString html = htmlDocument(QStringLiteral("Slow"), QStringLiteral("<p>slow</p>"), {}, {});
    // The last argument is a time limit, set too short for the render to finish.
    const auto late = renderPdf(html, printPageLayout(store::Settings{}), 1);
    QVERIFY(!late.ok());
    QCOMPARE(late.error(), QStringLiteral("Printing timed out."));
    // The same HTML under the default limit must succeed, which shows that the abandoned render
    // does not hold up the queue.
    const auto next = renderPdf(html, printPageLayout(store::Settings{}));
    QVERIFY2(next.ok(), qPrintable(next.error()));
    // Neither the timed-out request nor the finished one may remain in the queue.
    QCOMPARE(PdfRenderQueue::instance().waiting(), 0);
}

// "Print…" draws the previewed pages, as many as the document has (or the
// range asked for), on the paper of the printer.
void TstPrintPipeline::printsThePreviewedPages() {
    QString body;
    // Enough paragraphs to fill more than one page; the range check at the end needs a page 2.
    for (int i = 0; i < 150; ++i) body += QStringLiteral("<p>Line %1 of a long list of dates.</p>").arg(i);
    const auto pdf = renderPdf(htmlDocument(QStringLiteral("Long"), body, {}, {}), printPageLayout(store::Settings{}));
    QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
    // The dialog is built straight from the PDF bytes, so printing is tested without
    // WebEnginePrinter.
    PrintPreviewDialog dialog(pdf.value(), QStringLiteral("Long"), printPageLayout(store::Settings{}), {});
    const int pages = dialog.document()->pageCount();
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));

    QTemporaryDir dir;
    store::Settings legal;
    legal.pageSize = QStringLiteral("Legal");
    QPrinter printer(QPrinter::HighResolution);
    // Printing to a PDF file needs no real printer and lets the tools count and measure the pages.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("all.pdf")));
    // The preview is on the default paper and the printer on Legal: the page count must stay the
    // same, while the page size follows the printer.
    printer.setPageLayout(printPageLayout(legal));
    QVERIFY(dialog.printPages(&printer));
    QCOMPARE(test::pdfPageCount(dir.filePath(QStringLiteral("all.pdf"))), pages);
    QVERIFY(test::sameSize(test::pdfPageSize(dir.filePath(QStringLiteral("all.pdf"))), QSizeF(612, 1008)));

    // The same printer is used again, so it needs a new file name to leave the first result alone.
    printer.setOutputFileName(dir.filePath(QStringLiteral("second.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    // QPrinter counts pages from 1 and includes both ends, so 2 to 2 prints exactly one page.
    printer.setFromTo(2, 2);
    QVERIFY(dialog.printPages(&printer));
    QCOMPARE(test::pdfPageCount(dir.filePath(QStringLiteral("second.pdf"))), 1);
}

void TstPrintPipeline::proposedFileName_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "CauseList" << "CauseList.pdf";
    QTest::newRow("forbidden characters") << "Bill-BILL/2026/0007: \"a\"<b>|c?*\\" << "Bill-BILL_2026_0007_ _a__b__c___.pdf";
    // A title of blanks leaves nothing to build a name from, so a fixed one is used.
    QTest::newRow("empty") << "  " << "Document.pdf";
}

void TstPrintPipeline::proposedFileName() {
    QFETCH(QString, title);
    QFETCH(QString, expected);
    QCOMPARE(PrintPreviewDialog::proposedFileName(title), expected);
}

// Qt reads this attribute while the application object is being built, so swapping the first two
// statements would leave WebEngine without shared contexts.
int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstPrintPipeline test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_print_pipeline.moc"
