#pragma once

#include "ui/kit/variant.h"

#include <QFrame>

class QHBoxLayout;
class QPushButton;

namespace casevane::ui::kit {

// The coloured title bar of a box inside a dialog: an icon and a title on a
// band in a tone's colours, and the box's buttons on the right.
class SectionBar : public QFrame {
    Q_OBJECT
public:
    SectionBar(const QString& iconName, const QString& title, Tone tone, QWidget* parent = nullptr);
    QPushButton* addButton(const QString& text, const QString& objectName, Variant variant = Variant::Plain,
                           const QString& iconName = QString());
    void addWidget(QWidget* widget);

private:
    QHBoxLayout* m_layout;
};

}  // namespace casevane::ui::kit
