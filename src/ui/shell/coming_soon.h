#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

// Stands in for a page that is not built yet, and says so.
class ComingSoonPage : public Page {
    Q_OBJECT
public:
    explicit ComingSoonPage(const QString& pageId, QWidget* parent = nullptr);
};

}  // namespace casevane::ui
