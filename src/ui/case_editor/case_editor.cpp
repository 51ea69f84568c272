/*
 * Edits one case in a tabbed dialog, from opening it to saving, filing, amending or deleting it.
 * The tabs change the session's working copy, and the baseline, a copy of the stored case, shows
 * what is unsaved; without a baseline the case counts as new. Operations that need answers go
 * through runAsking, which repeats them with the answers gathered so far. Whenever the working
 * copy or the filing state is replaced, the built tabs must be loaded again and the header
 * updated, which reloadTabs does in one go.
 */
#include "ui/case_editor/case_editor.h"

#include "documents/document_saving.h"
#include "documents/soft_copies.h"
#include "practice/case_linking.h"
#include "practice/cases.h"
#include "practice/editor_save.h"
#include "store/store.h"
#include "ui/case_editor/details_tab.h"
#include "ui/case_editor/diary_tab.h"
#include "ui/case_editor/documents_tab.h"
#include "ui/case_editor/fees_tab.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/text_prompt.h"
#include "ui/kit/while_running.h"

#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace casevane::ui {

namespace {

// The editor is as wide as this at most, and this share of the window tall.
constexpr int kPanelWidth = 1120;
constexpr double kPanelHeightShare = 0.94;

struct TabSpec {
    CaseTab tab;
    QString label;
    QString icon;
    std::function<CaseEditorTab*(CaseEditor&, QWidget*)> make;
};

template <typename T>
CaseEditorTab* makeTab(CaseEditor& editor, QWidget* parent) {
    return new T(editor, parent);
}

// The list order is the order in which the constructor adds the tabs. A tab listed here also needs
// its own id in tabId, because buildTab finds its entry by that id.
const QList<TabSpec>& tabSpecs() {
    static const QList<TabSpec> specs{
        {CaseTab::Details, QStringLiteral("Details"), QStringLiteral("case"), makeTab<DetailsTab>},
        {CaseTab::Diary, QStringLiteral("Diary & Dates"), QStringLiteral("calendar"), makeTab<DiaryTab>},
        {CaseTab::Fees, QStringLiteral("Fees"), QStringLiteral("billing"), makeTab<FeesTab>},
        {CaseTab::Documents, QStringLiteral("Documents"), QStringLiteral("templates"), makeTab<DocumentsTab>},
    };
    return specs;
}

// An id that no stored case has, kNew included, yields a blank case. The constructor repeats the
// lookup to decide whether there is a baseline.
store::Case startingCopy(const store::Store& store, const QString& caseId) {
    if (const store::Case* found = practice::findCase(store, caseId)) return *found;
    return practice::newCase();
}

// Answers a filing operation's questions from the answers given so far; the
// first question beyond them is kept to be asked in the window.
class WindowQuestions : public documents::FilingQuestions {
public:
    struct Pending {
        bool prompt = false;
        QString text;
    };

    WindowQuestions(QList<std::optional<QString>> answers, CaseEditor& editor)
        : m_answers(std::move(answers)), m_editor(editor) {}

    // A yes is replayed as an empty string, so what counts is that an answer is present, not its
    // text.
    bool confirm(const QString& text) override { return next(false, text).has_value(); }
    std::optional<QString> prompt(const QString& text) override { return next(true, text); }
    void show(Kind kind, const QString& text) override {
        // Once a question is pending this run is abandoned and will be repeated, so a message from
        // it would be premature.
        if (m_pending) return;
        using Strip = kit::StatusStrip::Kind;
        m_editor.showStatus(kind == Kind::Ok ? Strip::Ok : kind == Kind::Err ? Strip::Err : Strip::Info, text);
    }

    const std::optional<Pending>& pending() const { return m_pending; }

private:
    // Answers are matched to questions purely by position, so an operation has to ask the same
    // questions in the same order on each run. With one answer given, the first question gets it
    // and the second becomes pending. Any further question in that run gets no answer and does not
    // replace the pending one.
    std::optional<QString> next(bool prompt, const QString& text) {
        if (m_next < m_answers.size()) return m_answers.at(m_next++);
        if (!m_pending) m_pending = Pending{prompt, text};
        return std::nullopt;
    }

    QList<std::optional<QString>> m_answers;
    qsizetype m_next = 0;
    std::optional<Pending> m_pending;
    CaseEditor& m_editor;
};

}  // namespace

