#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

// The settings dialog, always on its "Firm profile" tab. Not built yet: a dialog saying so stands in.
void openSettings(ShellContext& context);

}  // namespace casevane::ui
