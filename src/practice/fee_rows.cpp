#include "practice/fee_rows.h"

#include "format/money.h"
#include "practice/bills.h"
#include "practice/template_titles.h"

namespace casevane::practice {

namespace {

const QString kSpace = QStringLiteral(" ");

}  // namespace

QString billingCaseNo(const store::Case& c) {
    return c.caseNo.isEmpty() ? QStringLiteral("(no number)") : c.caseNo;
}

QList<BillRow> billRows(const store::Store& store) {
    const QList<CaseBill> bills = allBills(store);
    TypeWords typeWords;
    QList<BillRow> rows;
    rows.reserve(bills.size());
    for (const CaseBill& entry : bills) {
        const store::Case& c = *entry.caseRecord;
        const store::Bill& b = entry.bill;
        BillRow& row = rows.emplace_back();
        row.caseId = c.id;
        row.billId = b.id;
        row.billNo = b.no;
        row.date = b.date;
        row.clientName = c.clientName;
        row.caseNo = c.caseNo;
        row.typeWord = typeWords.of(c.docType);
        row.amount = format::roundToPaise(b.amount);
        row.paid = paidOnBill(c, b.id);
        row.status = billStatus(c, b);
        row.searchText = (b.no + kSpace + c.caseNo + kSpace + c.clientName).toLower();
    }
    return rows;
}

QList<ReceiptRow> receiptRows(const store::Store& store) {
    const QList<CaseReceipt> receipts = allReceipts(store);
    TypeWords typeWords;
    QList<ReceiptRow> rows;
    rows.reserve(receipts.size());
    for (const CaseReceipt& entry : receipts) {
        const store::Case& c = *entry.caseRecord;
        const store::Receipt& r = entry.receipt;
        ReceiptRow& row = rows.emplace_back();
        row.caseId = c.id;
        row.receiptId = r.id;
        row.receiptNo = r.no.value_or(QString());
        row.date = r.date;
        row.clientName = c.clientName;
        row.caseNo = c.caseNo;
        row.typeWord = typeWords.of(c.docType);
        row.mode = r.mode;
        row.note = r.note;
        row.amount = format::roundToPaise(r.amount);
        if (r.billId) {
            if (const store::Bill* bill = findBill(c, *r.billId)) row.billNo = bill->no;
        }
        row.searchText = (row.receiptNo + kSpace + c.caseNo + kSpace + c.clientName + kSpace + r.mode).toLower();
    }
    return rows;
}

QList<OutstandingRow> outstandingRows(const store::Store& store) {
    const QList<CaseOutstanding> cases = outstandingByCase(store);
    TypeWords typeWords;
    QList<OutstandingRow> rows;
    rows.reserve(cases.size());
    for (const CaseOutstanding& entry : cases) {
        const store::Case& c = *entry.caseRecord;
        OutstandingRow& row = rows.emplace_back();
        row.caseId = c.id;
        row.caseNo = c.caseNo;
        row.typeWord = typeWords.of(c.docType);
        row.clientName = c.clientName;
        row.billed = entry.billed;
        row.received = entry.received;
        row.balance = entry.balance;
        row.bills = c.bills.size();
        row.searchText = (c.caseNo + kSpace + c.clientName).toLower();
    }
    return rows;
}

QString billBadge(const BillRow& row) {
    if (row.status == QStringLiteral("paid")) return QStringLiteral("Paid");
    if (row.status == QStringLiteral("part")) return QStringLiteral("Part ") + format::formatRupees(row.paid);
    return QStringLiteral("Unpaid");
}

QString balanceText(double balance) {
    if (format::toPaise(balance) < 0) return format::formatRupees(-balance) + QStringLiteral(" adv.");
    return format::formatRupees(balance);
}

QString billsEmptyText() {
    return QStringLiteral("No bills yet. Click \u201cNew Bill\u201d to raise one with your own line items.");
}

QString receiptsEmptyText() {
    return QStringLiteral("No payments recorded yet. Click \u201cRecord Payment\u201d to add one.");
}

QString outstandingEmptyText() {
    return QStringLiteral("No fees recorded yet. Set an agreed fee on a case or record a payment.");
}

}  // namespace casevane::practice
