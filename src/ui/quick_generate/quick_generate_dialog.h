#pragma once

#include "host/result.h"
#include "store/records.h"
#include "ui/kit/status_strip.h"
#include "ui/kit/tabbed_dialog.h"
#include "ui/shell/page.h"

#include <QFuture>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace casevane::ui {

namespace kit {
class FormGrid;
}  // namespace kit

// Drafting without a matter. "Court documents" renders a template with typed
// values into a saved Word file, which can then be printed, opened or attached
// to a case; "Common documents" prints one of the four quick forms at once.
//
// Closing only hides the dialog: the tab, the choices, the values and the last
// status are there again when it is opened next. It goes with the other
// in-window dialogs when the window gives way to the lock screen.
class QuickGenerateDialog : public kit::TabbedDialog {
    Q_OBJECT
public:
    QuickGenerateDialog(QWidget* host, store::Store& store);

    // Shows the dialog again, with the directory's names and the list of cases
    // read afresh.
    void reopen();

    void chooseTemplate(const QString& templateId);
    void chooseQuickForm(const QString& formId);
    void generate();
    void printForm();
    void attach();

    QString templateId() const { return m_templateId; }
    const store::TextMap& values() const { return m_values; }

protected:
    void onCloseRequested() override;

private:
    struct Outcome {
        kit::StatusStrip::Kind kind = kit::StatusStrip::Kind::Info;
        QString text;
        QString path;
    };
    void buildCourtTab(QWidget* page);
    void buildQuickTab(QWidget* page);
    QWidget* buildResultBox();
    void fillTemplateChoice();
    void buildTemplateFields();
    void buildQuickFields();
    // The file the status names, or "" when it names none.
    QString savedPath() const;
    // Runs work on the saved file; its failure becomes the status.
    void reportFailure(QPushButton* button, QFuture<casevane::Status> work);
    void setStatus(std::optional<Outcome> status);
    void showStatus();
    void fillCaseChoice();
    void showFooterAction();

    store::Store& m_store;
    QString m_templateId;
    store::TextMap m_values;
    QString m_formId;
    store::TextMap m_formValues;
    std::optional<Outcome> m_status;

    QComboBox* m_templates;
    QVBoxLayout* m_fieldsBox;
    kit::FormGrid* m_fields = nullptr;
    QWidget* m_resultBox;
    kit::StatusStrip* m_statusStrip;
    QWidget* m_resultRow;
    QPushButton* m_pdf;
    QPushButton* m_openWord;
    QWidget* m_attachRow;
    QComboBox* m_cases;
    QPushButton* m_attach;

    QComboBox* m_forms;
    QLabel* m_formDesc;
    QVBoxLayout* m_formFieldsBox;
    kit::FormGrid* m_formFields = nullptr;

    QPushButton* m_generate;
    QPushButton* m_generatePrint;
};

// Opens the dialog: the one kept from an earlier opening, else a new one.
void openQuickGenerate(ShellContext& context);

}  // namespace casevane::ui
