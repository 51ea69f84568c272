/*
 * Covers a host widget with a backdrop and a panel, and follows the host's size through an event
 * filter. Callers fill the panel's layout, call open, and hear the outcome through finished. The
 * close button, a press on the backdrop and Escape meet in requestClose, which leaves the decision
 * to onCloseRequested; finish then ends the dialog once and for all, so a dialog object serves for
 * a single showing.
 */
#include "ui/kit/overlay_dialog.h"

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace casevane::ui::kit {

OverlayDialog::OverlayDialog(QWidget* host, int panelWidth, Placement placement)
    : QWidget(host), m_host(host), m_placement(placement) {
    setObjectName(QStringLiteral("overlay"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("dialogPanel"));
    m_panel->setFixedWidth(panelWidth);
    m_panelWidth = panelWidth;
    m_layout = new QVBoxLayout(m_panel);
    m_layout->setContentsMargins(24, 20, 24, 20);
    m_layout->setSpacing(12);

    // The panel keeps its own height (its contents decide it) and sits centred,
    // or at an eighth of the height for the search palette.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    // Kept as a member because place() resizes it with the host. Under Centre it stays at 0 and
    // the two equal stretches do the centring.
    m_topGap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    outer->addSpacerItem(m_topGap);
    if (placement == Placement::Centre) outer->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_panel);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    host->installEventFilter(this);
    hide();
}

QHBoxLayout* OverlayDialog::addTitleBar(const QString& title) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* label = new QLabel(title, m_panel);
    label->setObjectName(QStringLiteral("dialogTitle"));
    row->addWidget(label, 1);
    // A nested layout, so buttons the caller adds later still land before the close button.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    row->addLayout(buttons);
    auto* close = new QToolButton(m_panel);
    close->setObjectName(QStringLiteral("dialogClose"));
    close->setIcon(icon(QStringLiteral("close"), colours::muted, 18));
    close->setToolTip(QStringLiteral("Close"));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &OverlayDialog::requestClose);
    row->addWidget(close);
    m_layout->insertLayout(0, row);
    return buttons;
}

void OverlayDialog::open() {
    // Sized before it is shown, since resizes of the host are ignored while the dialog is hidden.
    place();
    show();
    raise();
    // Without focus inside the overlay, Escape would not reach keyPressEvent; a child already
    // chosen for focus keeps it.
    if (!focusWidget()) setFocus();
}

void OverlayDialog::requestClose() {
    if (!m_finished) onCloseRequested();
}

void OverlayDialog::onCloseRequested() { finish(false); }

void OverlayDialog::finish(bool saved) {
    // The flag is set before the signal goes out, so a slot that calls finish or requestClose
    // again has no effect. deleteLater keeps the object alive until the handler that led here,
    // such as the close button's click, has returned.
    if (m_finished) return;
    m_finished = true;
    m_host->removeEventFilter(this);
    hide();
    Q_EMIT finished(saved);
    deleteLater();
}

void OverlayDialog::place() {
    const QRect area = m_host->rect();
    // The layout's own top margin of 16 is taken off: a host 800 high gives 100 - 16 = 84, which
    // puts the panel at 100.
    m_topGap->changeSize(0, m_placement == Placement::Top ? qMax(0, area.height() / 8 - 16) : 0,
                         QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Leaves the 16 pixel margins free on both sides: a 600 wide panel in a 500 wide host shrinks
    // to 468, and regains 600 when the host grows.
    m_panel->setFixedWidth(qMin(m_panelWidth, area.width() - 32));
    m_panel->setMaximumHeight(area.height() - 32);
    setGeometry(area);
    // A changed spacer takes effect only once the layout is invalidated.
    layout()->invalidate();
}

void OverlayDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colours::backdrop);
}

void OverlayDialog::mousePressEvent(QMouseEvent* event) {
    // Presses that the panel's widgets ignore travel up to here as well, so the position decides
    // whether the backdrop was hit.
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        requestClose();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void OverlayDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        requestClose();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool OverlayDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_host && event->type() == QEvent::Resize && isVisible()) place();
    return QWidget::eventFilter(watched, event);
}

}  // namespace casevane::ui::kit
