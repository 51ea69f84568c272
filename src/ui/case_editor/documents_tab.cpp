/*
 * Shows the files of one case and its filing checklist, with buttons to generate, print, restore,
 * open, attach and remove. The lists are drawn from the editor's working copy; changes go in
 * through edit() and are announced with edited(). Slow file work runs through kit::whileRunning,
 * and its callback then brings rows and status strip up to date. The paths found missing on disk
 * are kept in m_missing, which both file lists read to set their badges and buttons. load() fills
 * the lists first and then starts the disk check, whose answer corrects the rows when it arrives.
 */
#include "ui/case_editor/documents_tab.h"

#include "documents/document_names.h"
#include "documents/document_saving.h"
#include "documents/filing.h"
#include "documents/generation.h"
#include "documents/papers.h"
#include "documents/print_documents.h"
#include "documents/soft_copies.h"
#include "format/dates.h"
#include "host/desktop.h"
#include "practice/template_titles.h"
#include "ui/case_editor/case_editor.h"
#include "ui/case_editor/row_list.h"
#include "ui/kit/badge.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/variant.h"
#include "ui/kit/while_running.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace casevane::ui {

namespace {

using Kind = kit::StatusStrip::Kind;

const QString kSoftCopyTip = QStringLiteral("The working file was deleted; a soft copy is kept in the system");
const QString kRestoreTip = QStringLiteral("Re-create the file from the saved soft copy");
const QString kPdfTip = QStringLiteral("Print / Save as PDF");

// Rows go later, not at once: the button pressed may be in one of them.
void clearList(QVBoxLayout* list) {
    // takeAt hands over the layout item but does not delete the widget in it, so each is disposed
    // of separately. It returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = list->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            row->hide();
            // Taking the row out of the tab at once keeps it out of findChild and findChildren
            // while it waits for deletion. The checklist looks its rows up by name straight after
            // a rebuild and would otherwise still find the old ones.
            row->setParent(nullptr);
            row->deleteLater();
        }
        delete item;
    }
}

// A nested layout of its own lets clearList empty the list without touching the headings and
// buttons around it.
QVBoxLayout* addList(QVBoxLayout* layout) {
    auto* list = new QVBoxLayout;
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(6);
    layout->addLayout(list);
    return list;
}

// One file of the case: its icon and name on a white row; the caller adds the
// rest (badge, date, buttons) in order.
QFrame* fileRow(const QString& objectName, const QString& iconName, const QString& name, QHBoxLayout** rowLayout) {
    // Made without a parent, so the caller must take it over: buildAttachments does so by adding
    // it to a layout, makeDocumentRow by calling setParent.
    auto* row = new QFrame;
    row->setObjectName(objectName);
    row->setProperty("fileRow", true);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 6, 8, 6);
    layout->setSpacing(10);
    auto* icon = new QLabel(row);
    icon->setPixmap(kit::iconPixmap(iconName, kit::colours::muted, 18));
    layout->addWidget(icon);
    auto* label = new QLabel(name, row);
    // The label's name is derived from the row's: "documentRow" gives "documentRowName", which
    // showDocument uses to find it. Renaming a row means changing that lookup too.
    label->setObjectName(objectName + QStringLiteral("Name"));
    label->setProperty("fileName", true);
    // A file name with characters that look like markup, such as <b>, is then shown as it is
    // written.
    label->setTextFormat(Qt::PlainText);
    label->setToolTip(name);
    // A long file name gives way to the buttons rather than pushing them out.
    label->setMinimumWidth(60);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The stretch of 1 gives the name all the width that is left over, which also keeps the cells
    // added by the caller at the right edge.
    layout->addWidget(label, 1);
    *rowLayout = layout;
    return row;
}

// Hidden explicitly, so showing the row does not bring the badge up with it. showDocument and
// showMissing decide later whether it appears.
kit::Badge* hiddenBadge(const QString& objectName, QWidget* row) {
    auto* badge = new kit::Badge(QString(), kit::Tone::Red, row);
    badge->setObjectName(objectName);
    badge->hide();
    return badge;
}

// Attachment rows pass their timestamp here; document rows pass an empty one and get their date
// from showDocument.
QLabel* dateLabel(const QString& objectName, const QString& timestamp, QWidget* row) {
    auto* label = new QLabel(format::displayStampDate(timestamp), row);
    label->setObjectName(objectName);
    label->setProperty("muted", true);
    return label;
}

