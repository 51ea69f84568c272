// The case editor: a new case saved, the unsaved-changes questions, filing,
// amendments and the lock state of every field, deleting, the document type
// choice and text that must show and save exactly as typed.
#include "format/money.h"
#include "practice/cases.h"
#include "shell_harness.h"
#include "ui/case_editor/case_editor.h"
#include "ui/kit/form_grid.h"
#include "ui/kit/status_strip.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using namespace casevane;
using ui::CaseEditor;

namespace {

// Ids of two cases in the harness's fixture records. Both start as drafts, so a test that needs a
// filed case has to call fileIt() first.
const QString kRamana = QStringLiteral("c1case000001");  // bail, draft, linked client, court and parties
const QString kMeera = QStringLiteral("c3case000003");   // partition, draft, no number

// Asks isHidden() rather than isVisible(): a widget counts as shown when it was not itself hidden,
// even if a parent, such as a tab not in front, keeps it off the screen. A null pointer counts as
// not shown, so the result of findChild can be passed straight in.
bool shown(const QWidget* w) { return w && !w->isHidden(); }

}  // namespace

// Drives the real editor inside a shell harness, finding widgets by object name. Tests act through
// the private helpers, then compare up to three places: what the widgets show, the editor's
// working copy, and the record in the store. An edit reaches the store only by saving, filing or
// recording an amendment, so many checks look at both working() and findCase().
class TestCaseEditor : public QObject {
    Q_OBJECT
private:
    // Made anew in init() and dropped in cleanup(), so no test sees records changed by another.
    std::unique_ptr<test::ShellHarness> h;
    // A QPointer turns null when the editor is deleted. Tests wait on that after a save, and
    // cleanup() relies on it to leave a deleted editor alone.
    QPointer<CaseEditor> editor;

