#pragma once

#include <QColor>
#include <QWidget>

namespace casevane::ui::kit {

// A small round dot of one colour, as legends show them.
class Dot : public QWidget {
    Q_OBJECT
public:
    explicit Dot(const QColor& colour, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

}  // namespace casevane::ui::kit
