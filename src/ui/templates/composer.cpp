/*
 * Lays out a rich-text page editor in a dialog and turns what is on the page into a stored
 * template, a printout or a Word file. The constructor fills name, category and page from the
 * start values and connects the change signals last, so the filling does not count as an edit.
 * After that an edit marks the dialog dirty and restarts a timer, whose timeout stores a draft
 * under one preference key. The toolbar and chip buttons act on the page's own cursor, so they
 * must leave the focus and the selection where they are. Saving, printing, exporting and drafting
 * read the page through the same sanitising step, and the end of the dialog removes the draft.
 */
#include "ui/templates/composer.h"

#include "documents/composer_html.h"
#include "documents/document_saving.h"
#include "documents/docx_from_html.h"
#include "documents/html_printer.h"
#include "documents/template_composer.h"
#include "documents/user_templates.h"
#include "store/preferences.h"
#include "ui/kit/status_strip.h"
#include "ui/kit/variant.h"
#include "ui/kit/while_running.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

constexpr int kWidth = 940;
constexpr double kHeightShare = 0.94;
// The page takes at least this share of the window's height.
constexpr double kPageShare = 0.42;
// In percent, as ProportionalHeight wants it: 100 would be single spacing.
constexpr int kPageLineHeightPercent = 160;

// Shown in a rich-text label, so the tags are markup while the braces appear as typed.
const QString kFieldHint = QStringLiteral(
    "Type and format freely. Insert <code>{fields}</code> that auto-fill from a case (e.g. "
    "<code>{clientName}</code>, <code>{court}</code>). <b>Save as template</b> to reuse it, or "
    "<b>Print/Export</b> for a one-off document.");

