/*
 * Supplies the payment mode names as one list, built on the first call and then shared.
 */
#include "ui/billing/receipt_modes.h"

namespace casevane::ui {

const QStringList& receiptModes() {
    static const QStringList modes{QStringLiteral("Cash"), QStringLiteral("UPI"), QStringLiteral("Cheque"),
                                   QStringLiteral("Bank Transfer")};
    return modes;
}

}  // namespace casevane::ui
