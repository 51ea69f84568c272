#pragma once

// The Billing & Fees page without the drawing: one row per bill, per receipt
// and per case with fees, each with the texts the page shows and the search
// text it filters on, and the four figures above them. The rows keep the stored
// values too (dates as YYYY-MM-DD, amounts in rupees), for the accountant's CSV.

#include "practice/fee_totals.h"
#include "store/store.h"

#include <QList>
#include <QString>

namespace casevane::practice {

// How the billing tables name a case: its number, or "(no number)".
QString billingCaseNo(const QString& caseNo);

struct BillRow {
    QString caseId;
    QString billId;
    QString billNo;
    QString date;        // as stored
    QString clientName;  // as stored; the page shows "—" for an empty one
    QString caseNo;      // as stored
    QString typeWord;    // the first word of the case's document type
    double amount = 0;
    double paid = 0;
    QString status;  // "paid", "part" or "unpaid"
    QString searchText;  // bill number, case number and client name, lower-cased
};

struct ReceiptRow {
    QString caseId;
    QString receiptId;
    QString receiptNo;  // empty when the receipt has none
    QString date;
    QString clientName;
    QString caseNo;
    QString typeWord;
    QString mode;
    QString note;
    double amount = 0;
    QString billNo;  // the bill it is allocated to; empty for a general advance
    QString searchText;  // receipt number, case number, client name and mode, lower-cased
};

struct OutstandingRow {
    QString caseId;
    QString caseNo;
    QString typeWord;
    QString clientName;
    double billed = 0;
    double received = 0;
    double balance = 0;  // negative: an advance held
    qsizetype bills = 0;
    QString searchText;  // case number and client name, lower-cased
};

// allBills, allReceipts and outstandingByCase as rows, in their order.
QList<BillRow> billRows(const store::Store& store);
QList<ReceiptRow> receiptRows(const store::Store& store);
QList<OutstandingRow> outstandingRows(const store::Store& store);

// The badge of a bill's amount: "Paid", "Part ₹ 2,000.00" (what is paid) or "Unpaid".
QString billBadge(const BillRow& row);

// The balance as the Outstanding view shows it: "₹ 500.00", an advance as
// "₹ 500.00 adv.".
QString balanceText(double balance);

// The texts of the page.
QString billsEmptyText();
QString receiptsEmptyText();
QString outstandingEmptyText();

}  // namespace casevane::practice
