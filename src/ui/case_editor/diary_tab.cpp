/*
 * Shows and edits the dated lists of a case: hearings, reminders, the order sheet and tasks. The
 * constructor builds a box with an Add button for each, and fill() turns the working copy into
 * rows, which are made in batches. A row's handlers write through editor().edit() and then call
 * edited(); adding or removing an entry also rebuilds its list. Hearing and reminder rows remember
 * their position, so those lists must be refilled whenever entries shift, while diary and task
 * rows look their entry up by id. The tab also works out statutory deadlines, which become
 * reminders, and sends hearing messages to the client.
 */
#include "ui/case_editor/diary_tab.h"

#include "documents/papers.h"
#include "practice/client_messages.h"
#include "practice/hearings.h"
#include "practice/tasks.h"
#include "practice/whatsapp.h"
#include "ui/case_editor/case_editor.h"
#include "ui/case_editor/row_fields.h"
#include "ui/kit/date_field.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/section_bar.h"
#include "ui/kit/theme.h"
#include "ui/kit/while_running.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace casevane::ui {

namespace {

using Kind = kit::StatusStrip::Kind;

// The hearings and reminders scroll inside their boxes beyond this height.
constexpr int kShortListHeight = 236;

// Rows that need 100 pixels give a minimum of 100; rows that need 400 give 236, and the rest is
// reached by scrolling.
void fitToRows(QScrollArea* scroll, const QVBoxLayout* rows) {
    scroll->setMinimumHeight(std::min(kShortListHeight, rows->sizeHint().height()));
}

// Keeps a short list's scroll area as tall as its rows, up to the limit: rows are
// added a batch at a time after the first paint, so the height follows every
// relayout of the rows, not only the moment the first batch was placed.
class RowsHeight : public QObject {
public:
    // Being a child of the scroll area, the filter is deleted along with it, so the two pointers
    // need no guarding.
    RowsHeight(QScrollArea* scroll, QVBoxLayout* rows) : QObject(scroll), m_scroll(scroll), m_rows(rows) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Qt posts this event to a widget when its layout has become invalid, for instance after a
        // row was added or removed.
        if (event->type() == QEvent::LayoutRequest) fitToRows(m_scroll, m_rows);
        // The event must go on to the widget, which still has to lay itself out.
        return false;
    }

private:
    QScrollArea* m_scroll;
    QVBoxLayout* m_rows;
};

// A list inside a box that scrolls once it is taller than the limit.
QVBoxLayout* scrollingRows(QVBoxLayout* boxRows, const QString& name, QWidget* parent) {
    // Returns the layout inside the scroll area. Rows belong in that one; whatever goes into
    // boxRows afterwards stays below the list and does not scroll.
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The upper bound is fixed here, while fitToRows() moves the lower one, so a short list is not
    // squeezed and a long one stops growing.
    scroll->setMaximumHeight(kShortListHeight);
    scroll->setProperty("shortList", true);
    auto* inner = new QWidget(scroll);
    auto* rows = new QVBoxLayout(inner);
    rows->setContentsMargins(0, 0, 4, 0);
    rows->setSpacing(6);
    scroll->setWidget(inner);
    // Installed on the inner widget because that is where the rows' layout lives, and so where its
    // layout requests arrive.
    inner->installEventFilter(new RowsHeight(scroll, rows));
    boxRows->addWidget(scroll);
    return rows;
}

// The scroll area of a short list tracks the height of its rows.
void fitScroll(QVBoxLayout* rows) {
    // QScrollArea puts its widget inside a viewport, so the scroll area is two parents up from the
    // rows' widget. Rows that do not sit in a scroll area end in a null here and are left alone.
    QWidget* inner = rows->parentWidget();
    auto* scroll = inner ? qobject_cast<QScrollArea*>(inner->parentWidget() ? inner->parentWidget()->parentWidget()
                                                                             : nullptr)
                         : nullptr;
    if (!scroll) return;
    inner->adjustSize();
    fitToRows(scroll, rows);
}

// Position of the first row with this id, or -1 when there is none.
template <typename Row>
qsizetype indexOfId(const QList<Row>& rows, const QString& id) {
    const auto it = std::find_if(rows.cbegin(), rows.cend(), [&](const Row& row) { return row.id == id; });
    return it == rows.cend() ? -1 : it - rows.cbegin();
}

}  // namespace

