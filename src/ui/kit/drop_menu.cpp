/*
 * Shows a framed column of buttons under an anchor widget and reports which one was clicked by its
 * object name. While open, it filters the whole application's events to notice presses elsewhere;
 * opening installs that filter and closing removes it.
 */
#include "ui/kit/drop_menu.h"

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace casevane::ui::kit {

DropMenu::DropMenu(QWidget* window, QWidget* anchor, const QString& objectName)
    : QFrame(window), m_anchor(anchor) {
    setObjectName(objectName);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->setSpacing(2);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(colours::shadow);
    setGraphicsEffect(shadow);
    hide();
}

QPushButton* DropMenu::addEntry(const QString& text, const QString& iconName,
                                const QString& objectName) {
    auto* entry = new QPushButton(text, this);
    entry->setObjectName(objectName);
    entry->setCursor(Qt::PointingHandCursor);
    if (!iconName.isEmpty()) entry->setIcon(icon(iconName, colours::ink, 16));
    m_layout->addWidget(entry);
    connect(entry, &QPushButton::clicked, this, [this, objectName] {
        // The menu closes first, so listeners get openChanged(false) before chosen.
        closeMenu();
        Q_EMIT chosen(objectName);
    });
    return entry;
}

void DropMenu::toggle() {
    if (isOpen())
        closeMenu();
    else
        openMenu();
}

void DropMenu::openMenu() {
    QWidget* window = parentWidget();
    // Sized before placing, because the clamp below needs the final width.
    adjustSize();
    QPoint at = m_anchor->mapTo(window, QPoint(0, m_anchor->height() + 6));
    // Keeps 8 pixels to each side: in a window 300 wide, a menu 200 wide starts at 92 at most.
    // When the window is too narrow, the left margin wins.
    at.setX(qBound(8, at.x(), qMax(8, window->width() - width() - 8)));
    move(at);
    show();
    raise();
    qApp->installEventFilter(this);
    Q_EMIT openChanged(true);
}

void DropMenu::closeMenu() {
    // Closing a hidden menu emits nothing.
    if (!isVisible()) return;
    qApp->removeEventFilter(this);
    hide();
    Q_EMIT openChanged(false);
}

// Walks up the parents, so children of the menu or of the anchor count as inside.
bool DropMenu::contains(QObject* object) const {
    for (QObject* o = object; o; o = o->parent())
        if (o == this || o == m_anchor) return true;
    return false;
}

// The press is not swallowed: it closes the menu and still reaches its target. Non-widget objects
// are skipped, as the native window object sees the press too and is not inside the menu.
bool DropMenu::eventFilter(QObject* watched, QEvent* event) {
    // A press on the menu's own button is left to the button, which toggles.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && !contains(watched))
        closeMenu();
    return QFrame::eventFilter(watched, event);
}

}  // namespace casevane::ui::kit
