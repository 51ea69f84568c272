#include "ui/shell/coming_soon.h"

#include "ui/kit/overlay_dialog.h"
#include "ui/kit/section_header.h"

#include <QLabel>
#include <QVBoxLayout>

namespace casevane::ui {

ComingSoonPage::ComingSoonPage(const QString& title, const QString& iconName, QWidget* parent)
    : Page(parent) {
    setObjectName(QStringLiteral("comingSoonPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(18);
    auto* header = new kit::SectionHeader(iconName, title, this);
    header->setSubtitle(QStringLiteral("Coming soon"));
    auto* text = new QLabel(title + QStringLiteral(" is coming soon: this page is not built yet."), this);
    text->setObjectName(QStringLiteral("comingSoon"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(header);
    layout->addWidget(text);
    layout->addStretch(1);
}

void showComingSoonDialog(QWidget* host, const QString& title) {
    auto* dialog = new kit::OverlayDialog(host, 460);
    dialog->setObjectName(QStringLiteral("comingSoonDialog"));
    dialog->addTitleBar(title);
    auto* text = new QLabel(title + QStringLiteral(" is coming soon: this dialog is not built yet."),
                            dialog->panel());
    text->setObjectName(QStringLiteral("comingSoon"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    dialog->panelLayout()->addWidget(text);
    dialog->open();
}

}  // namespace casevane::ui