// Builds the frame of the tab without any entries; fill() and its four parts make the rows.
DiaryTab::DiaryTab(CaseEditor& editor, QWidget* parent) : RowsTab(editor, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    // Hearings and reminders side by side.
    auto* pair = new QHBoxLayout;
    pair->setSpacing(12);
    // Both are set anew by the makeBox() calls below, so a box's buttons and lists must be added
    // before the next box is made.
    kit::SectionBar* bar = nullptr;
    QVBoxLayout* rows = nullptr;
    QFrame* hearings = makeBox(QStringLiteral("calendar"), QStringLiteral("Hearings"), kit::Tone::Purple, &bar, &rows, this);
    hearings->setObjectName(QStringLiteral("hearingsBox"));
    connect(bar->addButton(QStringLiteral("Add"), QStringLiteral("addHearing"), kit::Variant::Purple, QStringLiteral("plus")),
            &QPushButton::clicked, this, [this] {
                // The list is rebuilt and the edit reported only if a row was really added; the
                // other Add buttons follow the same rule.
                if (practice::addHearingRow(this->editor().edit())) {
                    fillHearings();
                    this->editor().edited();
                }
            });
    // Hearings and reminders get an inner scrolling list. The diary and the tasks put their rows
    // straight into their boxes and grow with them.
    m_hearings = scrollingRows(rows, QStringLiteral("hearingList"), hearings);
    pair->addWidget(hearings, 1, Qt::AlignTop);

    QFrame* reminders = makeBox(QStringLiteral("pin"), QStringLiteral("Reminders"), kit::Tone::Amber, &bar, &rows, this);
    reminders->setObjectName(QStringLiteral("remindersBox"));
    connect(bar->addButton(QStringLiteral("Add"), QStringLiteral("addReminder"), kit::Variant::Amber, QStringLiteral("plus")),
            &QPushButton::clicked, this, [this] {
                if (practice::addReminderRow(this->editor().edit())) {
                    fillReminders();
                    this->editor().edited();
                }
            });
    m_reminders = scrollingRows(rows, QStringLiteral("reminderList"), reminders);
    // The statutory deadline calculator; its choice and date stay while the editor is open.
    auto* footer = new QFrame(reminders);
    footer->setObjectName(QStringLiteral("deadlineFooter"));
    footer->setProperty("cardFooter", true);
    auto* footerRows = new QVBoxLayout(footer);
    footerRows->setContentsMargins(0, 8, 0, 0);
    footerRows->setSpacing(6);
    auto* footerTitle = new QLabel(QStringLiteral("Add statutory deadline"), footer);
    footerTitle->setProperty("muted", true);
    footerRows->addWidget(footerTitle);
    auto* footerLine = new QHBoxLayout;
    footerLine->setSpacing(6);
    m_preset = new QComboBox(footer);
    m_preset->setObjectName(QStringLiteral("deadlinePreset"));
    m_preset->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_preset->setMinimumContentsLength(16);
    // Added in the order of deadlinePresets(), which lets addDeadline() use the choice's index to
    // find the preset.
    for (const practice::DeadlinePreset& preset : practice::deadlinePresets()) m_preset->addItem(preset.label);
    m_startDate = makeDateField(QStringLiteral("deadlineStart"), QString(), footer);
    m_startDate->setToolTip(QStringLiteral("Starting date"));
    m_startDate->setAccessibleName(QStringLiteral("Starting date"));
    QPushButton* addDeadline =
        kit::makeButton(QStringLiteral("Add"), QStringLiteral("addDeadline"), kit::Variant::Plain, footer);
    connect(addDeadline, &QPushButton::clicked, this, &DiaryTab::addDeadline);
    // Enter in the date field does the same as the Add button.
    connect(m_startDate, &QLineEdit::returnPressed, this, &DiaryTab::addDeadline);
    footerLine->addWidget(m_preset, 1);
    footerLine->addWidget(m_startDate);
    footerLine->addWidget(addDeadline);
    footerRows->addLayout(footerLine);
    // Placed in the box's own layout under the scroll area, not in m_reminders. fillReminders()
    // empties that layout, and the chosen preset and date would be lost with it.
    rows->addWidget(footer);
    pair->addWidget(reminders, 1, Qt::AlignTop);
    layout->addLayout(pair);

    // The case diary (order sheet).
    QFrame* diary = makeBox(QStringLiteral("case"), QStringLiteral("Case Diary / Order Sheet"), kit::Tone::Blue, &bar,
                            &m_diary, this);
    diary->setObjectName(QStringLiteral("diaryBox"));
    // The list is printed from the working copy, so it includes what has been typed in this editor
    // so far.
    connect(bar->addButton(QStringLiteral("List of Dates"), QStringLiteral("printListOfDates"), kit::Variant::Plain,
                           QStringLiteral("print")),
            &QPushButton::clicked, this,
            [this] { documents::printListOfDates(this->editor().store(), this->editor().working()); });
    connect(bar->addButton(QStringLiteral("Add"), QStringLiteral("addDiaryEntry"), kit::Variant::Primary, QStringLiteral("plus")),
            &QPushButton::clicked, this, [this] {
                if (practice::addDiaryRow(this->editor().edit())) {
                    fillDiary();
                    this->editor().edited();
                }
            });
    layout->addWidget(diary);

    // Tasks.
    QFrame* tasks = makeBox(QStringLiteral("tasks"), QStringLiteral("Tasks"), kit::Tone::Green, &bar, &m_tasks, this);
    tasks->setObjectName(QStringLiteral("tasksBox"));
    connect(bar->addButton(QStringLiteral("Add"), QStringLiteral("addTask"), kit::Variant::Plain, QStringLiteral("plus")),
            &QPushButton::clicked, this, [this] {
                if (practice::addTaskRow(this->editor().edit())) {
                    fillTasks();
                    this->editor().edited();
                }
            });
    layout->addWidget(tasks);
    layout->addStretch(1);
}