QPushButton* rowButton(const QString& text, const QString& objectName, QWidget* row, const QString& tip = {},
                       const QString& iconName = {}, kit::Variant variant = kit::Variant::Plain) {
    QPushButton* button = kit::makeButton(text, objectName, variant, row, iconName, 14);
    button->setProperty("rowAction", true);
    if (!tip.isEmpty()) button->setToolTip(tip);
    return button;
}

}  // namespace

// Builds the fixed frame once. The lists stay unfilled until load() runs, and the Generate button
// has no text until updateTypeTexts puts the document type on it.
DocumentsTab::DocumentsTab(CaseEditor& editor, QWidget* parent) : CaseEditorTab(editor, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    // Generate from this case
    layout->addWidget(sectionHead(this, QStringLiteral("Generate from this case")));
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    m_generate = kit::makeButton(QString(), QStringLiteral("generateDocument"), kit::Variant::Green, this,
                                 QStringLiteral("templates"));
    connect(m_generate, &QPushButton::clicked, this, &DocumentsTab::generate);
    actions->addWidget(m_generate);
    actions->addSpacing(8);
    using Print = void (*)(const store::Store&, const store::Case&);
    // One entry per paper: button text, object name and the function that prints it. A further
    // paper with the same signature needs only another entry.
    const QList<std::tuple<QString, QString, Print>> papers{
        {QStringLiteral("Vakalatnama"), QStringLiteral("printVakalatnama"), documents::printVakalatnama},
        {QStringLiteral("Memo of Appearance"), QStringLiteral("printMemoOfAppearance"),
         documents::printMemoOfAppearance},
        {QStringLiteral("List of Dates"), QStringLiteral("printListOfDates"), documents::printListOfDates},
        {QStringLiteral("File cover"), QStringLiteral("printFileCover"), documents::printFileCover},
        {QStringLiteral("Index"), QStringLiteral("printIndex"), documents::printIndex},
    };
    for (const auto& [text, name, print] : papers) {
        QPushButton* button = kit::makeButton(text, name, kit::Variant::Plain, this);
        // The init-capture copies the function pointer, so the handler does not depend on the
        // local list. The working copy is fetched at the click, so the paper is printed from the
        // case as it stands then, not as it was when the tab was built.
        connect(button, &QPushButton::clicked, this,
                [this, print = print] { print(this->editor().store(), this->editor().working()); });
        actions->addWidget(button);
    }
    actions->addStretch(1);
    layout->addLayout(actions);
    layout->addSpacing(4);
    // The first callback makes a blank row and the second fills it for an index. Nothing about a
    // particular document may therefore be fixed in makeDocumentRow.
    m_documentList = new RowList(
        QStringLiteral("documentList"), [this](int, QWidget* parent) { return makeDocumentRow(parent); },
        [this](QWidget* row, int index) { showDocument(row, index); }, this);
    m_noDocuments = new kit::EmptyState(QStringLiteral("No generated documents yet."), this);
    m_noDocuments->setObjectName(QStringLiteral("documentsEmpty"));
    layout->addWidget(m_documentList);
    layout->addWidget(m_noDocuments);

    // Attachments
    m_attach = kit::makeButton(QStringLiteral("Attach file"), QStringLiteral("attachFile"), kit::Variant::Plain, nullptr,
                               QStringLiteral("paperclip"));
    connect(m_attach, &QPushButton::clicked, this, &DocumentsTab::attachFile);
    layout->addWidget(sectionHead(this, QStringLiteral("Attachments"), {m_attach}));
    m_attachmentList = addList(layout);

    // Filing checklist
    m_loadStandard = kit::makeButton(QStringLiteral("Load standard list"), QStringLiteral("loadStandardChecklist"),
                                     kit::Variant::Plain, nullptr);
    connect(m_loadStandard, &QPushButton::clicked, this, [this] {
        // This replaces the whole checklist. No items are lost by it, because buildChecklist shows
        // the button only while the list is empty.
        this->editor().edit().checklist = documents::standardChecklist(this->editor().working().docType);
        checklistChanged();
    });
    QPushButton* add =
        kit::makeButton(QStringLiteral("+"), QStringLiteral("addChecklistItem"), kit::Variant::Plain, nullptr);
    add->setToolTip(QStringLiteral("Add an item"));
    connect(add, &QPushButton::clicked, this, [this] {
        this->editor().edit().checklist.append(store::ChecklistItem{});
        checklistChanged();
        // The rows have just been rebuilt in list order, so the last label field belongs to the
        // item appended above, and the user can type into it at once.
        const QList<QLineEdit*> labels = findChildren<QLineEdit*>(QStringLiteral("checklistLabel"));
        if (!labels.isEmpty()) labels.last()->setFocus();
    });
    layout->addWidget(sectionHead(this, QStringLiteral("Filing checklist"), {m_loadStandard, add}));
    m_checklist = addList(layout);
    layout->addStretch(1);
}

