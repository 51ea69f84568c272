#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

// The dashboard: the practice's key figures, three charts and the five short
// lists of what is due, overdue, recent and paid, each leading into a case.
Page* makeDashboardPage(ShellContext& context, QWidget* parent);

}  // namespace casevane::ui
