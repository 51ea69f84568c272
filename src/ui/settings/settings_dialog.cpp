#include "ui/settings/settings_dialog.h"

#include "ui/shell/coming_soon.h"

namespace casevane::ui {

void openSettings(ShellContext& context) { showComingSoonDialog(context.dialogHost(), QStringLiteral("Settings")); }

}  // namespace casevane::ui
