#pragma once

#include "practice/palette_search.h"

#include <QFrame>

class QLabel;

namespace casevane::ui {

// One result line of the search palette: icon tile, title, sub line and, when
// selected, a small arrow at its right end. Hovering selects it, clicking picks it.
class PaletteRow : public QFrame {
    Q_OBJECT
public:
    PaletteRow(const practice::SearchResult& result, QWidget* parent = nullptr);
    void setSelected(bool selected);

Q_SIGNALS:
    void hovered();
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_arrow;
};

}  // namespace casevane::ui
