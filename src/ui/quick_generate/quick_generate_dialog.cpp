/*
 * Builds and runs a two-tab drafting dialog. Each tab keeps the id of its chosen document and a
 * map of typed values; an edit goes into the map at once, so a field form can be discarded and
 * rebuilt from the map. Generating, printing or attaching a saved file ends in setStatus, and
 * showStatus redraws the message, the file buttons and the case list from m_status alone. The
 * widgets must exist before the choose methods run, because those fill them. After closing, reopen
 * refreshes the stored data and shows the same dialog again.
 */
#include "ui/quick_generate/quick_generate_dialog.h"

#include "documents/document_saving.h"
#include "documents/generation.h"
#include "documents/print_documents.h"
#include "documents/quick_form_definitions.h"
#include "documents/quick_forms_html.h"
#include "documents/template_catalogue.h"
#include "store/store.h"
#include "ui/kit/form_grid.h"
#include "ui/kit/suggest.h"
#include "ui/kit/variant.h"
#include "ui/kit/while_running.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

constexpr int kWidth = 860;
constexpr double kHeightShare = 0.86;
// These keys are given to addTab and compared with currentTab() in showFooterAction, so both
// places must use the same constant.
const QString kCourtTab = QStringLiteral("template");
const QString kQuickTab = QStringLiteral("quick");

// Client and court names are offered in the one-line inputs that ask for them.
void suggest(QWidget* input, const QStringList& names) {
    // The cast gives null for a null input and for a widget that is not a line edit, so both are
    // passed over without suggestions.
    if (auto* line = qobject_cast<QLineEdit*>(input)) kit::suggest(line, names);
}

// A form of the given fields: multi-line ones as text areas of `lines` lines
// across both columns, the rest one-line inputs.
kit::FormGrid* fieldForm(const QList<documents::TemplateField>& fields, int lines, const store::TextMap& values,
                         QWidget* parent) {
    QList<kit::FormField> form;
    for (const documents::TemplateField& field : fields) {
        kit::FormField f;
        f.key = field.name;
        f.label = field.label;
        if (field.multiline) {
            f.control = kit::FormField::Control::Box;
            f.lines = lines;
            f.wide = true;
        }
        form.append(f);
    }
    auto* grid = new kit::FormGrid(form, parent);
    // The callers connect to edited only after this function returns, so filling in the starting
    // values cannot write back into the map they came from.
    for (const documents::TemplateField& field : fields) grid->setValue(field.name, values.value(field.name));
    return grid;
}

// An old form leaves the dialog at once and is deleted once control is back in
// the event loop (an edit of it may be on the stack).
void retireForm(QWidget* form) {
    // There is no old form on the first build, as both form pointers start as null.
    if (!form) return;
    form->hide();
    // Without a parent the form counts as a top-level widget, which is why it is hidden first. The
    // page no longer owns it either, so the deferred delete below is what frees it.
    form->setParent(nullptr);
    form->deleteLater();
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("fieldLabel", true);
    return label;
}

}  // namespace

