#pragma once

// The list operations the four directories share: records are found by id,
// replaced in place or put first, and removed by id.

#include <QList>
#include <QString>

namespace casevane::practice::detail {

template <typename Record>
const Record* findById(const QList<Record>& list, const QString& id) {
    for (const auto& r : list) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

template <typename Record>
void replaceOrPrepend(QList<Record>& list, const Record& record) {
    for (auto& r : list) {
        if (r.id == record.id) {
            r = record;
            return;
        }
    }
    list.prepend(record);
}

template <typename Record>
bool removeById(QList<Record>& list, const QString& id) {
    return list.removeIf([&](const Record& r) { return r.id == id; }) > 0;
}

}  // namespace casevane::practice::detail
