// The widget kit: avatar rules, the in-window dialog and its close paths, the
// confirmation and prompt, the status strip; and the pieces the screens are
// built from: page frame, form grid, editor and tabbed dialogs, record filter,
// table and card grid, chart card, and running host work from a button.
#include "ui/kit/avatar_rules.h"
#include "ui/kit/badge.h"
#include "ui/kit/card_grid.h"
#include "ui/kit/chart_card.h"
#include "ui/kit/clamped_text.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/editor_dialog.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/form_grid.h"
#include "ui/kit/overlay_dialog.h"
#include "ui/kit/page_frame.h"
#include "ui/kit/record_list.h"
#include "ui/kit/record_table.h"
#include "ui/kit/section_header.h"
#include "ui/kit/status_strip.h"
#include "ui/kit/tabbed_dialog.h"
#include "ui/kit/text_prompt.h"
#include "ui/kit/theme.h"
#include "ui/kit/while_running.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace casevane::ui::kit;

namespace {

// A list model of (key, search text) rows.
RecordList* listOf(const QList<QPair<QString, QString>>& rows, QObject* parent, QVariant stamp = {}) {
    // The parent owns the list, so callers may pass a local filter or grid and never delete the
    // list themselves. One stamp goes on all the rows; left out, it is an invalid QVariant, which
    // is how a test asks for records without stamps.
    auto* list = new RecordList(parent);
    QList<RecordList::Row> data;
    for (const auto& [key, text] : rows) data.append({key, text, stamp});
    list->setRows(data);
    return list;
}

// A dialog that edits one line and knows when it was changed.
class LineEditor : public EditorDialog {
public:
    // The line edit is a child of the dialog's panel and goes with it. Its object name lets
    // findChild reach it as well as m_line does.
    explicit LineEditor(QWidget* host) : EditorDialog(host, 400, QStringLiteral("Edit")) {
        m_line = new QLineEdit(panel());
        m_line->setObjectName(QStringLiteral("line"));
        panelLayout()->addWidget(m_line);
    }
    QLineEdit* m_line;

protected:
    // Looks at the text itself, not at a change flag, so text set from code counts as an edit too.
    // A single blank already counts as unsaved; clearing the line makes the dialog unchanged
    // again.
    bool hasUnsavedChanges() const override { return !m_line->text().isEmpty(); }
};

// findChildren searches the whole tree below the host, so a dialog of the same name that is closed
// but not yet deleted can turn up as well. Hidden ones are passed over and the first one showing
// wins. The result is nullptr when none shows, so callers must check it before use.
QWidget* visible(QWidget* host, const QString& name) {
    for (QWidget* w : host->findChildren<QWidget*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

}  // namespace

// Qt Test runs the private slots one after another, with init() before and cleanup() after each
// run. A slot that has a partner ending in _data is run once per row of that table, so every row
// starts with a new host window and nothing carries over from the row before.
class TestKit : public QObject {
    Q_OBJECT
    // Row, column and columns spanned of a form's input.
    static QList<int> gridPosition(FormGrid& form, QWidget* input) {
        // Returns an empty list when the input is not in the grid. That can't equal the three
        // numbers a test expects, so a misplaced or lost input fails the comparison instead of
        // passing by accident.
        QGridLayout* grid = form.grid();
        for (int i = 0; i < grid->count(); ++i) {
            QLayoutItem* item = grid->itemAt(i);
            // An input may sit in its cell directly or inside a nested layout, so both are tried.
            // Only one level of nesting is searched: an input two layouts deep would not be found.
            // For a nested one the position reported is that of the cell holding the layout.
            if (item->widget() == input || (item->layout() && item->layout()->indexOf(input) >= 0)) {
                int row = 0, column = 0, rows = 0, columns = 0;
                grid->getItemPosition(i, &row, &column, &rows, &columns);
                return QList<int>{row, column, columns};
            }
        }
        return QList<int>{};
    }

private Q_SLOTS:
    // The style is applied before any widget of the test exists, so sizes and palette are settled
    // when the widgets are built. The host has to be shown as well: isVisible() on a child is
    // false while any ancestor is hidden, and many checks below rest on it.
    void init() {
        applyStyle(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        m_host = new QWidget;
        m_host->resize(900, 640);
        m_host->show();
    }
    // Deleting the host deletes the dialogs and forms a test left on it, so the tests need not
    // free them. Widgets a test keeps on the stack with the host as parent are destroyed when the
    // test function returns, before this runs, and so are not deleted twice.
    void cleanup() {
        delete m_host;
        m_host = nullptr;
    }

    // The two expected columns are the same name read with two sets of titles. They differ in one
    // row, "Kum", which the directory set removes and the header set treats as an ordinary first
    // word.
    void initials_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("directory");
        QTest::newRow("empty") << "" << "?" << "?";
        QTest::newRow("blanks only") << "   " << "?" << "?";
        QTest::newRow("one word") << "ramesh" << "R" << "R";
        // The first two words count, not the first and the last: RT, where first and last would
        // give RV.
        QTest::newRow("three words keep two") << "Ravi Teja Varma" << "RT" << "RT";
        QTest::newRow("sri title") << "Sri Ravi Teja" << "RT" << "RT";
        QTest::newRow("sri. with stop, any case") << "SRI. ravi teja" << "RT" << "RT";
        QTest::newRow("smt.") << "Smt. Lakshmi Devi" << "LD" << "LD";
        QTest::newRow("m/s firm") << "M/s Rao Associates" << "RA" << "RA";
        // A title is removed only if a name follows it, so a lone "Sri" still yields a letter and
        // not "?".
        QTest::newRow("title alone stays a name") << "Sri" << "S" << "S";
        // Guards against matching a title as a bare prefix: "Srinivas" starts with "Sri", but
        // taking that off would leave "nivas Rao".
        QTest::newRow("title needs a blank") << "Srinivas Rao" << "SR" << "SR";
        QTest::newRow("kum only in lists") << "Kum Anjali Rao" << "KA" << "AR";
        // After "Sri" is removed, "Smt Devi" stays as it is and gives SD. Removing titles in a
        // loop would leave a single D.
        QTest::newRow("only one title removed") << "Sri Smt Devi" << "SD" << "SD";
        QTest::newRow("runs of blanks") << "  Meera \t  Nair  " << "MN" << "MN";
        // The first letter takes two UTF-16 units in a QString. Taking one QChar as the initial
        // would return half of the pair, so both units must come through.
        QTest::newRow("whole character outside the basic range")
            << QString::fromUtf8("𝐀nand Rao") << QString::fromUtf8("𝐀R") << QString::fromUtf8("𝐀R");
    }
    void initials() {
        QFETCH(QString, name);
        QFETCH(QString, header);
        QFETCH(QString, directory);
        QCOMPARE(initialsOf(name, TitleSet::Header), header);
        QCOMPARE(initialsOf(name, TitleSet::Directory), directory);
    }

    // The expected indexes are fixed numbers, so any change to the hash shows up as people
    // changing colour. The one-character rows can be checked by hand, since they equal the UTF-16
    // unit modulo 8: 65 gives 1 for "A", 66 gives 2 for "B", and 0xD83D gives 5 for the surrogate
    // pair.
    void colourHash_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("empty is blue") << "" << 0;
        QTest::newRow("A") << "A" << 1;
        QTest::newRow("B") << "B" << 2;
        QTest::newRow("wraps past 2^32") << "Advocate Suresh Babu" << 3;
        QTest::newRow("K. Lakshmi") << "K. Lakshmi" << 2;
        QTest::newRow("Devanagari") << QString::fromUtf8("ऋषि") << 3;
        QTest::newRow("surrogate pair counts its first unit") << QString::fromUtf8("😀") << 5;
        QTest::newRow("surrogate pair then more") << QString::fromUtf8("😀A") << 4;
    }
    void colourHash() {
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(avatarColourIndex(name), index);
    }

    // Three ways of leaving without an answer. They share one body, because whoever listens to
    // finished() must not be able to tell them apart.
    void overlayCloses_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("backdrop click") << "backdrop";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close button") << "button";
    }
    void overlayCloses() {
        QFETCH(QString, how);
        auto* dialog = new OverlayDialog(m_host, 400);
        dialog->addTitleBar(QStringLiteral("Title"));
        // The spy is connected before open(), so that a signal sent too early would be counted as
        // well.
        QSignalSpy finished(dialog, &OverlayDialog::finished);
        dialog->open();
        QVERIFY(dialog->isVisible());
        // The dialog widget is as large as the host, and the visible box is its panel. That is why
        // a click near the corner, at (5, 5), still reaches the dialog while missing the 400 px
        // panel in the 900 px host.
        QCOMPARE(dialog->geometry(), m_host->rect());
        if (how == QLatin1String("backdrop")) {
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (how == QLatin1String("escape")) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            auto* close = dialog->findChild<QToolButton*>(QStringLiteral("dialogClose"));
            QVERIFY(close);
            close->click();
        }
        // One signal exactly: a close path that ran finish() twice would call the listener twice.
        // The argument is false, meaning not accepted.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
    }

