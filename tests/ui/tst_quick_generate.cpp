// The Quick Generate dialog on a whole window: a kept dialog keeps its values
// and status, generating without values, the "Save to case:" row and attaching,
// and printing a quick form.
#include "shell_harness.h"

#include "documents/document_saving.h"
#include "documents/html_printer.h"
#include "practice/cases.h"
#include "ui/kit/form_grid.h"
#include "ui/kit/status_strip.h"
#include "ui/quick_generate/quick_generate_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace casevane;

namespace {

// Takes the place of the real printer while a test runs: print() appends the request to a list, so
// a test can read the HTML that would have been printed.
class RecordingPrinter : public documents::HtmlPrinter {
public:
    void print(const documents::PrintRequest& request) override { requests.append(request); }
    QList<documents::PrintRequest> requests;
};

}  // namespace

class TestQuickGenerate : public QObject {
    Q_OBJECT
private:
    // Built anew in init() and destroyed in cleanup(), so each test starts with its own window,
    // store and home folder.
    std::unique_ptr<test::ShellHarness> h;
    // Lives as long as the test object and is registered by address, so it outlasts the harness of
    // each test. The requests of the last test stay in it until init() clears them.
    RecordingPrinter printer;

    // Gives null both when the dialog is missing and when it is hidden. The second matters because
    // a closed dialog is kept: the lookup alone would still find it, so QVERIFY(dialog) would
    // prove nothing.
    ui::QuickGenerateDialog* open() {
        ui::openQuickGenerate(h->shell);
        auto* dialog = h->find<ui::QuickGenerateDialog>(QStringLiteral("quickGenerateDialog"));
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }
    template <typename T>
    T* in(QWidget* dialog, const QString& name) {
        return dialog->findChild<T*>(name);
    }
    ui::kit::FormGrid* grid(QWidget* dialog, const QString& name) { return in<ui::kit::FormGrid>(dialog, name); }
    ui::kit::StatusStrip* status(QWidget* dialog) { return in<ui::kit::StatusStrip>(dialog, QStringLiteral("statusStrip")); }
    // Types into a field as the user would, so the dialog hears of it.
    void type(ui::kit::FormGrid* form, const QString& key, const QString& text) {
        QWidget* input = form->input(key);
        input->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(input)) {
            // Selecting first makes the keys replace the old text of a line edit. Inputs of other
            // kinds get the keys added at the cursor.
            line->selectAll();
            QTest::keyClicks(line, text);
        } else {
            QTest::keyClicks(input, text);
        }
    }
    // Clicks Generate and runs the event loop for as long as the status is of kind Info. A timeout
    // gives an empty string, which fails the caller's comparison. A failure status also ends the
    // wait, so callers have to check the text that comes back.
    QString generateAndWait(ui::QuickGenerateDialog* dialog) {
        in<QPushButton>(dialog, QStringLiteral("generateDocument"))->click();
        if (!QTest::qWaitFor([&] { return status(dialog)->kind() != ui::kit::StatusStrip::Kind::Info; })) return {};
        return status(dialog)->text();
    }

