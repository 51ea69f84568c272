#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

// The case list: every case, searchable, newest first. Not built yet: a page saying so stands in.
Page* makeCaseListPage(ShellContext& context, QWidget* parent);

}  // namespace casevane::ui
