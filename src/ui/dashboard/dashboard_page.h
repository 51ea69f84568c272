#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

// The dashboard: the practice's key figures, charts and what is due. Not built yet: a page saying so stands in.
Page* makeDashboardPage(ShellContext& context, QWidget* parent);

}  // namespace casevane::ui
