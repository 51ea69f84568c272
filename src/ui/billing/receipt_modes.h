#pragma once

#include <QStringList>

namespace casevane::ui {

// How a payment was received, in the order the choices offer them; the first
// is the default.
const QStringList& receiptModes();

}  // namespace casevane::ui