// The rows are first drawn with what m_missing holds from the last check. A new check starts only
// if the number of files has changed since then.
void DocumentsTab::load() {
    updateTypeTexts();
    buildDocuments();
    buildAttachments();
    buildChecklist();
    checkFilesIfCountsChanged();
}

void DocumentsTab::showEvent(QShowEvent* event) {
    CaseEditorTab::showEvent(event);
    // The document type may have changed on the details tab meanwhile.
    updateTypeTexts();
}

void DocumentsTab::updateTypeTexts() {
    const QString word = practice::typeWord(editor().working().docType);
    m_generate->setText(QStringLiteral("Generate ") + word);
    // This label exists only while the checklist is empty, so the lookup may return null.
    // buildChecklist creates it without text and calls this method afterwards to fill it in.
    if (auto* empty = findChild<QLabel*>(QStringLiteral("checklistEmpty")))
        empty->setText(QStringLiteral("No checklist. Load the standard list for ") + word +
                       QStringLiteral(" or add items."));
}

// Exactly one of the two widgets is visible: with 0 documents the empty text, with 3 the list, set
// to 3 rows.
void DocumentsTab::buildDocuments() {
    const qsizetype count = editor().working().documents.size();
    m_documentList->setCount(int(count));
    m_documentList->setVisible(count > 0);
    m_noDocuments->setVisible(count == 0);
}

QWidget* DocumentsTab::makeDocumentRow(QWidget* parent) {
    QHBoxLayout* layout = nullptr;
    QFrame* row = fileRow(QStringLiteral("documentRow"), QStringLiteral("templates"), QString(), &layout);
    row->setParent(parent);
    layout->addWidget(hiddenBadge(QStringLiteral("documentBadge"), row));
    layout->addWidget(dateLabel(QStringLiteral("documentDate"), QString(), row));
    QPushButton* restore = rowButton(QStringLiteral("Restore"), QStringLiteral("documentRestore"), row, kRestoreTip);
    QPushButton* pdf = rowButton(QStringLiteral("PDF"), QStringLiteral("documentPdf"), row, kPdfTip);
    QPushButton* open = rowButton(QStringLiteral("Open"), QStringLiteral("documentOpen"), row);
    for (QPushButton* button : {restore, pdf, open}) layout->addWidget(button);
    // The index is read at the click instead of being captured, because showDocument sets it anew
    // each time it fills the row. It must have been set before a click arrives: an unset property
    // would read as 0, the first document.
    const auto index = [row] { return row->property("rowIndex").toInt(); };
    connect(restore, &QPushButton::clicked, this, [this, index, restore] { restoreDocument(index(), restore); });
    connect(pdf, &QPushButton::clicked, this, [this, index, pdf] { printDocument(index(), pdf); });
    connect(open, &QPushButton::clicked, this, [this, index, open] {
        // The entry and its missing state are looked up at the click, so the result of a check
        // that ended in the meantime counts.
        const store::DocumentEntry& document = editor().working().documents.at(index());
        openFile(open, documents::effectivePath(document, m_missing.contains(document.path)));
    });
    return row;
}

void DocumentsTab::showDocument(QWidget* row, int index) {
    const store::DocumentEntry& document = editor().working().documents.at(index);
    row->setProperty("rowIndex", index);
    auto* name = row->findChild<QLabel*>(QStringLiteral("documentRowName"));
    name->setText(document.name);
    name->setToolTip(document.name);
    row->findChild<QLabel*>(QStringLiteral("documentDate"))->setText(format::displayStampDate(document.createdAt));
    const bool missing = m_missing.contains(document.path);
    // An absent snapshot path and an empty one both count as having no soft copy.
    const bool softCopy = document.snapshotPath && !document.snapshotPath->isEmpty();
    auto* badge = row->findChild<kit::Badge*>(QStringLiteral("documentBadge"));
    // Text, tone and tip are set even when the badge stays hidden, so a row filled again for
    // another document keeps nothing of the previous one. A missing file with a soft copy gets an
    // amber "soft copy", one without it a red "missing".
    badge->setVisible(missing);
    badge->setText(softCopy ? QStringLiteral("soft copy") : QStringLiteral("missing"));
    badge->setTone(softCopy ? kit::Tone::Amber : kit::Tone::Red);
    badge->setToolTip(softCopy ? kSoftCopyTip : QString());
    row->findChild<QPushButton*>(QStringLiteral("documentRestore"))->setVisible(missing);
    // A missing file without a soft copy has nothing to open or print.
    row->findChild<QPushButton*>(QStringLiteral("documentPdf"))->setEnabled(!missing || softCopy);
    row->findChild<QPushButton*>(QStringLiteral("documentOpen"))->setEnabled(!missing || softCopy);
}

