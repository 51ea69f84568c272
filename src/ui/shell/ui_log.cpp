/*
 * Defines the one lcUi category that the interface's log calls share.
 */
#include "ui/shell/ui_log.h"

Q_LOGGING_CATEGORY(lcUi, "casevane.ui")
