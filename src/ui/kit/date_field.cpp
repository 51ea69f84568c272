#include "ui/kit/date_field.h"

#include "format/dates.h"
#include "host/clock.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace casevane::ui::kit {

namespace {

// The button sits inside the field's right edge; the text stops short of it.
constexpr int kPickSize = 22;
constexpr int kPickGap = 4;
// How long a refusal stays under the field when nothing else clears it.
constexpr int kRefusalMs = 8000;

QString shown(const QString& iso) { return iso.isEmpty() ? QString() : format::displayDate(iso); }

// The stored form of what a text reads as: "" for a blank text, nothing for a
// text that is not a date.
std::optional<QString> reading(const QString& text) {
    if (text.trimmed().isEmpty()) return QString();
    if (const auto date = format::readTypedDate(text)) return format::isoDate(*date);
    return std::nullopt;
}

}  // namespace

DateField::DateField(const QString& objectName, QWidget* parent)
    : QLineEdit(parent), m_pick(new QToolButton(this)), m_refusalTimer(new QTimer(this)) {
    setPlaceholderText(QStringLiteral("DD/MM/YYYY"));
    // Read as what it holds, not as its example's letters; callers name it better.
    setAccessibleName(QStringLiteral("Date"));
    setAccessibleDescription(QStringLiteral("Type the day first, as 24/12/2026 or 24 Dec 2026; Alt+Down opens a calendar"));
    setTextMargins(0, 0, kPickSize + kPickGap, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    setProperty("invalid", false);
    m_pick->setProperty("datePick", true);
    // A case's diary has a date field per row, all with the one icon: drawn from its SVG once.
    static const QIcon calendarIcon = icon(QStringLiteral("calendar"), colours::muted, 16);
    m_pick->setIcon(calendarIcon);
    m_pick->setToolTip(QStringLiteral("Pick from the calendar"));
    m_pick->setCursor(Qt::PointingHandCursor);
    // Tab goes from field to field; the calendar opens from the keyboard with Alt+Down.
    m_pick->setFocusPolicy(Qt::NoFocus);
    m_pick->resize(kPickSize, kPickSize);
    connect(m_pick, &QToolButton::clicked, this, &DateField::showCalendar);

    m_refusalTimer->setSingleShot(true);
    m_refusalTimer->setInterval(kRefusalMs);
    connect(m_refusalTimer, &QTimer::timeout, this, &DateField::clearRefusal);

    connect(this, &QLineEdit::textEdited, this, &DateField::typed);
    connect(this, &QLineEdit::editingFinished, this, &DateField::finishTyping);
    connect(this, &QObject::objectNameChanged, this, &DateField::nameParts);
    setObjectName(objectName);
    nameParts();
}

DateField::~DateField() { delete m_message.data(); }

void DateField::setIsoDate(const QString& iso) {
    // While typing, the value the keystrokes gave comes back here: the text stays.
    if (iso == m_iso) return;
    m_iso = iso;
    m_typing = false;
    clearRefusal();
    setText(shown(iso));
    setCursorPosition(0);
}

QString DateField::shownDate() const { return reading(text()).value_or(QString()); }

QString DateField::refusal() const { return m_message && m_message->isVisible() ? m_message->text() : QString(); }

void DateField::typed(const QString& text) {
    clearRefusal();
    if (!m_typing) {
        m_typing = true;
        m_before = m_iso;
    }
    // Half a date ("24/12/2") leaves the record as it was before the typing.
    hold(reading(text).value_or(m_before));
}

void DateField::finishTyping() {
    if (!m_typing) return;
    m_typing = false;
    if (reading(text())) {
        setText(shown(m_iso));
        setCursorPosition(0);
        return;
    }
    hold(m_before);
    setText(shown(m_iso));
    setCursorPosition(0);
    refuse();
}

void DateField::picked(const QDate& date) {
    if (m_popup) m_popup->hide();
    m_typing = false;
    clearRefusal();
    const QString iso = format::isoDate(date);
    setText(shown(iso));
    setCursorPosition(0);
    hold(iso);
    setFocus(Qt::PopupFocusReason);
}

void DateField::hold(const QString& iso) {
    if (iso == m_iso) return;
    m_iso = iso;
    Q_EMIT dateEdited(iso);
}

void DateField::refuse() {
    setStyleProperty(this, "invalid", true);
    QWidget* host = window();
    if (!m_message || m_message->parentWidget() != host) {
        delete m_message.data();
        m_message = new QLabel(host);
        m_message->setProperty("dateRefusal", true);
        m_message->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_message->setTextFormat(Qt::PlainText);
        nameParts();
    }
    m_message->setText(kRefusal);
    m_message->adjustSize();
    // Under the field, or above it when the window ends first; never past the window's sides.
    QPoint at = mapTo(host, QPoint(0, height() + 2));
    if (at.y() + m_message->height() > host->height()) at.setY(mapTo(host, QPoint(0, 0)).y() - m_message->height() - 2);
    at.setX(qBound(0, at.x(), qMax(0, host->width() - m_message->width())));
    m_message->move(at);
    m_message->show();
    m_message->raise();
    m_refusalTimer->start();
}

void DateField::clearRefusal() {
    m_refusalTimer->stop();
    setStyleProperty(this, "invalid", false);
    if (m_message) m_message->hide();
}

void DateField::showCalendar() {
    if (isReadOnly()) return;
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setProperty("datePopup", true);
        auto* layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(6, 6, 6, 6);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        m_calendar->setGridVisible(false);
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateField::picked);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateField::picked);
        nameParts();
    }
    const auto held = format::readDate(m_iso);
    m_calendar->setSelectedDate(held ? *held : Clock::today());
    m_popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height() + 2));
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + m_popup->height() > room.bottom()) at.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height() - 2);
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - m_popup->width())));
    }
    m_popup->move(at);
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

QSize DateField::sizeHint() const {
    // Room for the longest date shown (or the example) beside the button.
    const QSize base = QLineEdit::sizeHint();
    const int frame = minimumSizeHint().width() - fontMetrics().maxWidth();
    int text = fontMetrics().horizontalAdvance(placeholderText());
    for (int month = 1; month <= 12; ++month)
        text = std::max(text, fontMetrics().horizontalAdvance(QStringLiteral("00 ") + format::shortMonthName(month) +
                                                              QStringLiteral(" 0000")));
    return {frame + text + 4, base.height()};
}

void DateField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    m_pick->move(width() - kPickSize - kPickGap, (height() - kPickSize) / 2);
}

void DateField::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) || event->key() == Qt::Key_F4) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateField::hideEvent(QHideEvent* event) {
    clearRefusal();
    QLineEdit::hideEvent(event);
}

void DateField::changeEvent(QEvent* event) {
    // A field that cannot be changed offers no calendar.
    if (event->type() == QEvent::ReadOnlyChange) m_pick->setVisible(!isReadOnly());
    QLineEdit::changeEvent(event);
}

void DateField::nameParts() {
    const QString name = objectName();
    m_pick->setObjectName(name + QStringLiteral("Pick"));
    if (m_message) m_message->setObjectName(name + QStringLiteral("Message"));
    if (m_calendar) m_calendar->setObjectName(name + QStringLiteral("Calendar"));
    if (m_popup) m_popup->setObjectName(name + QStringLiteral("Popup"));
}

}  // namespace casevane::ui::kit
