#include "ui/cases/case_list_page.h"

#include "ui/shell/coming_soon.h"

namespace casevane::ui {

Page* makeCaseListPage(ShellContext&, QWidget* parent) { return new ComingSoonPage(QStringLiteral("cases"), parent); }

}  // namespace casevane::ui
