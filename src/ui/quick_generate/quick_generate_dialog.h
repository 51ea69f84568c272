#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

// The Quick Generate dialog. Not built yet: a dialog saying so stands in.
void openQuickGenerate(ShellContext& context);

}  // namespace casevane::ui
