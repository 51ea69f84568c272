/*
 * Reads the store text, parses it and normalises the records in memory, passing a failed read on
 * as its error text.
 */
#include "cli/read_records.h"

#include "host/host_commands.h"
#include "store/record_json.h"
#include "store/record_repair.h"

namespace casevane::cli {

std::variant<store::RecordSet, QString> readRecordsOnly() {
    const Result<QString> text = host::readStore();
    if (!text) return text.error();
    store::RecordSet records;
    if (!text.value().trimmed().isEmpty()) {
        auto parsed = store::recordSetFromJson(text.value().toUtf8());
        if (!parsed) return QStringLiteral("The store file data.json is not a record set.");
        records = std::move(*parsed);
    }
    // Runs for the empty set too, so both paths return normalised records.
    store::normaliseRecordSet(records);
    return records;
}

}  // namespace casevane::cli
