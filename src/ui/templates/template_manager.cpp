/*
 * Shows the user's own templates and the built-in ones in a searchable list, and opens the page
 * editor for a new or changed one. Search text and category go into one rebuild, which drops the
 * old rows and makes new ones. A blank page or an HTML template opens the editor at once, while a
 * Word file or Word template is first converted by a posted job, and a busy flag refuses another
 * start until its result is in. A save in the editor or a deletion sets a changed flag and
 * rebuilds the list, and closing hands that flag on as the dialog's result.
 */
#include "ui/templates/template_manager.h"

#include "documents/template_catalogue.h"
#include "documents/template_composer.h"
#include "documents/template_list.h"
#include "documents/user_templates.h"
#include "host/host_commands.h"
#include "ui/kit/badge.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/icon_tile.h"
#include "ui/kit/status_strip.h"
#include "ui/kit/variant.h"
#include "ui/kit/while_running.h"
#include "ui/templates/composer.h"

#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

constexpr int kWidth = 820;
constexpr double kHeightShare = 0.86;

// Shown by edit in place of the error that the loading or the conversion gave.
const QString kCannotEdit = QStringLiteral("Could not open this template for editing.");

// Forces plain text because QLabel otherwise guesses: a template title with something like a tag
// in it would be read as markup. The property is the name of a boolean to set, and null sets none.
QLabel* plainLabel(const QString& text, QWidget* parent, const char* property = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (property) label->setProperty(property, true);
    return label;
}

// One template of the list: its title (with the "library" badge), the line
// under it and, for the user's own, Edit and Delete.
QFrame* templateRow(const documents::TemplateRow& row, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("templateRow_") + row.id);
    frame->setProperty("templateRow", true);
    // refresh appends its buttons to this layout through a cast to QHBoxLayout, so it must remain
    // a horizontal box and the frame's own layout.
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(14, 10, 10, 10);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    QLabel* title = plainLabel(row.title, frame, "cardTitle");
    title->setObjectName(QStringLiteral("templateTitle"));
    titleRow->addWidget(title);
    if (row.library) titleRow->addWidget(new kit::Badge(QStringLiteral("library"), kit::Tone::Blue, frame));
    // Keeps title and badge together at the left instead of spreading them over the width.
    titleRow->addStretch(1);
    text->addLayout(titleRow);
    QLabel* detail = plainLabel(row.detail, frame, "muted");
    detail->setObjectName(QStringLiteral("templateDetail"));
    text->addWidget(detail);
    // The text column takes the spare width, which puts buttons added later at the right edge.
    layout->addLayout(text, 1);
    return frame;
}

