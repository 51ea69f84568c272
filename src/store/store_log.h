#pragma once

#include <QLoggingCategory>

// The record store's diagnostic lines (mirror unavailable, failed saves and
// rebuilds). They never carry record contents.
Q_DECLARE_LOGGING_CATEGORY(lcStore)
