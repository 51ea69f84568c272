#include "ui/quick_generate/quick_generate_dialog.h"

#include "ui/shell/coming_soon.h"

namespace casevane::ui {

void openQuickGenerate(ShellContext& context) { showComingSoonDialog(context.dialogHost(), QStringLiteral("Quick Generate")); }

}  // namespace casevane::ui
