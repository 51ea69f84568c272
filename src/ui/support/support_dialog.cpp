#include "ui/support/support_dialog.h"

#include "ui/shell/coming_soon.h"

namespace casevane::ui {

void openSupport(ShellContext& context) { showComingSoonDialog(context.dialogHost(), QStringLiteral("Help & support")); }

}  // namespace casevane::ui