// The four lists do not depend on one another, so a handler that changes one refills only that
// one.
void DiaryTab::fill() {
    fillHearings();
    fillReminders();
    fillDiary();
    fillTasks();
}

// Each row's handlers keep the entry's position in the list. The position holds only until an
// entry is added or removed, so such a change must be followed by a call to this method.
void DiaryTab::fillHearings() {
    clearLayout(m_hearings);
    const QList<store::Hearing>& hearings = editor().working().hearings;
    if (hearings.isEmpty()) m_hearings->addWidget(new kit::EmptyState(QStringLiteral("No hearings yet.")));
    // Later batches run after this method has returned, so each row reads its hearing from the
    // working copy again and does not use the local reference.
    fillInBatches(this, &m_hearingsFill, hearings.size(), [this](qsizetype at) {
        const int i = static_cast<int>(at);
        const store::Hearing& hearing = editor().working().hearings.at(i);
        QHBoxLayout* row = nullptr;
        QWidget* widget = makeRow(m_hearings, &row);
        kit::DateField* date = makeDateField(QStringLiteral("hearingDate"), hearing.date, widget);
        markPastDate(date);
        connect(date, &kit::DateField::dateEdited, this, [this, i, date](const QString& iso) {
            editor().edit().hearings[i].date = iso;
            // The mark for a past date was set from the old value and has to be worked out again
            // for the new one.
            markPastDate(date);
            editor().edited();
        });
        QLineEdit* purpose = makeTextField(QStringLiteral("hearingPurpose"), hearing.purpose,
                                           QStringLiteral("Purpose"), widget);
        connect(purpose, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            editor().edit().hearings[i].purpose = text;
            editor().edited();
        });
        QToolButton* send =
            makeRowButton(QStringLiteral("hearingWhatsApp"), QStringLiteral("chat"), QStringLiteral("WhatsApp the client"), widget);
        connect(send, &QToolButton::clicked, this, [this, i, send] { sendHearing(i, send); });
        QToolButton* remove = makeRowButton(QStringLiteral("removeHearing"), QStringLiteral("trash"), QStringLiteral("Remove"), widget);
        connect(remove, &QToolButton::clicked, this, [this, i] {
            // Removing entry 1 of four turns the old entries 2 and 3 into 1 and 2. The refill
            // straight after gives the rows their new positions; without it, typing in a row would
            // change its neighbour's entry.
            editor().edit().hearings.removeAt(i);
            fillHearings();
            editor().edited();
        });
        row->addWidget(date);
        row->addWidget(purpose, 1);
        row->addWidget(send);
        row->addWidget(remove);
    });
    // Sets the height for the rows placed so far; RowsHeight follows the batches still to come.
    fitScroll(m_hearings);
}