QString CaseEditor::tabId(CaseTab tab) {
    switch (tab) {
    case CaseTab::Details: return QStringLiteral("details");
    case CaseTab::Diary: return QStringLiteral("diary");
    case CaseTab::Fees: return QStringLiteral("fees");
    case CaseTab::Documents: return QStringLiteral("docs");
    }
    return QStringLiteral("details");
}

CaseEditor::CaseEditor(QWidget* host, store::Store& store, const QString& caseId, CaseTab tab)
    : kit::TabbedDialog(host, kPanelWidth, QString()), m_store(store), m_session(store, startingCopy(store, caseId)) {
    setObjectName(QStringLiteral("caseEditor"));
    setPanelHeightShare(kPanelHeightShare);
    // The baseline is taken from the working copy, so an existing case opens with no unsaved
    // changes. A new case has none, which is what isNew tests.
    if (practice::findCase(store, caseId)) m_baseline = m_session.working();

    m_delete = addAction(QStringLiteral("Delete"), QStringLiteral("caseDelete"), kit::Variant::Danger,
                         QStringLiteral("trash"));
    m_amendingNote = new QLabel(QStringLiteral("Finish the amendment below \u2193"), panel());
    m_amendingNote->setObjectName(QStringLiteral("amendingNote"));
    m_amendingNote->hide();
    addActionWidget(m_amendingNote);
    m_save = addAction(QStringLiteral("Save case"), QStringLiteral("caseSave"), kit::Variant::Primary);
    connect(m_delete, &QPushButton::clicked, this, &CaseEditor::deleteCase);
    connect(m_save, &QPushButton::clicked, this, &CaseEditor::saveCase);
    auto* saveKey = new QShortcut(QKeySequence::Save, this);
    saveKey->setContext(Qt::WidgetWithChildrenShortcut);
    // Hiding the save button while amending does not disable the shortcut, so the state is tested
    // here too.
    connect(saveKey, &QShortcut::activated, this, [this] {
        if (!isAmending()) saveCase();
    });

    connect(status(), &kit::StatusStrip::openRequested, this, [this](const QString& path) {
        kit::whileRunning(this, nullptr, nullptr, QString(), documents::openDocument(path),
                          [this](const Status& opened) {
                              if (!opened) showStatus(kit::StatusStrip::Kind::Err, opened.error());
                          });
    });

    connect(&store, &store::Store::caseChanged, this, &CaseEditor::applyStoredChange);
    // Files attached to a new case that is closed unsaved would belong to nothing.
    connect(this, &kit::OverlayDialog::finished, this, [this](bool saved) {
        if (!saved && isNew()) documents::deleteAttachmentFiles(working().attachments);
    });

    for (const TabSpec& spec : tabSpecs()) {
        QWidget* page = addTab(tabId(spec.tab), spec.label, spec.icon);
        // buildTab adds the tab's content through this layout, so it has to exist before a tab is
        // first shown.
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 4, 8, 8);
        m_pages.insert(tabId(spec.tab), page);
    }
    // A tab's controls are made the first time it is shown: opening a case
    // waits for the tab it opens on only.
    connect(this, &kit::TabbedDialog::currentTabChanged, this, &CaseEditor::buildTab);
    setCurrentTab(tabId(tab));
    // Called directly so that the opening tab is built whether or not setCurrentTab emitted a
    // change. If it did, this call finds the tab already made and returns.
    buildTab(currentTab());
    updateHeader();
}

void CaseEditor::buildTab(const QString& id) {
    const auto spec = std::find_if(tabSpecs().cbegin(), tabSpecs().cend(),
                                   [&](const TabSpec& s) { return tabId(s.tab) == id; });
    QWidget* page = m_pages.value(id);
    // A page that already holds a CaseEditorTab is left alone, so going back to a tab keeps its
    // controls and whatever was typed in them.
    if (spec == tabSpecs().cend() || !page || page->findChild<CaseEditorTab*>()) return;
    CaseEditorTab* content = spec->make(*this, page);
    content->setObjectName(QStringLiteral("caseTab_") + id);
    page->layout()->addWidget(content);
    m_tabs.append(content);
    content->load();
}

