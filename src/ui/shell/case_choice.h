#pragma once

#include <QString>

class QComboBox;

namespace casevane::store {
class Store;
}

namespace casevane::ui {

// The "Case" choice of a dialog opened without a case: "— choose a case —"
// (no case), then every case by its number and client; each entry carries the
// case id.
QComboBox* makeCaseChoice(const store::Store& store, const QString& objectName);

}  // namespace casevane::ui
