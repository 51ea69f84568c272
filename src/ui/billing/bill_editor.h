#pragma once

#include "store/records.h"
#include "ui/kit/editor_dialog.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace casevane::store {
class Store;
}

namespace casevane::ui {

// Raises a bill of costs on a case or changes one: its lines (unbilled expenses
// come pre-filled, tagged "exp"), the total and a note. Opened with a case, a
// case and a bill, or neither (every case is offered). Saving, and deleting a
// bill nothing is paid on, store and save at once; ends with finished(saved).
class BillEditor : public kit::EditorDialog {
    Q_OBJECT
public:
    // A bill id the case does not have (or none) gives a new bill.
    BillEditor(QWidget* host, store::Store& store, const QString& caseId = QString(), const QString& billId = QString());

    bool isEditing() const { return !m_billId.isEmpty(); }
    void save(bool print);
    void remove();

    static inline const QString kDiscardQuestion = QStringLiteral("Discard this unsaved bill?");

protected:
    bool hasUnsavedChanges() const override;
    QString closeQuestion() const override;

private:
    QString chosenCaseId() const;
    void fillLines();
    void updateTotal();

    store::Store& m_store;
    QString m_fixedCaseId;
    QString m_billId;
    QList<store::BillItem> m_lines;
    QList<store::BillItem> m_openedLines;
    QString m_openedNote;
    QComboBox* m_case = nullptr;  // only for a new bill without a case
    QVBoxLayout* m_lineRows = nullptr;
    QLabel* m_total = nullptr;
    QLineEdit* m_note = nullptr;
};

}  // namespace casevane::ui