void CaseEditor::applyStoredChange(const QString& caseId, const store::CaseChange& change) {
    // A case without a baseline is not in the store as far as this editor knows, so there is
    // nothing to keep in step.
    if (!m_baseline || caseId != working().id) return;
    m_session.apply(change);
    // Applying the change to both copies keeps it from counting as an unsaved edit. If an
    // attachment is added to the stored case while a client name is half typed, both copies gain
    // the attachment and just the name still differs.
    change(*m_baseline);
    for (CaseEditorTab* tab : m_tabs) tab->storedChangeApplied();
    updateHeader();
}

bool CaseEditor::isFiled() const { return practice::isFiled(working()); }

void CaseEditor::edited() { updateHeader(); }

bool CaseEditor::hasUnsavedChanges() const {
    const store::Case& c = working();
    // Compares the whole record, so typing something and then undoing it leaves nothing unsaved.
    if (m_baseline) return c != *m_baseline;
    // A new case is worth asking about once anything identifying was typed or
    // any entry added: a hearing, a receipt (numbered and printed, perhaps),
    // an attached file.
    const auto typed = [](const QString& text) { return !text.trimmed().isEmpty(); };
    if (typed(c.caseNo) || typed(c.clientName)) return true;
    for (const auto& [key, value] : c.parties)
        if (typed(value)) return true;
    return !c.hearings.isEmpty() || !c.reminders.isEmpty() || !c.diary.isEmpty() || !c.tasks.isEmpty() ||
           !c.receipts.isEmpty() || !c.expenses.isEmpty() || !c.bills.isEmpty() || !c.documents.isEmpty() ||
           !c.attachments.isEmpty() || !c.checklist.isEmpty();
}

QString CaseEditor::closeQuestion() const {
    // Comes first because an amendment in progress is asked about even when no field has been
    // changed yet.
    if (isAmending()) return kAmendingQuestion;
    return hasUnsavedChanges() ? kUnsavedQuestion : QString();
}

void CaseEditor::showStatus(kit::StatusStrip::Kind kind, const QString& text, const QString& path) {
    status()->showMessage(kind, text, path);
}

void CaseEditor::adoptStored() {
    // The working copy is left as it is. If the case is not found in the store, the old baseline
    // stays.
    if (const store::Case* stored = practice::findCase(m_store, working().id)) m_baseline = *stored;
    updateHeader();
}

void CaseEditor::reloadFromStore() {
    const store::Case* stored = practice::findCase(m_store, working().id);
    if (!stored) return;
    // Overwrites any unsaved edits, so callers store them first or accept their loss. The tabs are
    // reloaded because their controls still show the old values.
    edit() = *stored;
    m_baseline = *stored;
    reloadTabs();
}

void CaseEditor::storeWorkingCopy() {
    // A correction under way is stored only by the amendment that records it.
    if (isAmending()) return;
    // Linking may alter the working copy, so it comes before the upsert for the links to be stored
    // with the case. Reloading last makes the stored record the new starting point for both
    // copies.
    practice::linkCaseToDirectories(m_store, edit());
    practice::upsertCase(m_store, working());
    static_cast<void>(m_store.save());
    reloadFromStore();
}

void CaseEditor::saveCase() {
    static_cast<void>(practice::saveCaseFromEditor(m_store, working()));
    finish(true);
}

void CaseEditor::deleteCase() {
    if (isNew()) return;
    QPointer<CaseEditor> self(this);
    // Shared between the two callbacks, since the operation may run several times, and after this
    // function has returned, before the second one reads the result.
    auto deleted = std::make_shared<bool>(false);
    runAsking([this, deleted](documents::FilingQuestions& ui) { *deleted = m_session.deleteMatterConfirmed(ui); },
              [self, deleted] {
                  if (self && *deleted) self->finish(true);
              });
}

void CaseEditor::markFiled() {
    runAsking([this](documents::FilingQuestions& ui) { m_session.markFiled(ui); },
              [this] {
                  // A run can end without a pending question and still not have filed the case.
                  // Taking over a baseline then would hide unsaved edits.
                  if (!isFiled()) return;
                  adoptStored();
                  reloadTabs();
              });
}

void CaseEditor::startAmendment() {
    m_session.startAmendment();
    // Clears the reason left from an earlier amendment before the tabs load.
    m_reason.clear();
    reloadTabs();
}

