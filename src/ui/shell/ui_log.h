#pragma once

#include <QLoggingCategory>

// The interface's diagnostic lines (a failed automatic backup, a launch
// notification that could not be shown). They never carry record contents.
Q_DECLARE_LOGGING_CATEGORY(lcUi)