    void clickInsidePanelKeepsDialog() {
        auto* dialog = new OverlayDialog(m_host, 400);
        dialog->panelLayout()->addWidget(new QLabel(QStringLiteral("Body")));
        QSignalSpy finished(dialog, &OverlayDialog::finished);
        dialog->open();
        // The click is sent to the dialog itself at a point inside the panel, so the dialog has to
        // tell backdrop from panel by position and can't rely on the panel swallowing the event.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->panel()->geometry().center());
        QCOMPARE(finished.count(), 0);
        // Finishing by hand shows that the spy was connected and the dialog still open, so the
        // zero above means the click was ignored.
        dialog->finish(true);
        QCOMPARE(finished.count(), 1);
    }

    // For the two buttons the first column is also the object name that the test looks up;
    // "escape" and "backdrop" are handled as special cases before that lookup.
    void confirmAnswers_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << "confirmYes" << true;
        QTest::newRow("no") << "confirmNo" << false;
        QTest::newRow("escape is no") << "escape" << false;
        QTest::newRow("backdrop is no") << "backdrop" << false;
    }
    void confirmAnswers() {
        QFETCH(QString, how);
        QFETCH(bool, answer);
        // A list, not a single bool, so that a callback run twice, or not at all, fails the final
        // comparison too.
        QList<bool> answers;
        // No open() call follows: the keys and clicks below go straight to the dialog ask()
        // returns, so ask() must leave it ready to answer.
        auto* dialog = ConfirmDialog::ask(m_host, QStringLiteral("Delete this client?"),
                                          [&](bool yes) { answers.append(yes); });
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
                 QStringLiteral("Delete this client?"));
        if (how == QLatin1String("escape")) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else if (how == QLatin1String("backdrop")) {
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        } else {
            dialog->findChild<QPushButton*>(how)->click();
        }
        QCOMPARE(answers, QList<bool>{answer});
    }

    // The callback gets an optional so that a cancelled prompt differs from one accepted with
    // empty text. The counter is needed next to it, because an empty optional is also the starting
    // value of got and would not prove that the callback ran.
    void promptGivesText() {
        std::optional<QString> got;
        int calls = 0;
        auto* prompt = TextPrompt::ask(m_host, QStringLiteral("Rename"), QStringLiteral("Name"),
                                       QStringLiteral("old"), [&](std::optional<QString> text) {
                                           got = text;
                                           ++calls;
                                       });
        auto* input = prompt->findChild<QLineEdit*>(QStringLiteral("promptInput"));
        QCOMPARE(input->text(), QStringLiteral("old"));
        input->setText(QStringLiteral("new name"));
        // Return pressed in the input itself must accept the prompt, without a click on a button.
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(calls, 1);
        QCOMPARE(got, std::optional<QString>(QStringLiteral("new name")));

        // got still holds "new name" from the first prompt, so finding it empty afterwards proves
        // that Cancel passed an empty optional to the callback.
        prompt = TextPrompt::ask(m_host, QStringLiteral("Rename"), QStringLiteral("Name"), QString(),
                                 [&](std::optional<QString> text) {
                                     got = text;
                                     ++calls;
                                 });
        prompt->findChild<QPushButton*>(QStringLiteral("promptCancel"))->click();
        QCOMPARE(calls, 2);
        QVERIFY(!got.has_value());
    }

    // isHidden() is used here in place of isVisible() because it reports a widget's own hidden
    // state, whatever its parents do. The strip has no parent in this test.
    void statusStrip() {
        StatusStrip strip;
        QSignalSpy opened(&strip, &StatusStrip::openRequested);
        QVERIFY(strip.isHidden());
        strip.showMessage(StatusStrip::Kind::Ok, QStringLiteral("Saved: /tmp/a.docx"),
                          QStringLiteral("/tmp/a.docx"));
        QCOMPARE(strip.property("kind").toString(), QStringLiteral("ok"));
        // The button is looked up once and the pointer used again after the next message. The
        // strip therefore has to keep the same button and hide or show it, not build one per
        // message.
        auto* open = strip.findChild<QPushButton*>(QStringLiteral("statusOpen"));
        QVERIFY(!open->isHidden());
        open->click();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("/tmp/a.docx"));
        // No path is given this time, so there is nothing to open and the button must go away,
        // even though the previous message had one.
        strip.showMessage(StatusStrip::Kind::Err, QStringLiteral("Backup failed: disk full"));
        QCOMPARE(strip.property("kind").toString(), QStringLiteral("err"));
        QVERIFY(open->isHidden());
        QCOMPARE(strip.text(), QStringLiteral("Backup failed: disk full"));
        strip.clear();
        QVERIFY(strip.isHidden());
    }


    // The variant travels as an int, since a test column needs a type known to Qt's meta-type
    // system; the body casts it back.
    void variantsAndTones_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << int(Variant::Plain) << "";
        QTest::newRow("primary") << int(Variant::Primary) << "primary";
        QTest::newRow("secondary") << int(Variant::Secondary) << "secondary";
        QTest::newRow("purple") << int(Variant::Purple) << "purple";
        QTest::newRow("amber") << int(Variant::Amber) << "amber";
        QTest::newRow("danger") << int(Variant::Danger) << "danger";
    }
    void variantsAndTones() {
        QFETCH(int, variant);
        QFETCH(QString, name);
        QPushButton* button = makeButton(QStringLiteral("Save"), QStringLiteral("save"), Variant(variant), m_host);
        // For Plain the expected name is empty. A property that was never set also reads as an
        // empty string, so this row allows either.
        QCOMPARE(button->property("variant").toString(), name);
        QCOMPARE(button->objectName(), QStringLiteral("save"));
        // The variant must be changeable after the button is made, and the property has to follow.
        // Badge is held to the same rule with its tone below.
        setVariant(button, Variant::Danger);
        QCOMPARE(button->property("variant").toString(), QStringLiteral("danger"));
        Badge badge(QStringLiteral("Filed"), Tone::Green);
        QCOMPARE(badge.property("tone").toString(), QStringLiteral("green"));
        badge.setTone(Tone::Red);
        QCOMPARE(badge.property("tone").toString(), QStringLiteral("red"));
    }

    void pageFrame() {
        auto* page = new QWidget(m_host);
        page->resize(800, 600);
        // The page gets its size before the frame is put in, and is shown only once all parts are
        // added, so the geometry read below comes from one complete layout.
        PageFrame* frame = PageFrame::fill(page, QStringLiteral("clients"), QStringLiteral("Clients"));
        frame->setSubtitle(QStringLiteral("3 clients"));
        QPushButton* add = frame->addAction(QStringLiteral("New Client"), QStringLiteral("newRecordButton"),
                                            Variant::Primary, QStringLiteral("plus"));
        // The labels are made without a parent; addWidget() places them in the frame, which then
        // takes care of them.
        auto* first = new QLabel(QStringLiteral("first"));
        auto* second = new QLabel(QStringLiteral("second"));
        frame->addWidget(first);
        frame->addWidget(second);
        page->show();
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("pageTitle"))->text(), QStringLiteral("Clients"));
        QCOMPARE(frame->subtitle(), QStringLiteral("3 clients"));
        QCOMPARE(add->property("variant").toString(), QStringLiteral("primary"));
        QVERIFY(frame->widgetResizable());
        // Body parts in order under the title, from the page margins, the rest left empty.
        QVERIFY(frame->header()->geometry().bottom() < first->geometry().top());
        QVERIFY(first->geometry().bottom() < second->geometry().top());
        QCOMPARE(frame->header()->geometry().left(), 28);
        QCOMPARE(frame->header()->geometry().top(), 24);
        // The second label must end in the upper half of the content. Without spare room gathered
        // under the last part, the layout would spread the two labels over the whole height and
        // this would fail.
        QVERIFY(second->geometry().bottom() < frame->content()->height() / 2);
    }

    // Fields fill a grid of two columns in the order given. Name and status share row 0; notes is
    // wide and takes all of row 1; mobile starts row 2; the tick spans both columns, so it can't
    // use the free cell beside mobile and goes to row 3.
    void formGridPlacesFieldsAsDescribed() {
        FormField choice{QStringLiteral("status"), QStringLiteral("Status"), FormField::Control::Choice};
        choice.choices = {QStringLiteral("Open"), QStringLiteral("Closed")};
        // The 3 is the number of text lines and the true makes the field wide. The height checked
        // further down follows from the lines: 16 + 20 * 3 = 76 px.
        FormField box{QStringLiteral("notes"), QStringLiteral("Notes"), FormField::Control::Box, 3, true};
        box.hint = QStringLiteral("Kept with the case.");
        FormField tick{QStringLiteral("isDefault"), QStringLiteral("Default"), FormField::Control::Tick};
        tick.tickIcon = QStringLiteral("star");
        FormField name{QStringLiteral("name"), QStringLiteral("Name")};
        name.placeholder = QStringLiteral("e.g. Ravi");
        FormGrid form({name, choice, box, FormField{QStringLiteral("mobile"), QStringLiteral("Mobile")}, tick});
        QCOMPARE(form.keys(), (QStringList{"name", "status", "notes", "mobile", "isDefault"}));
        auto positionOf = [&form](QWidget* input) { return gridPosition(form, input); };
        QCOMPARE(positionOf(form.input(QStringLiteral("name"))), (QList<int>{0, 0, 1}));
        QCOMPARE(positionOf(form.input(QStringLiteral("status"))), (QList<int>{0, 1, 1}));
        QCOMPARE(positionOf(form.input(QStringLiteral("notes"))), (QList<int>{1, 0, 2}));
        QCOMPARE(positionOf(form.input(QStringLiteral("mobile"))), (QList<int>{2, 0, 1}));
        // A wide field never shares its row: the tick starts the next one.
        QCOMPARE(positionOf(form.input(QStringLiteral("isDefault"))), (QList<int>{3, 0, 2}));
        QVERIFY(qobject_cast<QLineEdit*>(form.input(QStringLiteral("name"))));
        QCOMPARE(qobject_cast<QLineEdit*>(form.input(QStringLiteral("name")))->placeholderText(), QStringLiteral("e.g. Ravi"));
        QCOMPARE(qobject_cast<QPlainTextEdit*>(form.input(QStringLiteral("notes")))->height(), 16 + 20 * 3);
        QCOMPARE(qobject_cast<QComboBox*>(form.input(QStringLiteral("status")))->count(), 2);
        // Inputs are named "field_" plus the key, which lets other code find them by name without
        // going through the form.
        QCOMPARE(form.input(QStringLiteral("name"))->objectName(), QStringLiteral("field_name"));
        // The hint is searched for by its text among all labels of the form, so the test does not
        // depend on where the form puts it or what it is called.
        bool hint = false;
        for (QLabel* label : form.findChildren<QLabel*>()) hint = hint || label->text() == box.hint;
        QVERIFY(hint);
    }

    // With three columns a wide field takes two of them, not the whole row. So a, b, c fill row 0;
    // d takes columns 0 and 1 of row 1 and leaves column 2 to e; f needs two columns and opens row
    // 2; g fits in the cell left beside it.
    void formGridInThreeColumns() {
        // The label is written as markup on purpose. A QLabel left to guess the format would show
        // a bold x, while the form must show the tags as typed.
        const auto line = [](const char* key) { return FormField{QString::fromLatin1(key), QStringLiteral("<b>x</b>")}; };
        FormField wide = line("d");
        wide.wide = true;
        FormField wideToo = line("f");
        wideToo.wide = true;
        FormGrid form(3, {line("a"), line("b"), line("c"), wide, line("e"), wideToo, line("g")});
        QCOMPARE(gridPosition(form, form.input(QStringLiteral("c"))), (QList<int>{0, 2, 1}));
        QCOMPARE(gridPosition(form, form.input(QStringLiteral("d"))), (QList<int>{1, 0, 2}));
        QCOMPARE(gridPosition(form, form.input(QStringLiteral("e"))), (QList<int>{1, 2, 1}));
        // A wide field that no longer fits its row starts the next one.
        QCOMPARE(gridPosition(form, form.input(QStringLiteral("f"))), (QList<int>{2, 0, 2}));
        QCOMPARE(gridPosition(form, form.input(QStringLiteral("g"))), (QList<int>{2, 2, 1}));
        // Labels are plain text, can change, and take small widgets beside them.
        form.setLabel(QStringLiteral("a"), QStringLiteral("Court \u00b7 linked"));
        QCOMPARE(form.label(QStringLiteral("a")), QStringLiteral("Court \u00b7 linked"));
        // Starts false, so the check also fails if no label carries the text any more. The label
        // of "a" was changed just above, but the other fields still have it.
        bool shownAsTyped = false;
        for (QLabel* label : form.findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("<b>x</b>")) shownAsTyped = label->textFormat() == Qt::PlainText;
        }
        QVERIFY(shownAsTyped);
        auto* extra = new QPushButton(QStringLiteral("save"));
        form.addToCaption(QStringLiteral("b"), extra);
        // The button was made without a parent. Adding it to a caption must hand it to the form,
        // which then deletes it; otherwise it would be a window of its own and leak.
        QCOMPARE(extra->parentWidget(), &form);
    }

    void formGridValues() {
        FormField choice{QStringLiteral("status"), QStringLiteral("Status"), FormField::Control::Choice};
        choice.choices = {QStringLiteral("Open"), QStringLiteral("Closed")};
        FormField tick{QStringLiteral("isDefault"), QStringLiteral("Default"), FormField::Control::Tick};
        FormGrid form({{QStringLiteral("name"), QStringLiteral("Name")},
                       {QStringLiteral("notes"), QStringLiteral("Notes"), FormField::Control::Box, 2, true},
                       choice, tick});
        QSignalSpy edited(&form, &FormGrid::edited);
        // The whole map is compared after a round trip, so values() must return exactly these
        // keys, including the tick's, and keep the line break in the notes.
        const QMap<QString, QString> values{{QStringLiteral("name"), QStringLiteral("Ravi")},
                                            {QStringLiteral("notes"), QStringLiteral("two\nlines")},
                                            {QStringLiteral("status"), QStringLiteral("Closed")},
                                            {QStringLiteral("isDefault"), FormGrid::kTicked}};
        form.setValues(values);
        QCOMPARE(form.values(), values);
        QCOMPARE(edited.count(), 0);  // only the user's changes count
        // A value outside the choices is kept as it is.
        form.setValue(QStringLiteral("status"), QStringLiteral("Reserved for Orders"));
        QCOMPARE(form.value(QStringLiteral("status")), QStringLiteral("Reserved for Orders"));
        // The box was ticked by setValues(), so this click clears it, and an unticked field reads
        // as an empty string. The count of 1 that follows also shows that the setValue() call
        // above stayed silent.
        qobject_cast<QCheckBox*>(form.input(QStringLiteral("isDefault")))->click();
        QCOMPARE(form.value(QStringLiteral("isDefault")), QString());
        QCOMPARE(edited.count(), 1);
        // setValue leaves the cursor behind the text, so the typed character lands at the end.
        // Here the test asks which field was reported last, not how many signals the typing
        // caused.
        QTest::keyClicks(form.input(QStringLiteral("name")), QStringLiteral("!"));
        QCOMPARE(form.value(QStringLiteral("name")), QStringLiteral("Ravi!"));
        QCOMPARE(edited.last().first().toString(), QStringLiteral("name"));
    }

    void formGridLocksFields() {
        FormField locked{QStringLiteral("caseNo"), QStringLiteral("Case number")};
        locked.locked = true;
        // This form is put on the shown host, unlike the forms in the other tests, because
        // isVisible() decides here whether the label or the input is in use.
        auto* form = new FormGrid({locked, {QStringLiteral("court"), QStringLiteral("Court")}}, m_host);
        form->show();
        // Locking stops the user, not the program: a value set from code is still taken and must
        // appear in the label that stands in for the input.
        form->setValue(QStringLiteral("caseNo"), QStringLiteral("O.S. 256"));
        auto* text = form->findChild<QLabel*>(QStringLiteral("locked_caseNo"));
        QVERIFY(form->isLocked(QStringLiteral("caseNo")));
        QVERIFY(text->isVisible());
        QCOMPARE(text->text(), QStringLiteral("O.S. 256"));
        QVERIFY(form->findChild<QLabel*>(QStringLiteral("lock_caseNo"))->isVisible());
        QVERIFY(!form->input(QStringLiteral("caseNo"))->isVisible());
        // A value of blanks alone is shown as a dash, so that a locked field with nothing in it
        // doesn't look like a gap in the form.
        form->setValue(QStringLiteral("caseNo"), QStringLiteral("  "));
        QCOMPARE(text->text(), QStringLiteral("\u2014"));
        // Unlocking swaps label and input in place, on the same widgets, so the pointers taken
        // earlier stay valid.
        form->setLocked(QStringLiteral("caseNo"), false);
        QVERIFY(form->input(QStringLiteral("caseNo"))->isVisible());
        QVERIFY(!text->isVisible());
        // The lock mark exists, hidden, even for a field that was not locked; the result of
        // findChild is used here without a check for null.
        QVERIFY(!form->findChild<QLabel*>(QStringLiteral("lock_court"))->isVisible());
    }

    // The row that would discard without an edit is left out, since without an edit no question is
    // asked and the discard column is not read.
    void editorDialogAsksBeforeDiscarding_data() {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("discard");
        QTest::addColumn<bool>("closed");
        QTest::newRow("nothing typed closes at once") << false << false << true;
        QTest::newRow("edited, keep editing") << true << false << false;
        QTest::newRow("edited, discard") << true << true << true;
    }
    void editorDialogAsksBeforeDiscarding() {
        QFETCH(bool, edited);
        QFETCH(bool, discard);
        QFETCH(bool, closed);
        auto* dialog = new LineEditor(m_host);
        QPushButton* save = dialog->addAction(QStringLiteral("Save"), QStringLiteral("saveButton"), Variant::Primary);
        QCOMPARE(save->property("variant").toString(), QStringLiteral("primary"));
        QVERIFY(dialog->status()->isHidden());
        QSignalSpy finished(dialog, &OverlayDialog::finished);
        dialog->open();
        // Setting the text from code is enough, because LineEditor compares its text and does not
        // wait for a signal from the user.
        if (edited) dialog->m_line->setText(QStringLiteral("x"));
        QTest::keyClick(dialog, Qt::Key_Escape);
        if (edited) {
            // The question is a second dialog on the same host. It is looked up by name among the
            // visible widgets, and the check after it keeps the test from using a null pointer if
            // no question was asked.
            QWidget* question = visible(m_host, QStringLiteral("confirmDialog"));
            QVERIFY(question);
            QCOMPARE(question->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
                     QStringLiteral("Discard your unsaved changes?"));
            question->findChild<QPushButton*>(discard ? QStringLiteral("confirmYes") : QStringLiteral("confirmNo"))->click();
        }
        // Answering No must close the question alone and leave the editor open, hence no finished
        // signal in that row.
        QCOMPARE(finished.count(), closed ? 1 : 0);
        if (!closed) dialog->finish(false);
    }

    void tabbedDialog() {
        auto* dialog = new TabbedDialog(m_host, 700, QStringLiteral("Case"));
        // Connected before the first tab is added, because adding it makes it current and that
        // already sends the signal. The count of 2 further down depends on this order.
        QSignalSpy changed(dialog, &TabbedDialog::currentTabChanged);
        QWidget* details = dialog->addTab(QStringLiteral("details"), QStringLiteral("Details"), QStringLiteral("case"));
        QWidget* fees = dialog->addTab(QStringLiteral("fees"), QStringLiteral("Fees"), QStringLiteral("billing"));
        dialog->addTab(QStringLiteral("diary"), QStringLiteral("Diary & Dates"), QStringLiteral("calendar"));
        // The labels are put straight onto the page widgets that addTab() returned; they give the
        // two pages some content.
        new QLabel(QStringLiteral("on details"), details);
        new QLabel(QStringLiteral("on fees"), fees);
        dialog->open();
        QCOMPARE(dialog->tabs(), (QStringList{"details", "fees", "diary"}));
        // The ampersand is shown, not taken as a shortcut marker.
        QCOMPARE(dialog->findChild<QToolButton*>(QStringLiteral("tab_diary"))->text(), QStringLiteral("Diary && Dates"));
        QCOMPARE(dialog->currentTab(), QStringLiteral("details"));
        auto* detailsTab = dialog->findChild<QToolButton*>(QStringLiteral("tab_details"));
        auto* feesTab = dialog->findChild<QToolButton*>(QStringLiteral("tab_fees"));
        QCOMPARE(detailsTab->text(), QStringLiteral("Details"));
        QVERIFY(!detailsTab->icon().isNull());
        QCOMPARE(detailsTab->property("current").toBool(), true);
        QCOMPARE(feesTab->property("current").toBool(), false);
        QVERIFY(details->isVisible() && !fees->isVisible());
        feesTab->click();
        QCOMPARE(dialog->currentTab(), QStringLiteral("fees"));
        QCOMPARE(detailsTab->property("current").toBool(), false);
        QCOMPARE(feesTab->property("current").toBool(), true);
        QVERIFY(!details->isVisible() && fees->isVisible());
        QCOMPARE(changed.count(), 2);  // the first tab became current, then Fees
        // An unknown key is ignored: the current tab stays where it was and no page goes blank.
        dialog->setCurrentTab(QStringLiteral("nowhere"));
        QCOMPARE(dialog->currentTab(), QStringLiteral("fees"));
        // The status strip sits between the tabs and their content.
        QWidget* row = dialog->findChild<QWidget*>(QStringLiteral("tabRow"));
        dialog->status()->showMessage(StatusStrip::Kind::Info, QStringLiteral("Generating\u2026"));
        // The strip was hidden until now, and the layout makes room for it only when events are
        // processed, so the position is checked repeatedly. Once this holds the layout has run,
        // and the next check can read the geometry directly.
        QTRY_VERIFY(dialog->status()->geometry().top() > row->geometry().bottom());
        QVERIFY(dialog->status()->geometry().bottom() < dialog->findChild<QWidget*>(QStringLiteral("tabPages"))->geometry().top());
        dialog->finish(false);
    }

    void recordFilter_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("keys");
        const int asTyped = int(RecordFilter::Query::AsTyped);
        const int trimmed = int(RecordFilter::Query::Trimmed);
        // Blanks alone count as no query even in the mode that keeps blanks; taken literally,
        // three blanks in a row would match none of the three rows.
        QTest::newRow("blank shows all") << asTyped << "   " << QStringList{"a", "b", "c"};
        QTest::newRow("any letter case") << asTyped << "RAVI" << QStringList{"a", "c"};
        // The trailing blank is part of the search: "ravi kumar" contains "ravi " but "k. ravi"
        // ends right after the name, so c drops out.
        QTest::newRow("as typed keeps a trailing blank") << asTyped << "ravi " << QStringList{"a"};
        QTest::newRow("trimmed drops it") << trimmed << " ravi " << QStringList{"a", "c"};
        QTest::newRow("nothing") << asTyped << "zzz" << QStringList{};
    }
    void recordFilter() {
        QFETCH(int, mode);
        QFETCH(QString, query);
        QFETCH(QStringList, keys);
        RecordFilter filter(nullptr, RecordFilter::Query(mode));
        filter.setSourceModel(listOf({{"a", "ravi kumar"}, {"b", "meera"}, {"c", "k. ravi"}}, &filter));
        // The spies are connected after the source model is set, so they record the effect of
        // setQuery() alone.
        QSignalSpy removed(&filter, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&filter, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&filter, &QAbstractItemModel::layoutChanged);
        filter.setQuery(query);
        QCOMPARE(filter.keys(), keys);
        // The query comes back exactly as given, blanks included, even when the filter trims it
        // for matching.
        QCOMPARE(filter.query(), query);
        // A view of thousands of rows is told of a new query once, not range by range.
        QVERIFY(removed.isEmpty());
        QVERIFY(inserted.isEmpty());
        // At most one change of layout, since a query that leaves the rows as they were, such as
        // the blank one, need not report anything.
        QVERIFY(changed.size() <= 1);
    }

    void recordTable() {
        QStandardItemModel model(2, 4);
        const QStringList names{QStringLiteral("Ravi Kumar"), QStringLiteral("Meera Nair")};
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 4; ++column) {
                // The roles are set on every cell of a row, not just the first, so the table finds
                // the key, search text and actions whichever column it asks.
                auto* item = new QStandardItem(column == 0 ? names[row] : QStringLiteral("x"));
                item->setData(QStringLiteral("k%1").arg(row), KeyRole);
                item->setData(names[row].toLower(), SearchTextRole);
                item->setData(int(Tone::Green), ToneRole);
                item->setData(0.5, ProgressRole);
                item->setData(QStringList{QStringLiteral("edit"), QStringLiteral("delete")}, ActionsRole);
                model.setItem(row, column, item);
            }
        }
        // Declared after the model, so the table is destroyed first and does not outlive the
        // records it shows.
        RecordTable table(m_host);
        table.setRecords(&model);
        table.setCell(0, RecordTable::Cell::Avatar);
        table.setCell(1, RecordTable::Cell::Badge);
        table.setCell(2, RecordTable::Cell::Progress);
        table.setCell(3, RecordTable::Cell::Actions);
        table.setAction(QStringLiteral("edit"), QStringLiteral("pencil"), QStringLiteral("Edit"));
        table.setAction(QStringLiteral("delete"), QStringLiteral("trash"), QStringLiteral("Delete"));
        table.resize(800, 300);
        table.show();
        // Cell rectangles and painting depend on the final size of the columns, so the test waits
        // until the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QCOMPARE(table.grab().isNull(), false);  // every delegate paints

        QSignalSpy actions(&table, &RecordTable::actionTriggered);
        QSignalSpy opened(&table, &RecordTable::recordActivated);
        // Indexes are taken from the table's own model, which is the filter and not the item model
        // filled above. A view does not accept an index that belongs to another model. The
        // rectangle is in viewport coordinates, so the clicks go to the viewport too.
        const QRect last = table.visualRect(table.model()->index(1, 3));
        // The right-hand button is the last action.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(last.right() - 12 - 14, last.center().y()));
        QCOMPARE(actions.count(), 1);
        // The signal carries the record's key, then the action's name. Row 1 has the key k1, and
        // "delete" is the second of the two actions listed.
        QCOMPARE(actions.first(), (QList<QVariant>{QStringLiteral("k1"), QStringLiteral("delete")}));
        QCOMPARE(opened.count(), 0);  // an action does not open the row
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(table.model()->index(0, 0)).center());
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("k0"));

        // Matches the search text role, which was stored in lower case, and leaves the one row
        // with the key k1.
        table.setQuery(QStringLiteral("meera"));
        QCOMPARE(table.model()->rowCount(), 1);
        QCOMPARE(table.filter()->keys(), QStringList{QStringLiteral("k1")});
    }

    void recordTableColumnFit_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("sections");
        // Least widths 100, 200, 50 with weights 1, 3, 0: the room left over is shared 1 : 3,
        // the unweighted column keeps its least width, and the columns end at the edge.
        QTest::newRow("room to share") << 750 << QList<int>{200, 500, 50};
        // Two pixels are left over and the exact shares would be 0.5 and 1.5. The first column
        // gets none and the second gets both, so the widths still add up to 352 with no gap at the
        // edge.
        QTest::newRow("uneven pixels") << 352 << QList<int>{100, 202, 50};
        QTest::newRow("exactly the least") << 350 << QList<int>{100, 200, 50};
        // Short of the least widths, the weighted columns give up the shortfall by weight
        // (rounded up) so the last column stays in view; none goes below two thirds of its
        // least (nor 56 px), and the unweighted column keeps its width.
        QTest::newRow("a little narrower than the least") << 330 << QList<int>{95, 185, 50};
        // The shortfall of 150 would take 38 and 113 and leave 62 and 87. Both are under two
        // thirds of their least, so the columns stop at 66 and 133. The total is then 249, wider
        // than the 200 px on offer.
        QTest::newRow("far narrower than the least") << 200 << QList<int>{66, 133, 50};
    }

    void recordTableColumnFit() {
        QFETCH(int, width);
        QFETCH(QList<int>, sections);
        QStandardItemModel model(40, 3);  // enough rows for a vertical scroll bar
        RecordTable table(m_host);
        table.setRecords(&model);
        // Each entry is the column, its least width and its weight.
        table.setColumnFit({{0, 100, 1}, {1, 200, 3}, {2, 50, 0}});
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // The viewport, not the frame, is what the columns share (the scroll bar takes its part).
        table.resize(width + (table.width() - table.viewport()->width()), 300);
        // The resize and the scroll bar may settle over several events, so the test waits for the
        // viewport to reach the wanted width before it reads any column.
        QTRY_COMPARE(table.viewport()->width(), width);
        QList<int> shown;
        for (int column = 0; column < 3; ++column) shown.append(table.horizontalHeader()->sectionSize(column));
        QCOMPARE(shown, sections);
    }

    void cardGridKeepsCardsAcrossSearches() {
        CardGrid grid(2);
        int made = 0;
        auto* list = listOf({{"a", "ravi"}, {"b", "meera"}, {"c", "ravi teja"}}, &grid);
        // The grid calls this to make the card of a record. Counting the calls is how the test
        // tells a card that was kept from one that was built again.
        grid.setRecords(list, [&made](const QModelIndex& index) {
            ++made;
            auto* card = new QLabel(index.data(KeyRole).toString());
            card->setObjectName(QStringLiteral("card_") + index.data(KeyRole).toString());
            return card;
        });
        grid.resize(600, 400);
        grid.show();
        QCOMPARE(made, 3);
        QCOMPARE(grid.shownCount(), 3);
        // QPointer turns null when its widget is deleted, which lets the test see later that a
        // card is really gone.
        QPointer<QWidget> a = grid.cardFor(QStringLiteral("a"));
        QPointer<QWidget> c = grid.cardFor(QStringLiteral("c"));
        QSignalSpy shown(&grid, &CardGrid::shownChanged);

        grid.setQuery(QStringLiteral("ravi"));
        QCOMPARE(made, 3);  // a search makes no card
        QCOMPARE(grid.shownCount(), 2);
        QCOMPARE(shown.last().first().toInt(), 2);
        QVERIFY(!grid.cardFor(QStringLiteral("b"))->isVisible());
        // The cards shown close up, in order.
        grid.layout()->activate();
        QCOMPARE(c->geometry().top(), a->geometry().top());
        QVERIFY(c->geometry().left() > a->geometry().left());

        grid.setQuery(QString());
        QCOMPARE(grid.shownCount(), 3);
        QVERIFY(grid.cardFor(QStringLiteral("b"))->isVisible());
        QCOMPARE(grid.cardFor(QStringLiteral("a")), a.data());

        // A new list without stamps makes every card afresh; records gone take theirs.
        list->setRows({{QStringLiteral("c"), QStringLiteral("ravi teja"), {}}});
        QCOMPARE(made, 4);
        // The old card may be deleted later through the event loop, so its disappearance is waited
        // for.
        QTRY_VERIFY(!a);
        // Comparing through the QPointer holds up even if the new card lands at the old one's
        // address, since the pointer is null once the old card is gone.
        QVERIFY(grid.cardFor(QStringLiteral("c")) != c.data());
    }

    // A stamp stands for the state of a record. Key a keeps stamp 1 and so its card; b goes from 1
    // to 2 and is built again, which makes 2 + 1 = 3 calls. The cards are made without the grid
    // being shown.
    void cardGridKeepsCardsWithTheSameStamp() {
        CardGrid grid(3);
        int made = 0;
        auto* list = new RecordList(&grid);
        list->setRows({{QStringLiteral("a"), QStringLiteral("ravi"), 1}, {QStringLiteral("b"), QStringLiteral("meera"), 1}});
        grid.setRecords(list, [&made](const QModelIndex&) {
            ++made;
            return new QLabel;
        });
        QWidget* a = grid.cardFor(QStringLiteral("a"));
        list->setRows({{QStringLiteral("a"), QStringLiteral("ravi"), 1}, {QStringLiteral("b"), QStringLiteral("meera"), 2}});
        QCOMPARE(made, 3);  // only b changed
        QCOMPARE(grid.cardFor(QStringLiteral("a")), a);
    }

    void cardGridOnAScrollingPageLaysOutAScreenfulAtATime() {
        QScrollArea page(m_host);
        page.setWidgetResizable(true);
        // The grid is made on the heap without a parent because setWidget() hands it to the scroll
        // area, which deletes it.
        auto* grid = new CardGrid(2);
        page.setWidget(grid);
        int made = 0;
        QList<QPair<QString, QString>> rows;
        // Odd and even texts alternate, so a search for "odd" finds 100 of the 200 records, spread
        // evenly over the list.
        for (int i = 0; i < 200; ++i)
            rows.append({QStringLiteral("k%1").arg(i), i % 2 ? QStringLiteral("odd %1").arg(i) : QStringLiteral("even %1").arg(i)});
        grid->setRecords(listOf(rows, grid, 1), [&made](const QModelIndex&) {
            ++made;
            auto* card = new QLabel(QStringLiteral("card"));
            // A fixed height makes the laid-out height independent of the font and of the label's
            // text, so that a batch is far taller than the 500 px page and the page has to scroll.
            card->setFixedHeight(120);
            return card;
        });
        page.resize(600, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(grid->shownCount(), 200);  // every record counts, whether laid out yet or not
        QCOMPARE(grid->placedCount(), CardGrid::kBatch);
        QCOMPARE(made, CardGrid::kBatch);

        // Scrolling to the end lays out the next batch, and the bar grows to take it in.
        QScrollBar* bar = page.verticalScrollBar();
        // The range of the bar is set only after the layout has run. Without the wait,
        // setValue(maximum()) could be setValue(0), which changes nothing and loads nothing.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // Read without waiting: the next batch must be placed during the bar's own value change.
        // The longer range, in contrast, comes with a later layout and is waited for.
        QCOMPARE(grid->placedCount(), 2 * CardGrid::kBatch);
        QTRY_VERIFY(bar->value() < bar->maximum());

        // A search starts again from the top batch, placing only what it finds, and makes
        // no card it has made before.
        const int before = made;
        grid->setQuery(QStringLiteral("odd"));
        // All 100 matches are counted although only one batch is placed, so a count shown to the
        // user does not depend on how far they scrolled.
        QCOMPARE(grid->shownCount(), 100);
        QCOMPARE(grid->placedCount(), CardGrid::kBatch);
        QVERIFY(made - before <= CardGrid::kBatch / 2);  // the odd ones among the first 96 exist
        QCOMPARE(grid->cardFor(QStringLiteral("k1"))->isVisible(), true);
        // The card of k0 was made in the first batch and is kept, hidden, while the search leaves
        // it out.
        QCOMPARE(grid->cardFor(QStringLiteral("k0"))->isVisible(), false);
    }

    void flowLayoutWraps_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("perLine");
        // Ten items 100 wide with 6 between them.
        QTest::newRow("three to a line") << 330 << 3;
        QTest::newRow("exactly four") << 418 << 4;
        QTest::newRow("one pixel short of four") << 417 << 3;
        // An item wider than the line still gets a line to itself; a layout that allowed none per
        // line would not come to an end or would place nothing.
        QTest::newRow("narrower than an item") << 50 << 1;
    }

    void flowLayoutWraps() {
        QFETCH(int, width);
        QFETCH(int, perLine);
        QWidget box(m_host);
        auto* flow = new FlowLayout(&box, 6);
        QList<QWidget*> items;
        for (int i = 0; i < 10; ++i) {
            auto* item = new QWidget;
            item->setFixedSize(100, 20);
            flow->addWidget(item);
            items.append(item);
        }
        // Rounds up: with three to a line, (10 + 2) / 3 = 4 lines, and the height is 4 * 20 + 3 *
        // 6 = 98.
        const int lines = (10 + perLine - 1) / perLine;
        QCOMPARE(flow->heightForWidth(width), lines * 20 + (lines - 1) * 6);
        // The layout is driven directly, so the box need not be shown and no event has to be
        // processed.
        flow->setGeometry(QRect(0, 0, width, flow->heightForWidth(width)));
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(items[i]->geometry().top(), (i / perLine) * 26);
            QCOMPARE(items[i]->geometry().left(), (i % perLine) * 106);
        }
    }

    // Every text colour of the style sheet against the background it is drawn on:
    // its own background where the rule gives one (a translucent one laid over the
    // surface under it), else the surfaces such text sits on. WCAG 2.1 AA: 4.5 : 1,
    // or 3 : 1 for large text (24 px, or 18.67 px bold).
    void styleSheetTextContrast() {
        QFile file(QStringLiteral(":/style.qss"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString sheet = QString::fromUtf8(file.readAll());
        // Comments go first, or their text would be read as part of the next selector. The match
        // is the shortest possible and runs across lines; a greedy one would delete everything
        // from the first comment to the last.
        sheet.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
        // Relative luminance as WCAG defines it: the gamma of each channel is undone before the
        // weighted sum, since channel values are not proportional to light.
        const auto luminance = [](const QColor& c) {
            const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        // The lighter colour goes on top whatever the order of the arguments, so the result is at
        // least 1; black on white gives 1.05 / 0.05 = 21.
        const auto ratio = [&](const QColor& a, const QColor& b) {
            const double x = luminance(a), y = luminance(b);
            return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
        };
        // Blends a translucent colour onto an opaque one. For the search box the alpha is
        // int(17.85) = 17 of 255, so a red of 11 beneath becomes 17 + 11 * 238 / 255, about 27.
        // The ratio ignores alpha, so colours must be flattened here first.
        const auto over = [](const QColor& top, const QColor& under) {
            const double a = top.alphaF();
            return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)),
                                    float(top.greenF() * a + under.greenF() * (1 - a)),
                                    float(top.blueF() * a + under.blueF() * (1 - a)));
        };
        // The page, cards and dialogs; the header's gradient at both ends, under its search box.
        const QList<QColor> light{QColor(0xffffff), QColor(0xf3f5f9), QColor(0xf4f6fa), QColor(0xf8fafc)};
        const QColor searchBox(255, 255, 255, int(0.07 * 255));
        const QList<QColor> header{over(searchBox, QColor(0x0b1426)), over(searchBox, QColor(0x15264a))};
        const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
        // The lookbehind skips names that merely end in "color", such as background-color or
        // border-color, which would otherwise be taken for the colour of the text. Text colours
        // are picked up only when written as six hex digits.
        const QRegularExpression text(QStringLiteral("(?<![-\\w])color:\\s*(#[0-9a-fA-F]{6})"));
        // The second capture holds the inside of rgba(...) and is empty for a hex colour; the loop
        // uses that to tell the two apart.
        const QRegularExpression ground(
            QStringLiteral("background(?:-color)?:\\s*(#[0-9a-fA-F]{6}|rgba\\(([^)]*)\\))\\s*;"));
        const QRegularExpression size(QStringLiteral("font-size:\\s*(\\d+)px"));
        const QRegularExpression bold(QStringLiteral("font-weight:\\s*(bold|[6-9]00)"));
        QStringList failures;
        int checked = 0;
        for (auto match = rule.globalMatch(sheet); match.hasNext();) {
            const QRegularExpressionMatch block = match.next();
            const QString selector = block.captured(1).simplified();
            const QString body = block.captured(2);
            const QRegularExpressionMatch colour = text.match(body);
            // A control that cannot be used now is exempt: its faintness is the message.
            if (!colour.hasMatch() || selector.contains(QLatin1String(":disabled"))) continue;
            // Text in the header stands on a dark gradient, all other text on the light surfaces.
            // The choice hangs on how the selector starts, so a header rule written another way
            // would be measured against white.
            const QList<QColor> under = selector.startsWith(QLatin1String("#header")) ? header : light;
            QList<QColor> grounds;
            if (const QRegularExpressionMatch own = ground.match(body); own.hasMatch()) {
                if (own.captured(2).isEmpty()) {
                    // An opaque background hides what lies under it, so one ground is enough here.
                    // A translucent one is laid over each possible surface and gives one ground
                    // for each.
                    grounds = {QColor(own.captured(1))};
                } else {
                    const QStringList parts = own.captured(2).split(QLatin1Char(','));
                    // The alpha is read as a fraction from 0 to 1 and scaled to the 0 to 255 that
                    // QColor takes.
                    const QColor top(parts[0].trimmed().toInt(), parts[1].trimmed().toInt(), parts[2].trimmed().toInt(),
                                     int(parts[3].trimmed().toDouble() * 255));
                    for (const QColor& surface : under) grounds.append(over(top, surface));
                }
            } else {
                grounds = under;
            }
            // A rule without a font size is measured as 13 px, which puts it under the stricter
            // limit for small text.
            const int px = size.match(body).hasMatch() ? size.match(body).captured(1).toInt() : 13;
            // Sizes are whole pixels here, so 19 is the smallest that reaches the 18.67 px for
            // bold text.
            const bool large = px >= 24 || (px >= 19 && bold.match(body).hasMatch());
            const double least = large ? 3.0 : 4.5;
            for (const QColor& behind : grounds) {
                ++checked;
                const double r = ratio(QColor(colour.captured(1)), behind);
                // Failures are collected, not reported one at a time, so a single run lists every
                // weak pair with its selector and ratio.
                if (r < least)
                    failures.append(QStringLiteral("%1: %2 on %3 is %4 : 1")
                                        .arg(selector, colour.captured(1), behind.name())
                                        .arg(r, 0, 'f', 2));
            }
        }
        // Without this, a sheet that was empty or no longer matched the expressions would give no
        // failures and pass.
        QVERIFY(checked > 50);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        // Placeholders come from the palette, not the sheet.
        QCOMPARE(QApplication::palette().color(QPalette::PlaceholderText), colours::muted);
        QVERIFY(ratio(colours::muted, QColor(0xffffff)) >= 4.5);
        // The part of a search result that matched: dark ink on its highlight.
        QVERIFY(ratio(colours::navy, colours::matchGround) >= 4.5);
    }

    void clampedTextKeepsToItsLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cut");
        // Far longer than two lines of 220 px can hold, so it has to be cut whatever the font.
        const QString longText = QStringLiteral("S/o Late Papi Reddy, aged about 52 years, Occ: Agriculture, "
                                                "R/o Kothapally Village, Karimnagar Mandal, Karimnagar District.");
        QTest::newRow("short") << "The State of Telangana" << 1 << false;
        QTest::newRow("long, cut on the second line") << longText << 2 << true;
        // Empty text takes no height at all, not one blank line.
        QTest::newRow("empty") << "" << 0 << false;
    }

    void clampedTextKeepsToItsLines() {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QFETCH(bool, cut);
        ClampedText clamped(2, m_host);
        clamped.setText(text);
        // The widget gets exactly the height it asks for at this width, as a layout would give it,
        // before the shown text is read.
        clamped.resize(220, clamped.heightForWidth(220));
        // Exactly as tall as the lines it shows, so nothing under it is overlapped.
        QCOMPARE(clamped.heightForWidth(220), lines * clamped.fontMetrics().lineSpacing());
        // Text that was cut ends in the ellipsis character; text that fits must come through
        // unchanged, which the next check covers.
        QCOMPARE(clamped.shownText().endsWith(QChar(0x2026)), cut);
        if (!cut) QCOMPARE(clamped.shownText(), text);
    }

    void chartCard() {
        ChartCard card(QStringLiteral("Case Type Distribution"));
        card.setSubtitle(QStringLiteral("by template"));
        // The labels are named by position from 0, so three entries give legend_0 to legend_2.
        card.setLegend({{colours::blue, QStringLiteral("Bail (3)")}, {colours::amber, QStringLiteral("Suit (2)")},
                        {colours::red, QStringLiteral("Divorce (1)")}});
        card.resize(400, 320);
        card.show();
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("chartTitle"))->text(), QStringLiteral("Case Type Distribution"));
        QVERIFY(card.findChild<QLabel*>(QStringLiteral("chartSubtitle"))->isVisible());
        QVERIFY(card.chart());
        // The chart's built-in legend stays off, since the card draws its own labels and the
        // entries would otherwise appear twice.
        QVERIFY(!card.chart()->legend()->isVisible());
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("legend_2"))->text(), QStringLiteral("Divorce (1)"));
        // Legends are replaced, not added to.
        card.setLegend({{colours::blue, QStringLiteral("Bail (4)")}});
        // Checked without waiting. findChild still sees a widget that is merely due for deletion,
        // so the old labels must be out of the card as soon as setLegend() returns.
        QVERIFY(!card.findChild<QLabel*>(QStringLiteral("legend_1")));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("legend_0"))->text(), QStringLiteral("Bail (4)"));
    }

    // The promise plays the part of the host: the test decides when the work ends and can look at
    // the button and the strip while it is still running.
    void whileRunningHoldsTheButton() {
        QPushButton button(QStringLiteral("Generate"), m_host);
        StatusStrip status(m_host);
        QPromise<int> promise;
        promise.start();
        QList<int> got;
        whileRunning(m_host, &button, &status, QStringLiteral("Generating\u2026"), promise.future(),
                     [&](int result) {
                         got.append(result);
                         status.showMessage(StatusStrip::Kind::Ok, QStringLiteral("Saved"));
                     });
        // Held as soon as the call returns, before any event is processed, so a quick second click
        // can't start the work twice.
        QVERIFY(!button.isEnabled());
        QCOMPARE(status.kind(), StatusStrip::Kind::Info);
        QCOMPARE(status.text(), QStringLiteral("Generating\u2026"));
        promise.addResult(7);
        promise.finish();
        // The result arrives through the event queue, so it is waited for. The list would also
        // show a result delivered twice.
        QTRY_COMPARE(got, QList<int>{7});
        QVERIFY(button.isEnabled());
        // The callback's own message has to stay: nothing may clear or overwrite the strip after
        // the callback has run.
        QCOMPARE(status.text(), QStringLiteral("Saved"));
    }

    // The first argument is also what the call's lifetime hangs on. The button is a child of the
    // screen and is deleted with it, so a report after that point would touch a button that no
    // longer exists. The strip is optional and left null here.
    void whileRunningStopsWhenTheScreenIsGone() {
        auto* screen = new QWidget(m_host);
        auto* button = new QPushButton(screen);
        QPromise<void> promise;
        promise.start();
        bool called = false;
        whileRunning(screen, button, nullptr, QString(), promise.future(), [&] { called = true; });
        // The order matters: the screen goes while the work is still running, and the work
        // finishes afterwards, as when a user leaves a page early.
        delete screen;
        promise.finish();
        // A finished future reports through the event queue; given time to, no call comes.
        QTest::qWait(100);
        QVERIFY(!called);
    }

private:
    // Made by init() and deleted by cleanup(), so it is valid inside a test and null between
    // tests. Dialogs and forms are built on it.
    QWidget* m_host = nullptr;
};

// Creates the QApplication that init() expects. The test class is declared in a .cpp file, so its
// moc output has to be included at the end, after the class is known.
QTEST_MAIN(TestKit)
#include "tst_kit.moc"
