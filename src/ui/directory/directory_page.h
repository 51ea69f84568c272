#pragma once

#include "ui/directory/directory_kind.h"
#include "ui/shell/page.h"

class QGridLayout;
class QLineEdit;

namespace casevane::ui {

namespace kit {
class EmptyState;
class SectionHeader;
}  // namespace kit

// One of the four directory pages: title with the total count, "New …" button,
// search field and the grid of cards in store order (new records first).
class DirectoryPage : public Page {
    Q_OBJECT
public:
    DirectoryPage(DirectoryKind kind, ShellContext& context, QWidget* parent = nullptr);

    void refresh() override;
    // Opens the directory editor; an empty id makes a new record.
    void openEditor(const QString& id);
    // The ids of the records whose cards are shown, in order.
    QStringList shownIds() const { return m_shown; }

private:
    void fillCards();

    DirectoryKind m_kind;
    ShellContext& m_context;
    kit::SectionHeader* m_header;
    QLineEdit* m_search;
    QWidget* m_gridHost;
    QGridLayout* m_grid;
    kit::EmptyState* m_empty;
    QStringList m_shown;
};

}  // namespace casevane::ui
