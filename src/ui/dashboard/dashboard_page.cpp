#include "ui/dashboard/dashboard_page.h"

#include "ui/shell/coming_soon.h"

namespace casevane::ui {

Page* makeDashboardPage(ShellContext&, QWidget* parent) { return new ComingSoonPage(QStringLiteral("dashboard"), parent); }

}  // namespace casevane::ui
