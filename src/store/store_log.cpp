/*
 * Gives lcStore its single definition, named casevane.store for log filter rules.
 */
#include "store/store_log.h"

Q_LOGGING_CATEGORY(lcStore, "casevane.store")
