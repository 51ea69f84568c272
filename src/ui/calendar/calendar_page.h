#pragma once

#include "ui/shell/page.h"

namespace casevane::ui {

// The calendar and cause list: a month of hearings, open reminders and open
// tasks, the entries of a selected day, today's cause list (printed with
// "Print cause list"), the limitation calculator, and "Export calendar…".
// The month, the selection and the calculator start afresh with each visit.
Page* makeCalendarPage(ShellContext& context, QWidget* parent);

}  // namespace casevane::ui
