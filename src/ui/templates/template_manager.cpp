#include "ui/templates/template_manager.h"

#include "ui/shell/coming_soon.h"

namespace casevane::ui {

void openTemplateManager(ShellContext& context, TemplateManagerMode) {
    showComingSoonDialog(context.dialogHost(), QStringLiteral("Templates"));
}

}  // namespace casevane::ui
