#pragma once

#include "practice/palette_search.h"
#include "store/records.h"
#include "ui/kit/overlay_dialog.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace casevane::ui {

class PaletteRow;

// The keyboard-driven search over cases and directory records (Ctrl+K). Each
// opening starts with an empty query; picking a result asks the shell to move
// there and closes the palette.
class SearchPalette : public kit::OverlayDialog {
    Q_OBJECT
public:
    SearchPalette(QWidget* host, const store::RecordSet& records);

    QList<practice::SearchResult> results() const { return m_results; }
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    void pick(int index);

Q_SIGNALS:
    void navigateRequested(const QString& pageId);
    void caseRequested(const QString& caseId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setQuery(const QString& query);
    void fillRows(const QString& query);

    const store::RecordSet& m_records;
    QLineEdit* m_input;
    QScrollArea* m_scroll;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    QLabel* m_empty;
    QList<practice::SearchResult> m_results;
    QList<PaletteRow*> m_rowWidgets;
    int m_selected = 0;
};

}  // namespace casevane::ui
