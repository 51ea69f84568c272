#pragma once

#include "store/records.h"

#include <QString>

#include <variant>

namespace casevane::cli {

// The record set as the store file holds it, read without writing anything: no
// lock, no mirror, no repairs saved, no copy of an unreadable file. The desktop
// program replaces the file whole on every save, so a read meets one whole
// saved state even while the program runs. No file yet is an empty practice;
// a file that is not a record set is an error, never an empty practice.
std::variant<store::RecordSet, QString> readRecordsOnly();

}  // namespace casevane::cli
