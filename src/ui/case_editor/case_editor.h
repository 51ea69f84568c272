#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

namespace kit {
class OverlayDialog;
}

// Opens the case editor on a case and tab over the shell's window; it reports
// finished(saved) when it goes. Until the editor exists, a read-only summary
// of the case on the same four tabs stands in.
kit::OverlayDialog* openCaseEditor(ShellContext& context, const QString& caseId, CaseTab tab);

}  // namespace casevane::ui
