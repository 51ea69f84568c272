/*
 * Defines the logging category that the header declares for the document code.
 */
#include "documents/documents_log.h"

Q_LOGGING_CATEGORY(lcDocuments, "casevane.documents")