void DocumentsTab::buildAttachments() {
    clearList(m_attachmentList);
    // These entries point at the badges and buttons of the rows just cleared, so they must go at
    // the same time. showMissing would otherwise reach widgets that have since been deleted.
    m_attachmentRows.clear();
    const QList<store::Attachment>& attachments = editor().working().attachments;
    if (attachments.isEmpty()) {
        auto* empty = new kit::EmptyState(QStringLiteral("No files attached. Attach scanned orders, evidence, signed "
                                                         "vakalat \u2014 they're stored with your data."),
                                          this);
        empty->setObjectName(QStringLiteral("attachmentsEmpty"));
        empty->setWordWrap(true);
        m_attachmentList->addWidget(empty);
        return;
    }
    for (const store::Attachment& attachment : attachments) {
        QHBoxLayout* layout = nullptr;
        QFrame* row = fileRow(QStringLiteral("attachmentRow"), QStringLiteral("paperclip"), attachment.name, &layout);
        AttachmentRow parts;
        parts.path = attachment.path;
        parts.badge = hiddenBadge(QStringLiteral("attachmentBadge"), row);
        parts.badge->setText(QStringLiteral("missing on disk"));
        layout->addWidget(parts.badge);
        layout->addWidget(dateLabel(QStringLiteral("attachmentDate"), attachment.addedAt, row));
        parts.open = rowButton(QStringLiteral("Open"), QStringLiteral("attachmentOpen"), row);
        QPushButton* remove = rowButton(QString(), QStringLiteral("attachmentRemove"), row,
                                        QStringLiteral("Remove this attachment"), QStringLiteral("trash"),
                                        kit::Variant::Danger);
        layout->addWidget(parts.open);
        layout->addWidget(remove);
        // The two handlers carry the path and the id by value, not a position in the list, so they
        // still mean the same attachment if others are added or removed.
        connect(parts.open, &QPushButton::clicked, this,
                [this, button = parts.open, path = attachment.path] { openFile(button, path); });
        connect(remove, &QPushButton::clicked, this, [this, id = attachment.id] { removeAttachment(id); });
        m_attachmentList->addWidget(row);
        m_attachmentRows.append(parts);
    }
    // The badges are created hidden, so files already known to be missing need their marks put
    // back after each rebuild. The disk check cannot be relied on for this, as it is skipped when
    // the counts are unchanged.
    showMissing();
}

void DocumentsTab::buildChecklist() {
    clearList(m_checklist);
    const QList<store::ChecklistItem>& items = editor().working().checklist;
    m_loadStandard->setVisible(items.isEmpty());
    if (items.isEmpty()) {
        auto* empty = new kit::EmptyState(QString(), this);
        empty->setObjectName(QStringLiteral("checklistEmpty"));
        m_checklist->addWidget(empty);
        updateTypeTexts();
        return;
    }
    // The handlers below capture i, which stays right because adding and removing items both go
    // through checklistChanged and rebuild the rows. When the item at 1 of three is removed, the
    // one at 2 moves down and gets a new row with i = 1.
    for (int i = 0; i < items.size(); ++i) {
        auto* row = new QFrame(this);
        row->setObjectName(QStringLiteral("checklistRow"));
        row->setProperty("checkRow", true);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(4, 0, 0, 0);
        layout->setSpacing(8);
        auto* done = new QCheckBox(row);
        done->setObjectName(QStringLiteral("checklistDone"));
        done->setChecked(items[i].done);
        auto* label = new QLineEdit(items[i].label, row);
        label->setObjectName(QStringLiteral("checklistLabel"));
        label->setPlaceholderText(QStringLiteral("Checklist item"));
        const auto strike = [label](bool struck) {
            // The style sheet greys it first; the font then strikes it through.
            kit::setStyleProperty(label, "done", struck);
            QFont font = label->font();
            font.setStrikeOut(struck);
            label->setFont(font);
        };
        // The box was ticked before its signal was connected, so that filling a row does not count
        // as an edit. The first strike-through therefore has to be applied by hand.
        strike(items[i].done);
        connect(done, &QCheckBox::toggled, this, [this, i, strike](bool checked) {
            editor().edit().checklist[i].done = checked;
            strike(checked);
            editor().edited();
        });
        // textEdited is sent for the user's typing and not for setText. The row is left standing
        // here, since a rebuild would take the focus away in the middle of a word.
        connect(label, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            editor().edit().checklist[i].label = text;
            editor().edited();
        });
        QPushButton* remove = rowButton(QString(), QStringLiteral("checklistRemove"), row,
                                        QStringLiteral("Remove this item"), QStringLiteral("close"));
        connect(remove, &QPushButton::clicked, this, [this, i] {
            editor().edit().checklist.removeAt(i);
            checklistChanged();
        });
        layout->addWidget(done);
        layout->addWidget(label, 1);
        layout->addWidget(remove);
        m_checklist->addWidget(row);
    }
}

