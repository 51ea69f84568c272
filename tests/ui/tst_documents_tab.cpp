// The case editor's Documents tab in a temporary profile: generating and opening
// a document, a working file gone (served from its soft copy, restored) or gone
// without one, printing, attaching and removing files, the filing checklist and
// the background check for missing files.
#include "documents/html_printer.h"
#include "host/data_folder.h"
#include "host/fs_path.h"
#include "host/host_commands.h"
#include "practice/cases.h"
#include "shell_harness.h"
#include "ui/case_editor/case_editor.h"
#include "ui/case_editor/documents_tab.h"
#include "ui/case_editor/row_list.h"
#include "ui/kit/badge.h"
#include "ui/kit/status_strip.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <future>

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#endif

using namespace casevane;
using ui::CaseEditor;

namespace {

const QString kRamana = QStringLiteral("c1case000001");  // bail, Crl.M.P. 1234, nothing attached
const QString kDeclaration = QStringLiteral("c2case000002");

// isHidden() reports the widget's own hidden flag, not whether it is on screen, so a widget inside
// a closed or unshown parent still counts as shown. Null counts as not shown, so
// `!shown(one(...))` passes both for a hidden widget and for one that was never built.
bool shown(const QWidget* w) { return w && !w->isHidden(); }

// Keeps every printed paper instead of showing it.
class RecordingPrinter : public documents::HtmlPrinter {
public:
    // Appends before returning, so a test can count requests right after the call that printed.
    void print(const documents::PrintRequest& request) override { requests.append(request); }
    QList<documents::PrintRequest> requests;
};

}  // namespace

