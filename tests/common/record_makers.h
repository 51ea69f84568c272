#pragma once

// Small records for the tests, built in one line.

#include "store/records.h"

#include <optional>

namespace casevane::test {

// A task with a fresh id; `done` is stored only when true, as the program stores it.
inline store::Task task(const QString& title, const QString& due, bool done = false) {
    return {store::newId(), title, due, done ? std::optional<bool>(true) : std::nullopt};
}

}  // namespace casevane::test
