/*
 * Turns bill, receipt and outstanding rows into what the tables draw. FeeRowsModel::data() answers
 * the key and the search text itself and passes other roles to the model's cell(), which picks by
 * column and then by role. The column count comes from the headings while cell() switches on the
 * Column enum, so each constructor must list its headings in the order of its enum. An empty value
 * means the cell has nothing to say for that role.
 */
#include "ui/billing/fee_table_models.h"

#include "format/dates.h"
#include "format/money.h"
#include "practice/case_display.h"
#include "ui/kit/theme.h"
#include "ui/kit/variant.h"

#include <QFont>

namespace casevane::ui {

namespace {

// Text colours that read on the white table (the tones' own text colours).
QColor toneText(kit::Tone tone) { return kit::toneColours(tone).text; }

// Starts from the application's default font and changes only the weight.
QFont demiBold() {
    QFont font;
    font.setWeight(QFont::DemiBold);
    return font;
}

// The Case cell of every view: the number (or "(no number)") as a link, the
// type word under it.
QVariant caseCell(const QString& caseNo, const QString& typeWord, int role) {
    // This only dresses the cell as a link. The click is handled by linkCase() on the billing
    // page.
    switch (role) {
    case Qt::DisplayRole: return practice::billingCaseNo(caseNo);
    case kit::DetailRole: return typeWord;
    case Qt::ForegroundRole: return toneText(kit::Tone::Blue);
    case Qt::ToolTipRole: return QStringLiteral("Open the case");
    default: return {};
    }
}

QVariant dateCell(const QString& date, int role) {
    return role == Qt::DisplayRole ? QVariant(format::displayDatePlainDay(date)) : QVariant();
}

// For cells that hold just a sum in bold. The bill's Amount does not use it, as that cell carries
// a badge as well.
QVariant moneyCell(double amount, int role) {
    if (role == Qt::DisplayRole) return format::formatRupees(amount);
    if (role == Qt::FontRole) return demiBold();
    return {};
}

// Any status other than paid or part comes out red, so an unknown one looks unpaid rather than
// settled.
kit::Tone badgeTone(const QString& status) {
    if (status == QStringLiteral("paid")) return kit::Tone::Green;
    if (status == QStringLiteral("part")) return kit::Tone::Amber;
    return kit::Tone::Red;
}

QStringList headings(std::initializer_list<const char*> names) {
    QStringList result;
    for (const char* name : names) result.append(QString::fromUtf8(name));
    return result;
}

}  // namespace

FeeRowsModelBase::FeeRowsModelBase(QStringList headings, QObject* parent)
    : QAbstractTableModel(parent), m_headings(std::move(headings)) {}

// A table has no rows within rows, so a valid parent has no columns. At the top level the headings
// set the number: six for bills, eight for receipts.
int FeeRowsModelBase::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant FeeRowsModelBase::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and other roles get nothing, and a section past the last heading is refused
    // before the list is read.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= m_headings.size()) return {};
    return m_headings.at(section).toUpper();
}

// Amount is the fifth heading and has the value 4 in the enum; inserting a column means changing
// both.
BillTableModel::BillTableModel(QObject* parent)
    : FeeRowsModel(headings({"Bill No.", "Date", "Client", "Case", "Amount", "Actions"}), parent) {}

QVariant BillTableModel::cell(const practice::BillRow& row, int column, int role) const {
    switch (column) {
    case BillNo:
        if (role == Qt::DisplayRole) return row.billNo;
        if (role == Qt::ForegroundRole) return toneText(kit::Tone::Blue);
        if (role == Qt::FontRole) return demiBold();
        if (role == Qt::ToolTipRole) return QStringLiteral("Open the bill");
        return {};
    case Date: return dateCell(row.date, role);
    case Client: return role == Qt::DisplayRole ? QVariant(practice::orDash(row.clientName)) : QVariant();
    case Case: return caseCell(row.caseNo, row.typeWord, role);
    case Amount:
        // The badge is the second line of the stacked Amount cell: its text comes from this role
        // and its colour from the next, passed as a plain int.
        if (role == kit::DetailRole) return practice::billBadge(row);
        if (role == kit::DetailToneRole) return int(badgeTone(row.status));
        return role == Qt::DisplayRole ? QVariant(format::formatRupees(row.amount)) : QVariant();
    case Actions:
        // These keys must match the ones addBillsView() registers with setAction() and tests in
        // its handler.
        if (role == kit::ActionsRole) return QStringList{QStringLiteral("send"), QStringLiteral("print"), QStringLiteral("edit")};
        return {};
    default: return {};
    }
}