// For changes that alter which items there are. Ticking a box or typing a label calls edited()
// directly and keeps the rows.
void DocumentsTab::checklistChanged() {
    buildChecklist();
    editor().edited();
}

// Puts m_missing on the screen without looking at the disk. File actions call it when they end as
// well, so that the buttons are enabled or disabled by m_missing again, whatever happened to them
// during the work.
void DocumentsTab::showMissing() {
    // The documents are only drawn again.
    m_documentList->refresh();
    for (const AttachmentRow& row : m_attachmentRows) {
        const bool missing = m_missing.contains(row.path);
        row.badge->setVisible(missing);
        row.open->setEnabled(!missing);
    }
}

void DocumentsTab::checkFilesIfCountsChanged() {
    const store::Case& c = editor().working();
    // Either count being different is enough: going from 2 documents and 1 attachment to 2 and 2
    // starts a check, while loading 2 and 1 again does not.
    if (c.documents.size() == m_checkedDocuments && c.attachments.size() == m_checkedAttachments) return;
    // The counts are noted when the check starts, not when it answers, so further calls in the
    // meantime do not start the same check again.
    m_checkedDocuments = c.documents.size();
    m_checkedAttachments = c.attachments.size();
    // Each check gets the next number and its callback keeps it. If check 4 starts while 3 is
    // still running, the answer to 3 finds m_check at 4 and is dropped, so an older result cannot
    // overwrite a newer one.
    const quint64 check = ++m_check;
    // Runs with the tab: once the editor has closed, its answer goes nowhere.
    kit::whileRunning(this, nullptr, nullptr, QString(), documents::checkMissingFiles(c),
                      [this, check](const QSet<QString>& missing) {
                          if (check != m_check) return;  // a newer check is on its way
                          // The answer replaces the whole set, so a file that has turned up again
                          // loses its mark. The signal follows only after the rows have been
                          // updated.
                          m_missing = missing;
                          showMissing();
                          Q_EMIT missingFilesChecked();
                      });
}

void DocumentsTab::generate() {
    // The document is drawn from the case as the editor shows it, so the case
    // is stored as shown first (a new case becomes a stored one). The entry is
    // recorded on the stored case when the file is written; whatever is saved
    // or typed meanwhile stays.
    editor().storeWorkingCopy();
    const store::Case& c = editor().working();
    kit::whileRunning(this, m_generate, editor().status(), QStringLiteral("Generating\u2026"),
                      documents::generateFromMatter(editor().store(), c, c.docType, c.parties),
                      [this](const Result<documents::Generated>& done) { reportRecorded(done, QString()); });
}

// The common ending of generate and restoreDocument. An empty restoredName stands for a newly
// generated document and reports "Saved: " with the path; otherwise the message is "Restored: "
// with that name.
void DocumentsTab::reportRecorded(const Result<documents::Generated>& done, const QString& restoredName) {
    if (!done) {
        showMissing();
        editor().showStatus(Kind::Err, done.error());
        return;
    }
    const QString path = done.value().path;
    // Here the work itself succeeded but came back without a matter. The path is passed along with
    // the error, and neither m_missing nor the disk check is touched.
    if (!done.value().matter) {
        editor().showStatus(Kind::Err, documents::caseGoneMessage(path), path);
        return;
    }
    // The mark is taken off directly because the call below looks at the disk only when a count
    // has changed.
    m_missing.remove(path);
    checkFilesIfCountsChanged();
    if (restoredName.isEmpty())
        editor().showStatus(Kind::Ok, QStringLiteral("Saved: ") + path, path);
    else
        editor().showStatus(Kind::Ok, QStringLiteral("Restored: ") + restoredName, path);
}