QuickGenerateDialog::QuickGenerateDialog(QWidget* host, store::Store& store)
    : kit::TabbedDialog(host, kWidth, QStringLiteral("Quick Generate")), m_store(store) {
    setObjectName(QStringLiteral("quickGenerateDialog"));
    setTitle(QStringLiteral("Quick Generate"), QString(), QStringLiteral("Court documents & ready-made forms"));
    setPanelHeightShare(kHeightShare);
    // The dialog's own strip stays unused: the status of a generated document
    // lives in the Court documents tab, with its buttons.
    status()->hide();

    // The pages and the result box come before the first choices at the end of the constructor:
    // chooseTemplate fills the template list and redraws the status, and chooseQuickForm fills the
    // form list's page.
    buildCourtTab(addTab(kCourtTab, QStringLiteral("Court documents"), QStringLiteral("templates")));
    buildQuickTab(addTab(kQuickTab, QStringLiteral("Common documents"), QStringLiteral("quick")));

    panelLayout()->addWidget(buildResultBox());
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    QPushButton* close = kit::makeButton(QStringLiteral("Close"), QStringLiteral("qgClose"), kit::Variant::Secondary,
                                         panel());
    connect(close, &QPushButton::clicked, this, &QuickGenerateDialog::requestClose);
    footer->addWidget(close);
    m_generate = kit::makeButton(QStringLiteral("Generate document"), QStringLiteral("generateDocument"),
                                 kit::Variant::Primary, panel(), QStringLiteral("templates"));
    connect(m_generate, &QPushButton::clicked, this, &QuickGenerateDialog::generate);
    footer->addWidget(m_generate);
    m_generatePrint = kit::makeButton(QStringLiteral("Generate & Print"), QStringLiteral("generatePrint"),
                                      kit::Variant::Primary, panel(), QStringLiteral("quick"));
    // "&" is shown, not a shortcut marker.
    m_generatePrint->setText(QStringLiteral("Generate && Print"));
    connect(m_generatePrint, &QPushButton::clicked, this, &QuickGenerateDialog::printForm);
    footer->addWidget(m_generatePrint);
    panelLayout()->addLayout(footer);
    // Connected only now because the slot uses both generate buttons and the result box, whose
    // pointers have no value until they are created.
    connect(this, &kit::TabbedDialog::currentTabChanged, this, &QuickGenerateDialog::showFooterAction);

    const QList<documents::TemplateDef> all = documents::allTemplates();
    // With no templates an empty id is passed on, and fillTemplateChoice replaces it with the id
    // of whatever findTemplate returns. The quick forms have no such fallback: their list must not
    // be empty.
    chooseTemplate(all.isEmpty() ? QString() : all.first().id);
    chooseQuickForm(documents::quickForms().first().id);
    // The tabs were added before the signal was connected, so the starting visibility is set by
    // hand.
    showFooterAction();
}

void QuickGenerateDialog::buildCourtTab(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(10);

    layout->addWidget(caption(QStringLiteral("Document type"), page));
    auto* typeRow = new QHBoxLayout;
    m_templates = new QComboBox(page);
    m_templates->setObjectName(QStringLiteral("documentType"));
    typeRow->addWidget(m_templates, 1);
    QPushButton* sample =
        kit::makeButton(QStringLiteral("Load sample"), QStringLiteral("loadSample"), kit::Variant::Plain, page);
    connect(sample, &QPushButton::clicked, this, [this] {
        // The sample replaces the whole map, including values typed for fields that this template
        // does not have. The form reads the map only while it is built, hence the rebuild. The
        // status is left as it is.
        m_values = documents::findTemplate(m_templateId).sample;
        buildTemplateFields();
    });
    typeRow->addWidget(sample);
    layout->addLayout(typeRow);
    // activated is emitted for a user's choice but not for setCurrentIndex, so refilling the list
    // inside chooseTemplate does not call chooseTemplate again.
    connect(m_templates, &QComboBox::activated, this,
            [this](int index) { chooseTemplate(m_templates->itemData(index).toString()); });

    // This inner layout holds the form's place between the type row and the stretch, so a rebuilt
    // form lands in the same spot.
    m_fieldsBox = new QVBoxLayout;
    m_fieldsBox->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_fieldsBox);

    layout->addStretch(1);
}

