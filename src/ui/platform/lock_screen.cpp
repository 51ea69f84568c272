/*
 * Shows a card with a masked PIN field and an unlock button. The button and Enter both lead to
 * tryUnlock, which has store::checkPin judge the text, empties the field either way and then emits
 * unlocked or shows the error. The screen does not hide itself: whoever listens to unlocked has to
 * move on to another view.
 */
#include "ui/platform/lock_screen.h"

#include "store/app_lock.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/variant.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casevane::ui {

LockScreen::LockScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("lockScreen"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground, true);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("lockCard"));
    card->setFixedWidth(360);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(32, 32, 32, 28);
    layout->setSpacing(10);

    auto* badge = new QLabel(card);
    badge->setObjectName(QStringLiteral("lockBadge"));
    badge->setFixedSize(64, 64);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(kit::iconPixmap(QStringLiteral("lock"), kit::colours::white, 28));
    auto* heading = new QLabel(QStringLiteral("Casevane is locked"), card);
    heading->setObjectName(QStringLiteral("lockHeading"));
    heading->setAlignment(Qt::AlignCenter);
    auto* line = new QLabel(QStringLiteral("Enter your PIN to continue"), card);
    line->setObjectName(QStringLiteral("lockLine"));
    line->setAlignment(Qt::AlignCenter);

    m_input = new QLineEdit(card);
    m_input->setObjectName(QStringLiteral("pinInput"));
    m_input->setEchoMode(QLineEdit::Password);
    m_input->setAlignment(Qt::AlignCenter);
    m_input->setPlaceholderText(QStringLiteral("\u2022\u2022\u2022\u2022"));
    m_input->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);

    m_error = new QLabel(QStringLiteral("Incorrect PIN. Try again."), card);
    m_error->setObjectName(QStringLiteral("pinError"));
    m_error->setAlignment(Qt::AlignCenter);
    // Hidden explicitly, so it stays hidden when the screen is shown; setError(true) brings it up.
    m_error->hide();

    QPushButton* unlock = kit::makeButton(QStringLiteral("Unlock"), QStringLiteral("unlockButton"),
                                          kit::Variant::Primary, card);

    layout->addWidget(badge, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(heading);
    layout->addWidget(line);
    layout->addSpacing(8);
    layout->addWidget(m_input);
    layout->addWidget(m_error);
    layout->addWidget(unlock);

    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    // Spare height is split 1 to 2, so the card sits above the middle: of 300 spare pixels, 100 go
    // above it and 200 below.
    outer->addStretch(2);

    connect(unlock, &QPushButton::clicked, this, &LockScreen::tryUnlock);
    connect(m_input, &QLineEdit::returnPressed, this, &LockScreen::tryUnlock);
    // Typing anything takes the error away; clearing the field ourselves does not.
    connect(m_input, &QLineEdit::textEdited, this, [this] { setError(false); });
    // Focus given to the screen as a whole lands in the PIN field.
    setFocusProxy(m_input);
}

void LockScreen::focusInput() { m_input->setFocus(); }

void LockScreen::tryUnlock() {
    // Exactly as typed: a PIN stored without blanks does not open with them.
    if (store::checkPin(m_input->text())) {
        m_input->clear();
        setError(false);
        // Emitted last, when the field is already empty and the error gone, so the screen is reset
        // by the time it is shown again.
        Q_EMIT unlocked();
        return;
    }
    m_input->clear();
    setError(true);
    // A click on "Unlock" took the focus; the next try is typed at once.
    m_input->setFocus();
}

// Keeps the message and the field's look in step; the property goes through setStyleProperty
// because a plain setProperty would not make the style sheet redraw the field.
void LockScreen::setError(bool on) {
    m_error->setVisible(on);
    kit::setStyleProperty(m_input, "error", on);
}

}  // namespace casevane::ui
