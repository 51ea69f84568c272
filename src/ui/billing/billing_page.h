#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

// The billing page: bills, receipts and what is outstanding. Not built yet: a page saying so stands in.
Page* makeBillingPage(ShellContext& context, QWidget* parent);

}  // namespace casevane::ui