private Q_SLOTS:
    void init() {
        h = std::make_unique<test::ShellHarness>();
        QVERIFY(h->start());
        documents::setHtmlPrinter(&printer);
        printer.requests.clear();
    }
    void cleanup() {
        // Unregistered before the harness goes, so nothing can print through this test's recorder
        // once the test is over.
        documents::setHtmlPrinter(nullptr);
        h.reset();
    }

    void openedAgainKeepsValuesAndStatus() {
        auto* dialog = open();
        QVERIFY(dialog);
        QCOMPARE(dialog->templateId(), QStringLiteral("bail"));
        QVERIFY(in<QPushButton>(dialog, QStringLiteral("generateDocument"))->isVisible());
        type(grid(dialog, QStringLiteral("templateFields")), QStringLiteral("caseNo"), QStringLiteral("77"));
        QVERIFY(generateAndWait(dialog).startsWith(QStringLiteral("Saved to ")));
        const QString saved = status(dialog)->text();

        dialog->requestClose();
        QVERIFY(!dialog->isVisible());
        // The same pointer has to come back, which shows that closing hid the dialog instead of
        // deleting it. The checks below go on using the old pointer for that reason.
        QCOMPARE(open(), dialog);
        QCOMPARE(grid(dialog, QStringLiteral("templateFields"))->value(QStringLiteral("caseNo")),
                 QStringLiteral("77"));
        QCOMPARE(status(dialog)->text(), saved);
        QVERIFY(in<QWidget>(dialog, QStringLiteral("quickPdf"))->isVisible());

        // Another type clears the status; a field of the same name carries over.
        dialog->chooseTemplate(QStringLiteral("declaration"));
        QVERIFY(!status(dialog)->isVisible());
        QCOMPARE(grid(dialog, QStringLiteral("templateFields"))->value(QStringLiteral("caseNo")),
                 QStringLiteral("77"));

        // The lock screen (a restart of the interface) drops the kept dialog.
        h->shell.restartInterface();
        // Waits, because the dialog need not be deleted yet when restartInterface() returns.
        QTRY_VERIFY(!h->find<ui::QuickGenerateDialog>(QStringLiteral("quickGenerateDialog")));
    }

    void noValuesSavesADraftInTheFolderModeFolder() {
        auto* dialog = open();
        QVERIFY(dialog);
        const QString text = generateAndWait(dialog);
        // The place is worked out here a second time, from the empty values and the template id,
        // and the path in the dialog's status is then compared with it.
        const documents::DocumentPlace place =
            documents::documentPlace(QString(), QString(), QString(), QStringLiteral("bail"));
        QCOMPARE(place.name, QStringLiteral("draft - Bail Petition.docx"));
        // mid() drops as many characters as the prefix has without looking at them. The next
        // comparison puts the prefix back, which proves that the status really began with it.
        const QString path = text.mid(QStringLiteral("Saved to ").size());
        QCOMPARE(text, QStringLiteral("Saved to ") + path);
        QCOMPARE(status(dialog)->kind(), ui::kit::StatusStrip::Kind::Ok);
        QCOMPARE(QFileInfo(path).fileName(), place.name);
        // The save folder is unset: the data folder, with the folder mode's subfolder.
        QVERIFY(place.dir.isEmpty());
        QCOMPARE(QFileInfo(path).absolutePath(),
                 QDir(h->home.dataFolder()).absoluteFilePath(place.subfolder));
        QVERIFY(QFileInfo::exists(path));
        // No matters: no row to attach with.
        QVERIFY(h->store.recordSet().cases.isEmpty());
        QVERIFY(!in<QWidget>(dialog, QStringLiteral("saveToCaseRow"))->isVisible());
    }

    void attachingToACaseWithoutNumberNamesTheClient() {
        store::Case matter = practice::newCase();
        matter.clientName = QStringLiteral("Lakshmi Devi");
        // The case is stored before the dialog opens, so the row has a case to offer. Its id is
        // kept to look the stored record up at the end.
        const QString caseId = practice::upsertCase(h->store, matter).id;
        auto* dialog = open();
        QVERIFY(dialog);
        QVERIFY(generateAndWait(dialog).startsWith(QStringLiteral("Saved to ")));
        const QString path = status(dialog)->text().mid(QStringLiteral("Saved to ").size());

        QVERIFY(in<QWidget>(dialog, QStringLiteral("saveToCaseRow"))->isVisible());
        auto* cases = in<QComboBox>(dialog, QStringLiteral("saveToCase"));
        auto* attach = in<QPushButton>(dialog, QStringLiteral("attachToCase"));
        // Entry 0 is the prompt and not a case, so the first case sits at index 1 and the button
        // stays disabled while the prompt is chosen.
        QCOMPARE(cases->itemText(0), QStringLiteral("— choose a case —"));
        QCOMPARE(cases->itemText(1), QStringLiteral("(no number) · Lakshmi Devi"));
        QVERIFY(!attach->isEnabled());
        cases->setCurrentIndex(1);
        QVERIFY(attach->isEnabled());
        attach->click();

        QCOMPARE(status(dialog)->text(), QStringLiteral("Attached to case Lakshmi Devi"));
        // Back on the prompt, the button is disabled again, so a second click cannot attach the
        // same file to the same case by accident.
        QCOMPARE(cases->currentIndex(), 0);
        QVERIFY(!attach->isEnabled());
        // The path stays: the same file can go to another case too.
        QVERIFY(in<QWidget>(dialog, QStringLiteral("quickOpenWord"))->isVisible());
        // Read again from the store, since the local matter is a copy that attaching does not
        // change.
        const store::Case* stored = practice::findCase(h->store, caseId);
        QCOMPARE(stored->documents.size(), 1);
        QCOMPARE(stored->documents.front().path, path);
        QCOMPARE(stored->documents.front().docType, QStringLiteral("bail"));
    }

    void affidavitOfBlankStatementsPrintsOneNumberedLine() {
        auto* dialog = open();
        QVERIFY(dialog);
        qobject_cast<QAbstractButton*>(in<QWidget>(dialog, QStringLiteral("tab_quick")))->click();
        QVERIFY(in<QPushButton>(dialog, QStringLiteral("generatePrint"))->isVisible());
        QVERIFY(!in<QPushButton>(dialog, QStringLiteral("generateDocument"))->isVisible());
        dialog->chooseQuickForm(QStringLiteral("affidavit"));
        QVERIFY(in<QLabel>(dialog, QStringLiteral("quickFormDesc"))
                    ->text()
                    .endsWith(QStringLiteral(". Fill in the details and print or save as PDF.")));
        ui::kit::FormGrid* form = grid(dialog, QStringLiteral("quickFormFields"));
        // The text splits into four lines, one of them three blanks and the rest empty. If blank
        // lines were numbered, the affidavit would show items 1 to 4; they are dropped, and one
        // line to fill in by hand is printed instead.
        form->setValue(QStringLiteral("statements"), QStringLiteral("\n   \n\n"));
        // The value was set from code, so the signal that typing would cause is sent by hand to
        // let the dialog take it up.
        Q_EMIT form->edited(QStringLiteral("statements"));
        in<QPushButton>(dialog, QStringLiteral("generatePrint"))->click();

        QCOMPARE(printer.requests.size(), 1);
        const QString html = printer.requests.front().html;
        QCOMPARE(html.count(QStringLiteral("1. ____________________")), 1);
        QVERIFY(!html.contains(QStringLiteral("2. _")));

        // Another form starts empty.
        dialog->chooseQuickForm(QStringLiteral("rti"));
        // Coming back to the first form must not bring back the blank lines set above.
        dialog->chooseQuickForm(QStringLiteral("affidavit"));
        QCOMPARE(grid(dialog, QStringLiteral("quickFormFields"))->value(QStringLiteral("statements")), QString());
    }
};

QTEST_MAIN(TestQuickGenerate)
#include "tst_quick_generate.moc"