// A tile of the add view: an icon, a title and what it does; the whole tile is
// the button.
QPushButton* addTile(const QString& iconName, const QString& title, const QString& text, const QString& name,
                     QWidget* parent) {
    // A push button without a text of its own; what it shows are child widgets in a layout inside
    // it.
    auto* tile = new QPushButton(parent);
    tile->setObjectName(name);
    tile->setProperty("templateTile", true);
    tile->setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(8);
    auto* iconTile = new kit::IconTile(iconName, 40, 22, tile);
    layout->addWidget(iconTile);
    QLabel* heading = plainLabel(title, tile, "cardTitle");
    heading->setWordWrap(true);
    layout->addWidget(heading);
    QLabel* line = plainLabel(text, tile, "muted");
    line->setWordWrap(true);
    layout->addWidget(line);
    layout->addStretch(1);
    // The children let the mouse through, so that a click on the icon or the text reaches the
    // button. The casts give the list one element type, which the loop needs.
    for (QWidget* child : {static_cast<QWidget*>(iconTile), static_cast<QWidget*>(heading), static_cast<QWidget*>(line)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // QPushButton derives its size hint from its own text and icon, which are empty here, and not
    // from the layout inside it. Without a minimum the tile could shrink below its contents.
    tile->setMinimumHeight(170);
    return tile;
}

}  // namespace

// Starts with the filter on all categories. The mode just decides which view is in front at the
// end; both are built in either case, so Back leads from the add view to a filled list.
TemplateManager::TemplateManager(QWidget* host, TemplateManagerMode mode)
    : kit::EditorDialog(host, kWidth, QStringLiteral("Document Templates")),
      m_filter(QString::fromLatin1(documents::kAllCategories)) {
    setObjectName(QStringLiteral("templateManager"));
    setTitle(QStringLiteral("Document Templates"), QString(), QStringLiteral("Your court formats & the built-in ones"));
    setPanelHeightShare(kHeightShare);

    m_views = new QStackedWidget(panel());
    panelLayout()->addWidget(m_views, 1);

    // The list view: search and add, then the scrolling list.
    m_listView = new QWidget(m_views);
    m_listView->setObjectName(QStringLiteral("templateListView"));
    auto* list = new QVBoxLayout(m_listView);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(12);
    auto* top = new QHBoxLayout;
    m_search = new QLineEdit(m_listView);
    m_search->setObjectName(QStringLiteral("templateSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search templates…"));
    m_search->setProperty("searchField", true);
    m_search->setClearButtonEnabled(true);
    // textChanged, unlike textEdited, also fires for setSearch, so both ways of searching rebuild
    // the list. The handler ignores the text it is given because refresh reads the field itself.
    connect(m_search, &QLineEdit::textChanged, this, [this] { refresh(); });
    top->addWidget(m_search, 1);
    QPushButton* add = kit::makeButton(QStringLiteral("Add template"), QStringLiteral("addTemplate"),
                                       kit::Variant::Primary, m_listView, QStringLiteral("plus"));
    connect(add, &QPushButton::clicked, this, &TemplateManager::showAdd);
    top->addWidget(add);
    list->addLayout(top);
    auto* scroll = new QScrollArea(m_listView);
    scroll->setObjectName(QStringLiteral("templateScroll"));
    scroll->setProperty("tabScroll", true);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent; the scroll area takes ownership in setWidget.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("templateListBody"));
    // Holds the one content widget that refresh replaces. Search field and scroll area lie outside
    // it, so a rebuild while the user types does not take the focus from the field.
    m_listBody = new QVBoxLayout(body);
    m_listBody->setContentsMargins(0, 0, 4, 0);
    scroll->setWidget(body);
    list->addWidget(scroll, 1);
    m_views->addWidget(m_listView);

    // The add view.
    m_addView = new QWidget(m_views);
    m_addView->setObjectName(QStringLiteral("templateAddView"));
    auto* addLayout = new QVBoxLayout(m_addView);
    addLayout->setContentsMargins(0, 0, 0, 0);
    addLayout->setSpacing(14);
    auto* backRow = new QHBoxLayout;
    QPushButton* back = kit::makeButton(QStringLiteral("Back"), QStringLiteral("templateBack"), kit::Variant::Secondary,
                                        m_addView);
    connect(back, &QPushButton::clicked, this, &TemplateManager::showList);
    backRow->addWidget(back);
    backRow->addStretch(1);
    addLayout->addLayout(backRow);
    addLayout->addWidget(plainLabel(QStringLiteral("New template"), m_addView, "sectionTitle"));
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(14);
    QPushButton* upload = addTile(
        QStringLiteral("folder"), QStringLiteral("Upload a Word file (.docx)"),
        QStringLiteral("Opens in the editor so you can edit & format it freely, then insert fields."),
        QStringLiteral("uploadTile"), m_addView);
    // The chooser is opened without blocking and deletes itself when closed. fileSelected comes
    // only when a file was accepted, so cancelling changes nothing.
    connect(upload, &QPushButton::clicked, this, [this] {
        auto* chooser = new QFileDialog(this, QStringLiteral("Upload a Word file (.docx)"), QString(),
                                        QStringLiteral("Word documents (*.docx *.DOCX)"));
        // Limits the choice to one file that exists. The name filter is a help for the user;
        // upload checks the name again.
        chooser->setFileMode(QFileDialog::ExistingFile);
        chooser->setAttribute(Qt::WA_DeleteOnClose);
        connect(chooser, &QFileDialog::fileSelected, this, &TemplateManager::upload);
        chooser->open();
    });
    tiles->addWidget(upload, 1);
    QPushButton* blank = addTile(
        QStringLiteral("pencil"), QStringLiteral("Start a blank document"),
        QStringLiteral("Type & format from scratch in the editor (bold, headings, lists), insert fields."),
        QStringLiteral("blankTile"), m_addView);
    connect(blank, &QPushButton::clicked, this, &TemplateManager::startBlank);
    tiles->addWidget(blank, 1);
    addLayout->addLayout(tiles);
    addLayout->addStretch(1);
    m_views->addWidget(m_addView);

    // Must come after m_search, m_listBody and the filter are set, since it reads all three.
    refresh();
    if (mode == TemplateManagerMode::Build)
        showAdd();
    else
        showList();
}

