#include "ui/tasks/tasks_page.h"

#include "ui/shell/coming_soon.h"

namespace casevane::ui {

Page* makeTasksPage(ShellContext&, QWidget* parent) { return new ComingSoonPage(QStringLiteral("tasks"), parent); }

}  // namespace casevane::ui
