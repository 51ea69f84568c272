#pragma once

#include "ui/kit/editor_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace casevane::store {
class Store;
struct Case;
}  // namespace casevane::store

namespace casevane::ui::kit {
class DateField;
}

namespace casevane::ui {

class AmountField;

// Records a payment received on a case: a numbered receipt, allocated to a
// bill with something due or held as a general advance. Opened on a case (the
// case is fixed) or without one (every case is offered). Saving stores and
// saves at once and may print the receipt; ends with finished(saved).
class RecordPaymentDialog : public kit::EditorDialog {
    Q_OBJECT
public:
    RecordPaymentDialog(QWidget* host, store::Store& store, const QString& caseId = QString());

    void save(bool print);

    static inline const QString kDiscardQuestion = QStringLiteral("Discard this unsaved payment?");

protected:
    bool hasUnsavedChanges() const override;
    QString closeQuestion() const override;

private:
    QString chosenCaseId() const;
    void fillAllocations();
    void record(const QString& caseId, double amount, const QString& billId, bool print);

    store::Store& m_store;
    QString m_fixedCaseId;
    QComboBox* m_case = nullptr;  // only without a fixed case
    QWidget* m_allocation = nullptr;
    QComboBox* m_allocateTo = nullptr;
    AmountField* m_amount = nullptr;
    kit::DateField* m_date = nullptr;
    QComboBox* m_mode = nullptr;
    QLineEdit* m_note = nullptr;
};

}  // namespace casevane::ui
