#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

// The tasks page: the tasks of every case. Not built yet: a page saying so stands in.
Page* makeTasksPage(ShellContext& context, QWidget* parent);

}  // namespace casevane::ui
