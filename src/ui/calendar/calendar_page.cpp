#include "ui/calendar/calendar_page.h"

#include "ui/shell/coming_soon.h"

namespace casevane::ui {

Page* makeCalendarPage(ShellContext&, QWidget* parent) { return new ComingSoonPage(QStringLiteral("calendar"), parent); }

}  // namespace casevane::ui
