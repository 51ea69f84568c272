#include "ui/kit/status_strip.h"

#include "ui/kit/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace casevane::ui::kit {

StatusStrip::StatusStrip(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("statusStrip"));
    // Screens name their strip; the style sheet finds every strip by this.
    setProperty("statusStrip", true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 8, 8);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("statusText"));
    // One line: a long message is cut off at the right (the whole of it is the
    // tooltip), and a message quoting what the user typed shows it as typed.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setMinimumWidth(1);
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_open = new QPushButton(QStringLiteral("Open"), this);
    m_open->setObjectName(QStringLiteral("statusOpen"));
    m_open->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_open);
    connect(m_open, &QPushButton::clicked, this, [this] { Q_EMIT openRequested(m_path); });
    clear();
}

void StatusStrip::showMessage(Kind kind, const QString& text, const QString& openPath) {
    m_kind = kind;
    m_path = openPath;
    m_message = text;
    if (m_wrapping) {
        // A path has no spaces to break at: allow a break after each separator.
        QString breakable = text;
        static const QRegularExpression separators(QStringLiteral("([/\\\\_.-])"));
        breakable.replace(separators, QStringLiteral("\\1\u200B"));
        m_text->setText(breakable);
    } else {
        m_text->setText(text);
    }
    m_text->setToolTip(text);
    m_open->setVisible(!openPath.isEmpty());
    const char* name = kind == Kind::Ok ? "ok" : kind == Kind::Err ? "err" : "info";
    setStyleProperty(this, "kind", QString::fromLatin1(name));
    show();
}

void StatusStrip::setWrapping(bool wrapping) {
    m_wrapping = wrapping;
    m_text->setWordWrap(wrapping);
    m_text->setSizePolicy(wrapping ? QSizePolicy::Preferred : QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void StatusStrip::clear() {
    m_message.clear();
    m_text->clear();
    m_path.clear();
    m_open->hide();
    hide();
}

QString StatusStrip::text() const { return m_message; }

}  // namespace casevane::ui::kit