// No status strip is handed over, so this method reports only a failure. The caller chooses the
// path: document rows pass the effective one, attachment rows their own.
void DocumentsTab::openFile(QPushButton* button, const QString& path) {
    kit::whileRunning(this, button, nullptr, QString(), documents::openDocument(path), [this](const Status& opened) {
        showMissing();
        if (!opened) editor().showStatus(Kind::Err, opened.error());
    });
}

void DocumentsTab::printDocument(int index, QPushButton* button) {
    const store::DocumentEntry entry = editor().working().documents.at(index);
    const QString file = documents::effectivePath(entry, m_missing.contains(entry.path));
    kit::whileRunning(this, button, editor().status(), QStringLiteral("Preparing PDF\u2026"),
                      documents::printGeneratedDocument(entry, file), [this](const Status& printed) {
                          showMissing();
                          if (printed) {
                              // Success has no message of its own, so the strip is cleared to take
                              // away "Preparing PDF…".
                              editor().status()->clear();
                              return;
                          }
                          editor().showStatus(Kind::Err, QStringLiteral("Could not render PDF (") + printed.error() +
                                                             QStringLiteral("). The file may be missing."));
                      });
}

void DocumentsTab::restoreDocument(int index, QPushButton* button) {
    // The fresh file is named from the case as shown: stored as shown first,
    // as for Generate.
    editor().storeWorkingCopy();
    // Kept as a copy, because the callback needs the old path and name after the work has ended,
    // when the index may no longer lead to this entry.
    const store::DocumentEntry entry = editor().working().documents.at(index);
    kit::whileRunning(this, button, editor().status(), QStringLiteral("Restoring document\u2026"),
                      documents::restoreDocument(editor().store(), editor().working(), index),
                      [this, entry](const Result<documents::Generated>& done) {
                          // The restored file can have a different path from the old one. The old
                          // path loses its mark here, the new one in reportRecorded.
                          if (done) m_missing.remove(entry.path);
                          // A failed result has no value to read, so an empty path is passed
                          // instead. reportRecorded returns with the error before it uses the
                          // name.
                          reportRecorded(done, documents::lastPathSegment(done ? done.value().path : QString(),
                                                                          entry.name));
                      });
}

void DocumentsTab::attachFile() {
    // The system chooser, asked afresh each time: the same file can be attached again.
    const QString file = host::Desktop::current().pickFile();
    // An empty path means that no file was chosen, and the case and the status strip are left as
    // they are.
    if (file.isEmpty()) return;
    kit::whileRunning(this, m_attach, editor().status(), documents::attachingMessage(file),
                      documents::attachFile(editor().working().id, file),
                      [this](const Result<store::Attachment>& done) {
                          if (!done) {
                              editor().showStatus(Kind::Err, done.error());
                              return;
                          }
                          // A stored case records it at once (and the working copy
                          // takes it from there); a new one keeps it until saved.
                          if (!documents::recordAttachment(editor().store(), editor().working().id, done.value())) {
                              // The new attachment goes to the front of the list. The rows do not
                              // follow the working copy by themselves, so they are rebuilt below,
                              // and the higher count then starts a disk check.
                              editor().edit().attachments.prepend(done.value());
                              editor().edited();
                              buildAttachments();
                              checkFilesIfCountsChanged();
                          }
                          editor().showStatus(Kind::Ok, documents::attachedMessage(done.value()));
                      });
}

// The removal is given ui so that it can put questions to the user. The follow-up therefore sits
// in the second function handed to runAsking, not after the call: it announces the edit, redraws
// the rows and lets the changed count start a new check.
void DocumentsTab::removeAttachment(const QString& attachmentId) {
    editor().runAsking(
        [this, attachmentId](documents::FilingQuestions& ui) {
            documents::removeAttachment(editor().store(), editor().edit(), attachmentId, ui);
        },
        [this] {
            editor().edited();
            buildAttachments();
            checkFilesIfCountsChanged();
        });
}

}  // namespace casevane::ui
