// The print pipeline on Qt WebEngine: paper sizes, nothing remote or scripted
// reaches a printed page, and the preview dialog saves a PDF named after the
// title while several requests are pending.

#include "documents/html_style.h"
#include "documents/print/pdf_renderer.h"
#include "documents/print/print_preview_dialog.h"
#include "documents/print/web_engine_printer.h"
#include "store/settings.h"
#include "pdf_tools.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace casevane;
using namespace casevane::documents;

namespace {

QString writeTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(bytes);
    return path;
}

}  // namespace

class TstPrintPipeline : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() {
        // Views of closed previews go with deleteLater; let them go before the engine.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void paperFollowsSettings_data();
    void paperFollowsSettings();
    void nothingRemoteOrScripted();
    void previewSavesPdfPerRequest();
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
    QVERIFY(test::pdfText(path).contains(QStringLiteral("PAPER CHECK")));
}

void TstPrintPipeline::nothingRemoteOrScripted() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        ++connections;
        delete server.nextPendingConnection();
    });
    const QString remote = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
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
    QVERIFY(text.contains(QStringLiteral("Visible text")));
    QVERIFY(text.contains(QStringLiteral("before")));
    QVERIFY(!text.contains(QStringLiteral("SCRIPT RAN")));
    QCOMPARE(connections, 0);
}

void TstPrintPipeline::previewSavesPdfPerRequest() {
    QTemporaryDir dir;
    WebEnginePrinter printer;
    QStringList proposed;
    printer.setSavePathChooser([&](QWidget*, const QString& proposedPath) {
        proposed << QFileInfo(proposedPath).fileName();
        return dir.filePath(QFileInfo(proposedPath).fileName());
    });
    QList<QPointer<PrintPreviewDialog>> dialogs;
    connect(&printer, &WebEnginePrinter::previewShown, this,
            [&](PrintPreviewDialog* dialog) { dialogs << dialog; });

    store::Settings legal;
    legal.pageSize = QStringLiteral("Legal");
    printer.print({QStringLiteral("Receipt-12/2024"),
                   htmlDocument(QStringLiteral("Receipt-12/2024"), QStringLiteral("<p>first</p>"), {}, legal),
                   printPageLayout(legal)});
    printer.print({QStringLiteral("Index-draft"),
                   htmlDocument(QStringLiteral("Index-draft"), QStringLiteral("<p>second</p>"), {}, {}),
                   printPageLayout(store::Settings{})});
    QCOMPARE(printer.pendingCount(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.size(), 2, 60000);

    for (const auto& dialog : dialogs) {
        QVERIFY(dialog);
        auto* print = dialog->findChild<QPushButton*>(QStringLiteral("printButton"));
        QVERIFY(print);
        QCOMPARE(print->text(), QStringLiteral("Print…"));
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("savePdfButton"));
        QVERIFY(save);
        QCOMPARE(save->text(), QStringLiteral("Save as PDF…"));
        QSignalSpy saved(dialog.data(), &PrintPreviewDialog::pdfSaved);
        save->click();
        QVERIFY(saved.wait(60000));
        QVERIFY(saved.first().at(1).toBool());
    }
    // Dialogs open in the order their documents finish loading.
    proposed.sort();
    QCOMPARE(proposed, (QStringList{QStringLiteral("Index-draft.pdf"), QStringLiteral("Receipt-12_2024.pdf")}));
    QVERIFY(test::sameSize(test::pdfPageSize(dir.filePath(QStringLiteral("Receipt-12_2024.pdf"))), QSizeF(612, 1008)));
    QVERIFY(test::pdfText(dir.filePath(QStringLiteral("Receipt-12_2024.pdf"))).contains(QStringLiteral("first")));
    QVERIFY(test::pdfText(dir.filePath(QStringLiteral("Index-draft.pdf"))).contains(QStringLiteral("second")));

    // Closing a dialog releases its request; the other stays pending.
    dialogs.first()->close();
    QTRY_COMPARE(printer.pendingCount(), 1);
    dialogs.last()->close();
    QTRY_COMPARE(printer.pendingCount(), 0);
}

void TstPrintPipeline::proposedFileName_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "CauseList" << "CauseList.pdf";
    QTest::newRow("forbidden characters") << "Bill-BILL/2026/0007: \"a\"<b>|c?*\\" << "Bill-BILL_2026_0007_ _a__b__c___.pdf";
    QTest::newRow("empty") << "  " << "Document.pdf";
}

void TstPrintPipeline::proposedFileName() {
    QFETCH(QString, title);
    QFETCH(QString, expected);
    QCOMPARE(PrintPreviewDialog::proposedFileName(title), expected);
}

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstPrintPipeline test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_print_pipeline.moc"
