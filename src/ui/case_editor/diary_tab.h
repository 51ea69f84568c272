#pragma once

#include "ui/case_editor/case_editor_tab.h"

class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace casevane::ui {

// "Diary & Dates": the hearings and reminders of the case side by side (with
// the statutory deadline calculator under the reminders), the case diary
// (order sheet) and the tasks. Every row edits the working copy in place; a
// list is filled again only when a row is added or removed, never on a
// keystroke.
class DiaryTab : public CaseEditorTab {
    Q_OBJECT
public:
    DiaryTab(CaseEditor& editor, QWidget* parent);
    void load() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void fillHearings();
    void fillReminders();
    void fillDiary();
    void fillTasks();
    void sendHearing(int index, QWidget* button);
    void addDeadline();

    QVBoxLayout* m_hearings = nullptr;
    QVBoxLayout* m_reminders = nullptr;
    QVBoxLayout* m_diary = nullptr;
    QVBoxLayout* m_tasks = nullptr;
    QComboBox* m_preset = nullptr;
    QLineEdit* m_startDate = nullptr;
    bool m_stale = true;  // the rows wait for the tab to be shown
    int m_hearingsFill = 0;
    int m_remindersFill = 0;
    int m_diaryFill = 0;
    int m_tasksFill = 0;
};

}  // namespace casevane::ui
