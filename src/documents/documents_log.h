#pragma once

#include <QLoggingCategory>

// The document engine's diagnostic lines (an unreadable template registry, a
// soft copy that could not be written). They never carry record contents.
Q_DECLARE_LOGGING_CATEGORY(lcDocuments)
