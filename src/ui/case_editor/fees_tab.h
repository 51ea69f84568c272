#pragma once

#include "ui/case_editor/rows_tab.h"

#include <QList>
#include <QPair>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace casevane::ui {

class AmountField;
class RowList;

namespace kit {
class Badge;
}

// "Fees": the money position of the case (agreed fee, received, expenses and
// the balance), its bills, receipts and expenses. Rows edit the working copy;
// a keystroke only redraws the figures and badges it changes. Receipts and
// expenses are lists drawn from their rows (hundreds open at once); the row
// under the mouse or being typed in has fields of its own. The bill actions
// store the case and open the bill editor over the case editor.
class FeesTab : public RowsTab {
    Q_OBJECT
public:
    FeesTab(CaseEditor& editor, QWidget* parent);

protected:
    void fill() override;

private:
    // The kinds of receipt and expense rows.
    static constexpr int kWithoutBills = 0;
    static constexpr int kWithBills = 1;
    static constexpr int kUnbilled = 0;
    static constexpr int kBilled = 1;

    void fillBills();
    void fillReceipts();
    void fillExpenses();
    QWidget* makeReceiptRow(int kind, QWidget* parent);
    void showReceipt(QWidget* row, int index);
    QWidget* makeExpenseRow(int kind, QWidget* parent);
    void showExpense(QWidget* row, int index);
    // An empty list gives way to its empty text.
    void showCounts();
    // The tiles, the bills' status badges, the expenses' badges and the
    // unbilled button follow the working copy.
    void updateFigures();
    // Stores the working copy as it is and opens the bill editor over the case
    // editor, on a bill or for a new one (empty id).
    void openBill(const QString& billId);
    bool checkMobile();
    void sendReminder(QPushButton* button);
    void sendBillOf(const QString& billId, QWidget* button);
    void printReceiptOf(const QString& receiptId);
    void removeReceipt(const QString& receiptId);
    void changed();

    AmountField* m_agreed = nullptr;
    QFrame* m_receivedTile = nullptr;
    QFrame* m_expensesTile = nullptr;
    QFrame* m_balanceTile = nullptr;
    QLabel* m_received = nullptr;
    QLabel* m_expenses = nullptr;
    QLabel* m_balanceCaption = nullptr;
    QLabel* m_balance = nullptr;
    QFrame* m_billsBox = nullptr;
    QVBoxLayout* m_bills = nullptr;
    RowList* m_receiptList = nullptr;
    QWidget* m_noReceipts = nullptr;
    RowList* m_expenseList = nullptr;
    QWidget* m_noExpenses = nullptr;
    QPushButton* m_billUnbilled = nullptr;
    QList<QPair<QString, kit::Badge*>> m_billBadges;  // by bill id
};

}  // namespace casevane::ui
