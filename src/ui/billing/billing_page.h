#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

// The Billing & Fees page: the practice's fee figures and three views (bills,
// receipts, what each case owes) behind one search box, each with its row
// actions and an export for the accountant.
Page* makeBillingPage(ShellContext& context, QWidget* parent);

}  // namespace casevane::ui
