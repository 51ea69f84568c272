#include "ui/kit/card.h"

#include "ui/kit/clamped_text.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace casevane::ui::kit {

namespace {

// The texts a card shows, in the order they were made (its title first), leaving
// out what is hidden and what belongs to a button inside it (a button is read on
// its own).
QStringList shownTexts(const QWidget* card) {
    QStringList texts;
    for (const QWidget* child : card->findChildren<QWidget*>()) {
        if (child->isHidden()) continue;
        bool inButton = false;
        for (const QWidget* w = child->parentWidget(); w && w != card; w = w->parentWidget())
            inButton = inButton || qobject_cast<const QAbstractButton*>(w);
        if (inButton) continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(child))
            text = label->textFormat() == Qt::PlainText
                       ? label->text()
                       : QTextDocumentFragment::fromHtml(label->text()).toPlainText();
        else if (const auto* clamped = qobject_cast<const ClampedText*>(child))
            text = clamped->text();
        if (!text.trimmed().isEmpty()) texts.append(text.simplified());
    }
    return texts;
}

// A screen reader reads a card as a group named by its title and described by the
// rest of what it shows, as it is at the moment it asks. A name set on the card
// itself wins.
class CardReader : public QAccessibleWidget {
public:
    explicit CardReader(QWidget* card) : QAccessibleWidget(card, QAccessible::Grouping) {}

    QString text(QAccessible::Text kind) const override {
        const QString own = QAccessibleWidget::text(kind);
        if (!own.isEmpty() || (kind != QAccessible::Name && kind != QAccessible::Description)) return own;
        QStringList texts = shownTexts(widget());
        if (texts.isEmpty()) return own;
        if (kind == QAccessible::Name) return texts.first();
        texts.removeFirst();
        return texts.join(QStringLiteral(", "));
    }
};

QAccessibleInterface* readCard(const QString& className, QObject* object) {
    if (className == QLatin1String(Card::staticMetaObject.className()) && object && object->isWidgetType())
        return new CardReader(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

Card::Card(QWidget* parent) : QFrame(parent) {
    static const bool readable = (QAccessible::installFactory(readCard), true);
    Q_UNUSED(readable);
    setProperty("card", true);
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(16, 14, 16, 14);
    m_body->setSpacing(6);
}

void Card::addHoverTool(QWidget* tool) {
    m_hoverTools.append(tool);
    // Keep its place in the layout while hidden, so the card does not jump.
    QSizePolicy policy = tool->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    tool->setSizePolicy(policy);
    tool->setVisible(underMouse());
}

void Card::enterEvent(QEnterEvent* event) {
    for (QWidget* tool : std::as_const(m_hoverTools)) tool->show();
    QFrame::enterEvent(event);
}

void Card::leaveEvent(QEvent* event) {
    for (QWidget* tool : std::as_const(m_hoverTools)) tool->hide();
    QFrame::leaveEvent(event);
}

}  // namespace casevane::ui::kit
