#pragma once

// The billing views as CSV files for the advocate's accountant: UTF-8 with a
// byte-order mark (so spreadsheet programs read "₹" and names in Indian
// scripts right), one header line, amounts as plain numbers with two decimals
// and dates as stored (YYYY-MM-DD). Fields are quoted when they hold a comma,
// a quote or a line break; lines end with CR LF.

#include "practice/fee_rows.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace casevane::practice {

QByteArray billsCsv(const QList<BillRow>& rows);
QByteArray receiptsCsv(const QList<ReceiptRow>& rows);
QByteArray outstandingCsv(const QList<OutstandingRow>& rows);

// The names the export proposes: "Casevane bills.csv", "Casevane receipts.csv",
// "Casevane outstanding.csv".
QString billsCsvName();
QString receiptsCsvName();
QString outstandingCsvName();

}  // namespace casevane::practice