// Each test drives the tab by clicking widgets found by object name, then compares up to four
// places: the status strip, the editor's working copy, the stored case and the files on disk. Most
// outcomes arrive through the event loop, hence the QTRY_ macros and signal spies; a plain
// QCOMPARE after a click means the result must be there when the click returns.
class TestDocumentsTab : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ShellHarness> h;
    // Turns null by itself if the editor is destroyed, which lets cleanup() test it after a test
    // that has already finished its editor.
    QPointer<CaseEditor> editor;
    // Qt Test runs all test functions on one object, so this recorder lives through the whole run;
    // init() empties it so that request counts start from zero in each test.
    RecordingPrinter printer;

    // Opens the case on its Documents tab and waits for the first file check.
    ui::DocumentsTab* open(const QString& caseId) {
        // The cast gives null when no case editor came back; callers then see a null tab and fail
        // at their own QVERIFY.
        editor = qobject_cast<CaseEditor*>(ui::openCaseEditor(h->shell, caseId, ui::CaseTab::Documents));
        if (!editor) return nullptr;
        auto* tab = editor->findChild<ui::DocumentsTab*>();
        // The spy is attached after the editor exists, so this relies on the check answering
        // later, from the event loop that wait() runs. While the host worker is held up no answer
        // can come, and open() gives up with null after 5 seconds.
        QSignalSpy checked(tab, &ui::DocumentsTab::missingFilesChecked);
        if (!checked.wait(5000)) return nullptr;
        return tab;
    }
    // Opens Ramana's case on its Documents tab behind a host job that waits for
    // `gate`, so the file check made on opening is held up until the test lets it go.
    // Returns the holding job, for the test to wait on at its end.
    auto openBehindHeldWorker(std::promise<void>& gate) {
        // share() turns the future into a copyable one, so the lambda can be copied; a plain
        // std::future would make it move-only. The gate must be set before anyone waits on the
        // returned job, or both sides wait forever.
        auto held = host::postHost([wait = gate.get_future().share()] { wait.wait(); });
        // Calls openCaseEditor() directly because open() would wait for the very check that is
        // being held back.
        editor = qobject_cast<CaseEditor*>(ui::openCaseEditor(h->shell, kRamana, ui::CaseTab::Documents));
        return held;
    }
    // Closes without saving and opens again, so the editor reads the stored case afresh and makes
    // a new file check. A failing QVERIFY in this helper, as in click() and answer(), records the
    // failure but returns from the helper, not from the calling test.
    void reopen(const QString& caseId) {
        editor->finish(false);
        QVERIFY(open(caseId));
    }
    // A hidden strip reads as empty, so text left over in it is not mistaken for a current
    // message. isVisible() also needs every parent to be visible, so this works only while the
    // window is showing.
    QString statusText() const { return editor->status()->isVisible() ? editor->status()->text() : QString(); }
    template <typename T = QPushButton>
    QList<T*> all(const QString& name) const {
        return editor->findChildren<T*>(name);
    }
    // A generated document's row has widgets only while open (under the mouse,
    // or current): its widgets are found in row `row`, opened.
    template <typename T = QPushButton>
    T* one(const QString& name, int row = 0) const {
        // Names that exist only inside an opened document row. A new widget in that row has to be
        // listed here, or one() would search the whole editor and `row` would count found widgets
        // instead of list rows.
        static const QStringList inRow{QStringLiteral("documentRowName"), QStringLiteral("documentBadge"),
                                       QStringLiteral("documentDate"),    QStringLiteral("documentRestore"),
                                       QStringLiteral("documentPdf"),     QStringLiteral("documentOpen")};
        if (inRow.contains(name)) {
            // Opening the row is a side effect: asking for a document's badge or button also makes
            // its row the open one.
            QWidget* opened = documentList()->openRow(row);
            return opened ? opened->findChild<T*>(name) : nullptr;
        }
        // For other names `row` is an index into the found widgets, in the order findChildren()
        // gives them. Past the end the result is null, which tests use to assert that a widget is
        // absent.
        const QList<T*> found = all<T>(name);
        return row < found.size() ? found[row] : nullptr;
    }
    ui::RowList* documentList() const { return editor->findChild<ui::RowList*>(QStringLiteral("documentList")); }
    // Clicking a disabled button does nothing and reports nothing, so both states are checked
    // first and a failure names the button instead of surfacing later as a timeout.
    void click(const QString& name, int row = 0) {
        QPushButton* button = one(name, row);
        QVERIFY2(shown(button), qPrintable(name));
        QVERIFY2(button->isEnabled(), qPrintable(name));
        button->click();
    }
    // Looks for a visible dialog rather than the first one by name, as one answered earlier may
    // still be a child of the window when the next opens.
    void answer(bool yes) {
        const auto visibleDialog = [this]() -> QWidget* {
            for (QWidget* w : h->window.findChildren<QWidget*>(QStringLiteral("confirmDialog")))
                if (w->isVisible()) return w;
            return nullptr;
        };
        QWidget* dialog = nullptr;
        // The search is repeated until the dialog appears; the inner parentheses keep the
        // assignment, so the dialog found is the one used below.
        QTRY_VERIFY((dialog = visibleDialog()));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
                 QStringLiteral("Remove this attachment?"));
        dialog->findChild<QPushButton*>(yes ? QStringLiteral("confirmYes") : QStringLiteral("confirmNo"))->click();
    }
    // Dereferences the lookup unchecked, so the case must exist; a test for a case never stored
    // calls findCase() itself. The result is a reference into the store, so copy it if the old
    // value is needed after a change.
    const store::Case& stored(const QString& id) const { return *practice::findCase(h->store, id); }
    // Generates the case's document and waits for the outcome.
    QString generate() {
        [this] { click(QStringLiteral("generateDocument")); }();
        // The QTRY_ macros leave with a bare `return`, which does not compile in a function
        // returning a value, so the wait is written out. On timeout the path is empty, and the
        // caller's own check on the file fails.
        if (!QTest::qWaitFor([this] { return statusText().startsWith(QStringLiteral("Saved: ")); }, 10000))
            return QString();
        // "Saved: " is 7 characters long, so "Saved: /tmp/a.docx" gives "/tmp/a.docx".
        return statusText().mid(7);
    }
    // Puts a document entry on the stored case before the editor opens it.
    void storeDocument(const QString& caseId, const store::DocumentEntry& entry) {
        store::Case c = stored(caseId);
        // Prepending puts the entry at row 0, where click() and one() look by default, even when
        // the case already has generated documents.
        c.documents.prepend(entry);
        practice::upsertCase(h->store, c);
    }
    // Writes directly under the temporary profile's root and returns the full path, ready to be
    // handed to the file chooser as the picked file.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = h->home.root() + QLatin1Char('/') + name;
        test::writeAll(path, bytes);
        return path;
    }

