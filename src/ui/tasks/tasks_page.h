#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

// The tasks of every case: the overdue ones in a red card, the rest below,
// each ticked done in place, opened in the task dialog or on its case.
Page* makeTasksPage(ShellContext& context, QWidget* parent);

}  // namespace casevane::ui
