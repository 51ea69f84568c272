#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

// The case list: the practice's figures and every case in a table, searchable
// and switched between all, filed and drafts; a row opens its case.
Page* makeCaseListPage(ShellContext& context, QWidget* parent);

}  // namespace casevane::ui
