#pragma once

#include "ui/kit/variant.h"

#include <QScrollArea>

class QBoxLayout;
class QLayout;
class QPushButton;
class QVBoxLayout;

namespace casevane::ui::kit {

class SectionHeader;

// The frame of a page of the main view: the page's icon, its title with a line
// under it and its buttons on the right, then the page's body; all of it in one
// scrolling area with the page margins. Whatever the body holds sits at the top;
// the height left over stays empty at the end.
class PageFrame : public QScrollArea {
    Q_OBJECT
public:
    PageFrame(const QString& iconName, const QString& title, QWidget* parent = nullptr);

    void setSubtitle(const QString& text);
    QString subtitle() const;
    // A button on the right of the title.
    QPushButton* addAction(const QString& text, const QString& objectName, Variant variant = Variant::Primary,
                           const QString& iconName = QString());

    // The widget the body's widgets belong to.
    QWidget* content() const { return widget(); }
    // Adds below what the body holds.
    void addWidget(QWidget* widget, int stretch = 0);
    void addLayout(QLayout* layout, int stretch = 0);
    // The gap between the title and the body's parts (16 unless set).
    void setSpacing(int spacing);

    SectionHeader* header() const { return m_header; }

    // Puts the frame in a page of its own as its only content.
    static PageFrame* fill(QWidget* page, const QString& iconName, const QString& title);

private:
    SectionHeader* m_header;
    QVBoxLayout* m_body;
};

}  // namespace casevane::ui::kit
