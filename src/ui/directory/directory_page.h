#pragma once

#include "practice/directory_rows.h"
#include "ui/directory/directory_kind.h"
#include "ui/shell/page.h"

class QLineEdit;

namespace casevane::ui {

namespace kit {
class CardGrid;
class EmptyState;
class PageFrame;
class RecordList;
}  // namespace kit

// One of the four directory pages: title with the total count, "New …" button,
// search field and the grid of cards in store order (new records first). A
// draw reads the rows (practice::directoryRows, one pass over the cases) and
// makes the cards; a keystroke in the search only refilters them.
class DirectoryPage : public Page {
    Q_OBJECT
public:
    DirectoryPage(DirectoryKind kind, ShellContext& context, QWidget* parent = nullptr);

    void refresh() override;
    // Opens the directory editor; an empty id makes a new record.
    void openEditor(const QString& id);
    // The ids of the records whose cards are shown, in order.
    QStringList shownIds() const;

private:
    DirectoryKind m_kind;
    const DirectoryKindOps& m_ops;
    ShellContext& m_context;
    kit::PageFrame* m_frame;
    QLineEdit* m_search;
    kit::CardGrid* m_grid;
    kit::EmptyState* m_empty;
    kit::RecordList* m_list;
    QList<practice::DirectoryRow> m_rows;
};

}  // namespace casevane::ui