QWidget* QuickGenerateDialog::buildResultBox() {
    // Under the tab's scrolling fields, above the footer: the outcome of
    // Generate is in sight however long the template is.
    m_resultBox = new QWidget(panel());
    m_resultBox->setObjectName(QStringLiteral("quickResult"));
    auto* box = new QVBoxLayout(m_resultBox);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(8);
    m_statusStrip = new kit::StatusStrip(m_resultBox);
    box->addWidget(m_statusStrip);

    m_resultRow = new QWidget(m_resultBox);
    auto* result = new QHBoxLayout(m_resultRow);
    result->setContentsMargins(0, 0, 0, 0);
    m_pdf = kit::makeButton(QStringLiteral("PDF"), QStringLiteral("quickPdf"), kit::Variant::Plain, m_resultRow,
                            QStringLiteral("templates"));
    connect(m_pdf, &QPushButton::clicked, this, [this] {
        // The path is read at the click, not when the button is made, so it is the file of the
        // status shown at that moment.
        if (savedPath().isEmpty()) return;
        reportFailure(m_pdf, documents::printQuickGenerated(m_store, m_templateId, savedPath(), m_values));
    });
    result->addWidget(m_pdf);
    m_openWord = kit::makeButton(QStringLiteral("Open in Word"), QStringLiteral("quickOpenWord"), kit::Variant::Plain,
                                 m_resultRow, QStringLiteral("folder"));
    connect(m_openWord, &QPushButton::clicked, this, [this] {
        if (!savedPath().isEmpty()) reportFailure(m_openWord, documents::openDocument(savedPath()));
    });
    result->addWidget(m_openWord);
    result->addStretch(1);
    box->addWidget(m_resultRow);

    m_attachRow = new QWidget(m_resultBox);
    m_attachRow->setObjectName(QStringLiteral("saveToCaseRow"));
    auto* attachLayout = new QHBoxLayout(m_attachRow);
    attachLayout->setContentsMargins(0, 0, 0, 0);
    attachLayout->addWidget(caption(QStringLiteral("Save to case:"), m_attachRow));
    m_cases = new QComboBox(m_attachRow);
    m_cases->setObjectName(QStringLiteral("saveToCase"));
    attachLayout->addWidget(m_cases, 1);
    m_attach = kit::makeButton(QStringLiteral("Attach"), QStringLiteral("attachToCase"), kit::Variant::Primary,
                               m_attachRow);
    connect(m_attach, &QPushButton::clicked, this, &QuickGenerateDialog::attach);
    // Index 0 is the placeholder and -1 an empty list, so the button works only for a real case.
    // currentIndexChanged also reports changes made by code, which activated would not.
    connect(m_cases, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_attach->setEnabled(index > 0); });
    attachLayout->addWidget(m_attach);
    box->addWidget(m_attachRow);
    // Comes last because it touches the strip, the result row, the case list and the Attach
    // button. With no status yet, it hides both rows.
    showStatus();
    return m_resultBox;
}

void QuickGenerateDialog::buildQuickTab(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(10);
    layout->addWidget(caption(QStringLiteral("Document"), page));
    m_forms = new QComboBox(page);
    m_forms->setObjectName(QStringLiteral("quickForm"));
    // The quick forms are listed once, here; reopen does not read them again, unlike the
    // templates.
    for (const documents::QuickFormDef& form : documents::quickForms()) m_forms->addItem(form.title, form.id);
    connect(m_forms, &QComboBox::activated, this,
            [this](int index) { chooseQuickForm(m_forms->itemData(index).toString()); });
    layout->addWidget(m_forms);
    m_formDesc = new QLabel(page);
    m_formDesc->setObjectName(QStringLiteral("quickFormDesc"));
    m_formDesc->setProperty("muted", true);
    m_formDesc->setWordWrap(true);
    layout->addWidget(m_formDesc);
    m_formFieldsBox = new QVBoxLayout;
    m_formFieldsBox->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_formFieldsBox);
    layout->addStretch(1);
}

// Printing and attaching pass m_templateId along with the saved path, so a new choice drops the
// status and with it the earlier file. The id is settled by fillTemplateChoice before the fields
// are built from it.
void QuickGenerateDialog::chooseTemplate(const QString& templateId) {
    m_templateId = templateId;
    fillTemplateChoice();
    // The typed values stay, so fields of the same name carry over.
    setStatus(std::nullopt);
    buildTemplateFields();
}

