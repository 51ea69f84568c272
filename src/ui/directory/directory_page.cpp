/*
 * Builds a page of record cards for one directory kind, taking its wording and card factory from
 * the kind's ops table. refresh() reads the store into m_rows and hands the list model a key,
 * search text and stamp per row. The grid then asks the factory for the cards it needs, and
 * reports its count back to switch between grid and empty text. Typing in the search goes straight
 * to the grid and does not read the store.
 */
#include "ui/directory/directory_page.h"

#include "store/store.h"
#include "ui/directory/directory_editor.h"
#include "ui/kit/card.h"
#include "ui/kit/card_grid.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/page_frame.h"
#include "ui/kit/record_list.h"

#include <QLineEdit>
#include <QPushButton>

namespace casevane::ui {

DirectoryPage::DirectoryPage(DirectoryKind kind, ShellContext& context, QWidget* parent)
    : Page(parent), m_kind(kind), m_ops(directoryOps(kind)), m_context(context) {
    m_frame = kit::PageFrame::fill(this, m_ops.pageId, m_ops.title);
    QPushButton* add = m_frame->addAction(QStringLiteral("New ") + m_ops.singular, QStringLiteral("newRecordButton"),
                                          m_ops.accent, QStringLiteral("plus"));
    connect(add, &QPushButton::clicked, this, [this] { openEditor(QString()); });

    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("directorySearch"));
    m_search->setProperty("searchField", true);
    m_search->setPlaceholderText(m_ops.placeholder);
    m_search->setClearButtonEnabled(true);
    m_frame->addWidget(m_search);

    m_grid = new kit::CardGrid(m_ops.cardColumns);
    m_frame->addWidget(m_grid);
    m_empty = new kit::EmptyState(m_ops.emptyText);
    m_frame->addWidget(m_empty);

    // The empty text shows whenever no card does, a search that finds nothing included.
    connect(m_grid, &kit::CardGrid::shownChanged, this, [this](int shown) {
        m_empty->setVisible(shown == 0);
        m_grid->setVisible(shown > 0);
    });
    connect(m_search, &QLineEdit::textChanged, m_grid, &kit::CardGrid::setQuery);

    m_list = new kit::RecordList(this);
    // The grid passes an index of m_list itself, not of its filter, so the row number fits m_rows
    // even while a search is active.
    m_grid->setRecords(m_list, [this](const QModelIndex& index) -> QWidget* {
        const practice::DirectoryRow& row = m_rows.at(index.row());
        // The edit action copies the id because refresh() replaces m_rows, which would leave a
        // captured row reference dangling.
        return m_ops.card(m_context.store().recordSet(), row,
                          {[this, id = row.id] { openEditor(id); },
                           [this](const QString& caseId) { m_context.openCase(caseId); }});
    });
    refresh();
}

void DirectoryPage::refresh() {
    const store::RecordSet& records = m_context.store().recordSet();
    // Must come before setRows: the grid can call the card factory while the model changes, and
    // the factory looks rows up in m_rows.
    m_rows = practice::directoryRows(records, m_kind);
    m_frame->setSubtitle(m_ops.subtitle(int(m_rows.size())));
    QList<kit::RecordList::Row> list;
    list.reserve(m_rows.size());
    for (const practice::DirectoryRow& row : std::as_const(m_rows))
        list.append({row.id, row.searchText, m_ops.stamp(records, row)});
    m_list->setRows(std::move(list));
}

QStringList DirectoryPage::shownIds() const { return m_grid->filter()->keys(); }

void DirectoryPage::openEditor(const QString& id) {
    // A save or delete notifies the store's subscribers: the shell redraws this
    // page once, from the store.
    auto* editor = new DirectoryEditor(m_context.dialogHost(), m_context.store(), m_kind, id);
    editor->open();
}

}  // namespace casevane::ui
