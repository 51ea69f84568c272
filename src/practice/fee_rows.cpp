/*
 * Builds the rows of the billing tables from the store. The entries from fee_totals point into the
 * store's cases, and rowsOf copies what is needed out of them, so a finished row no longer depends
 * on the record set. rowsOf sets the case fields that the three tables share, then calls each
 * table's own fill for the rest. The order of the entries is kept.
 */
#include "practice/fee_rows.h"

#include "format/money.h"
#include "practice/bills.h"
#include "practice/template_titles.h"

namespace casevane::practice {

namespace {

const QString kSpace = QStringLiteral(" ");

// One row per entry, with what every view shows of the entry's case; `fill`
// adds the rest.
template <typename Row, typename Entry, typename Fill>
QList<Row> rowsOf(const QList<Entry>& entries, Fill fill) {
    TypeWords typeWords;
    QList<Row> rows;
    rows.reserve(entries.size());
    for (const Entry& entry : entries) {
        const store::Case& c = *entry.caseRecord;
        // The reference stays good for this pass only, as the list grows by one row on the next.
        Row& row = rows.emplace_back();
        row.caseId = c.id;
        row.caseNo = c.caseNo;
        row.clientName = c.clientName;
        row.typeWord = typeWords.of(c.docType);
        fill(row, c, entry);
    }
    return rows;
}

}  // namespace

// For display only: the rows keep the stored number, so a case without one gives an empty cell in
// the CSV.
QString billingCaseNo(const QString& caseNo) { return caseNo.isEmpty() ? QStringLiteral("(no number)") : caseNo; }

QList<BillRow> billRows(const store::Store& store) {
    return rowsOf<BillRow>(allBills(store), [](BillRow& row, const store::Case& c, const CaseBill& entry) {
        const store::Bill& b = *entry.bill;
        row.billId = b.id;
        row.billNo = b.no;
        row.date = b.date;
        row.amount = format::roundToPaise(b.amount);
        row.paid = paidOnBill(c, b.id);
        row.status = billStatus(c, b);
        // The spaces keep neighbouring fields apart: bill 12 and case 3/2024 give "12 3/2024",
        // which a search for "123" does not match.
        row.searchText = (b.no + kSpace + c.caseNo + kSpace + c.clientName).toLower();
    });
}

QList<ReceiptRow> receiptRows(const store::Store& store) {
    return rowsOf<ReceiptRow>(allReceipts(store), [](ReceiptRow& row, const store::Case& c, const CaseReceipt& entry) {
        const store::Receipt& r = *entry.receipt;
        row.receiptId = r.id;
        row.receiptNo = r.no.value_or(QString());
        row.date = r.date;
        row.mode = r.mode;
        row.note = r.note;
        row.amount = format::roundToPaise(r.amount);
        if (r.billId) {
            // The bill is looked up in the receipt's own case only. When it is not found there,
            // billNo stays empty, as it does for a general advance.
            if (const store::Bill* bill = findBill(c, *r.billId)) row.billNo = bill->no;
        }
        row.searchText = (row.receiptNo + kSpace + c.caseNo + kSpace + c.clientName + kSpace + r.mode).toLower();
    });
}

QList<OutstandingRow> outstandingRows(const store::Store& store) {
    return rowsOf<OutstandingRow>(outstandingByCase(store),
                                  [](OutstandingRow& row, const store::Case& c, const CaseOutstanding& entry) {
                                      // These three figures arrive already worked out, with the
                                      // balance rounded to the paisa, so nothing is rounded again
                                      // here.
                                      row.billed = entry.billed;
                                      row.received = entry.received;
                                      row.balance = entry.balance;
                                      // Can be 0 beside a billed amount: without bills, billed()
                                      // uses the agreed fee plus expenses, so an agreed fee of
                                      // 5,000 alone shows 5,000 billed and 0 bills.
                                      row.bills = c.bills.size();
                                      row.searchText = (c.caseNo + kSpace + c.clientName).toLower();
                                  });
}

QString billBadge(const BillRow& row) {
    if (row.status == QStringLiteral("paid")) return QStringLiteral("Paid");
    if (row.status == QStringLiteral("part")) return QStringLiteral("Part ") + format::formatRupees(row.paid);
    return QStringLiteral("Unpaid");
}

QString balanceText(double balance) {
    // The sign is tested in whole paise, so a stray -0.001 left by double arithmetic is not
    // labelled an advance. For a real advance the amount is negated, and "adv." takes the place of
    // the minus sign.
    if (format::toPaise(balance) < 0) return format::formatRupees(-balance) + QStringLiteral(" adv.");
    return format::formatRupees(balance);
}

QString billsEmptyText() {
    return QStringLiteral("No bills yet. Click \u201cNew Bill\u201d to raise one with your own line items.");
}

QString receiptsEmptyText() {
    return QStringLiteral("No payments recorded yet. Click \u201cRecord Payment\u201d to add one.");
}

// Names the two steps that can bring a case into this view: outstandingByCase leaves out cases
// where neither the billed nor the received sum is above zero.
QString outstandingEmptyText() {
    return QStringLiteral("No fees recorded yet. Set an agreed fee on a case or record a payment.");
}

}  // namespace casevane::practice
