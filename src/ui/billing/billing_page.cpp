#include "ui/billing/billing_page.h"

#include "ui/shell/coming_soon.h"

namespace casevane::ui {

Page* makeBillingPage(ShellContext&, QWidget* parent) { return new ComingSoonPage(QStringLiteral("billing"), parent); }

}  // namespace casevane::ui
