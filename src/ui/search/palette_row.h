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
    // `query` is what was typed: the part of the title or sub line it matched shows
    // in bold on a highlight.
    PaletteRow(const practice::SearchResult& result, const QString& query, QWidget* parent = nullptr);

    // The text as rich text with the first place the query occurs (ignoring case and
    // the blanks around the query) in bold on a highlight; everything else escaped,
    // never markup.
    static QString marked(const QString& text, const QString& query);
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