private Q_SLOTS:
    void init() {
        h = std::make_unique<test::ShellHarness>();
        h->useFixture();
        QVERIFY(h->start());
        // Keyboard focus takes effect only in the active window, and the checklist test sets focus
        // on a field before typing.
        QApplication::setActiveWindow(&h->window);
        printer.requests.clear();
        documents::setHtmlPrinter(&printer);
    }
    // Runs after a failed test as well. The editor is closed first, while the shell and store it
    // works on still exist, and the printer is unregistered before the harness goes.
    void cleanup() {
        if (editor) editor->finish(false);
        documents::setHtmlPrinter(nullptr);
        h.reset();
    }

    void generateFromTheCaseAndOpen() {
        QVERIFY(open(kRamana));
        // The button's caption follows the case's document type, here bail.
        QCOMPARE(one(QStringLiteral("generateDocument"))->text(), QStringLiteral("Generate Bail"));
        QCOMPARE(one<QLabel>(QStringLiteral("documentsEmpty"))->text(), QStringLiteral("No generated documents yet."));

        const QString path = generate();
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(stored(kRamana).documents.size(), 1);
        QCOMPARE(stored(kRamana).documents.first().path, path);
        // The stored case is the baseline: nothing is left unsaved.
        QVERIFY(!editor->hasUnsavedChanges());
        // The entry must be in the working copy as well as in the store; in only one of them, the
        // two would differ and the case would look unsaved.
        QCOMPARE(editor->working().documents.size(), 1);
        QCOMPARE(documentList()->count(), 1);
        QCOMPARE(one<QLabel>(QStringLiteral("documentRowName"))->text(), QFileInfo(path).fileName());
        QVERIFY(!shown(one<QLabel>(QStringLiteral("documentBadge"))));
        QVERIFY(!shown(one(QStringLiteral("documentRestore"))));

        // The recorded list is compared whole, so a second open of the same file would also fail
        // the test.
        click(QStringLiteral("documentOpen"));
        QTRY_COMPARE(h->desktop.opened(), QStringList{path});
        // The strip's own "Open" names the same file.
        h->desktop.clear();
        // Takes the first button found in the strip, without a name, so another button placed
        // before "Open" would be clicked instead.
        editor->status()->findChild<QPushButton*>()->click();
        QTRY_COMPARE(h->desktop.opened(), QStringList{path});
    }

    void softCopyOpensAndRestoreWritesAFreshFile() {
        QVERIFY(open(kRamana));
        const QString first = generate();
        // The file goes while the tab is open and its check already done; reopening makes a new
        // check that notices the loss.
        QVERIFY(QFile::remove(first));
        reopen(kRamana);

        auto* badge = one<ui::kit::Badge>(QStringLiteral("documentBadge"));
        QVERIFY(shown(badge));
        QCOMPARE(badge->text(), QStringLiteral("soft copy"));
        QCOMPARE(badge->toolTip(), QStringLiteral("The working file was deleted; a soft copy is kept in the system"));
        QCOMPARE(one(QStringLiteral("documentRestore"))->toolTip(),
                 QStringLiteral("Re-create the file from the saved soft copy"));
        // Copied out before the restore, because the stored entry it comes from is about to
        // change.
        const QString snapshot = *stored(kRamana).documents.first().snapshotPath;
        click(QStringLiteral("documentOpen"));
        QTRY_COMPARE(h->desktop.opened(), QStringList{snapshot});

        // The case number changed since: the fresh file follows the current naming.
        editor->edit().caseNo = QStringLiteral("Crl.M.P. 1240");
        editor->edited();
        click(QStringLiteral("documentRestore"));
        QTRY_VERIFY(statusText().startsWith(QStringLiteral("Restored: ")));
        // A copy, not a reference into the store, so the checks below keep comparing against the
        // entry as it was right after the restore.
        const store::DocumentEntry restored = stored(kRamana).documents.first();
        QCOMPARE(statusText(), QStringLiteral("Restored: ") + restored.name);
        // The number changed from 1234 to 1240, so the restored file must get a new path
        // containing "1240" rather than reuse the old one. The soft copy has to survive, as a
        // later restore would need it again.
        QVERIFY(restored.path != first);
        QVERIFY(restored.path.contains(QStringLiteral("1240")));
        QVERIFY(QFileInfo::exists(restored.path));
        QVERIFY(QFileInfo::exists(snapshot));
        // This covers the case number edited above too: after the restore that edit no longer
        // counts as unsaved.
        QVERIFY(!editor->hasUnsavedChanges());
        QVERIFY(!shown(one<ui::kit::Badge>(QStringLiteral("documentBadge"))));
        QVERIFY(!shown(one(QStringLiteral("documentRestore"))));
        // The entry now points to the new path, so the old one must leave the set of missing
        // paths; otherwise a stale badge could come back.
        QVERIFY(!editor->findChild<ui::DocumentsTab*>()->missingPaths().contains(first));
        h->desktop.clear();
        click(QStringLiteral("documentOpen"));
        QTRY_COMPARE(h->desktop.opened(), QStringList{restored.path});
    }

    void missingWithoutSoftCopy() {
        // As Quick Generate records it: a file only, no soft copy and no values.
        storeDocument(kRamana, {QStringLiteral("Notice.docx"), h->home.root() + QStringLiteral("/gone/Notice.docx"),
                                QStringLiteral("bail"), QStringLiteral("2026-03-05T09:00:00.000Z"), {}, {}, {}, {}});
        QVERIFY(open(kRamana));
        auto* badge = one<ui::kit::Badge>(QStringLiteral("documentBadge"));
        QVERIFY(shown(badge));
        // With no soft copy the badge reads "missing" instead of "soft copy", and PDF and Open are
        // disabled as there is nothing to read. Restore stays clickable and explains itself with
        // an error.
        QCOMPARE(badge->text(), QStringLiteral("missing"));
        QVERIFY(!one(QStringLiteral("documentPdf"))->isEnabled());
        QVERIFY(!one(QStringLiteral("documentOpen"))->isEnabled());
        QVERIFY(shown(one(QStringLiteral("documentRestore"))));
        // Only month and year are compared, because the day depends on the local time zone: 09:00
        // UTC on 5 March is 21:00 on 4 March at UTC-12 and 23:00 on 5 March at UTC+14.
        QVERIFY(one<QLabel>(QStringLiteral("documentDate"))->text().endsWith(QStringLiteral("Mar 2026")));

        click(QStringLiteral("documentRestore"));
        QTRY_COMPARE(statusText(), QStringLiteral("No soft copy available for this document."));
        QCOMPARE(editor->status()->kind(), ui::kit::StatusStrip::Kind::Err);
        QVERIFY(shown(one<ui::kit::Badge>(QStringLiteral("documentBadge"))));
    }

    void pdfOfADocument() {
        QVERIFY(open(kRamana));
        generate();
        click(QStringLiteral("documentPdf"));
        QTRY_COMPARE(printer.requests.size(), 1);
        QTRY_VERIFY(!editor->status()->isVisible() || statusText().isEmpty());

        // Both the working file and the soft copy are gone, and nothing else can be printed.
        const QString nowhere = h->home.root() + QStringLiteral("/gone/");
        // The entry names a soft copy, so unlike in missingWithoutSoftCopy() the PDF button is
        // enabled, and the loss of both files shows only when rendering is tried. Being prepended,
        // it is row 0, ahead of the document generated above.
        storeDocument(kRamana, {QStringLiteral("Old.docx"), nowhere + QStringLiteral("Old.docx"), QStringLiteral("bail"),
                                QStringLiteral("2026-03-05T09:00:00.000Z"), {}, {}, QStringLiteral("c0ld00000001"),
                                nowhere + QStringLiteral("c0ld00000001.docx")});
        reopen(kRamana);
        click(QStringLiteral("documentPdf"));
        QTRY_VERIFY(statusText().startsWith(QStringLiteral("Could not render PDF (")));
        QVERIFY(statusText().endsWith(QStringLiteral("). The file may be missing.")));
        // Still the one request from the first half: the failed attempt must not reach the
        // printer.
        QCOMPARE(printer.requests.size(), 1);
    }

    void papersPrintTheWorkingCopy_data() {
        // Each row holds the object name of a print button; the test body runs once per row with
        // its own init() and cleanup().
        QTest::addColumn<QString>("button");
        QTest::newRow("vakalatnama") << "printVakalatnama";
        QTest::newRow("memo") << "printMemoOfAppearance";
        QTest::newRow("list of dates") << "printListOfDates";
        QTest::newRow("file cover") << "printFileCover";
        QTest::newRow("index") << "printIndex";
    }
    void papersPrintTheWorkingCopy() {
        QFETCH(QString, button);
        QVERIFY(open(kRamana));
        // An unsaved change shows on the paper: it is the working copy that prints.
        editor->edit().caseNo = QStringLiteral("Crl.M.P. 4321");
        click(button);
        // A plain compare, without retry: the paper has to be handed to the printer before click()
        // returns.
        QCOMPARE(printer.requests.size(), 1);
        QVERIFY(printer.requests.first().html.contains(QStringLiteral("4321")));
    }

    void attachTheSameNameTwiceAndRemove() {
        const QString picked = writeFile(QStringLiteral("order.pdf"), QByteArrayLiteral("%PDF- order of 5 March"));
        h->desktop.setPickedFile(picked);
        auto* tab = open(kRamana);
        QVERIFY(tab);
        QVERIFY(shown(one<QLabel>(QStringLiteral("attachmentsEmpty"))));
        // Created after open() has consumed the opening check, so the count starts at zero and
        // equals the checks caused by this test.
        QSignalSpy checked(tab, &ui::DocumentsTab::missingFilesChecked);

        for (int i = 1; i <= 2; ++i) {
            click(QStringLiteral("attachFile"));
            QTRY_COMPARE(statusText(), QStringLiteral("Attached order.pdf"));
            QCOMPARE(editor->working().attachments.size(), i);
            QTRY_COMPARE(checked.size(), i);  // a fresh check for every new attachment
            // Both rounds end with the same message. Without clearing it, the second round's wait
            // would match the first round's text at once and go on before the copy was made.
            editor->status()->clear();
        }
        const QList<store::Attachment> attached = editor->working().attachments;
        // The newest attachment comes first. The first copy took "order.pdf", so the second had to
        // become "order-1.pdf" and sits at index 0, while both entries keep the display name
        // "order.pdf".
        QCOMPARE(QFileInfo(attached[0].path).fileName(), QStringLiteral("order-1.pdf"));
        QCOMPARE(QFileInfo(attached[1].path).fileName(), QStringLiteral("order.pdf"));
        for (const store::Attachment& a : attached) {
            QCOMPARE(a.name, QStringLiteral("order.pdf"));
            QCOMPARE(test::readAll(a.path), QByteArrayLiteral("%PDF- order of 5 March"));
        }
        QCOMPARE(all<QWidget>(QStringLiteral("attachmentRow")).size(), 2);
        // Recorded on the stored case at once, as its file is on disk at once.
        QCOMPARE(stored(kRamana).attachments, attached);
        QVERIFY(!editor->hasUnsavedChanges());

        click(QStringLiteral("attachmentOpen"), 1);
        QTRY_COMPARE(h->desktop.opened(), QStringList{attached[1].path});

        // Row 0 is "order-1.pdf". Answering no must leave the entry alone; the same click answered
        // yes then removes it.
        click(QStringLiteral("attachmentRemove"), 0);
        answer(false);
        QCOMPARE(editor->working().attachments.size(), 2);
        click(QStringLiteral("attachmentRemove"), 0);
        answer(true);
        QCOMPARE(editor->working().attachments.size(), 1);
        // The entry leaves the stored case with its file, not at a later save.
        QCOMPARE(stored(kRamana).attachments, editor->working().attachments);
        QVERIFY(!editor->hasUnsavedChanges());
        QTRY_COMPARE(all<QWidget>(QStringLiteral("attachmentRow")).size(), 1);
        // The file may go a little after the entry, so its removal is waited for. The other copy
        // shares its name and contents and must stay.
        QTRY_VERIFY(!QFileInfo::exists(attached[0].path));
        QVERIFY(QFileInfo::exists(attached[1].path));
        // Two checks for the two attachments and one for the removal.
        QTRY_COMPARE(checked.size(), 3);
    }

    // An attached file is the case's at once: closing unsaved keeps both the
    // entry and the file, and unsaved typing stays unsaved beside it.
    void attachedThenClosedUnsaved() {
        const QString picked = writeFile(QStringLiteral("FIR copy.pdf"), QByteArrayLiteral("FIR"));
        h->desktop.setPickedFile(picked);
        QVERIFY(open(kRamana));
        editor->edit().notes = QStringLiteral("typed, not saved");
        editor->edited();
        click(QStringLiteral("attachFile"));
        QTRY_COMPARE(statusText(), QStringLiteral("Attached FIR copy.pdf"));
        // Read before the editor is closed, since the working copy goes with it.
        const QString copy = editor->working().attachments.first().path;
        QVERIFY(QFileInfo::exists(copy));
        QVERIFY(editor->hasUnsavedChanges());  // the note
        editor->finish(false);
        QVERIFY(QFileInfo::exists(copy));
        QCOMPARE(stored(kRamana).attachments.size(), 1);
        QCOMPARE(stored(kRamana).attachments.first().path, copy);
        QVERIFY(stored(kRamana).notes != QStringLiteral("typed, not saved"));
    }

    // A new case closed unsaved takes the copies of its attached files with it:
    // nothing would ever point to them.
    void newCaseClosedUnsavedLeavesNoAttachedCopy() {
        const QString picked = writeFile(QStringLiteral("vakalat.pdf"), QByteArrayLiteral("signed"));
        h->desktop.setPickedFile(picked);
        QVERIFY(open(CaseEditor::kNew));
        click(QStringLiteral("attachFile"));
        QTRY_COMPARE(statusText(), QStringLiteral("Attached vakalat.pdf"));
        const QString copy = editor->working().attachments.first().path;
        QVERIFY(QFileInfo::exists(copy));
        // The unsaved case already has an id, and its file is already copied, but the store does
        // not know the case yet.
        QVERIFY(!practice::findCase(h->store, editor->working().id));
        QVERIFY(editor->hasUnsavedChanges());  // the attachment alone counts
        editor->finish(false);
        // Waited for, as the copy may be deleted after the editor has closed. The file the user
        // picked must stay where it is.
        QTRY_VERIFY(!QFileInfo::exists(copy));
        QVERIFY(QFileInfo::exists(picked));
    }

    // Generating writes the file behind whatever the host worker is doing; what
    // is typed and saved meanwhile stays, and the new entry joins the working
    // copy without marking it unsaved.
    void generationKeepsWhatIsTypedMeanwhile() {
        QVERIFY(open(kRamana));
        std::promise<void> gate;
        // Posted after open(), whose file check needs a free worker. From here on, the generation
        // queues behind this job, which leaves time to type before the file is written.
        auto held = host::postHost([wait = gate.get_future().share()] { wait.wait(); });
        click(QStringLiteral("generateDocument"));
        editor->edit().notes = QStringLiteral("Typed while the document was written");
        editor->edited();
        QVERIFY(editor->hasUnsavedChanges());
        gate.set_value();
        QVERIFY(QTest::qWaitFor([this] { return statusText().startsWith(QStringLiteral("Saved: ")); }, 10000));
        host::waitFor(held);
        QCOMPARE(editor->working().documents.size(), 1);
        QCOMPARE(stored(kRamana).documents, editor->working().documents);
        QCOMPARE(editor->working().notes, QStringLiteral("Typed while the document was written"));
        // The generated entry is stored on its own; the note typed meanwhile must not be saved
        // along with it.
        QVERIFY(stored(kRamana).notes != editor->working().notes);
        QCOMPARE(documentList()->count(), 1);
        QVERIFY(editor->hasUnsavedChanges());
        // Saving the working copy over the stored case must neither drop the generated entry nor
        // add it a second time.
        editor->saveCase();
        QCOMPARE(stored(kRamana).documents.size(), 1);
        QCOMPARE(stored(kRamana).notes, QStringLiteral("Typed while the document was written"));
    }

    void attachFailureAndCancel() {
        QVERIFY(open(kRamana));
        // An empty path stands for a cancelled chooser, which must leave no message at all; the
        // nonexistent file below is a real failure and does report.
        h->desktop.setPickedFile(QString());  // the chooser cancelled
        click(QStringLiteral("attachFile"));
        QVERIFY(statusText().isEmpty());
        h->desktop.setPickedFile(h->home.root() + QStringLiteral("/no such scan.pdf"));
        click(QStringLiteral("attachFile"));
        QTRY_VERIFY(statusText().startsWith(QStringLiteral("Attach failed: ")));
        QCOMPARE(editor->status()->kind(), ui::kit::StatusStrip::Kind::Err);
        QVERIFY(editor->working().attachments.isEmpty());
        // The button must come back after a failure, so that another file can be tried.
        QVERIFY(one(QStringLiteral("attachFile"))->isEnabled());
    }

    // A copy that stops part-way, as on a full disk: the process may write no
    // file past 64 KB, so the copy of a 1 MB scan fails after its first pieces.
    void attachCutShortLeavesNoHalfFile() {
#ifdef Q_OS_WIN
        QSKIP("the cut is made with a POSIX file-size limit");
#else
        // Written before the limit is lowered: at 1,048,576 bytes it is 16 times the 65,536
        // allowed later, so the test could not create it afterwards.
        const QString picked = writeFile(QStringLiteral("scan.pdf"), QByteArray(1024 * 1024, 'x'));
        h->desktop.setPickedFile(picked);
        QVERIFY(open(kRamana));
        const auto folder = host::dataFolderPath();
        QVERIFY(folder.ok());
        const QString attachments = host::fromFsPath(folder.value()) + QStringLiteral("/files/") + kRamana;

        // Past the limit a write fails with EFBIG instead of raising SIGXFSZ.
        struct rlimit before {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
        // Changes the soft limit and keeps the hard one, because an unprivileged process can raise
        // its soft limit back up but not a lowered hard limit.
        struct rlimit cut = before;
        cut.rlim_cur = 64 * 1024;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &cut), 0);
        click(QStringLiteral("attachFile"));
        // The outcome is kept in a variable instead of being checked here. A failing QVERIFY would
        // return at once and leave the limit and the ignored signal in force for the whole
        // process, and so for every later test.
        const bool failed =
            QTest::qWaitFor([this] { return statusText().startsWith(QStringLiteral("Attach failed: ")); }, 10000);
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY2(failed, qPrintable(statusText()));
        // The words are the C++ library's: a copy cut short reads as an I/O error in libstdc++.
        QVERIFY(statusText().endsWith(QStringLiteral(")")));
        QCOMPARE(editor->status()->kind(), ui::kit::StatusStrip::Kind::Err);
        QVERIFY(editor->working().attachments.isEmpty());
        QVERIFY(!QFileInfo::exists(attachments + QStringLiteral("/scan.pdf")));
        // Hidden and system files are listed too, so that a partial copy under a dot name would be
        // caught as well.
        QVERIFY(QDir(attachments).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
        QVERIFY(one(QStringLiteral("attachFile"))->isEnabled());

        // Nothing was left in the way: the next try takes the plain name.
        click(QStringLiteral("attachFile"));
        QTRY_COMPARE(statusText(), QStringLiteral("Attached scan.pdf"));
        QCOMPARE(editor->working().attachments.first().path, attachments + QStringLiteral("/scan.pdf"));
        QCOMPARE(QFileInfo(attachments + QStringLiteral("/scan.pdf")).size(), 1024 * 1024);
#endif
    }

    void missingAttachmentCannotBeOpened() {
        store::Case c = stored(kRamana);
        // Stored straight into the case, since attaching through the tab would make a real copy;
        // the folder in this path is never created.
        c.attachments.prepend({QStringLiteral("c0att0000001"), QStringLiteral("Bail order.pdf"),
                               h->home.root() + QStringLiteral("/gone/Bail order.pdf"), QString(),
                               QStringLiteral("2026-03-05T09:00:00.000Z")});
        practice::upsertCase(h->store, c);
        QVERIFY(open(kRamana));
        auto* badge = one<ui::kit::Badge>(QStringLiteral("attachmentBadge"));
        QVERIFY(shown(badge));
        QCOMPARE(badge->text(), QStringLiteral("missing on disk"));
        QVERIFY(!one(QStringLiteral("attachmentOpen"))->isEnabled());
    }

    void standardChecklistByDocumentType_data() {
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QString>("word");
        // Text expected in the fifth checklist field, index 4. Both lists have six items, so the
        // count alone would not tell which one was loaded.
        QTest::addColumn<QString>("fifth");
        QTest::newRow("bail") << kRamana << "Bail" << "Copy of FIR";
        QTest::newRow("any other") << kDeclaration << "Suit" << "Index & list of documents";
    }
    void standardChecklistByDocumentType() {
        QFETCH(QString, caseId);
        QFETCH(QString, word);
        QFETCH(QString, fifth);
        QVERIFY(open(caseId));
        QCOMPARE(one<QLabel>(QStringLiteral("checklistEmpty"))->text(),
                 QStringLiteral("No checklist. Load the standard list for ") + word + QStringLiteral(" or add items."));
        click(QStringLiteral("loadStandardChecklist"));
        QCOMPARE(editor->working().checklist.size(), 6);
        // The model is filled when the click returns, but the fields may follow later, so their
        // number is waited for.
        QTRY_COMPARE(all<QLineEdit>(QStringLiteral("checklistLabel")).size(), 6);
        QCOMPARE(one<QLineEdit>(QStringLiteral("checklistLabel"), 4)->text(), fifth);
        QVERIFY(!shown(one(QStringLiteral("loadStandardChecklist"))));
        QVERIFY(!one<QLabel>(QStringLiteral("checklistEmpty")));
        // Unlike a generated document or an attached file, a loaded checklist is an ordinary edit
        // that waits for a save.
        QVERIFY(editor->hasUnsavedChanges());
    }

    void checklistItemsEdited() {
        QVERIFY(open(kRamana));
        click(QStringLiteral("addChecklistItem"));
        QVERIFY(!shown(one(QStringLiteral("loadStandardChecklist"))));
        QCOMPARE(editor->working().checklist, (QList<store::ChecklistItem>{{QString(), false}}));
        // The pointer is used again after typing and ticking, so those edits must update the row
        // in place; rebuilding it would leave the pointer dangling.
        auto* label = one<QLineEdit>(QStringLiteral("checklistLabel"));
        label->setFocus();
        QTest::keyClicks(label, QStringLiteral("Certified copy of order"));
        one<QCheckBox>(QStringLiteral("checklistDone"))->click();
        QCOMPARE(editor->working().checklist,
                 (QList<store::ChecklistItem>{{QStringLiteral("Certified copy of order"), true}}));
        QVERIFY(label->font().strikeOut());
        one<QCheckBox>(QStringLiteral("checklistDone"))->click();
        QVERIFY(!label->font().strikeOut());

        click(QStringLiteral("addChecklistItem"));
        QCOMPARE(editor->working().checklist.size(), 2);
        // New items are added at the end, so row 0 is the ticked one and the blank item remains.
        // No dialog is answered here: removal must take effect on the click itself.
        click(QStringLiteral("checklistRemove"), 0);  // no question
        QCOMPARE(editor->working().checklist, (QList<store::ChecklistItem>{{QString(), false}}));
        click(QStringLiteral("checklistRemove"), 0);
        QVERIFY(editor->working().checklist.isEmpty());
        QTRY_VERIFY(shown(one(QStringLiteral("loadStandardChecklist"))));

        click(QStringLiteral("loadStandardChecklist"));
        editor->saveCase();
        QCOMPARE(stored(kRamana).checklist.size(), 6);
    }

    // 300 documents whose files are all gone open as a list with no widgets of
    // their own; the check's answer redraws them and refills the open row in place.
    void manyMissingDocumentsOpenAtOnce() {
        store::Case c = stored(kRamana);
        // Starts from an empty list, so the row number equals the number in the name: row 299 is
        // "Draft 299.docx".
        c.documents.clear();
        const QString gone = h->home.root() + QStringLiteral("/gone/");
        for (int i = 0; i < 300; ++i) {
            const QString n = QString::number(i);
            c.documents.append({QStringLiteral("Draft ") + n + QStringLiteral(".docx"),
                                gone + QStringLiteral("Draft ") + n + QStringLiteral(".docx"), QStringLiteral("bail"),
                                QStringLiteral("2026-02-01T06:00:00.000Z"), {}, {}, QStringLiteral("cdoc") + n,
                                gone + QStringLiteral("cdoc") + n + QStringLiteral(".docx")});
        }
        practice::upsertCase(h->store, c);

        std::promise<void> release;
        auto held = openBehindHeldWorker(release);
        auto* tab = editor->findChild<ui::DocumentsTab*>();
        QSignalSpy checked(tab, &ui::DocumentsTab::missingFilesChecked);
        QCOMPARE(documentList()->count(), 300);
        QVERIFY(all<QWidget>(QStringLiteral("documentRow")).isEmpty());
        // A QPointer, so the check after the answer can tell whether the row widget survived: it
        // would be null had the row been rebuilt rather than refilled.
        QPointer<QWidget> last = documentList()->openRow(299);
        QVERIFY(last);
        QCOMPARE(last->findChild<QLabel*>(QStringLiteral("documentRowName"))->text(), QStringLiteral("Draft 299.docx"));
        // Until the check answers, no file is known to be missing, so the row opens without a
        // badge.
        QVERIFY(!shown(last->findChild<ui::kit::Badge*>(QStringLiteral("documentBadge"))));

        release.set_value();
        QVERIFY(checked.wait(5000));
        // 300 and not 600: the soft copies are gone too, but only working files are counted. The
        // badge below therefore reads "soft copy" because the entry names one, not because it was
        // found on disk.
        QCOMPARE(tab->missingPaths().size(), 300);
        QVERIFY(last);
        auto* badge = last->findChild<ui::kit::Badge*>(QStringLiteral("documentBadge"));
        QVERIFY(shown(badge));
        QCOMPARE(badge->text(), QStringLiteral("soft copy"));
        QVERIFY(shown(last->findChild<QPushButton*>(QStringLiteral("documentRestore"))));
        // Redrawing all 300 rows must not give widgets to any row but the open one.
        QCOMPARE(all<QWidget>(QStringLiteral("documentRow")).size(), 1);
        host::waitFor(held);
    }

    void staleCheckDropped() {
        const QString scan = writeFile(QStringLiteral("scan.pdf"), QByteArrayLiteral("scan"));
        store::Case c = stored(kRamana);
        // Replaces the list with one file that exists and one that does not, so the two checks
        // must differ: the older would report "lost.pdf", the newer nothing.
        c.attachments = {{QStringLiteral("c0att0000001"), QStringLiteral("scan.pdf"), scan, QString(),
                          QStringLiteral("2026-03-05T09:00:00.000Z")},
                         {QStringLiteral("c0att0000002"), QStringLiteral("lost.pdf"),
                          h->home.root() + QStringLiteral("/lost.pdf"), QString(),
                          QStringLiteral("2026-03-05T09:00:00.000Z")}};
        practice::upsertCase(h->store, c);

        // The host worker is held up, so the check made on opening waits…
        std::promise<void> release;
        auto held = openBehindHeldWorker(release);
        auto* tab = editor->findChild<ui::DocumentsTab*>();
        QSignalSpy checked(tab, &ui::DocumentsTab::missingFilesChecked);
        // …while removing an attachment starts a newer one.
        click(QStringLiteral("attachmentRemove"), 1);
        // Takes away "lost.pdf" while the worker is still held, so both checks are pending when
        // the gate opens.
        answer(true);
        release.set_value();
        QVERIFY(checked.wait(5000));
        // An empty job queued behind the checks: once it has run, so have they. processEvents()
        // then delivers any answer still queued, so a second signal would have been counted by
        // now.
        host::waitFor(host::postHost([] {}));
        QCoreApplication::processEvents();
        QCOMPARE(checked.size(), 1);  // the check made on opening was dropped
        QVERIFY(tab->missingPaths().isEmpty());
        host::waitFor(held);
    }
};

QTEST_MAIN(TestDocumentsTab)
#include "tst_documents_tab.moc"