// A toolbar control never takes the focus, so the selection it acts on stays.
template <typename W>
W* keepsSelection(W* widget) {
    widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

// Makes a button for buildToolbar. The dynamic property is something a Qt style sheet can select
// on, and the object name tells the buttons apart.
QToolButton* toolButton(const QString& text, const QString& tip, const QString& name, QWidget* parent) {
    auto* button = keepsSelection(new QToolButton(parent));
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setProperty("composerTool", true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Line height 1.6 on every block, as the printed paper has it.
void setLineHeight(QTextDocument* document) {
    QTextCursor cursor(document);
    // One edit block makes the whole pass a single undo step and a single contentsChanged, however
    // many paragraphs the page has.
    cursor.beginEditBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        cursor.setPosition(block.position());
        // setBlockFormat replaces the whole format, so it starts from a copy of the block's own.
        // Alignment, heading level and list membership would be lost otherwise.
        QTextBlockFormat format = block.blockFormat();
        format.setLineHeight(kPageLineHeightPercent, QTextBlockFormat::ProportionalHeight);
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

}  // namespace

// The draft key is computed once from the id, so writing, restoring and removing a draft address
// the same entry. The order of the body matters: the inputs exist before they are filled, the
// start HTML is known before a stored draft is compared with it, and the change signals are
// connected after both.
Composer::Composer(QWidget* host, const QString& templateId, const QString& startHtml, const QString& startTitle)
    : kit::EditorDialog(host, kWidth,
                        templateId.isEmpty() ? QStringLiteral("Compose document") : QStringLiteral("Edit document (editor)")),
      m_templateId(templateId),
      m_draftKey(documents::composerDraftKey(templateId)) {
    setObjectName(QStringLiteral("composer"));
    setPanelHeightShare(kHeightShare);

    // The handlers of these three buttons use m_name, m_category and m_page, which are created
    // further down. That works because a click can arrive only after the constructor has returned.
    QPushButton* print = addAction(QStringLiteral("Print / PDF"), QStringLiteral("composerPrint"), kit::Variant::Plain);
    connect(print, &QPushButton::clicked, this, &Composer::print);
    QPushButton* exportDocx =
        addAction(QStringLiteral("Export .docx"), QStringLiteral("composerExport"), kit::Variant::Plain);
    connect(exportDocx, &QPushButton::clicked, this, &Composer::exportDocx);
    // saveAsTemplate finds this button again by its object name, and exportDocx does the same with
    // "composerExport". A renamed string has to change in both places.
    QPushButton* save = addAction(QStringLiteral("Save as template"), QStringLiteral("composerSave"),
                                  kit::Variant::Primary);
    connect(save, &QPushButton::clicked, this, &Composer::saveAsTemplate);

    // The draft banner.
    m_banner = new QFrame(panel());
    // The banner is built in every case, to hold its place above the inputs. Whether it shows is
    // settled further down, when the start HTML is known.
    m_banner->setObjectName(QStringLiteral("draftBanner"));
    m_banner->setProperty("banner", QStringLiteral("amber"));
    auto* bannerRow = new QHBoxLayout(m_banner);
    bannerRow->setContentsMargins(12, 8, 12, 8);
    auto* bannerText = new QLabel(QStringLiteral("An <b>unsaved draft</b> from a previous session was found. "
                                                 "Restore it to continue where you left off."),
                                  m_banner);
    bannerText->setTextFormat(Qt::RichText);
    bannerText->setWordWrap(true);
    bannerRow->addWidget(bannerText, 1);
    QPushButton* restore =
        kit::makeButton(QStringLiteral("Restore draft"), QStringLiteral("restoreDraft"), kit::Variant::Amber, m_banner);
    connect(restore, &QPushButton::clicked, this, &Composer::restoreDraft);
    bannerRow->addWidget(restore);
    QPushButton* discard =
        kit::makeButton(QStringLiteral("Discard"), QStringLiteral("discardDraft"), kit::Variant::Secondary, m_banner);
    connect(discard, &QPushButton::clicked, this, &Composer::discardDraft);
    bannerRow->addWidget(discard);
    panelLayout()->addWidget(m_banner);

    // Name and category.
    auto* inputs = new QHBoxLayout;
    inputs->setSpacing(12);
    auto* nameColumn = new QVBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Document / template name"), panel());
    nameLabel->setProperty("fieldLabel", true);
    nameColumn->addWidget(nameLabel);
    m_name = new QLineEdit(panel());
    m_name->setObjectName(QStringLiteral("composerName"));
    m_name->setPlaceholderText(QStringLiteral("e.g. Bail Application (438 Cr.P.C.)"));
    nameColumn->addWidget(m_name);
    // Stretch 3 against 1 gives the name about three quarters of the width and the category the
    // rest.
    inputs->addLayout(nameColumn, 3);
    auto* categoryColumn = new QVBoxLayout;
    auto* categoryLabel = new QLabel(QStringLiteral("Category"), panel());
    categoryLabel->setProperty("fieldLabel", true);
    categoryColumn->addWidget(categoryLabel);
    m_category = new QComboBox(panel());
    m_category->setObjectName(QStringLiteral("composerCategory"));
    // The fixed choices. showCategory may append one more for a template that has its own.
    m_category->addItems(documents::templateCategories());
    categoryColumn->addWidget(m_category);
    inputs->addLayout(categoryColumn, 1);
    panelLayout()->addLayout(inputs);

    panelLayout()->addWidget(buildToolbar());
    panelLayout()->addWidget(buildFieldChips());

    m_page = new QTextEdit(panel());
    m_page->setObjectName(QStringLiteral("composerPage"));
    // Pasted text keeps its formatting on the page; what must not be stored is filtered when
    // pageHtml reads it.
    m_page->setAcceptRichText(true);
    // The page is the one row here with a stretch, so it takes the height that the others leave.
    // resizeEvent gives it a lower bound.
    panelLayout()->addWidget(m_page, 1);
    auto* hint = new QLabel(kFieldHint, panel());
    hint->setObjectName(QStringLiteral("composerHint"));
    hint->setProperty("hint", true);
    hint->setTextFormat(Qt::RichText);
    hint->setWordWrap(true);
    panelLayout()->addWidget(hint);

    // Where the page starts, and the draft an earlier session may have left.
    const documents::TemplateDef* edited =
        documents::isUserTemplate(templateId) ? &documents::findTemplate(templateId) : nullptr;
    // The pointer is null for a new page and for an id that is not a user template, so the start
    // then rests on the given HTML and title. It is used just for this call and not kept.
    const documents::ComposerStart start = documents::composerStart(edited, startHtml, startTitle);
    m_name->setText(start.name);
    showCategory(start.category);
    m_page->setHtml(start.html);
    // Has to follow setHtml, which replaces the blocks and their formats with those from the HTML.
    setLineHeight(m_page->document());
    // A stored draft is weighed against the HTML the page starts from. An empty result, as when
    // there is nothing to offer, keeps the banner hidden.
    m_banner->setVisible(
        documents::offeredDraft(store::Preferences::value(m_draftKey), start.html).has_value());

    m_draftTimer = new QTimer(this);
    // Single shot, so a pause in typing leads to one write and not to a repeated one.
    m_draftTimer->setSingleShot(true);
    m_draftTimer->setInterval(kDraftDelayMs);
    connect(m_draftTimer, &QTimer::timeout, this, &Composer::writeDraft);
    // contentsChanged also fires when code changes the page, which is why edited checks m_loading.
    // setHtml refills the same document object, so this connection still holds after a draft is
    // restored.
    connect(m_page->document(), &QTextDocument::contentsChanged, this, &Composer::edited);
    // textEdited and, below, activated report what the user does, not setText or setCurrentIndex,
    // so filling the inputs from code does not pass for an edit.
    connect(m_name, &QLineEdit::textEdited, this, &Composer::edited);
    connect(m_category, &QComboBox::activated, this, &Composer::edited);
    // However the composer ends (saved, or closed after the question), its
    // draft goes with it; only the program ending keeps one.
    connect(this, &kit::OverlayDialog::finished, this, [this] {
        // Stop before removing: a timeout still pending from the last edit could otherwise write
        // the draft back after it was removed.
        m_draftTimer->stop();
        removeDraft();
    });
    // From here on edited takes changes seriously; the flag goes up again only while restoreDraft
    // fills the page.
    m_loading = false;
    m_page->setFocus();
}

// Runs before m_page is created, so nothing here may touch the page outside a click handler. The
// handlers capture this and look the page up when the click comes.
QWidget* Composer::buildToolbar() {
    auto* bar = new QFrame(panel());
    bar->setObjectName(QStringLiteral("composerToolbar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const auto separator = [&] { row->addSpacing(10); };

    // Bold, italic and underline: each button shows its own look and turns it
    // on or off for the selection (or what is typed next).
    const struct {
        const char* text;
        const char* tip;
        const char* name;
        QFont::Weight weight;
        bool italic;
        bool underline;
    } emphases[] = {{"B", "Bold", "toolBold", QFont::Bold, false, false},
                    {"I", "Italic", "toolItalic", QFont::Normal, true, false},
                    {"U", "Underline", "toolUnderline", QFont::Normal, false, true}};
    // A row of the table switches on exactly one of bold, italic and underline, and that one
    // setting serves both the button's look and the choice made in its handler.
    for (const auto& emphasis : emphases) {
        QToolButton* button = toolButton(QString::fromLatin1(emphasis.text), QString::fromLatin1(emphasis.tip),
                                         QString::fromLatin1(emphasis.name), bar);
        QFont look = button->font();
        look.setWeight(emphasis.weight);
        look.setItalic(emphasis.italic);
        look.setUnderline(emphasis.underline);
        button->setFont(look);
        // The row is copied into the handler because the table is local and gone by the time of a
        // click.
        connect(button, &QToolButton::clicked, this, [this, e = emphasis] {
            QTextCharFormat format;
            // The new value is the opposite of the format at the cursor. A selection that is
            // partly bold therefore becomes bold or plain as a whole, depending on where its
            // cursor end stands.
            if (e.weight == QFont::Bold)
                format.setFontWeight(m_page->fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
            if (e.italic) format.setFontItalic(!m_page->fontItalic());
            if (e.underline) format.setFontUnderline(!m_page->fontUnderline());
            // Merging changes just the property set above and keeps the font size and the other
            // emphases of the selected text.
            m_page->mergeCurrentCharFormat(format);
        });
        row->addWidget(button);
    }
    separator();

    const struct {
        const char* text;
        const char* tip;
        const char* name;
        int level;
    } headings[] = {{"H1", "Heading 1", "toolHeading1", 1},
                    {"H2", "Heading 2", "toolHeading2", 2},
                    {"Normal", "Normal text", "toolNormal", 0}};
    for (const auto& heading : headings) {
        QToolButton* button = toolButton(QString::fromLatin1(heading.text), QString::fromLatin1(heading.tip),
                                         QString::fromLatin1(heading.name), bar);
        // Level 0 is Qt's value for a paragraph that is no heading, so "Normal" takes the same
        // path as H1 and H2.
        connect(button, &QToolButton::clicked, this, [this, level = heading.level] { setHeading(level); });
        row->addWidget(button);
    }
    separator();

    const struct {
        const char* text;
        const char* tip;
        const char* name;
        Qt::Alignment alignment;
    } alignments[] = {{"Left", "Align left", "toolAlignLeft", Qt::AlignLeft | Qt::AlignAbsolute},
                      {"Centre", "Centre", "toolAlignCentre", Qt::AlignHCenter},
                      {"Right", "Align right", "toolAlignRight", Qt::AlignRight | Qt::AlignAbsolute},
                      {"Justify", "Justify", "toolJustify", Qt::AlignJustify}};
    // Left and Right carry AlignAbsolute so that they mean the physical side. Without it Qt swaps
    // the two in a right-to-left paragraph.
    for (const auto& alignment : alignments) {
        QToolButton* button = toolButton(QString::fromLatin1(alignment.text), QString::fromLatin1(alignment.tip),
                                         QString::fromLatin1(alignment.name), bar);
        connect(button, &QToolButton::clicked, this,
                [this, a = alignment.alignment] { m_page->setAlignment(a); });
        row->addWidget(button);
    }
    separator();

    QToolButton* bullets =
        toolButton(QStringLiteral("• List"), QStringLiteral("Bullet list"), QStringLiteral("toolBulletList"), bar);
    connect(bullets, &QToolButton::clicked, this, [this] { toggleList(QTextListFormat::ListDisc); });
    row->addWidget(bullets);
    QToolButton* numbers =
        toolButton(QStringLiteral("1. List"), QStringLiteral("Numbered list"), QStringLiteral("toolNumberedList"), bar);
    connect(numbers, &QToolButton::clicked, this, [this] { toggleList(QTextListFormat::ListDecimal); });
    row->addWidget(numbers);
    separator();

    // This box works as a menu, not as a display of the current size. Its first entry is a caption
    // with the value 0, which the handler takes as nothing to apply.
    auto* size = keepsSelection(new QComboBox(bar));
    size->setObjectName(QStringLiteral("toolSize"));
    size->setProperty("smallChoice", true);
    size->addItem(QStringLiteral("Size"), 0);
    // The legacy HTML font sizes 2 to 6.
    const QStringList sizes{QStringLiteral("Small"), QStringLiteral("Normal"), QStringLiteral("Large"),
                            QStringLiteral("X-Large"), QStringLiteral("Heading")};
    // The value stored with an entry is its position plus 2: "Small" at 0 gets 2, "Normal" at 1
    // gets 3 and "Heading" at 4 gets 6.
    for (int i = 0; i < sizes.size(); ++i) size->addItem(sizes[i], i + 2);
    connect(size, &QComboBox::activated, this, [this, size](int index) {
        const int legacy = size->itemData(index).toInt();
        if (legacy > 0) applySize(legacy);
        // Back to the caption, so the same size can be picked again for another selection.
        // setCurrentIndex does not emit activated, so this does not call the handler again.
        size->setCurrentIndex(0);
    });
    row->addWidget(size);
    row->addStretch(1);
    return bar;
}

// Like the toolbar, built before the page exists, so the page is touched from the click handlers
// alone.
QWidget* Composer::buildFieldChips() {
    auto* box = new QFrame(panel());
    box->setObjectName(QStringLiteral("fieldChips"));
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    // The dictionary is walked once per group, which keeps its order within a row. A field whose
    // group is not one of these three gets no chip, so a new group has to be added here too.
    for (const QString& group : {QStringLiteral("case"), QStringLiteral("party"), QStringLiteral("advocate")}) {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        auto* label = new QLabel(group, box);
        label->setProperty("fieldLabel", true);
        label->setFixedWidth(64);
        row->addWidget(label);
        for (const documents::DictionaryField& field : documents::fieldDictionary()) {
            if (field.group != group) continue;
            auto* chip = keepsSelection(new QPushButton(field.label, box));
            chip->setObjectName(QStringLiteral("chip_") + field.name);
            chip->setProperty("fieldChip", true);
            chip->setToolTip(QStringLiteral("Insert {") + field.name + QStringLiteral("}"));
            chip->setCursor(Qt::PointingHandCursor);
            // The name is copied, so the handler does not depend on the dictionary entry the loop
            // refers to.
            connect(chip, &QPushButton::clicked, this, [this, name = field.name] { insertField(name); });
            row->addWidget(chip);
        }
        if (group == QLatin1String("advocate")) {
            // Unlike the chips this box must take the focus to be typed in. The page keeps its
            // cursor meanwhile, and the tag goes in there.
            auto* custom = new QLineEdit(box);
            custom->setObjectName(QStringLiteral("customField"));
            custom->setPlaceholderText(QStringLiteral("custom field"));
            custom->setFixedWidth(120);
            // Reduces the text to what a field name may hold while the user types. textEdited is
            // not emitted by setText, so the correction does not call itself. Text that needs no
            // change is left alone, because setText would move the caret to the end.
            connect(custom, &QLineEdit::textEdited, custom, [custom](const QString& typed) {
                const QString kept = documents::customFieldName(typed);
                if (kept != typed) custom->setText(kept);
            });
            row->addWidget(custom);
            auto* insert = keepsSelection(new QPushButton(QStringLiteral("+ insert"), box));
            insert->setObjectName(QStringLiteral("insertCustomField"));
            insert->setProperty("fieldChip", true);
            insert->setCursor(Qt::PointingHandCursor);
            connect(insert, &QPushButton::clicked, this, [this, custom] {
                // The name goes through the same rule once more at the click, and an empty one is
                // refused, which keeps a bare "{}" off the page.
                const QString name = documents::customFieldName(custom->text());
                if (name.isEmpty()) return;
                insertField(name);
                custom->clear();
            });
            row->addWidget(insert);
        }
        row->addStretch(1);
        rows->addLayout(row);
    }
    return box;
}

// Replaces the selection if there is one. Being plain text, the tag takes on the format at the
// caret, so one inserted in bold text is bold.
void Composer::insertField(const QString& name) {
    m_page->insertPlainText(QStringLiteral("{") + name + QStringLiteral("}"));
}

// A heading needs two things: the level, which gives the paragraph its meaning in the HTML, and a
// size and weight, which make it look like one on the page. The cursor is a copy that is not
// handed back to the page, so the user's own selection stays as it was.
void Composer::setHeading(int level) {
    QTextCursor cursor = m_page->textCursor();
    cursor.beginEditBlock();
    // Starts from the present format, so that alignment and line height survive the change of
    // level.
    QTextBlockFormat block = cursor.blockFormat();
    block.setHeadingLevel(level);
    cursor.setBlockFormat(block);
    // What a heading looks like on the page: the sizes the page's own HTML
    // reading gives <h1> and <h2>.
    QTextCharFormat look;
    // Level 1 gives an adjustment of 4 - 1 = 3 and level 2 gives 2. Level 0 goes back to 0 and
    // normal weight, which undoes an earlier heading.
    look.setProperty(QTextFormat::FontSizeAdjustment, level == 0 ? 0 : 4 - level);
    look.setFontWeight(level == 0 ? QFont::Normal : QFont::Bold);
    // Selects the paragraph from start to end, because the look belongs to all of its text and not
    // just to the selected part.
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(look);
    // The merge above reaches the characters already there. This one changes the paragraph's own
    // character format, which text typed into an empty paragraph starts from.
    cursor.mergeBlockCharFormat(look);
    // Closes the block opened at the top, so one undo takes back level and look together.
    cursor.endEditBlock();
}

// Three cases: a paragraph in a list of this style leaves it, one in a list of the other style has
// that list restyled, and one in no list starts a new list. The style arrives as an int and is
// cast back to Qt's enum.
void Composer::toggleList(int style) {
    QTextCursor cursor = m_page->textCursor();
    cursor.beginEditBlock();
    if (QTextList* list = cursor.currentList()) {
        QTextListFormat format = list->format();
        if (format.style() == QTextListFormat::Style(style)) {
            // The same list again takes the paragraph out of it.
            list->remove(cursor.block());
            // Read after the removal, because a format taken before it would still carry the
            // membership of the list.
            QTextBlockFormat block = cursor.blockFormat();
            // QTextList::remove passes the list's indent on to the paragraph, so it is cleared
            // here to bring the text back to the margin.
            block.setIndent(0);
            cursor.setBlockFormat(block);
        } else {
            // The format belongs to the list, so its other items change from bullets to numbers,
            // or back, along with this one.
            format.setStyle(QTextListFormat::Style(style));
            list->setFormat(format);
        }
    } else {
        cursor.createList(QTextListFormat::Style(style));
    }
    cursor.endEditBlock();
}

// Works on the selection or, without one, on what is typed next. Size 2 becomes -1, size 3 becomes
// 0 and size 6 becomes 3, the same scale setHeading uses, where H1 is also 3.
void Composer::applySize(int legacySize) {
    QTextCharFormat format;
    // The page's HTML reading maps <font size="3"> to no adjustment.
    format.setProperty(QTextFormat::FontSizeAdjustment, legacySize - 3);
    m_page->mergeCurrentCharFormat(format);
}

// Computed afresh from the live document on each call; nothing is cached, and the page itself is
// not changed by the sanitising.
QString Composer::pageHtml() const { return documents::sanitizeComposerHtml(m_page->toHtml()); }

// Receives the changes of page, name and category. The dirty mark is not taken back while the
// dialog lives, so closing after a print or an export still asks.
void Composer::edited() {
    // Filling the page in restoreDraft emits contentsChanged as well, and must not start the
    // timer.
    if (m_loading) return;
    m_dirty = true;
    // Starting a running timer begins its delay again. With 500 ms, edits at 0, 300 and 600 ms
    // lead to one write at 1100 ms.
    m_draftTimer->start();
}

void Composer::writeDraft() {
    // A draft that cannot be written is no reason to interrupt the user.
    (void)store::Preferences::setValue(
        m_draftKey, documents::composerDraftJson({m_name->text(), m_category->currentText(), pageHtml()}));
}

// The result is dropped as in writeDraft: the user is not told when a removal fails.
void Composer::removeDraft() { (void)store::Preferences::remove(m_draftKey); }

void Composer::showCategory(const QString& category) {
    // A template's own category (one typed into its title, or from an older
    // version) is shown and kept, never swapped for the first of the five.
    if (!category.isEmpty() && m_category->findText(category) < 0) m_category->addItem(category);
    // findText gives -1 when nothing matches, which here happens for an empty category; qMax turns
    // that into 0, the first entry. A category added above is found at its new place, and a second
    // call with it adds no duplicate.
    m_category->setCurrentIndex(qMax(0, m_category->findText(category)));
}

// The banner goes away whatever the stored text holds. If it cannot be parsed, the page stays as
// it is.
void Composer::restoreDraft() {
    const std::optional<documents::ComposerDraft> draft =
        documents::parseComposerDraft(store::Preferences::value(m_draftKey).value_or(QString()));
    m_banner->hide();
    if (!draft) return;
    // Holds edited off while the page is filled, since setHtml and the line heights both report
    // changes.
    m_loading = true;
    m_name->setText(draft->title);
    showCategory(draft->cat);
    // The stored HTML is sanitised again on its way in, so the page does not depend on what the
    // preferences hold.
    m_page->setHtml(documents::sanitizeComposerHtml(draft->html));
    setLineHeight(m_page->document());
    m_loading = false;
    // Set by hand, because the flag above kept edited from doing it. Restored work is not saved
    // yet, so closing must ask. No new write is needed: the draft is still stored.
    m_dirty = true;
}

// Touches neither the page nor the dirty mark. The next edit stores a new draft under the same
// key.
void Composer::discardDraft() {
    removeDraft();
    m_banner->hide();
}

// Works in two stages: name, category and page are first made into a template, which may be
// refused with a message, and the storing then runs on its own and reports to the callback. A
// failure in either stage leaves the dialog open with page and draft intact, so the user can try
// again.
void Composer::saveAsTemplate() {
    const Result<documents::TemplateDef> def =
        documents::composedTemplate(m_templateId, m_name->text(), m_category->currentText(), pageHtml());
    if (!def) {
        status()->showMessage(kit::StatusStrip::Kind::Err, def.error());
        return;
    }
    // Takes away the message of an earlier attempt, which no longer applies.
    status()->clear();
    kit::whileRunning(this, findChild<QPushButton*>(QStringLiteral("composerSave")), nullptr, QString(),
                      documents::saveUserTemplate(def.value()), [this](const casevane::Status& saved) {
                          if (!saved) {
                              // The template is in the list for this run; say that the file was not written.
                              status()->showMessage(kit::StatusStrip::Kind::Err, saved.error());
                              return;
                          }
                          // Ends the dialog with true, and the handler of finished then removes
                          // the draft.
                          finish(true);
                      });
}

// A name that is blank after trimming is printed as "Document". Printing stores nothing, so the
// page stays dirty.
void Composer::print() {
    const QString name = m_name->text().trimmed();
    documents::printHtml(name.isEmpty() ? QStringLiteral("Document") : name, pageHtml());
}

// The conversion is done at once, and its failure is reported before a file is involved; the
// writing then runs on its own. The dialog stays open, and since no template was stored the page
// remains dirty.
void Composer::exportDocx() {
    const Result<QByteArray> bytes = documents::htmlToDocx(pageHtml());
    if (!bytes) {
        status()->showMessage(kit::StatusStrip::Kind::Err, bytes.error());
        return;
    }
    const QString fileName = documents::titleSlug(m_name->text()) + QStringLiteral(".docx");
    kit::whileRunning(this, findChild<QPushButton*>(QStringLiteral("composerExport")), status(),
                      QStringLiteral("Exporting…"), documents::savePlainDocument(fileName, bytes.value()),
                      [this](const Result<QString>& saved) {
                          if (!saved) {
                              status()->showMessage(kit::StatusStrip::Kind::Err, saved.error());
                              return;
                          }
                          // The path is shown before the file is opened, so the user learns where
                          // it is even if no program starts.
                          status()->showMessage(kit::StatusStrip::Kind::Ok, QStringLiteral("Saved: ") + saved.value());
                          // The file is saved whether or not a program opens it.
                          (void)documents::openDocument(saved.value());
                      });
}

void Composer::resizeEvent(QResizeEvent* event) {
    kit::EditorDialog::resizeEvent(event);
    // Worked out again from each new height: at 900 the page gets at least 378.
    m_page->setMinimumHeight(qRound(height() * kPageShare));
}

}  // namespace casevane::ui