ReceiptTableModel::ReceiptTableModel(QObject* parent)
    : FeeRowsModel(headings({"Receipt No.", "Date", "Client", "Case", "Mode", "Note", "Amount", "Actions"}), parent) {}

QVariant ReceiptTableModel::cell(const practice::ReceiptRow& row, int column, int role) const {
    switch (column) {
    // Can be a dash, since a receipt may have no number until printReceipt() on the billing page
    // gives it one. Unlike the bill number, it is not a link.
    case ReceiptNo:
        if (role == Qt::DisplayRole) return practice::orDash(row.receiptNo);
        if (role == Qt::FontRole) return demiBold();
        return {};
    case Date: return dateCell(row.date, role);
    case Client: return role == Qt::DisplayRole ? QVariant(practice::orDash(row.clientName)) : QVariant();
    case Case: return caseCell(row.caseNo, row.typeWord, role);
    case Mode: return role == Qt::DisplayRole ? QVariant(practice::orDash(row.mode)) : QVariant();
    case Note:
        if (role == Qt::DisplayRole) {
            // One line; the view cuts it to the column with an ellipsis.
            const qsizetype end = row.note.indexOf(QLatin1Char('\n'));
            return end < 0 ? practice::orDash(row.note) : row.note.left(end).trimmed() + QStringLiteral(" \u2026");
        }
        // An empty note gets no tooltip, although its cell shows a dash.
        if (role == Qt::ToolTipRole && !row.note.isEmpty()) return row.note;
        if (role == Qt::ForegroundRole) return kit::colours::muted;
        return {};
    case Amount: return moneyCell(row.amount, role);
    case Actions: return role == kit::ActionsRole ? QVariant(QStringList{QStringLiteral("print")}) : QVariant();
    default: return {};
    }
}

OutstandingTableModel::OutstandingTableModel(QObject* parent)
    : FeeRowsModel(headings({"Case", "Client", "Billed", "Received", "Balance", "Bills", "Actions"}), parent) {}

QVariant OutstandingTableModel::cell(const practice::OutstandingRow& row, int column, int role) const {
    switch (column) {
    case Case: return caseCell(row.caseNo, row.typeWord, role);
    case Client: return role == Qt::DisplayRole ? QVariant(practice::orDash(row.clientName)) : QVariant();
    case Billed: return role == Qt::DisplayRole ? QVariant(format::formatRupees(row.billed)) : QVariant();
    case Received: return role == Qt::DisplayRole ? QVariant(format::formatRupees(row.received)) : QVariant();
    case Balance:
        if (role == Qt::DisplayRole) return practice::balanceText(row.balance);
        if (role == Qt::FontRole) return demiBold();
        if (role == Qt::ForegroundRole) {
            // The sign is tested on whole paise, not on the double, so a trace such as 0.0001 left
            // over from adding sums counts as settled and not as due.
            const qint64 paise = format::toPaise(row.balance);
            return paise > 0 ? toneText(kit::Tone::Red) : paise < 0 ? toneText(kit::Tone::Green) : kit::colours::muted;
        }
        return {};
    case Bills:
        // A case can be listed here without a bill; it shows a dash instead of 0.
        if (role == Qt::DisplayRole) return row.bills > 0 ? QString::number(row.bills) : QStringLiteral("\u2014");
        return {};
    case Actions:
        // The same keys as in addOutstandingView(), whose handler treats the last one as its
        // default branch.
        if (role == kit::ActionsRole)
            return QStringList{QStringLiteral("pay"), QStringLiteral("bill"), QStringLiteral("remind")};
        return {};
    default: return {};
    }
}

}  // namespace casevane::ui
