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

namespace kit {
class Badge;
}

// "Fees": the money position of the case (agreed fee, received, expenses and
// the balance), its bills, receipts and expenses. Rows edit the working copy;
// a keystroke only redraws the figures and badges it changes. The bill actions
// store the case and open the bill editor over the case editor.
class FeesTab : public RowsTab {
    Q_OBJECT
public:
    FeesTab(CaseEditor& editor, QWidget* parent);

protected:
    void fill() override;

private:
    void fillBills();
    void fillReceipts();
    void fillExpenses();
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
    QVBoxLayout* m_receipts = nullptr;
    QVBoxLayout* m_expenseRows = nullptr;
    QPushButton* m_billUnbilled = nullptr;
    int m_receiptsFill = 0;
    int m_expensesFill = 0;
    QList<QPair<QString, kit::Badge*>> m_billBadges;     // by bill id
    QList<QPair<QString, kit::Badge*>> m_expenseBadges;  // billed expenses, by expense id
};

}  // namespace casevane::ui
