/*
 * Builds a scrolling page whose body layout starts with the header and ends with a stretch; added
 * parts go between the two. Title, subtitle and action buttons are passed on to the header, which
 * holds them.
 */
#include "ui/kit/page_frame.h"

#include "ui/kit/section_header.h"

#include <QVBoxLayout>

namespace casevane::ui::kit {

PageFrame::PageFrame(const QString& iconName, const QString& title, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("pageScroll"));
    // Lets the content follow the width of the view instead of keeping its own size.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("pageContent"));
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(28, 24, 28, 24);
    m_body->setSpacing(16);
    m_header = new SectionHeader(iconName, title, content);
    m_body->addWidget(m_header);
    m_body->addStretch(1);
    setWidget(content);
}

void PageFrame::setSubtitle(const QString& text) { m_header->setSubtitle(text); }

QString PageFrame::subtitle() const { return m_header->subtitle(); }

QPushButton* PageFrame::addAction(const QString& text, const QString& objectName, Variant variant,
                                  const QString& iconName) {
    return m_header->addButton(text, objectName, variant, iconName);
}

void PageFrame::addWidget(QWidget* widget, int stretch) {
    widget->setParent(content());
    // The last item is the stretch, so inserting at count - 1 stays above it: with only header and
    // stretch, count is 2 and the widget goes to index 1.
    m_body->insertWidget(m_body->count() - 1, widget, stretch);
}

void PageFrame::addLayout(QLayout* layout, int stretch) { m_body->insertLayout(m_body->count() - 1, layout, stretch); }

void PageFrame::setSpacing(int spacing) { m_body->setSpacing(spacing); }

// Installs a new layout on the page, so the page must not have one already.
PageFrame* PageFrame::fill(QWidget* page, const QString& iconName, const QString& title) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new PageFrame(iconName, title, page);
    layout->addWidget(frame);
    return frame;
}

}  // namespace casevane::ui::kit