// The message is made from the working copy, so a date or purpose just typed is what the client
// gets. The index must be that of an existing hearing, which the row's button supplies.
void DiaryTab::sendHearing(int index, QWidget* button) {
    const store::Case& c = editor().working();
    // A number made up only of spaces counts as missing, and nothing is sent.
    if (c.clientMobile.trimmed().isEmpty()) {
        editor().showStatus(Kind::Err, QStringLiteral("Add the client's mobile first."));
        return;
    }
    const store::Hearing& hearing = c.hearings.at(index);
    const QString message = practice::hearingMessage(editor().store(), c, hearing.date, hearing.purpose);
    // The sending goes on after this method returns, and its result comes to the callback. Only a
    // failure is reported there; success puts no message in the status strip.
    kit::whileRunning(this, qobject_cast<QAbstractButton*>(button), nullptr, QString(),
                      practice::sendWhatsApp(c.clientMobile, message), [this](const Status& sent) {
                          if (!sent) editor().showStatus(Kind::Err, sent.error());
                      });
}

// Rows hold positions here too, with the same need for a refill after an entry is added or
// removed.
void DiaryTab::fillReminders() {
    clearLayout(m_reminders);
    const QList<store::Reminder>& reminders = editor().working().reminders;
    if (reminders.isEmpty()) m_reminders->addWidget(new kit::EmptyState(QStringLiteral("No reminders yet.")));
    fillInBatches(this, &m_remindersFill, reminders.size(), [this](qsizetype at) {
        const int i = static_cast<int>(at);
        const store::Reminder& reminder = editor().working().reminders.at(i);
        QHBoxLayout* row = nullptr;
        QWidget* widget = makeRow(m_reminders, &row);
        // Set at creation for the first look of the row; the tick's handler changes it later
        // without rebuilding the row.
        widget->setProperty("doneRow", reminder.isDone());
        QCheckBox* done = makeDoneTick(QStringLiteral("reminderDone"), reminder.isDone(), widget);
        kit::DateField* date = makeDateField(QStringLiteral("reminderDate"), reminder.date, widget);
        markPastDate(date);
        auto* kind = new QComboBox(widget);
        kind->setObjectName(QStringLiteral("reminderKind"));
        kind->addItems(practice::reminderKinds());
        // A stored kind that is not on the list gives -1, and the first kind is shown. The
        // reminder keeps its own text until the user picks a kind.
        kind->setCurrentIndex(std::max<qsizetype>(0, practice::reminderKinds().indexOf(reminder.kind)));
        QLineEdit* note = makeTextField(QStringLiteral("reminderNote"), reminder.note, QStringLiteral("Note"), widget);
        strikeOut(note, reminder.isDone());
        connect(done, &QCheckBox::toggled, this, [this, i, widget, note](bool ticked) {
            editor().edit().reminders[i].done = ticked;
            // Row and note change their look in place, so ticking needs no refill and the row
            // stays where it is.
            kit::setStyleProperty(widget, "doneRow", ticked);
            strikeOut(note, ticked);
            editor().edited();
        });
        connect(date, &kit::DateField::dateEdited, this, [this, i, date](const QString& iso) {
            editor().edit().reminders[i].date = iso;
            markPastDate(date);
            editor().edited();
        });
        // Raised by the user's choice only, so the index set above does not write a kind into the
        // reminder.
        connect(kind, &QComboBox::activated, this, [this, i](int chosen) {
            // value() gives an empty string for an index outside the list, where at() would stop
            // the program in a debug build.
            editor().edit().reminders[i].kind = practice::reminderKinds().value(chosen);
            editor().edited();
        });
        connect(note, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            editor().edit().reminders[i].note = text;
            editor().edited();
        });
        QToolButton* remove = makeRowButton(QStringLiteral("removeReminder"), QStringLiteral("trash"), QStringLiteral("Remove"), widget);
        connect(remove, &QToolButton::clicked, this, [this, i] {
            editor().edit().reminders.removeAt(i);
            fillReminders();
            editor().edited();
        });
        row->addWidget(done);
        row->addWidget(date);
        row->addWidget(kind);
        row->addWidget(note, 1);
        row->addWidget(remove);
    });
    fitScroll(m_reminders);
}

