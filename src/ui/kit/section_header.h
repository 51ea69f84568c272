#pragma once

#include "ui/kit/variant.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace casevane::ui::kit {

// The head of a page or section: an icon, a title with a line under it, and
// buttons on the right.
class SectionHeader : public QWidget {
    Q_OBJECT
public:
    SectionHeader(const QString& iconName, const QString& title, QWidget* parent = nullptr);

    void setSubtitle(const QString& text);
    QString subtitle() const;
    // Adds a button on the right.
    QPushButton* addButton(const QString& text, const QString& objectName, Variant variant = Variant::Primary,
                           const QString& iconName = QString());

private:
    QLabel* m_title;
    QLabel* m_subtitle;
    QHBoxLayout* m_buttons;
};

}  // namespace casevane::ui::kit
