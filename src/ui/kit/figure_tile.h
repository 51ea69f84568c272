#pragma once

#include <QFrame>

class QLabel;

namespace casevane::ui::kit {

// A key figure: a large value with a caption under it and an icon tile.
class FigureTile : public QFrame {
    Q_OBJECT
public:
    FigureTile(const QString& iconName, const QString& caption, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QString value() const;

private:
    QLabel* m_value;
};

}  // namespace casevane::ui::kit