    // The cast gives null if something other than a case editor comes back, so callers wrap the
    // call in QVERIFY. It opens on the Details tab; a test that needs another first tab calls
    // openCaseEditor itself and sets the member.
    CaseEditor* open(const QString& caseId) {
        editor = qobject_cast<CaseEditor*>(ui::openCaseEditor(h->shell, caseId, ui::CaseTab::Details));
        return editor;
    }
    // Searches the whole window, not just the editor, and skips hidden widgets of the same name,
    // so a dialog already answered is not taken for the current one. Returns null when none is on
    // screen.
    QWidget* visible(const QString& name) {
        for (QWidget* w : h->window.findChildren<QWidget*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    // Looked up anew on each call, because another document type brings other party fields. Null
    // means the present type has no such field, which anotherDocumentTypeKeepsOldValues checks
    // for.
    QWidget* field(const QString& key) {
        return editor->findChild<QWidget*>(QStringLiteral("field_") + key);
    }
    // Replaces a field's text as typing does (one key event carrying the whole
    // text, as an input method sends Indian scripts).
    void type(const QString& key, const QString& text) {
        QWidget* input = field(key);
        // A failed check inside a helper returns from the helper only; by default the calling test
        // runs on and may report further failures.
        QVERIFY2(input, qPrintable(key));
        if (auto* line = qobject_cast<QLineEdit*>(input)) {
            // Everything is selected first, so the text that arrives replaces the old value
            // instead of being added to it.
            line->selectAll();
        } else {
            auto* box = qobject_cast<QPlainTextEdit*>(input);
            // Focus needs the active window set up in init() and may arrive only through the event
            // loop, hence the wait before selecting.
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            box->selectAll();
        }
        QTest::sendKeyEvent(QTest::Press, input, Qt::Key_unknown, text, Qt::NoModifier);
    }
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user.
    // It is emitted by hand so that slots connected to it run as they would after a real pick.
    void choose(const QString& objectName, int index) {
        auto* choice = editor->findChild<QComboBox*>(objectName);
        QVERIFY2(choice, qPrintable(objectName));
        choice->setCurrentIndex(index);
        Q_EMIT choice->activated(index);
    }
    // Fails the test if the button is missing or hidden, which QPushButton::click() alone would
    // not reveal. A disabled button ignores click(), so that case shows only in the checks that
    // follow.
    void click(const QString& name) {
        auto* button = editor->findChild<QPushButton*>(name);
        QVERIFY2(shown(button), qPrintable(name));
        button->click();
    }
    // An empty string stands for "no question is open". fileIt() loops on it and closeQuestions()
    // compares it with its expected text.
    QString question() {
        QWidget* dialog = visible(QStringLiteral("confirmDialog"));
        return dialog ? dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text() : QString();
    }
    void answer(bool yes) {
        QWidget* dialog = visible(QStringLiteral("confirmDialog"));
        QVERIFY(dialog);
        dialog->findChild<QPushButton*>(yes ? QStringLiteral("confirmYes") : QStringLiteral("confirmNo"))->click();
    }
    // Fills and accepts the one-line prompt, which deleteFiled() uses to give the case number.
    void promptWith(const QString& text) {
        QWidget* prompt = visible(QStringLiteral("textPrompt"));
        QVERIFY(prompt);
        prompt->findChild<QLineEdit*>(QStringLiteral("promptInput"))->setText(text);
        prompt->findChild<QPushButton*>(QStringLiteral("promptOk"))->click();
    }
    // Empty while the strip is hidden, so an old message left in it cannot satisfy a check.
    QString statusText() { return editor->status()->isVisible() ? editor->status()->text() : QString(); }
    // Relies on the input being a direct child of its FormGrid. The grid holds the label and the
    // lock state for each key.
    ui::kit::FormGrid* gridOf(const QString& key) {
        QWidget* input = field(key);
        return input ? qobject_cast<ui::kit::FormGrid*>(input->parentWidget()) : nullptr;
    }
    // The key must belong to the present document type, since gridOf() gives null for a field that
    // is not there. Locking must leave the input in the grid, or it could not be found here.
    bool locked(const QString& key) { return gridOf(key)->isLocked(key); }
    // Files the open case (it must have a number) and answers every question yes.
    void fileIt() {
        // Filing may ask several questions in turn, each appearing once the one before is
        // answered, so the loop goes on until none is open.
        click(QStringLiteral("markFiled"));
        while (!question().isEmpty()) answer(true);
        QVERIFY(editor->isFiled());
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and before each row of a data-driven one. The
    // window is made active because widgets get keyboard focus only in an active window, and
    // type() waits for that focus.
    void init() {
        h = std::make_unique<test::ShellHarness>();
        h->useFixture();
        QVERIFY(h->start());
        QApplication::setActiveWindow(&h->window);
    }
    // Runs after failed tests too. An editor still open is ended before the harness whose shell it
    // was opened on is destroyed. finish(false) is used because requestClose() could stop at an
    // unsaved-changes question.
    void cleanup() {
        if (editor) editor->finish(false);
        h.reset();
    }

    // Follows a new case from empty form to store: names typed by hand must become links to
    // existing records, and rows added to the working copy must be tidied on saving.
    void newCaseIsSaved() {
        QVERIFY(open(CaseEditor::kNew));
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("New Case"));
        QVERIFY(!shown(editor->findChild<QPushButton*>(QStringLiteral("caseDelete"))));
        // The spy is set up before the save, as the signal comes while the save button is being
        // clicked. The flag it carries is true after a save or a deletion.
        QSignalSpy finished(editor.data(), &ui::kit::OverlayDialog::finished);
        type(QStringLiteral("caseNo"), QStringLiteral("Crl.M.P. 77"));
        type(QStringLiteral("clientName"), QStringLiteral("meera nair"));  // another letter case
        // The link shows as soon as the typed name matches a client, whatever its letter case, and
        // before anything is saved.
        QCOMPARE(gridOf(QStringLiteral("clientName"))->label(QStringLiteral("clientName")),
                 QStringLiteral("Client name \u00b7 linked"));
        type(QStringLiteral("court"), QStringLiteral("Family Court, Guntur"));
        type(QStringLiteral("respondentName"), QStringLiteral("State of Andhra Pradesh"));
        // Rows the other tabs will add: a blank hearing and an unnumbered receipt.
        editor->edit().hearings.append({QStringLiteral(" "), QString(), std::nullopt});
        store::Receipt receipt;
        receipt.id = store::newId();
        receipt.amount = 5000;
        editor->edit().receipts.append(receipt);
        click(QStringLiteral("caseSave"));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        // A new case goes to the front of the list, so first() is the one just saved. The court
        // made from the typed name is likewise expected at the front of its own list.
        const store::Case& saved = h->store.recordSet().cases.first();
        QCOMPARE(saved.caseNo, QStringLiteral("Crl.M.P. 77"));
        QCOMPARE(saved.clientId.value_or(QString()), QStringLiteral("cl3client003"));
        QVERIFY(saved.courtId && h->store.recordSet().courts.first().name == QStringLiteral("Family Court, Guntur"));
        // The respondent was typed, not picked, yet the save links it to the party record of that
        // name.
        QCOMPARE(saved.partyLinks->value(QStringLiteral("respondentName")), QStringLiteral("p4party00004"));
        // The hearing held a single space, which counts as blank, so the row is dropped. The
        // receipt has an amount, so it is kept and given a number.
        QVERIFY(saved.hearings.isEmpty());
        QVERIFY(!saved.receipts.first().no.value_or(QString()).isEmpty());
    }

    // The step column names what is done before closing. An empty asked column means the editor
    // must close at once, with no question.
    void closeQuestions_data() {
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("asked");
        QTest::newRow("untouched") << kRamana << "" << "";
        QTest::newRow("stored case edited") << kRamana << "status" << CaseEditor::kUnsavedQuestion;
        // In a new case a note alone is given up without asking, while a case number is enough to
        // raise the question.
        QTest::newRow("new case, a note only") << CaseEditor::kNew << "note" << "";
        QTest::newRow("new case, a number") << CaseEditor::kNew << "number" << CaseEditor::kUnsavedQuestion;
        // Entries are work too: a receipt may already be numbered and printed.
        QTest::newRow("new case, a receipt only") << CaseEditor::kNew << "receipt" << CaseEditor::kUnsavedQuestion;
        QTest::newRow("new case, a hearing only") << CaseEditor::kNew << "hearing" << CaseEditor::kUnsavedQuestion;
        // Filing stores the case at once, so nothing is left unsaved. Starting to amend after that
        // has its own question, even with no field changed.
        QTest::newRow("right after filing") << kRamana << "file" << "";
        QTest::newRow("amending") << kRamana << "amend" << CaseEditor::kAmendingQuestion;
    }
    void closeQuestions() {
        QFETCH(QString, caseId);
        QFETCH(QString, step);
        QFETCH(QString, asked);
        QVERIFY(open(caseId));
        if (step == QLatin1String("status")) choose(QStringLiteral("field_status"), 3);
        if (step == QLatin1String("note")) type(QStringLiteral("notes"), QStringLiteral("Met the client."));
        if (step == QLatin1String("number")) type(QStringLiteral("caseNo"), QStringLiteral("O.S. 9"));
        if (step == QLatin1String("receipt")) {
            // The tab has to come first: its page is made when first shown, so the button does not
            // exist before this.
            editor->setCurrentTab(CaseEditor::tabId(ui::CaseTab::Fees));
            click(QStringLiteral("addReceipt"));
        }
        if (step == QLatin1String("hearing")) {
            editor->setCurrentTab(CaseEditor::tabId(ui::CaseTab::Diary));
            click(QStringLiteral("addHearing"));
        }
        if (step == QLatin1String("file") || step == QLatin1String("amend")) fileIt();
        if (step == QLatin1String("amend")) click(QStringLiteral("amendCase"));
        // Escape is the close button.
        QTest::keyClick(editor.data(), Qt::Key_Escape);
        QCOMPARE(question(), asked);
        if (asked.isEmpty()) {
            // The editor may be deleted or only hidden at this moment, since deletion can wait for
            // the event loop. Either counts as closed.
            QVERIFY(!editor || !editor->isVisible());
            return;
        }
        // No must leave the editor open and able to ask again. The second request goes through
        // requestClose() instead of Escape, and Yes then closes it.
        answer(false);
        QVERIFY(editor && editor->isVisible());
        editor->requestClose();
        answer(true);
        QVERIFY(!editor || !editor->isVisible());
    }

    void newCaseFiledFromTheEditor() {
        QVERIFY(open(CaseEditor::kNew));
        type(QStringLiteral("caseNo"), QStringLiteral("Crl.M.P. 900"));
        fileIt();
        // Stored now: its number is the title, it can be deleted, nothing is unsaved.
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Crl.M.P. 900"));
        QVERIFY(shown(editor->findChild<QPushButton*>(QStringLiteral("caseDelete"))));
        QVERIFY(!editor->hasUnsavedChanges());
        // The new case had no stored record when opened; finding it under the working copy's id
        // shows that filing stored it without a separate save.
        QVERIFY(practice::findCase(h->store, editor->working().id));
    }

    // The missing number is caught before any confirmation, so the only sign is an error in the
    // status strip and the case stays a draft.
    void filingRefusedWithoutNumber() {
        QVERIFY(open(kMeera));
        click(QStringLiteral("markFiled"));
        QCOMPARE(statusText(), QStringLiteral("Enter the court case number first."));
        QCOMPARE(editor->status()->kind(), ui::kit::StatusStrip::Kind::Err);
        QVERIFY(question().isEmpty());
        QVERIFY(!editor->isFiled());
    }

    void duplicateNumberAnsweredNo() {
        QVERIFY(open(kMeera));
        // Matches the other case's "Crl.M.P. 1234": the comparison ignores letter case and outer
        // spaces. The question quotes the number exactly as typed, which is why its expected text
        // has two spaces before "crl" and one before "/2026".
        type(QStringLiteral("caseNo"), QStringLiteral(" crl.m.p. 1234 "));
        click(QStringLiteral("markFiled"));
        QCOMPARE(question(), QStringLiteral("Another case already has number  crl.m.p. 1234 /2026. File this one "
                                            "with the same number anyway?"));
        answer(false);
        QVERIFY(question().isEmpty());  // no second question
        QVERIFY(!editor->isFiled());
        // The refusal must hold in the store as well as in the working copy checked above.
        QVERIFY(!practice::isFiled(*practice::findCase(h->store, kMeera)));
    }

    // Walks one case through draft, filed, amending and back to filed. The identity keys lock on
    // filing and open again while amending; the free keys must stay open in all of these states.
    void filingLocksAndAmendingUnlocks() {
        QVERIFY(open(kRamana));
        const QStringList identity{"caseNo", "year", "docType", "clientName", "clientAddress", "petitionerName",
                                   "respondentName", "crimeNo"};
        const QStringList free{"court", "status", "advocate", "clientMobile", "clientEmail", "notes"};
        // The last two flags are separate because amending tells them apart: the party pickers
        // stay hidden, while the links that save a party, and the sample button, come back. A
        // failure inside the lambda leaves only the lambda.
        const auto check = [&](bool identityLocked, bool savedClient, bool picks, bool saveLinks) {
            for (const QString& key : identity) QVERIFY2(locked(key) == identityLocked, qPrintable(key));
            for (const QString& key : free) QVERIFY2(!locked(key), qPrintable(key));
            QCOMPARE(shown(editor->findChild<QWidget*>(QStringLiteral("savedClient"))), savedClient);
            QCOMPARE(shown(editor->findChild<QWidget*>(QStringLiteral("pickParty_petitionerName"))), picks);
            QCOMPARE(shown(editor->findChild<QWidget*>(QStringLiteral("saveParty_petitionerName"))), saveLinks);
            QCOMPARE(shown(editor->findChild<QWidget*>(QStringLiteral("loadSample"))), saveLinks);
        };
        check(false, true, true, true);
        QVERIFY(shown(editor->findChild<QWidget*>(QStringLiteral("draftBanner"))));

        fileIt();
        QCOMPARE(statusText(), QStringLiteral("Case filed. Identity is now locked."));
        check(true, false, false, false);
        QVERIFY(shown(editor->findChild<QWidget*>(QStringLiteral("filedBanner"))));
        // Only the start is compared, because the rest depends on the day the test runs.
        QVERIFY(editor->findChild<QLabel*>(QStringLiteral("filedText"))->text().startsWith(QStringLiteral("Filed on <b>")));
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("locked_caseNo"))->text(), QStringLiteral("Crl.M.P. 1234"));
        QVERIFY(shown(editor->findChild<QWidget*>(QStringLiteral("lock_caseNo"))));
        QVERIFY(practice::isFiled(*practice::findCase(h->store, kRamana)));

        click(QStringLiteral("amendCase"));
        check(false, false, false, true);
        QVERIFY(shown(editor->findChild<QWidget*>(QStringLiteral("amendBanner"))));
        // The ordinary save is hidden during an amendment, which has to be saved or cancelled by
        // its own buttons. The note checked next points the user to them.
        QVERIFY(!shown(editor->findChild<QWidget*>(QStringLiteral("caseSave"))));
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("amendingNote"))->text(),
                 QStringLiteral("Finish the amendment below \u2193"));
        QVERIFY(shown(editor->findChild<QWidget*>(QStringLiteral("amendingNote"))));
        QCOMPARE(gridOf(QStringLiteral("docType"))->label(QStringLiteral("docType")),
                 QStringLiteral("Document type \u00b7 amending"));

        click(QStringLiteral("cancelAmendment"));
        check(true, false, false, false);
        QVERIFY(shown(editor->findChild<QWidget*>(QStringLiteral("caseSave"))));
    }

    // The court is not an identity field, so changing it is no amendment. The first attempt is
    // refused for want of a reason; the second ends the amending state but records nothing.
    void correctionWithoutIdentityChange() {
        QVERIFY(open(kRamana));
        fileIt();
        click(QStringLiteral("amendCase"));
        type(QStringLiteral("court"), QStringLiteral("Principal District Court, Guntur"));
        click(QStringLiteral("saveAmendment"));
        QCOMPARE(statusText(), QStringLiteral("Describe the correction (reason) for this amendment."));
        QVERIFY(editor->isAmending());
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("amendReason")), QStringLiteral("Court renamed"));
        click(QStringLiteral("saveAmendment"));
        QCOMPARE(statusText(), QStringLiteral("No identity fields changed."));
        QCOMPARE(editor->status()->kind(), ui::kit::StatusStrip::Kind::Info);
        QVERIFY(!editor->isAmending());
        // The new court stays in the working copy while the store keeps the old one, so the edit
        // is neither lost nor saved until the user saves the case.
        QCOMPARE(editor->working().court, QStringLiteral("Principal District Court, Guntur"));
        QCOMPARE(practice::findCase(h->store, kRamana)->court, QStringLiteral("Principal Sessions Court, Guntur"));
        QVERIFY(editor->hasUnsavedChanges());
    }

    void amendmentRecorded() {
        QVERIFY(open(kRamana));
        fileIt();
        click(QStringLiteral("amendCase"));
        type(QStringLiteral("clientName"), QStringLiteral("Sri K. Venkata Ramanaiah"));
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("amendReason")), QStringLiteral("Spelling <i>"));
        click(QStringLiteral("saveAmendment"));
        QCOMPARE(statusText(), QStringLiteral("Amendment recorded."));
        // Unlike a correction with no identity change, a recorded amendment is stored at once.
        QVERIFY(!editor->hasUnsavedChanges());
        const store::Case* stored = practice::findCase(h->store, kRamana);
        QCOMPARE(stored->amendments->size(), 1);
        auto* entry = editor->findChild<QLabel*>(QStringLiteral("amendmentEntry"));
        QVERIFY(shown(editor->findChild<QWidget*>(QStringLiteral("amendmentHistory"))));
        // The entry label holds rich text, so the reason has to be escaped: "Spelling <i>" must
        // appear as "Spelling &lt;i&gt;" and not start italics.
        QVERIFY(entry->text().contains(QStringLiteral("Spelling &lt;i&gt;")));
        QVERIFY(entry->text().contains(QStringLiteral("Client name: ")));
        QVERIFY(entry->text().contains(QStringLiteral("Sri K. Venkata Ramanaiah")));
    }

    // Changes a free field and an identity field, since cancelling must restore both. The mobile
    // number is checked in the working copy and in its input, which could otherwise go on showing
    // the abandoned text.
    void cancelUndoesEveryEdit() {
        QVERIFY(open(kRamana));
        fileIt();
        click(QStringLiteral("amendCase"));
        type(QStringLiteral("clientMobile"), QStringLiteral("9000000000"));
        type(QStringLiteral("caseNo"), QStringLiteral("Crl.M.P. 1243"));
        click(QStringLiteral("cancelAmendment"));
        const store::Case* stored = practice::findCase(h->store, kRamana);
        QCOMPARE(editor->working().clientMobile, stored->clientMobile);
        QCOMPARE(editor->working().caseNo, QStringLiteral("Crl.M.P. 1234"));
        QCOMPARE(qobject_cast<QLineEdit*>(field(QStringLiteral("clientMobile")))->text(), stored->clientMobile);
        QVERIFY(!editor->hasUnsavedChanges());
    }

    // A draft needs only a yes or no. No must keep the record; Yes removes it and closes the
    // editor with the same true flag as a save.
    void deleteDraft() {
        QVERIFY(open(kMeera));
        QSignalSpy finished(editor.data(), &ui::kit::OverlayDialog::finished);
        click(QStringLiteral("caseDelete"));
        QVERIFY(question().startsWith(QStringLiteral("Delete this draft case permanently?")));
        answer(false);
        QVERIFY(practice::findCase(h->store, kMeera));
        click(QStringLiteral("caseDelete"));
        answer(true);
        QVERIFY(!practice::findCase(h->store, kMeera));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
    }

    // A filed case asks for its number to be typed instead of a plain yes.
    void deleteFiled() {
        QVERIFY(open(kRamana));
        fileIt();
        QSignalSpy finished(editor.data(), &ui::kit::OverlayDialog::finished);
        click(QStringLiteral("caseDelete"));
        auto* prompt = visible(QStringLiteral("textPrompt"));
        QVERIFY(prompt);
        QVERIFY(prompt->findChild<QLabel*>(QStringLiteral("promptLabel"))
                    ->text()
                    .endsWith(QStringLiteral("Type the case number \"Crl.M.P. 1234\" to confirm:")));
        // Two digits are swapped, 1243 for 1234. The mismatch must delete nothing and leave the
        // editor open, so finished has not been emitted.
        promptWith(QStringLiteral("Crl.M.P. 1243"));
        QCOMPARE(statusText(), QStringLiteral("Case number did not match \u2014 deletion cancelled."));
        QVERIFY(practice::findCase(h->store, kRamana));
        QCOMPARE(finished.count(), 0);
        click(QStringLiteral("caseDelete"));
        // Spaces around the number are ignored, so this matches.
        promptWith(QStringLiteral("  Crl.M.P. 1234 "));
        QVERIFY(!practice::findCase(h->store, kRamana));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
    }

    // A tab is made when first shown: one made later shows what another tab
    // changed meanwhile, and a save stores every change with tabs never shown.
    void tabsMadeWhenFirstShown() {
        QVERIFY(open(kRamana));
        // Tells whether a tab's page exists yet, not whether it is in front.
        const auto made = [this](const QString& tab) {
            return editor->findChild<QWidget*>(QStringLiteral("caseTab_") + tab) != nullptr;
        };
        const auto show = [this](const QString& tab) {
            editor->findChild<QAbstractButton*>(QStringLiteral("tab_") + tab)->click();
        };
        QVERIFY(made(QStringLiteral("details")));
        QVERIFY(!made(QStringLiteral("fees")));
        QVERIFY(!made(QStringLiteral("docs")));
        choose(QStringLiteral("field_docType"), 1);  // Suit for Declaration
        type(QStringLiteral("clientName"), QStringLiteral("Ramana Rao"));

        show(QStringLiteral("fees"));
        QVERIFY(made(QStringLiteral("fees")));
        auto* agreed = editor->findChild<QLineEdit*>(QStringLiteral("field_feeAgreed"));
        QVERIFY(agreed);
        agreed->selectAll();
        QTest::keyClicks(agreed, QStringLiteral("2,500.50"));
        // Back on the details tab nothing typed there was lost.
        show(QStringLiteral("details"));
        QCOMPARE(qobject_cast<QLineEdit*>(field(QStringLiteral("clientName")))->text(), QStringLiteral("Ramana Rao"));
        QVERIFY(editor->hasUnsavedChanges());

        show(QStringLiteral("docs"));
        // The docs page is made only now, after the type was changed on the details tab, so its
        // button must come from the working copy and not from the stored case.
        QCOMPARE(editor->findChild<QPushButton*>(QStringLiteral("generateDocument"))->text(),
                 QStringLiteral("Generate Suit"));
        QVERIFY(!made(QStringLiteral("diary")));
        click(QStringLiteral("caseSave"));
        // The editor is deleted through the event loop after the save, so the test waits for the
        // QPointer to turn null.
        QTRY_VERIFY(!editor);
        const store::Case& saved = *practice::findCase(h->store, kRamana);
        QCOMPARE(saved.docType, QStringLiteral("declaration"));
        QCOMPARE(saved.clientName, QStringLiteral("Ramana Rao"));
        // "2,500.50" was typed: the comma only groups digits and the decimals are kept, giving
        // 250050 paise. Comparing whole paise leaves no room for rounding.
        QCOMPARE(format::toPaise(saved.feeAgreed.value_or(0)), qint64(250050));
        QVERIFY(!saved.hearings.isEmpty());  // the diary, never shown, kept its rows
    }

    void savedWithOnlyItsFirstTab() {
        // A copy, not a reference into the store, so it still holds the old values after the save.
        const store::Case before = *practice::findCase(h->store, kRamana);
        editor = qobject_cast<CaseEditor*>(ui::openCaseEditor(h->shell, kRamana, ui::CaseTab::Documents));
        QVERIFY(editor);
        // With no details page there are no inputs to read back, so the save must take those
        // values from the working copy and not blank them.
        QVERIFY(!editor->findChild<QWidget*>(QStringLiteral("caseTab_details")));
        QVERIFY(!editor->hasUnsavedChanges());
        click(QStringLiteral("caseSave"));
        QTRY_VERIFY(!editor);
        store::Case after = *practice::findCase(h->store, kRamana);
        // Saving sets a new time of change. It is put back here so that the comparison covers all
        // the other values.
        after.updatedAt = before.updatedAt;
        QVERIFY(after == before);
    }

    void anotherDocumentTypeKeepsOldValues() {
        QVERIFY(open(kRamana));
        const QString petitioner = editor->working().parties.value(QStringLiteral("petitionerName"));
        QVERIFY(!petitioner.isEmpty());
        choose(QStringLiteral("field_docType"), 1);  // Suit for Declaration
        QCOMPARE(editor->working().docType, QStringLiteral("declaration"));
        QVERIFY(field(QStringLiteral("plaintiffName")));
        QVERIFY(!field(QStringLiteral("petitionerName")));
        // The field has gone from the form, but its value stays in the working copy, so trying
        // another type does not throw away what was entered.
        QCOMPARE(editor->working().parties.value(QStringLiteral("petitionerName")), petitioner);
    }

    // Texts likely to suffer on the way: markup that a label might interpret, scripts other than
    // Latin, and 600 wide letters that a label might shorten.
    void textShowsAndSavesAsTyped_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("markup") << QStringLiteral("<b>x</b> & <i>y");
        QTest::newRow("telugu") << QStringLiteral("శ్రీ కె. వెంకట రమణ");
        QTest::newRow("right to left") << QStringLiteral("محمد علی، وکیل");
        QTest::newRow("long") << QString(600, QLatin1Char('W'));
    }
    void textShowsAndSavesAsTyped() {
        QFETCH(QString, text);
        QVERIFY(open(kRamana));
        type(QStringLiteral("caseNo"), text);
        type(QStringLiteral("clientName"), text);
        type(QStringLiteral("crimeNo"), text);
        // The title follows the number while it is typed, before anything is stored. After filing,
        // the same text must appear unchanged in the labels that replace the locked inputs, and in
        // the store.
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), text);
        fileIt();
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("locked_clientName"))->text(), text);
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("locked_crimeNo"))->text(), text);
        const store::Case* stored = practice::findCase(h->store, kRamana);
        QCOMPARE(stored->caseNo, text);
        QCOMPARE(stored->clientName, text);
        QCOMPARE(stored->parties.value(QStringLiteral("crimeNo")), text);
    }

    void unknownTypeShowsBailFieldsAndKeepsParticulars() {
        store::Case odd = *practice::findCase(h->store, kRamana);
        odd.docType = QStringLiteral("retired-template");
        odd.parties.set(QStringLiteral("oldField"), QStringLiteral("kept"));
        // Replaces the fixture case under the same id, and does so before opening, so the editor
        // starts from the altered record.
        practice::upsertCase(h->store, odd);
        QVERIFY(open(kRamana));
        QVERIFY(field(QStringLiteral("petitionerName")));
        // Falling back to the bail fields is for display only: it must not count as an edit, and
        // the save below must keep the unknown type and the particular that no field shows.
        QVERIFY(!editor->hasUnsavedChanges());
        click(QStringLiteral("caseSave"));
        const store::Case* stored = practice::findCase(h->store, kRamana);
        QCOMPARE(stored->docType, QStringLiteral("retired-template"));
        QCOMPARE(stored->parties.value(QStringLiteral("oldField")), QStringLiteral("kept"));
    }

    void partyLinksAndSample() {
        QVERIFY(open(kMeera));
        choose(QStringLiteral("pickParty_defendantName"), 1);  // the first party
        // Entry 0 is not a party, so index 1 was the first one. The box returns to entry 0 after a
        // pick; the choice itself is kept as a link in the working copy.
        QCOMPARE(editor->findChild<QComboBox*>(QStringLiteral("pickParty_defendantName"))->currentIndex(), 0);
        const store::Party& first = h->store.recordSet().parties.first();
        QCOMPARE(editor->working().partyLinks->value(QStringLiteral("defendantName")), first.id);
        type(QStringLiteral("plaintiffName"), QStringLiteral("Smt. Meera Nair, W/o Sri Rajan"));
        click(QStringLiteral("saveParty_plaintiffName"));
        // Only the part before the comma becomes the party's name: "Smt. Meera Nair, W/o Sri
        // Rajan" is saved as "Smt. Meera Nair".
        QCOMPARE(statusText(), QStringLiteral("Saved to parties: Smt. Meera Nair (Plaintiff)"));
        click(QStringLiteral("loadSample"));
        QCOMPARE(qobject_cast<QLineEdit*>(field(QStringLiteral("village")))->text(), QStringLiteral("Pembarthi"));
        // The sample's own number and year are automatic fields, not particulars.
        QVERIFY(!editor->working().parties.contains(QStringLiteral("caseYear")));
    }

    void tabGoesDownThePage() {
        QVERIFY(open(kRamana));
        QStringList order;
        QWidget* w = field(QStringLiteral("caseNo"));
        // The focus chain is a ring, so the walk needs its own end: it stops at the notes field,
        // or after 200 widgets if that is never reached.
        for (int i = 0; i < 200 && w; ++i, w = w->nextInFocusChain()) {
            // Keeps only fields that Tab can reach; mid(6) then cuts the six characters of
            // "field_" to leave the key.
            if (w->objectName().startsWith(QStringLiteral("field_")) && (w->focusPolicy() & Qt::TabFocus))
                order.append(w->objectName().mid(6));
            if (w->objectName() == QStringLiteral("field_notes")) break;
        }
        const QStringList expected{"caseNo", "year", "docType", "court", "status", "advocate", "clientName",
                                   "clientMobile", "clientEmail", "clientAddress", "petitionerName", "notes"};
        // Starting at -1 lets the first key sit at index 0. A missing key also gives -1 and so
        // fails, as -1 is never greater than at. Other fields may come between the expected ones.
        qsizetype at = -1;
        for (const QString& key : expected) {
            const qsizetype next = order.indexOf(key);
            QVERIFY2(next > at, qPrintable(key + QStringLiteral(" in ") + order.join(QLatin1Char(' '))));
            at = next;
        }
    }

    void ctrlSSaves() {
        QVERIFY(open(kRamana));
        QSignalSpy finished(editor.data(), &ui::kit::OverlayDialog::finished);
        type(QStringLiteral("clientEmail"), QStringLiteral("ramana@example.in"));
        // Sent to the field and not to the editor, because the shortcut has to work while the user
        // is typing.
        QTest::keyClick(field(QStringLiteral("clientEmail")), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(practice::findCase(h->store, kRamana)->clientEmail, QStringLiteral("ramana@example.in"));
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestCaseEditor)
#include "tst_case_editor.moc"
