#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

// The help and support dialog. Not built yet: a dialog saying so stands in.
void openSupport(ShellContext& context);

}  // namespace casevane::ui
