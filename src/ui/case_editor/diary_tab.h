#pragma once

#include "ui/case_editor/rows_tab.h"

class QComboBox;
class QVBoxLayout;

namespace casevane::ui::kit {
class DateField;
}

namespace casevane::ui {

// "Diary & Dates": the hearings and reminders of the case side by side (with
// the statutory deadline calculator under the reminders), the case diary
// (order sheet) and the tasks. Every row edits the working copy in place; a
// list is filled again only when a row is added or removed, never on a
// keystroke.
class DiaryTab : public RowsTab {
    Q_OBJECT
public:
    DiaryTab(CaseEditor& editor, QWidget* parent);

protected:
    void fill() override;

private:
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
    kit::DateField* m_startDate = nullptr;
    int m_hearingsFill = 0;
    int m_remindersFill = 0;
    int m_diaryFill = 0;
    int m_tasksFill = 0;
};

}  // namespace casevane::ui
