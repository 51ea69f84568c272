#pragma once

// The per-user key-value preference store: an SQLite database "preferences.db"
// in the configuration folder with one table prefs(key, value). It holds the
// settings object, the PIN hash and the composer drafts.
//
// Every call opens its own short-lived connection, so any thread may use it and
// nothing is cached: a value written is what the next reader sees. Each write is
// one statement, atomic and durable even for a large draft.

#include "host/result.h"

#include <QString>

#include <optional>

namespace casevane::store {

class Preferences {
public:
    // The database file: <configuration folder>/preferences.db.
    static QString path();

    // The stored value, or nothing when the key (or the database) is not there
    // or cannot be read.
    static std::optional<QString> value(const QString& key);
    // Stores the value under the key, replacing an older one. Creates the
    // configuration folder and the database when they do not exist yet.
    static Status setValue(const QString& key, const QString& value);
    // Removes the key; removing a key that is not there succeeds.
    static Status remove(const QString& key);
};

}  // namespace casevane::store
