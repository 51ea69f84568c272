#pragma once

#include "ui/kit/variant.h"

#include <QFrame>

class QLabel;

namespace casevane::ui::kit {

// A key figure: a large value with a caption under it and an icon tile, and
// when given a short note under the caption in a tone's colour.
class FigureTile : public QFrame {
    Q_OBJECT
public:
    FigureTile(const QString& iconName, const QString& caption, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QString value() const;
    void setNote(const QString& text, Tone tone);
    QString note() const;

private:
    QLabel* m_value;
    QLabel* m_note;
};

}  // namespace casevane::ui::kit