void CaseEditor::cancelAmendment() {
    m_session.cancelAmendment();
    reloadTabs();
}

void CaseEditor::saveAmendment() {
    const auto recorded = [this] { return working().amendments.value_or(QList<store::Amendment>()).size(); };
    // Counted before the run, since success is told by the list growing: 2 before and 3 after
    // means an amendment was recorded, while 2 and 2 means it ended without one.
    const qsizetype before = recorded();
    runAsking([this](documents::FilingQuestions& ui) { m_session.saveAmendment(m_reason, ui); },
              [this, before, recorded] {
                  // Still amending means the save did not go through; skipping the reload keeps
                  // the tabs as the user left them.
                  if (isAmending()) return;
                  // A recorded amendment is stored; with no identity change nothing was.
                  if (recorded() != before) adoptStored();
                  reloadTabs();
              });
}

// Works by replay rather than by waiting inside the operation. Say it confirms and then prompts:
// the first run stops at the confirmation, a yes starts a second run that stops at the prompt, and
// the typed text starts a third that completes and calls done. With no questions, done is called
// before this function returns.
void CaseEditor::runAsking(Operation operation, std::function<void()> done,
                           QList<std::optional<QString>> answers) {
    WindowQuestions questions(answers, *this);
    operation(questions);
    if (!questions.pending()) {
        done();
        return;
    }
    QPointer<CaseEditor> self(this);
    auto carryOn = [self, operation, done, answers](std::optional<QString> answer) mutable {
        // A no or a cancelled prompt ends the matter here without calling done. The editor may
        // also have been destroyed while the question was open, and the operations capture it by
        // plain pointer, so they must not run then.
        if (!self || !answer) return;
        answers.append(answer);
        self->runAsking(std::move(operation), std::move(done), std::move(answers));
    };
    const auto& pending = *questions.pending();
    if (pending.prompt)
        kit::TextPrompt::ask(parentWidget(), QStringLiteral("Delete filed case"), pending.text, QString(), carryOn);
    else
        kit::ConfirmDialog::ask(parentWidget(), pending.text, [carryOn](bool yes) mutable {
            carryOn(yes ? std::optional<QString>(QString()) : std::nullopt);
        });
}

void CaseEditor::reloadTabs() {
    // Tabs not yet shown are absent from m_tabs; they read the current working copy when buildTab
    // makes them.
    for (CaseEditorTab* tab : m_tabs) tab->load();
    updateHeader();
}

void CaseEditor::updateHeader() {
    const store::Case& c = working();
    QString title;
    if (isNew())
        title = QStringLiteral("New Case");
    else
        title = c.caseNo.trimmed().isEmpty() ? QStringLiteral("Case") : c.caseNo;
    setTitle(title, c.year.isEmpty() ? QString() : QStringLiteral("/ ") + c.year, c.clientName);
    // A new case filed from the editor is stored: from then on it can be deleted.
    m_delete->setVisible(!isNew());
    m_save->setVisible(!isAmending());
    m_amendingNote->setVisible(isAmending());
}

CaseEditor* openEditorOn(QWidget* host, const QString& caseId) {
    // Hidden editors are passed over, so one that has been closed but not yet destroyed is not
    // taken for an open one.
    for (CaseEditor* editor : host->findChildren<CaseEditor*>(Qt::FindDirectChildrenOnly))
        if (editor->isVisible() && (caseId.isEmpty() || editor->working().id == caseId)) return editor;
    return nullptr;
}

kit::OverlayDialog* openCaseEditor(ShellContext& context, const QString& caseId, CaseTab tab) {
    // A stale id is turned away here, because the editor's constructor would otherwise start a
    // blank case for it.
    if (caseId != CaseEditor::kNew && !practice::findCase(context.store(), caseId)) return nullptr;
    // One editor per case: a second would store over the first's work.
    if (CaseEditor* open = openEditorOn(context.dialogHost(), caseId); open && caseId != CaseEditor::kNew) {
        open->setCurrentTab(CaseEditor::tabId(tab));
        open->open();
        return open;
    }
    auto* editor = new CaseEditor(context.dialogHost(), context.store(), caseId, tab);
    editor->open();
    return editor;
}

}  // namespace casevane::ui
