#include "ui/kit/bar_button.h"

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace casevane::ui::kit {

namespace {

constexpr int kLabelGap = 6;  // between the icon and the label
constexpr int kArrowGap = 3;  // between the label and the arrow: the arrow belongs to the word
constexpr int kArrowSize = 12;

}  // namespace

BarButton::BarButton(const QString& text, QWidget* parent) : QToolButton(parent) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BarButton::setLabelShown(bool shown) {
    setToolButtonStyle(shown ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

void BarButton::setMenuArrow(bool arrow) {
    m_arrow = arrow;
    updateGeometry();
    update();
}

void BarButton::setCompact(bool compact) {
    m_compact = compact;
    const int size = compact ? 16 : 18;
    setIconSize(QSize(size, size));
    updateGeometry();
    update();
}

int BarButton::padding() const { return m_compact ? 6 : 9; }

int BarButton::contentWidth() const {
    int width = icon().isNull() ? 0 : iconSize().width();
    if (labelDrawn()) width += (width > 0 ? kLabelGap : 0) + fontMetrics().horizontalAdvance(text());
    if (m_arrow) width += (width > 0 ? kArrowGap : 0) + kArrowSize;
    return width;
}

QSize BarButton::sizeHint() const {
    ensurePolished();
    // The height the style gives (its padding and the taller of icon and text); the
    // width is exactly what is drawn plus the padding on each side.
    return {contentWidth() + 2 * padding(), QToolButton::sizeHint().height()};
}

BarButton::Parts BarButton::parts() const {
    Parts parts;
    int x = (width() - contentWidth()) / 2;
    const int middle = height() / 2;
    if (!icon().isNull()) {
        parts.icon = QRect(x, middle - iconSize().height() / 2, iconSize().width(), iconSize().height());
        x = parts.icon.right() + 1 + kLabelGap;
    }
    if (labelDrawn()) {
        const int width = fontMetrics().horizontalAdvance(text());
        parts.label = QRect(x, 0, width, height());
        x = parts.label.right() + 1 + kArrowGap;
    } else if (!parts.icon.isNull()) {
        x = parts.icon.right() + 1 + kArrowGap;
    }
    if (m_arrow) parts.arrow = QRect(x, middle - kArrowSize / 2, kArrowSize, kArrowSize);
    return parts;
}

void BarButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    // The style sheet draws the button's ground (hover, the current page); the
    // icon, label and arrow are laid out here, centred.
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    // The text colour the style sheet gives this button; white under the pointer
    // unless it is highlighted, as the sheet's hover rule has it.
    QColor ink = palette().color(QPalette::ButtonText);
    if (underMouse() && !property("current").toBool() && isEnabled()) ink = colours::white;
    const Parts at = parts();
    if (!at.icon.isNull())
        icon().paint(&painter, at.icon, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    if (!at.label.isNull()) {
        painter.setPen(ink);
        painter.drawText(at.label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    }
    if (!at.arrow.isNull())
        painter.drawPixmap(at.arrow, iconPixmap(QStringLiteral("chevron-down"), ink, kArrowSize));
}

}  // namespace casevane::ui::kit
