#pragma once

#include <QFrame>

class QVBoxLayout;

namespace casevane::ui::kit {

// A white card with a thin border. Widgets marked as hover tools (an edit pencil)
// show only while the pointer is over the card.
class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(QWidget* parent = nullptr);

    QVBoxLayout* body() const { return m_body; }
    void addHoverTool(QWidget* tool);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QVBoxLayout* m_body;
    QList<QWidget*> m_hoverTools;
};

}  // namespace casevane::ui::kit