void QuickGenerateDialog::fillTemplateChoice() {
    // Read afresh each time: user templates come and go while the dialog is kept.
    m_templateId = documents::findTemplate(m_templateId).id;
    m_templates->clear();
    for (const documents::TemplateDef& def : documents::allTemplates()) m_templates->addItem(def.title, def.id);
    m_templates->setCurrentIndex(m_templates->findData(m_templateId));
}

// Throws the current form away and builds one for m_templateId from m_values. Call it after either
// of them changes, as the form does not follow them by itself.
void QuickGenerateDialog::buildTemplateFields() {
    retireForm(m_fields);
    const documents::TemplateDef& def = documents::findTemplate(m_templateId);
    m_fields = fieldForm(def.fields, 2, m_values, m_templates->parentWidget());
    m_fields->setObjectName(QStringLiteral("templateFields"));
    QStringList clients;
    // The names are collected at build time, so suggestions are as recent as the last rebuild;
    // this is why reopen rebuilds the form.
    for (const store::Client& client : m_store.recordSet().clients) clients.append(client.name);
    QStringList courts;
    for (const store::Court& court : m_store.recordSet().courts) courts.append(court.name);
    suggest(m_fields->input(QStringLiteral("clientName")), clients);
    suggest(m_fields->input(QStringLiteral("court")), courts);
    // Only the edited key is written. A client name typed for one template therefore survives a
    // switch to a template without that field and is there again in the next one that has it.
    connect(m_fields, &kit::FormGrid::edited, this,
            [this](const QString& key) { m_values.set(key, m_fields->value(key)); });
    m_fieldsBox->addWidget(m_fields);
}

void QuickGenerateDialog::chooseQuickForm(const QString& formId) {
    const documents::QuickFormDef* form = documents::findQuickForm(formId);
    // An unknown id changes nothing: the previous form, its values and its description stay.
    if (!form) return;
    // Unlike the templates, quick forms do not share values: another form starts empty, while
    // picking the same one again keeps what was typed.
    if (form->id != m_formId) m_formValues = {};
    m_formId = form->id;
    m_forms->setCurrentIndex(m_forms->findData(m_formId));
    // The sentence supplies the full stop after desc, so desc is expected to come without one.
    m_formDesc->setText(form->desc + QStringLiteral(". Fill in the details and print or save as PDF."));
    buildQuickFields();
}

void QuickGenerateDialog::buildQuickFields() {
    retireForm(m_formFields);
    // The lookup is used without a check because m_formId is set only in chooseQuickForm, after
    // the same lookup has succeeded.
    m_formFields = fieldForm(documents::findQuickForm(m_formId)->fields, 3, m_formValues, m_forms->parentWidget());
    m_formFields->setObjectName(QStringLiteral("quickFormFields"));
    connect(m_formFields, &kit::FormGrid::edited, this,
            [this](const QString& key) { m_formValues.set(key, m_formFields->value(key)); });
    m_formFieldsBox->addWidget(m_formFields);
}

void QuickGenerateDialog::generate() {
    // This status has no path, so the buttons and the case row of an earlier file disappear while
    // the new one is being made.
    setStatus(Outcome{kit::StatusStrip::Kind::Info, QStringLiteral("Generating…"), QString()});
    kit::whileRunning(this, m_generate, nullptr, QString(), documents::quickGenerate(m_store, m_templateId, m_values),
                      [this](const Result<QString>& saved) {
                          if (!saved) {
                              // No file came of this run, so the path stays empty and the file
                              // buttons stay hidden.
                              setStatus(Outcome{kit::StatusStrip::Kind::Err, saved.error(), QString()});
                              return;
                          }
                          // The path in the third field is what makes showStatus bring up the file
                          // buttons and, if there are cases, the attach row.
                          setStatus(Outcome{kit::StatusStrip::Kind::Ok, QStringLiteral("Saved to ") + saved.value(),
                                            saved.value()});
                      });
}

void QuickGenerateDialog::printForm() { documents::printQuickForm(m_store, m_formId, m_formValues); }

