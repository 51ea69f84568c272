#pragma once

// The repairs a loaded record set goes through before the program uses it.

#include "store/records.h"

namespace casevane::store {

// Fills in what every record set must have: a counter that is missing or 0
// becomes 1. Records are taken unchanged.
void normaliseRecordSet(RecordSet& records);

// Links cases that carry client, court and party names only as text to
// directory records, creating the records that are missing. Matching is exact:
// same letters and case, no trimming of the case's text. Returns whether
// anything changed; updatedAt and history are left alone.
bool linkLegacyRecords(RecordSet& records);

// The short name of a party value: the text before the first comma or line
// break, trimmed.
QString partyShortName(const QString& value);

}  // namespace casevane::store