// Runs for the Add button and for Enter in the date field. The outcome carries a message either
// way, shown as a success or as an error.
void DiaryTab::addDeadline() {
    // An index of -1, for no choice, becomes 0 and means the first preset. The list of presets
    // must therefore have at least one entry.
    const int chosen = std::max(0, m_preset->currentIndex());
    const practice::DeadlineOutcome outcome = practice::addStatutoryDeadline(
        editor().edit(), practice::deadlinePresets().at(chosen), m_startDate->shownDate());
    editor().showStatus(outcome.added ? Kind::Ok : Kind::Err, outcome.message);
    // Nothing was added, so the rows still match the working copy and there is no edit to report.
    if (!outcome.added) return;
    fillReminders();
    editor().edited();
}

// The column headings appear only when there are entries; an empty diary shows a hint and stops
// there. That is why adding the first entry and removing the last one both go through this method.
void DiaryTab::fillDiary() {
    clearLayout(m_diary);
    const QList<store::DiaryEntry>& entries = editor().working().diary;
    if (entries.isEmpty()) {
        auto* empty = new kit::EmptyState(QStringLiteral(
            "No order-sheet entries yet. Record what happened on each date \u2014 it builds your List of Dates."));
        empty->setWordWrap(true);
        m_diary->addWidget(empty);
        return;
    }
    QHBoxLayout* head = nullptr;
    QWidget* header = makeRow(m_diary, &head);
    header->setObjectName(QStringLiteral("diaryHeader"));
    const auto headLabel = [header](const QString& text) {
        auto* label = new QLabel(text, header);
        label->setProperty("muted", true);
        return label;
    };
    QLabel* dateHead = headLabel(QStringLiteral("Date"));
    // The headings have the widths of the fields below them: this constant for both dates and 160
    // for the purpose, as set on the row's field. A change to one needs the same change to the
    // other, or the columns drift apart.
    dateHead->setFixedWidth(kDateFieldWidth);
    QLabel* nextHead = headLabel(QStringLiteral("Next date"));
    nextHead->setFixedWidth(kDateFieldWidth);
    QLabel* forHead = headLabel(QStringLiteral("For"));
    forHead->setFixedWidth(160);
    head->addWidget(dateHead);
    head->addWidget(headLabel(QStringLiteral("Business / order of the day")), 1);
    head->addWidget(nextHead);
    head->addWidget(forHead);
    // Fills the place that the remove button takes up at the end of each row.
    head->addSpacing(30);
    fillInBatches(this, &m_diaryFill, entries.size(), [this](qsizetype at) {
        const store::DiaryEntry& entry = editor().working().diary.at(at);
        // A copy, because the handlers outlive the reference to the entry.
        const QString id = entry.id;
        QHBoxLayout* row = nullptr;
        QWidget* widget = makeRow(m_diary, &row);
        // Finds the entry again at each edit, so a row stays tied to its entry even if positions
        // have shifted. If the entry is gone, the edit is dropped before edit() is called or
        // anything is reported.
        const auto change = [this, id](auto&& apply) {
            const qsizetype at = indexOfId(editor().working().diary, id);
            if (at < 0) return;
            apply(editor().edit().diary[at]);
            editor().edited();
        };
        kit::DateField* date = makeDateField(QStringLiteral("diaryDate"), entry.date, widget);
        // The inner lambda can capture by reference because change() runs it before returning. The
        // handler itself holds a copy of change, with its own copy of the id.
        connect(date, &kit::DateField::dateEdited, this,
                [change](const QString& iso) { change([&](store::DiaryEntry& e) { e.date = iso; }); });
        auto* business = new QPlainTextEdit(entry.business, widget);
        business->setObjectName(QStringLiteral("diaryBusiness"));
        business->setPlaceholderText(QStringLiteral("What happened\u2026"));
        // Tab moves on to the next field, as in the line edits beside it, and does not put a tab
        // character into the text.
        business->setTabChangesFocus(true);
        // The box is made to sit in the row like a one-line field, with no scroll bars, a thin
        // margin and the height of the date field, yet it still takes text of several lines.
        business->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        business->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        business->document()->setDocumentMargin(1);
        business->setFixedHeight(date->sizeHint().height());
        // QPlainTextEdit has no signal for typing alone, and textChanged also follows changes made
        // by code. The first text was given to the constructor, before this connection, so it does
        // not count as an edit.
        connect(business, &QPlainTextEdit::textChanged, this, [change, business] {
            const QString text = business->toPlainText();
            change([&](store::DiaryEntry& e) { e.business = text; });
        });
        // A missing next date shows as an empty field. The entry is not given a value until the
        // user edits it.
        kit::DateField* next = makeDateField(QStringLiteral("diaryNextDate"), entry.nextDate.value_or(QString()), widget);
        next->setToolTip(QStringLiteral("Next date"));
        next->setAccessibleName(QStringLiteral("Next date"));
        connect(next, &kit::DateField::dateEdited, this,
                [change](const QString& iso) { change([&](store::DiaryEntry& e) { e.nextDate = iso; }); });
        QLineEdit* nextFor =
            makeTextField(QStringLiteral("diaryNextPurpose"), entry.nextPurpose.value_or(QString()), QStringLiteral("For"), widget);
        nextFor->setFixedWidth(160);
        // Clearing the field stores an empty string in the entry; it does not return the value to
        // missing.
        connect(nextFor, &QLineEdit::textEdited, this,
                [change](const QString& text) { change([&](store::DiaryEntry& e) { e.nextPurpose = text; }); });
        QToolButton* remove = makeRowButton(QStringLiteral("removeDiaryEntry"), QStringLiteral("trash"), QStringLiteral("Remove"), widget);
        // Removal goes by id as well. The other rows would still find their entries, but the
        // refill takes this row away and, after the last one, brings back the hint.
        connect(remove, &QToolButton::clicked, this, [this, id] {
            practice::removeDiaryEntry(editor().edit(), id);
            fillDiary();
            editor().edited();
        });
        row->addWidget(date, 0, Qt::AlignTop);
        row->addWidget(business, 1);
        row->addWidget(next, 0, Qt::AlignTop);
        row->addWidget(nextFor, 0, Qt::AlignTop);
        row->addWidget(remove, 0, Qt::AlignTop);
    });
}