void QuickGenerateDialog::attach() {
    if (savedPath().isEmpty()) return;
    const QString caseId = m_cases->currentData().toString();
    // The placeholder entry carries an empty id, so it ends here.
    if (caseId.isEmpty()) return;
    const std::optional<QString> attached = documents::attachToMatter(m_store, caseId, savedPath(), m_templateId);
    if (!attached) {
        // The case is gone: offer what is there now.
        fillCaseChoice();
        return;
    }
    // Keeping the path lets the same file be opened again or attached to another case. The new
    // Outcome copies it before setStatus replaces the old one. The redraw also puts the list back
    // on its placeholder, so a second click cannot attach the file twice.
    setStatus(Outcome{kit::StatusStrip::Kind::Ok, *attached, savedPath()});
}

QString QuickGenerateDialog::savedPath() const { return m_status ? m_status->path : QString(); }

void QuickGenerateDialog::reportFailure(QPushButton* button, QFuture<casevane::Status> work) {
    // A failure shows as the status, which keeps the saved file's buttons.
    kit::whileRunning(this, button, nullptr, QString(), std::move(work), [this](const casevane::Status& done) {
        // The path is read when the work has ended, not when it began. Success leaves the status
        // untouched.
        if (!done) setStatus(Outcome{kit::StatusStrip::Kind::Err, done.error(), savedPath()});
    });
}

// The one place where m_status is assigned, so the widgets are redrawn with each change.
void QuickGenerateDialog::setStatus(std::optional<Outcome> status) {
    m_status = std::move(status);
    showStatus();
}

void QuickGenerateDialog::showStatus() {
    if (m_status)
        m_statusStrip->showMessage(m_status->kind, m_status->text);
    else
        m_statusStrip->clear();
    // Visibility follows the path, not the kind of status: a failed print still names its file and
    // keeps the row, while a failed generation has no path and hides it.
    m_resultRow->setVisible(!savedPath().isEmpty());
    fillCaseChoice();
}

void QuickGenerateDialog::fillCaseChoice() {
    const QList<store::Case>& cases = m_store.recordSet().cases;
    // The row needs both a saved file and at least one case to attach it to.
    m_attachRow->setVisible(!savedPath().isEmpty() && !cases.isEmpty());
    // The choice starts empty every time it is offered.
    m_cases->clear();
    m_cases->addItem(QStringLiteral("— choose a case —"), QString());
    for (const store::Case& matter : cases) m_cases->addItem(documents::attachChoiceLabel(matter), matter.id);
    m_cases->setCurrentIndex(0);
    // Adding the first item already selects it, so setCurrentIndex(0) need not emit a change; the
    // button is therefore disabled directly.
    m_attach->setEnabled(false);
}

void QuickGenerateDialog::showFooterAction() {
    const bool court = currentTab() == kCourtTab;
    m_generate->setVisible(court);
    m_generatePrint->setVisible(!court);
    // The result box sits on the panel below both tabs, so it does not vanish with its tab's page
    // and has to be hidden here.
    m_resultBox->setVisible(court);
}

void QuickGenerateDialog::reopen() {
    // The templates, the directory and the cases may have changed while the
    // dialog was hidden.
    fillTemplateChoice();
    buildTemplateFields();
    fillCaseChoice();
    open();
}

// Hiding instead of destroying is what lets openQuickGenerate find this dialog, with its values,
// the next time.
void QuickGenerateDialog::onCloseRequested() { hide(); }

void openQuickGenerate(ShellContext& context) {
    QWidget* host = context.dialogHost();
    // The host's direct children are searched by type, so no separate pointer to the dialog has to
    // be kept in step with its lifetime.
    auto* dialog = host->findChild<QuickGenerateDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) dialog = new QuickGenerateDialog(host, context.store());
    // A new dialog takes this path too, because the constructor does not show it.
    dialog->reopen();
}

}  // namespace casevane::ui
