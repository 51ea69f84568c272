#pragma once

#include "ui/case_editor/case_editor_tab.h"

#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QVBoxLayout;

namespace casevane::ui {

namespace kit {
class FormGrid;
}

// The Details tab: the filing banner (draft, filed, amending), the case and
// client fields, the particulars of the case's template, the amendment history
// and the notes. Identity fields are locked while the case is filed and no
// amendment is under way. Typing changes the working copy and nothing else; the
// particulars are rebuilt only when the document type changes.
class DetailsTab : public CaseEditorTab {
    Q_OBJECT
public:
    DetailsTab(CaseEditor& editor, QWidget* parent);
    void load() override;
    // Nothing a change recorded underneath (a document, an attachment, a
    // receipt's number) shows here but the history: the fields being typed in
    // are left alone.
    void storedChangeApplied() override { buildHistory(); }

private:
    QWidget* section(const QString& title, QLabel** titleLabel = nullptr, QWidget* right = nullptr);
    void buildBanners();
    void buildParticulars();
    void buildHistory();
    void applyLocks();
    void updateLabels();
    void fillClientFields();
    void fillAdvocates();
    void fillSavedClients();
    void onCaseEdited(const QString& key);
    void onClientEdited(const QString& key);
    void onParticularEdited(const QString& key);
    void onDocTypeChosen(int index);
    void loadSample();

    QFrame* m_draftBanner = nullptr;
    QFrame* m_filedBanner = nullptr;
    QLabel* m_filedText = nullptr;
    QFrame* m_amendBanner = nullptr;
    QLineEdit* m_reason = nullptr;

    kit::FormGrid* m_case = nullptr;
    QStringList m_templateIds;  // the document type choice, in its order
    QStringList m_advocateIds;  // the advocate choice after "Firm default"
    kit::FormGrid* m_client = nullptr;
    QComboBox* m_savedClient = nullptr;
    QStringListModel* m_savedClientNames = nullptr;

    QLabel* m_particularsTitle = nullptr;
    QPushButton* m_loadSample = nullptr;
    QVBoxLayout* m_particularsBox = nullptr;
    kit::FormGrid* m_particulars = nullptr;
    QString m_particularsType;  // the template the particulars were built for
    QList<QComboBox*> m_partyPicks;
    QList<QPushButton*> m_partySaves;

    QWidget* m_history = nullptr;
    QLabel* m_historyTitle = nullptr;
    QVBoxLayout* m_historyBox = nullptr;

    kit::FormGrid* m_notes = nullptr;
};

}  // namespace casevane::ui
