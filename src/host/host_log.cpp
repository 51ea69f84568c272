/*
 * Defines the category to which runOpener() logs openers still running.
 */
#include "host/host_log.h"

Q_LOGGING_CATEGORY(lcHost, "casevane.host")
