#pragma once

#include <QLoggingCategory>

// The host's diagnostic lines (openers that outlive their wait). They never
// carry record contents.
Q_DECLARE_LOGGING_CATEGORY(lcHost)