// Works like the diary, with rows bound to their tasks by id, but has no column headings, so the
// empty note needs no early return: with no tasks there are no rows to make.
void DiaryTab::fillTasks() {
    clearLayout(m_tasks);
    const QList<store::Task>& tasks = editor().working().tasks;
    if (tasks.isEmpty()) m_tasks->addWidget(new kit::EmptyState(QStringLiteral("No tasks yet.")));
    fillInBatches(this, &m_tasksFill, tasks.size(), [this](qsizetype at) {
        const store::Task& task = editor().working().tasks.at(at);
        const QString id = task.id;
        QHBoxLayout* row = nullptr;
        QWidget* widget = makeRow(m_tasks, &row);
        // Same rule as in the diary: the task is looked up at each edit, and an edit to a task
        // that is gone does nothing.
        const auto change = [this, id](auto&& apply) {
            const qsizetype at = indexOfId(editor().working().tasks, id);
            if (at < 0) return;
            apply(editor().edit().tasks[at]);
            editor().edited();
        };
        QCheckBox* done = makeDoneTick(QStringLiteral("taskDone"), task.isDone(), widget);
        QLineEdit* title =
            makeTextField(QStringLiteral("taskTitle"), task.title, QStringLiteral("e.g. Draft written statement"), widget);
        strikeOut(title, task.isDone());
        // The title is struck out or restored in place, so a ticked task keeps its position in the
        // list.
        connect(done, &QCheckBox::toggled, this, [change, title](bool ticked) {
            strikeOut(title, ticked);
            change([&](store::Task& t) { t.done = ticked; });
        });
        connect(title, &QLineEdit::textEdited, this,
                [change](const QString& text) { change([&](store::Task& t) { t.title = text; }); });
        kit::DateField* due = makeDateField(QStringLiteral("taskDue"), task.due, widget);
        due->setAccessibleName(QStringLiteral("Due date"));
        connect(due, &kit::DateField::dateEdited, this,
                [change](const QString& iso) { change([&](store::Task& t) { t.due = iso; }); });
        QToolButton* remove = makeRowButton(QStringLiteral("removeTask"), QStringLiteral("trash"), QStringLiteral("Remove"), widget);
        // The id is captured by value, so it stays valid while the task that it came from is being
        // removed.
        connect(remove, &QToolButton::clicked, this, [this, id] {
            practice::removeTask(editor().edit(), id);
            fillTasks();
            editor().edited();
        });
        row->addWidget(done);
        row->addWidget(title, 1);
        row->addWidget(due);
        row->addWidget(remove);
    });
}

}  // namespace casevane::ui
