#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

// The calendar: a month of hearings, reminders and tasks. Not built yet: a page saying so stands in.
Page* makeCalendarPage(ShellContext& context, QWidget* parent);

}  // namespace casevane::ui
