/*
 * Wraps plain text by hand so that it can be cut after a set number of lines. Measuring, painting
 * and the shown text all go through linesAt, so the height asked of the layout matches the lines
 * drawn at the same width. Nothing is cached: the lines are worked out anew on each call.
 */
#include "ui/kit/clamped_text.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

namespace casevane::ui::kit {

// At least one line is kept, as linesAt compares against m_maxLines - 1 and a limit of 0 would
// never match and so never cut.
ClampedText::ClampedText(int maxLines, QWidget* parent) : QWidget(parent), m_maxLines(qMax(1, maxLines)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ClampedText::setText(const QString& text) {
    m_text = text;
    // The new text may need another number of lines, so the layout must ask for the height again
    // as well as repaint.
    updateGeometry();
    update();
}

QStringList ClampedText::linesAt(int width) const {
    QStringList lines;
    if (m_text.isEmpty() || width <= 0) return lines;
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The width must be set before the line's length is read, since it decides where the text
        // breaks.
        line.setLineWidth(width);
        // With a limit of 3, this holds when two lines are stored and the third has just been
        // started.
        if (lines.size() == m_maxLines - 1) {
            // The last line shown takes the rest of the text, cut with an ellipsis.
            const QString rest = m_text.mid(line.textStart());
            lines.append(fontMetrics().elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(m_text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QString ClampedText::shownText() const { return linesAt(contentsRect().width()).join(QLatin1Char(' ')); }

int ClampedText::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const int lines = int(linesAt(width - margins.left() - margins.right()).size());
    return lines * fontMetrics().lineSpacing() + margins.top() + margins.bottom();
}

QSize ClampedText::sizeHint() const {
    // A long text asks for 320 pixels and wraps from there; a shorter one asks for its own width.
    const int width = qMin(fontMetrics().horizontalAdvance(m_text), 320);
    return {width, heightForWidth(width)};
}

// The width may shrink to nothing, but the height stays that of the lines at the current width.
QSize ClampedText::minimumSizeHint() const { return {0, heightForWidth(width())}; }

void ClampedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    int y = area.top();
    for (const QString& line : linesAt(area.width())) {
        painter.drawText(QRect(area.left(), y, area.width(), fontMetrics().lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += fontMetrics().lineSpacing();
    }
}

void ClampedText::changeEvent(QEvent* event) {
    // A style sheet's font or colour arrives after construction.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateGeometry();
    QWidget::changeEvent(event);
}

}  // namespace casevane::ui::kit
