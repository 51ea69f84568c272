#pragma once

#include "ui/kit/editor_dialog.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace casevane::store {
class Store;
}

namespace casevane::ui::kit {
class DateField;
}

namespace casevane::ui {

// Adds a task to a case, or changes or deletes one. A new task offers every
// case (preset to `caseId` when given); an edited one names its case. Saving
// and deleting store and save at once; closing any other way changes nothing
// and asks nothing. Ends with finished(saved).
class TaskDialog : public kit::EditorDialog {
    Q_OBJECT
public:
    // A task id that is no longer there (or none) gives a new task.
    TaskDialog(QWidget* host, store::Store& store, const QString& caseId = QString(),
               const QString& taskId = QString());

    bool isNew() const { return !m_taskId.has_value(); }
    void save();
    void remove();

private:
    store::Store& m_store;
    QString m_caseId;                  // the edited task's case
    std::optional<QString> m_taskId;   // none for a new task
    QComboBox* m_case = nullptr;       // only for a new task
    QLineEdit* m_title;
    kit::DateField* m_due;
    QCheckBox* m_done;
};

}  // namespace casevane::ui
