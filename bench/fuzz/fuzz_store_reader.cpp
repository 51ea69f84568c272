// libFuzzer entry for the store reader: any bytes handed over as data.json must
// give a record set or "not a store", never a crash, a hang or unbounded memory.
// A record set that was read must also survive being written and read again.

#include "store/record_json.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace casevane::store;
    const QByteArrayView text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto records = recordSetFromJson(text);
    if (!records) return 0;
    // What the program writes back must read again: a store it cannot reopen
    // after one save would lose the practice.
    const QByteArray written = recordSetToJson(*records);
    const auto reread = recordSetFromJson(written);
    if (!reread) std::abort();
    // And the second save writes the same bytes as the first: nothing drifts
    // from one save to the next.
    if (recordSetToJson(*reread) != written) std::abort();
    return 0;
}
