/*
 * Fills a placeholder page with the icon and label that pageInfo gives for the id, so one class
 * can stand in for different pages; the label appears in both the frame's title and the centred
 * sentence.
 */
#include "ui/shell/coming_soon.h"

#include "ui/kit/page_frame.h"
#include "ui/shell/page_ids.h"

#include <QLabel>
#include <QVBoxLayout>

namespace casevane::ui {

ComingSoonPage::ComingSoonPage(const QString& pageId, QWidget* parent) : Page(parent) {
    setObjectName(QStringLiteral("comingSoonPage"));
    const PageInfo& page = pageInfo(pageId);
    kit::PageFrame* frame = kit::PageFrame::fill(this, page.icon, page.label);
    frame->setSpacing(18);
    frame->setSubtitle(QStringLiteral("Coming soon"));
    auto* text = new QLabel(page.label + QStringLiteral(" is coming soon: this page is not built yet."));
    text->setObjectName(QStringLiteral("comingSoon"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    frame->addWidget(text);
}

}  // namespace casevane::ui