// Both views report in the same status strip, so a switch clears what was said in the one left.
// The rows are not rebuilt here; a caller whose change affects them calls refresh first.
void TemplateManager::showList() {
    status()->clear();
    m_views->setCurrentWidget(m_listView);
}

void TemplateManager::showAdd() {
    status()->clear();
    m_views->setCurrentWidget(m_addView);
}

// Works through the field's textChanged signal. Setting the text it already has emits nothing and
// so rebuilds nothing.
void TemplateManager::setSearch(const QString& text) { m_search->setText(text); }

void TemplateManager::setFilter(const QString& category) {
    m_filter = category;
    refresh();
}

// Rebuilds chips, headings and rows from the current templates, search text and filter. It has no
// partial update: whatever changed, the content widget is replaced as a whole.
void TemplateManager::refresh() {
    const documents::TemplateList shown = documents::templateList(documents::userTemplates(),
                                                                  documents::allTemplates(), m_search->text(), m_filter);
    // Takes over the filter named by the result, so that the field, the marked chip and the rows
    // shown agree.
    m_filter = shown.filter;
    if (m_listContent) {
        // Out of the dialog now, deleted once control is back in the event loop:
        // a click of one of its chips may be what asked for this.
        m_listContent->hide();
        // Taking away the parent also takes the old widget out of the layout and out of
        // findChild's reach, so it cannot be found in place of the new one with the same object
        // name.
        m_listContent->setParent(nullptr);
        m_listContent->deleteLater();
    }
    // The parent is the scroll area's body, the widget that m_listBody lays out.
    m_listContent = new QWidget(m_listBody->parentWidget());
    m_listContent->setObjectName(QStringLiteral("templateListContent"));
    auto* layout = new QVBoxLayout(m_listContent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    // With no categories to choose from the whole row is left out, together with the space below
    // it.
    if (!shown.chips.isEmpty()) {
        auto* chips = new QHBoxLayout;
        chips->setSpacing(6);
        for (const documents::CategoryChip& chip : shown.chips) {
            auto* button = new QPushButton(chip.label, m_listContent);
            button->setObjectName(QStringLiteral("chip_") + chip.category);
            button->setProperty("categoryChip", true);
            button->setProperty("current", chip.category == shown.filter);
            button->setCursor(Qt::PointingHandCursor);
            // The category is copied because the list it comes from ends with this call. A click
            // runs refresh, which replaces the very button that was clicked.
            connect(button, &QPushButton::clicked, this, [this, category = chip.category] { setFilter(category); });
            chips->addWidget(button);
        }
        chips->addStretch(1);
        layout->addLayout(chips);
        layout->addSpacing(4);
    }

    QLabel* mineHeading = plainLabel(shown.mineHeading, m_listContent, "sectionTitle");
    mineHeading->setObjectName(QStringLiteral("myTemplatesHeading"));
    layout->addWidget(mineHeading);
    // The heading stays when there are no rows, with a line of text from the result in their
    // place.
    if (shown.mine.isEmpty()) {
        QLabel* empty = plainLabel(shown.mineEmpty, m_listContent, "muted");
        empty->setObjectName(QStringLiteral("myTemplatesEmpty"));
        layout->addWidget(empty);
    }
    for (const documents::TemplateRow& row : shown.mine) {
        QFrame* frame = templateRow(row, m_listContent);
        // The cast holds because templateRow gives its frame a QHBoxLayout. The buttons are added
        // after the stretched text column and so end up at the right.
        auto* rowLayout = static_cast<QHBoxLayout*>(frame->layout());
        QPushButton* editButton = kit::makeButton(QStringLiteral("Edit"), QStringLiteral("edit_") + row.id,
                                                  kit::Variant::Plain, frame, QStringLiteral("pencil"), 14);
        // The id is captured, not the row, so the handler looks the template up as it is at the
        // time of the click.
        connect(editButton, &QPushButton::clicked, this, [this, id = row.id] { edit(id); });
        rowLayout->addWidget(editButton);
        QPushButton* deleteButton = kit::makeButton(QStringLiteral("Delete"), QStringLiteral("delete_") + row.id,
                                                    kit::Variant::Danger, frame, QStringLiteral("trash"), 14);
        connect(deleteButton, &QPushButton::clicked, this, [this, id = row.id] { remove(id); });
        rowLayout->addWidget(deleteButton);
        layout->addWidget(frame);
    }

    // These rows get no buttons, and edit refuses an id that is not a user template as well.
    if (shown.showBuiltins) {
        layout->addSpacing(8);
        QLabel* builtinHeading = plainLabel(shown.builtinHeading, m_listContent, "sectionTitle");
        builtinHeading->setObjectName(QStringLiteral("builtinHeading"));
        layout->addWidget(builtinHeading);
        for (const documents::TemplateRow& row : shown.builtins) layout->addWidget(templateRow(row, m_listContent));
    }

    layout->addSpacing(8);
    auto* note = new QLabel(QStringLiteral("Firm details, paper size, app-lock PIN and backup/restore are in "
                                           "<b>Settings</b> (gear icon, top-right)."),
                            m_listContent);
    note->setObjectName(QStringLiteral("settingsNote"));
    note->setProperty("hint", true);
    note->setTextFormat(Qt::RichText);
    note->setWordWrap(true);
    layout->addWidget(note);
    // Takes the spare height, so a short list stays at the top of the scroll area.
    layout->addStretch(1);
    m_listBody->addWidget(m_listContent);
}

// The flag is what holds a second start back, as upload, startBlank and edit test it. Disabling
// the tiles makes that visible in the add view, while the Edit buttons of the list stay enabled
// and rely on the flag. Ending the busy state clears the strip, so a message about the result has
// to be shown afterwards.
void TemplateManager::setBusy(bool busy) {
    m_busy = busy;
    // The names are those given to the two tiles in the constructor and must stay the same in both
    // places.
    for (const QString& name : {QStringLiteral("uploadTile"), QStringLiteral("blankTile")})
        if (auto* tile = findChild<QPushButton*>(name)) tile->setEnabled(!busy);
    if (busy)
        status()->showMessage(kit::StatusStrip::Kind::Info, QStringLiteral("Opening editor…"));
    else
        status()->clear();
}

void TemplateManager::showError(const QString& text) { status()->showMessage(kit::StatusStrip::Kind::Err, text); }

// The name is checked before the busy state begins, so a wrong file gives its message at once and
// leaves nothing to undo.
void TemplateManager::upload(const QString& path) {
    if (m_busy) return;
    if (!documents::isWordFileName(path)) {
        showError(QString::fromLatin1(documents::kNotAWordFile));
        return;
    }
    setBusy(true);
    // No button and no strip are handed over, since setBusy deals with both. The path is copied
    // into the job, and the title is worked out now and kept for the callback.
    kit::whileRunning(this, nullptr, nullptr, QString(),
                      host::postHost([path] { return documents::composerPageFromWordFile(path); }),
                      [this, title = documents::wordFileTitle(path)](const Result<QString>& page) {
                          // Comes before showError, because setBusy(false) clears the strip and
                          // would wipe the message.
                          setBusy(false);
                          if (!page) {
                              showError(page.error());
                              return;
                          }
                          // The empty id makes this a new page that starts with the converted HTML
                          // and the title taken from the file name.
                          openComposer(QString(), page.value(), title);
                      });
}

// With id, page and title all empty the editor has no template and no given content to start from.
void TemplateManager::startBlank() {
    if (!m_busy) openComposer(QString(), QString(), QString());
}

// Takes one of two routes. A template kept as HTML opens directly, and a Word template is loaded
// and converted first, with the editor opening from the callback.
void TemplateManager::edit(const QString& templateId) {
    // The id is checked before the lookup, so findTemplate is asked just for templates of the
    // user.
    if (m_busy || !documents::isUserTemplate(templateId)) return;
    const documents::TemplateDef& def = documents::findTemplate(templateId);
    if (def.isHtml()) {
        // Empty page and title mean that the editor uses the template's own.
        openComposer(templateId, QString(), QString());
        return;
    }
    // A Word template kept by the host: converted for the page. Its name is
    // the title without the final parenthetical, so the page starts as "Civil".
    setBusy(true);
    // Loading and conversion run in one job, so a failure of either reaches the callback as the
    // same kind of result. The title is split here and kept as a copy, since def is just a
    // reference and the callback runs later.
    kit::whileRunning(this, nullptr, nullptr, QString(), host::postHost([templateId]() -> Result<QString> {
                          const Result<QByteArray> bytes = documents::loadTemplateDocument(templateId);
                          // The error is wrapped anew because the two results hold different
                          // types, bytes here and HTML in the job's own.
                          if (!bytes) return Result<QString>::failure(bytes.error());
                          return documents::composerPageFromWord(bytes.value());
                      }),
                      [this, templateId, title = documents::splitTitle(def.title).name](const Result<QString>& page) {
                          setBusy(false);
                          if (!page) {
                              showError(kCannotEdit);
                              return;
                          }
                          // The id goes along with the converted page, so a save in the editor
                          // refers to this template and not to a new one.
                          openComposer(templateId, page.value(), title);
                      });
}

void TemplateManager::remove(const QString& templateId) {
    // The question is asked on the parent widget, not on this dialog, so the dialog may be gone by
    // the time of the answer. The QPointer then reads as null.
    QPointer<TemplateManager> self(this);
    kit::ConfirmDialog::ask(parentWidget(), QStringLiteral("Delete this template?"), [self, templateId](bool yes) {
        // A dialog that is gone and an answer of no end the same way, with nothing deleted.
        if (!self || !yes) return;
        kit::whileRunning(self.data(), nullptr, nullptr, QString(), documents::deleteUserTemplate(templateId),
                          [self](const casevane::Status& deleted) {
                              // After a failure the rows are not rebuilt and the changed flag
                              // keeps its value.
                              if (!deleted) {
                                  self->showError(deleted.error());
                                  return;
                              }
                              // Remembered until the dialog closes, when it becomes the result.
                              self->m_changed = true;
                              self->refresh();
                          });
    });
}

// The editor gets this dialog's own parent, so it opens beside the manager and not inside it, and
// the manager stays open behind it.
void TemplateManager::openComposer(const QString& templateId, const QString& html, const QString& title) {
    m_composer = new Composer(parentWidget(), templateId, html, title);
    connect(m_composer, &kit::OverlayDialog::finished, this, [this](bool saved) {
        // Cleared first and in both cases, so the member does not point to an editor that has
        // ended.
        m_composer = nullptr;
        // Leaving the editor without saving changes no template, so list, view and flag stay as
        // they were.
        if (!saved) return;
        m_changed = true;
        refresh();
        // A new template may have been started from the add view, so the list is brought to the
        // front to show it.
        showList();
    });
    m_composer->open();
}

// Closes without a question, because saves and deletions have been carried out by then. The result
// tells whoever opened the dialog if a template changed while it was open.
void TemplateManager::onCloseRequested() { finish(m_changed); }

// No pointer is kept here: the new dialog is handed the host as its parent and runs on after this
// returns.
void openTemplateManager(ShellContext& context, TemplateManagerMode mode) {
    (new TemplateManager(context.dialogHost(), mode))->open();
}

}  // namespace casevane::ui
