#pragma once

// Small helpers shared by the store tests: fixture files and a record set
// that covers every field of every record kind.

#include "store/record_json.h"
#include "store/records.h"
#include "test_home.h"

#include <QString>
#include <QTest>

namespace casevane::test {

inline QString storeFixture(const char* name) {
    return QStringLiteral(CASEVANE_FIXTURES_DIR "/store/") + QLatin1String(name);
}

inline QByteArray storeFixtureText(const char* name) { return readAll(storeFixture(name)).trimmed(); }

// The rich fixture: two cases (one using every optional member, one new and
// bare), every directory and both counters.
inline store::RecordSet richRecordSet() {
    const auto parsed = store::recordSetFromJson(storeFixtureText("rich.json"));
    if (!parsed) qFatal("rich.json does not parse");
    return *parsed;
}

// What reading a record set back from the mirror gives: partyLinks always
// present and the flags as plain true/false (NULL and empty text were already
// absent in what was written).
inline store::RecordSet mirrorReadBackOf(store::RecordSet rs) {
    for (store::Case& c : rs.cases) {
        if (!c.partyLinks) c.partyLinks = store::TextMap();
        for (store::Reminder& r : c.reminders) r.done = r.isDone();
        for (store::Task& t : c.tasks) t.done = t.isDone();
    }
    for (store::Advocate& a : rs.advocates) a.isDefault = a.isDefaultAdvocate();
    return rs;
}

}  // namespace casevane::test
