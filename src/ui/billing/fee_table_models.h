#pragma once

#include "practice/fee_rows.h"
#include "ui/kit/record_filter.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace casevane::ui {

// The rows of one billing view for a kit::RecordTable: the key and search text
// every view gives, the headings, and the cells of the view's own columns.
class FeeRowsModelBase : public QAbstractTableModel {
    Q_OBJECT
public:
    FeeRowsModelBase(QStringList headings, QObject* parent);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headings;
};

// The key a row is found by in its table (KeyRole): the bill's, the receipt's
// or the case's id.
inline QString rowKey(const practice::BillRow& row) { return row.billId; }
inline QString rowKey(const practice::ReceiptRow& row) { return row.receiptId; }
inline QString rowKey(const practice::OutstandingRow& row) { return row.caseId; }

template <typename Row>
class FeeRowsModel : public FeeRowsModelBase {
public:
    using FeeRowsModelBase::FeeRowsModelBase;

    void setRows(QList<Row> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const QList<Row>& rows() const { return m_rows; }
    const Row& row(int index) const { return m_rows.at(index); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const final {
        if (!index.isValid() || index.row() >= m_rows.size()) return {};
        const Row& r = m_rows.at(index.row());
        if (role == kit::KeyRole) return rowKey(r);
        if (role == kit::SearchTextRole) return r.searchText;
        return cell(r, index.column(), role);
    }

protected:
    virtual QVariant cell(const Row& row, int column, int role) const = 0;

private:
    QList<Row> m_rows;
};

// Bill No. (a link to the bill), Date, Client, Case (a link, with its type
// word), Amount (with the Paid / Part / Unpaid badge) and the actions send,
// print and edit.
class BillTableModel : public FeeRowsModel<practice::BillRow> {
public:
    enum Column { BillNo, Date, Client, Case, Amount, Actions };
    explicit BillTableModel(QObject* parent);

protected:
    QVariant cell(const practice::BillRow& row, int column, int role) const override;
};

// Receipt No., Date, Client, Case, Mode, Note (one line, the whole note as its
// tooltip), Amount and the print action.
class ReceiptTableModel : public FeeRowsModel<practice::ReceiptRow> {
public:
    enum Column { ReceiptNo, Date, Client, Case, Mode, Note, Amount, Actions };
    explicit ReceiptTableModel(QObject* parent);

protected:
    QVariant cell(const practice::ReceiptRow& row, int column, int role) const override;
};

// Case, Client, Billed, Received, Balance (red when due, green for an advance,
// grey when settled), Bills and the actions record payment, new bill and
// WhatsApp reminder.
class OutstandingTableModel : public FeeRowsModel<practice::OutstandingRow> {
public:
    enum Column { Case, Client, Billed, Received, Balance, Bills, Actions };
    explicit OutstandingTableModel(QObject* parent);

protected:
    QVariant cell(const practice::OutstandingRow& row, int column, int role) const override;
};


}  // namespace casevane::ui
