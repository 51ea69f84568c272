#pragma once

#include <QDate>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace casevane::ui::kit {
class DateField;
}

namespace casevane::ui {

// The limitation calculator: a start date, a kind of proceeding (and the
// number of days for "Custom (days)"), and the day the period runs out with
// the days left, coloured by how close it is. Stores nothing.
class LimitationPanel : public QWidget {
    Q_OBJECT
public:
    explicit LimitationPanel(const QDate& today, QWidget* parent = nullptr);

private:
    void recalculate();

    QDate m_today;
    kit::DateField* m_start;
    QComboBox* m_period;
    QLineEdit* m_customDays;
    QFrame* m_result;
    QLabel* m_expiry;
    QLabel* m_remaining;
};

}  // namespace casevane::ui
