#pragma once

#include <QWidget>

namespace casevane::ui::kit {

// A paragraph of plain text wrapped to the widget's width and cut to at most a
// given number of lines, the last one ending in "…" when the text goes on. It is
// exactly as tall as the lines it shows, so nothing below it is ever overlapped,
// whatever the width. The whole text can stand in the tooltip.
class ClampedText : public QWidget {
    Q_OBJECT
public:
    explicit ClampedText(int maxLines, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    // The text as shown at the current width (the lines joined by blanks).
    QString shownText() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The lines of the text at `width`: at most m_maxLines, the last elided.
    QStringList linesAt(int width) const;

    QString m_text;
    int m_maxLines;
};

}  // namespace casevane::ui::kit
