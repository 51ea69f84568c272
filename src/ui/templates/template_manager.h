#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

// How the template manager opens: on the list of templates, or building a new one.
enum class TemplateManagerMode { List, Build };

// The template manager and composer. Not built yet: a dialog saying so stands in.
void openTemplateManager(ShellContext& context, TemplateManagerMode mode);

}  // namespace casevane::ui
