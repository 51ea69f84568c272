#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>

class QCalendarWidget;
class QFrame;
class QLabel;
class QTimer;
class QToolButton;

namespace casevane::ui::kit {

// A field for a calendar date. It takes a date as courts in India write one,
// day first ("24/12/2026", "24-12-26", "24.12.2026", "24 Dec 2026", "24
// December 2026") or as stored ("2026-12-24"), or a day picked from the
// calendar under its button (or Alt+Down). It holds the date as the records
// keep it, "YYYY-MM-DD" ("" for no date), and shows it as "24 Dec 2026".
//
// A text that does not read as a date is never stored: when the typing ends
// the field turns red, says so under itself, and shows the date it held
// before again.
//
// The button is objectName + "Pick", the calendar objectName + "Calendar",
// the refusal objectName + "Message".
class DateField : public QLineEdit {
    Q_OBJECT
public:
    explicit DateField(const QString& objectName, QWidget* parent = nullptr);
    ~DateField() override;

    // Shows a stored date ("" for none; a text kept from older versions that
    // is not a date shows as it is). Does nothing when the field holds that
    // value already, so a row filled again while someone types in it keeps
    // what is being typed.
    void setIsoDate(const QString& iso);
    // The value the record holds as far as this field knows: the last date
    // typed in full, picked or set.
    QString isoDate() const { return m_iso; }
    // The date the text reads as at this moment, half typed or not: "" when it
    // is blank or does not read (for what follows the text as it is typed).
    QString shownDate() const;

    // The refusal shown under the field, "" while none is.
    QString refusal() const;
    // Opens the calendar on the field's date (today's when it has none).
    void showCalendar();
    // The calendar, once opened.
    QCalendarWidget* calendar() const { return m_calendar; }

    QSize sizeHint() const override;

    static inline const QString kRefusal =
        QStringLiteral("Not a date \u2014 type it as 24/12/2026 or 24 Dec 2026");

Q_SIGNALS:
    // The user changed the date; never emitted by setIsoDate. While typing it
    // comes with each keystroke that makes the text read as a date, and when
    // the text stops reading as one it brings back the value held when the
    // typing began: so the record holds either that value or what the field
    // shows, whenever it is saved.
    void dateEdited(const QString& iso);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void typed(const QString& text);
    void finishTyping();
    void picked(const QDate& date);
    // Takes a value for the record: keeps it and tells when it changed.
    void hold(const QString& iso);
    void refuse();
    void clearRefusal();
    void nameParts();

    QString m_iso;
    QString m_before;  // what the record held when the typing began
    bool m_typing = false;
    QToolButton* m_pick;
    QTimer* m_refusalTimer;
    // The refusal floats on the window under the field, outside any layout.
    QPointer<QLabel> m_message;
    QFrame* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};

}  // namespace casevane::ui::kit
