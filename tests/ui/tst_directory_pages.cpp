// The four directory pages and the directory editor: titles and counts, search,
// cards, the save rule, delete refusals and confirmations, the discard question
// and the single-default-advocate rule.
#include "shell_harness.h"
#include "ui/directory/directory_kind.h"
#include "ui/directory/directory_page.h"
#include "ui/kit/clamped_text.h"
#include "ui/kit/record_list.h"
#include "ui/kit/section_header.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace casevane;

namespace {


// Tests the widget's own hidden flag, not isVisible(), so the answer does not depend on whether
// its parents are on screen. Null counts as not shown, so a negated check passes both for a label
// that is hidden and for one that was not created.
bool shown(const QWidget* w) { return w && !w->isHidden(); }

}  // namespace

// Drives the pages through a running shell: a test opens a page, works its widgets by object name,
// then compares both the widgets and the record set in the store. Qt Test runs init and cleanup
// around each test function and around each row of a data table, so a record saved or deleted in
// one row cannot reach the next.
class TestDirectoryPages : public QObject {
    Q_OBJECT
private:
    // Owns the shell, window and store for the current row. Page and widget pointers taken from it
    // are good only until cleanup resets it, so tests keep them in local variables.
    std::unique_ptr<test::ShellHarness> h;

    // Goes by the shell's own navigation and then takes whatever page is current. The cast gives
    // null if that page is not a DirectoryPage, and pages() is the test that checks for this; the
    // others use the pointer directly.
    ui::DirectoryPage* openPage(const QString& id) {
        h->shell.navigate(id);
        return qobject_cast<ui::DirectoryPage*>(h->shell.currentPageWidget());
    }
    // The open one: a dialog that has just finished is gone from view at once
    // but deleted a moment later.
    QWidget* visible(const QString& name) {
        // Several widgets may carry the same name while a finished dialog waits to be deleted.
        // findChild could return the finished one, so all of them are walked and the first on
        // screen wins.
        for (QWidget* w : h->window.findChildren<QWidget*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    // Searches again on each call, so it follows the dialog that is open now and gives null once
    // it has closed. Waiting on !editor() is how the tests know that a save, delete or close went
    // through.
    QWidget* editor() { return visible(QStringLiteral("directoryEditor")); }
    // Looks up by QAbstractButton so that push buttons, tool buttons and tick boxes can all be
    // found. QVERIFY2 returns from this helper only: the test is marked failed, with the button's
    // name as the message, but the caller carries on with its next line.
    void clickIn(QWidget* parent, const QString& name) {
        auto* button = parent->findChild<QAbstractButton*>(name);
        QVERIFY2(button, qPrintable(name));
        button->click();
    }
    // Replaces the whole content of a field instead of adding to it, and sends no key events. An
    // editor must be open, because its result is used without a null check. The key is the part
    // after "field_", so "notes" reaches field_notes.
    void type(const QString& field, const QString& text) {
        QWidget* input = editor()->findChild<QWidget*>(QStringLiteral("field_") + field);
        QVERIFY2(input, qPrintable(field));
        if (auto* line = qobject_cast<QLineEdit*>(input))
            line->setText(text);
        else
            qobject_cast<QPlainTextEdit*>(input)->setPlainText(text);
    }
    // Gives an empty string when no question is open, so one helper serves two checks: comparing
    // the wording, and proving with isEmpty() that nothing was asked.
    QString confirmText() {
        QWidget* dialog = visible(QStringLiteral("confirmDialog"));
        return dialog ? dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text() : QString();
    }
    // Needs an open question. The editor beneath may stay or close after the answer, so callers
    // check that themselves.
    void answer(bool yes) {
        QWidget* dialog = visible(QStringLiteral("confirmDialog"));
        QVERIFY(dialog);
        clickIn(dialog, yes ? QStringLiteral("confirmYes") : QStringLiteral("confirmNo"));
    }

private Q_SLOTS:
    // The fixture is loaded before the shell starts, so the first page drawn already has its
    // records. If a check fails here, Qt Test skips the test function for that row.
    void init() {
        h = std::make_unique<test::ShellHarness>();
        h->useFixture();
        QVERIFY(h->start(1280, 800));
    }
    // Destroys the whole shell, including an editor that a test has left open, as saveRules does
    // at its end.
    void cleanup() { h.reset(); }

    // The ids are listed in the order the page must show them. The counts in the subtitles match
    // the number of ids, so a change to the fixture has to be carried into both columns.
    void pages_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QStringList>("shownIds");
        QTest::newRow("clients") << "clients" << "Clients" << "3 clients in your practice" << "New Client"
                                 << QString::fromUtf8("Search clients by name, mobile or email…")
                                 << QStringList{"cl1client001", "cl2client002", "cl3client003"};
        QTest::newRow("parties") << "parties" << "Parties" << QString::fromUtf8("5 parties — reusable across cases")
                                 << "New Party" << QString::fromUtf8("Search parties by name or description…")
                                 << QStringList{"p1party00001", "p2party00002", "p3party00003", "p4party00004", "p5party00005"};
        QTest::newRow("courts") << "courts" << "Courts"
                                << QString::fromUtf8("2 courts — used to fill the {court} field") << "New Court"
                                << QString::fromUtf8("Search courts by name or location…")
                                << QStringList{"ct1court0001", "ct2court0002"};
        QTest::newRow("advocates") << "advocates" << "Advocates"
                                   << QString::fromUtf8("2 advocates — the default fills {advocateName}, {firmName}, {enrollmentNo}")
                                   << "New Advocate" << QString::fromUtf8("Search advocates by name, firm or enrolment no…")
                                   << QStringList{"a1advocate01", "a2advocate02"};
    }
    void pages() {
        QFETCH(QString, page);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, button);
        QFETCH(QString, placeholder);
        QFETCH(QStringList, shownIds);
        ui::DirectoryPage* p = openPage(page);
        QVERIFY(p);
        QCOMPARE(p->findChild<QLabel*>(QStringLiteral("pageTitle"))->text(), title);
        QCOMPARE(p->findChild<QLabel*>(QStringLiteral("pageSubtitle"))->text(), subtitle);
        QCOMPARE(p->findChild<QPushButton*>(QStringLiteral("newRecordButton"))->text(), button);
        QCOMPARE(p->findChild<QLineEdit*>(QStringLiteral("directorySearch"))->placeholderText(), placeholder);
        // Comparing the lists whole checks order as well as membership.
        QCOMPARE(p->shownIds(), shownIds);
        QVERIFY(!shown(p->findChild<QLabel*>(QStringLiteral("emptyState"))));
    }

    void search_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shownIds");
        // Other tests rely on the same fixture ids and positions, so a new client there may change
        // the result of these queries too.
        QTest::newRow("client by mobile") << "clients" << "90000" << QStringList{"cl2client002"};
        QTest::newRow("client by email, any case") << "clients" << "EXAMPLE.IN"
                                                   << QStringList{"cl1client001", "cl3client003"};
        QTest::newRow("blank query shows all") << "clients" << "   " << QStringList{"cl1client001", "cl2client002", "cl3client003"};
        QTest::newRow("query not trimmed") << "clients" << "ramana@example.in " << QStringList{};
        QTest::newRow("trailing blank inside joined fields") << "clients" << "meera " << QStringList{"cl3client003"};
        QTest::newRow("party by description") << "parties" << "occ: teacher" << QStringList{"p2party00002"};
        QTest::newRow("party by mobile") << "parties" << "98480" << QStringList{"p1party00001"};
        QTest::newRow("court by address") << "courts" << "complex" << QStringList{"ct1court0001"};
        // Case is ignored here as well: the stored number is AP/0456/2019, and the lower-case
        // "ap/0456" finds it as a part of the text.
        QTest::newRow("advocate by enrolment") << "advocates" << "ap/0456" << QStringList{"a2advocate02"};
        QTest::newRow("advocate by firm") << "advocates" << "rao &" << QStringList{"a1advocate01", "a2advocate02"};
        QTest::newRow("nothing") << "courts" << "mumbai" << QStringList{};
    }
    void search() {
        QFETCH(QString, page);
        QFETCH(QString, query);
        QFETCH(QStringList, shownIds);
        ui::DirectoryPage* p = openPage(page);
        // Read before the query is set, so the later comparison works for each page without the
        // table having to hold a count.
        const QString before = p->findChild<QLabel*>(QStringLiteral("pageSubtitle"))->text();
        p->findChild<QLineEdit*>(QStringLiteral("directorySearch"))->setText(query);
        QCOMPARE(p->shownIds(), shownIds);
        // The empty text must show exactly when no id is left; the comparison fails in both
        // directions, for a stray text and for an absent one.
        QCOMPARE(shown(p->findChild<QLabel*>(QStringLiteral("emptyState"))), shownIds.isEmpty());
        // The count is always the total.
        QCOMPARE(p->findChild<QLabel*>(QStringLiteral("pageSubtitle"))->text(), before);
    }

    void searchKeepsTheCards() {
        ui::DirectoryPage* p = openPage(QStringLiteral("parties"));
        // A QPointer turns null by itself when its widget is deleted. That lets the test tell a
        // kept card from a rebuilt one without touching freed memory.
        QPointer<QWidget> suresh = p->findChild<QWidget*>(QStringLiteral("card_p3party00003"));
        QPointer<QWidget> meera = p->findChild<QWidget*>(QStringLiteral("card_p5party00005"));
        auto* search = p->findChild<QLineEdit*>(QStringLiteral("directorySearch"));
        // The spy is made after the page has opened, so the first filling of the list is not
        // counted. RecordList is a model, and its reset signal stands for a full redraw.
        QSignalSpy redrawn(p->findChild<ui::kit::RecordList*>(), &QAbstractItemModel::modelReset);
        // Narrows step by step and ends with a null string, which clears the search, so both cards
        // have to be back before the next checks.
        for (const QString& typed : {QStringLiteral("s"), QStringLiteral("su"), QStringLiteral("sur"), QString()})
            search->setText(typed);
        QCOMPARE(redrawn.count(), 0);
        // The same cards, shown again; none was made afresh.
        QVERIFY(suresh && meera);
        // With the pointer still alive, the same address under the same name shows that the card
        // was not replaced by a second one.
        QCOMPARE(p->findChild<QWidget*>(QStringLiteral("card_p3party00003")), suresh.data());
        // isVisibleTo(p) asks whether the card would be visible if the page were, so it reports
        // the effect of the filter and not the state of the window.
        QVERIFY(suresh->isVisibleTo(p) && meera->isVisibleTo(p));
        search->setText(QStringLiteral("suresh"));
        QVERIFY(suresh->isVisibleTo(p));
        QVERIFY(!meera->isVisibleTo(p));
    }

    void saveRedrawsOnce() {
        ui::DirectoryPage* p = openPage(QStringLiteral("courts"));
        // Counting starts before the editor opens, so the single reset expected below covers
        // opening, typing and saving together. A reset on opening or on typing would make the
        // count two or more.
        QSignalSpy redrawn(p->findChild<ui::kit::RecordList*>(), &QAbstractItemModel::modelReset);
        p->openEditor(QStringLiteral("ct2court0002"));
        type(QStringLiteral("notes"), QStringLiteral("Ground floor"));
        clickIn(editor(), QStringLiteral("saveButton"));
        // Runs the event loop until the editor has left the view, or fails after a timeout. The
        // count and the record are read only after that.
        QTRY_VERIFY(!editor());
        QCOMPARE(redrawn.count(), 1);
        // Index 1 is ct2court0002, the second court in the fixture; a save leaves it in its place.
        QCOMPARE(h->store.recordSet().courts.at(1).notes, QStringLiteral("Ground floor"));
    }

    // Each text names the button that creates the first record, so it has to change together with
    // the button text in pages_data.
    void emptyTexts_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        QTest::newRow("clients") << "clients"
                                 << QString::fromUtf8("No clients yet. Click “New Client” — then pick them when creating a case.");
        QTest::newRow("parties") << "parties"
                                 << QString::fromUtf8("No parties yet. Click “New Party” — then pick them for a role when creating a case.");
        QTest::newRow("courts") << "courts"
                                << QString::fromUtf8("No courts yet. Click “New Court” — then pick it when creating a case.");
        QTest::newRow("advocates") << "advocates"
                                   << QString::fromUtf8("No advocates yet. Click “New Advocate” and mark one as default.");
    }
    void emptyTexts() {
        QFETCH(QString, page);
        QFETCH(QString, text);
        ui::DirectoryPage* p = openPage(page);
        // The records are still there; a search without a match is enough to bring up the same
        // text as an empty directory, so the fixture need not be cleared.
        p->findChild<QLineEdit*>(QStringLiteral("directorySearch"))->setText(QStringLiteral("no match at all"));
        auto* empty = p->findChild<QLabel*>(QStringLiteral("emptyState"));
        QVERIFY(shown(empty));
        QCOMPARE(empty->text(), text);
    }

    void cards() {
        ui::DirectoryPage* p = openPage(QStringLiteral("clients"));
        QWidget* ramana = p->findChild<QWidget*>(QStringLiteral("card_cl1client001"));
        QCOMPARE(ramana->findChild<QLabel*>(QStringLiteral("caseCount"))->text(), QStringLiteral("1 case"));
        QCOMPARE(ramana->findChild<QLabel*>(QStringLiteral("cardMobile"))->text(), QStringLiteral("9848012345"));
        QCOMPARE(p->findChild<QWidget*>(QStringLiteral("card_cl3client003"))
                     ->findChild<QLabel*>(QStringLiteral("caseCount"))->text(),
                 QStringLiteral("1 case"));
        // This client's card has no mobile label at all, not an empty one, so the check is for a
        // null result.
        QVERIFY(!p->findChild<QWidget*>(QStringLiteral("card_cl3client003"))->findChild<QLabel*>(QStringLiteral("cardMobile")));

        p = openPage(QStringLiteral("parties"));
        QWidget* suresh = p->findChild<QWidget*>(QStringLiteral("card_p3party00003"));
        QCOMPARE(suresh->findChild<QLabel*>(QStringLiteral("caseCount"))->text(), QStringLiteral("2 cases"));
        // The button's name ends in the case id, so a party linked to several cases has one button
        // for each, and the test can pick a given case. The badge inside it shows the party's role
        // in that case.
        auto* chip = suresh->findChild<QPushButton*>(QStringLiteral("caseButton_c2case000002"));
        QVERIFY(chip);
        QCOMPARE(chip->findChild<QLabel*>(QStringLiteral("roleBadge"))->text(), QStringLiteral("Defendant"));
        // The click leads out of the directory: the case editor is then looked for through the
        // harness, because it is not a child of the card.
        chip->click();
        QVERIFY(h->find<QWidget>(QStringLiteral("caseEditor")));

        p = openPage(QStringLiteral("advocates"));
        // The star is a label that exists only on the default advocate's card. Its presence is the
        // test, and there is no hidden star to look for on the other card.
        QVERIFY(p->findChild<QWidget*>(QStringLiteral("card_a1advocate01"))->findChild<QLabel*>(QStringLiteral("defaultStar")));
        QVERIFY(!p->findChild<QWidget*>(QStringLiteral("card_a2advocate02"))->findChild<QLabel*>(QStringLiteral("defaultStar")));
        QCOMPARE(p->findChild<QWidget*>(QStringLiteral("card_a2advocate02"))
                     ->findChild<QLabel*>(QStringLiteral("cardEnrolment"))->text(),
                 QStringLiteral("AP/0456/2019"));
    }

    void namesShowAsTyped() {
        // Text that looks like markup is still the user's text.
        const QString name = QStringLiteral("<b>Ravi</b> &lt;Traders&gt;");
        // Both records are changed before either page is opened, so that the cards are built from
        // the new text.
        h->store.recordSet().clients[0].name = name;
        h->store.recordSet().parties[0].description = name;
        ui::DirectoryPage* p = openPage(QStringLiteral("clients"));
        auto* title = p->findChild<QWidget*>(QStringLiteral("card_cl1client001"))->findChild<QLabel*>(QStringLiteral("cardName"));
        QCOMPARE(title->text(), name);
        // text() returns the source string even when a label renders it as rich text, so the
        // comparison above would pass with bold letters on screen. Only the format shows that the
        // tags are displayed as typed.
        QCOMPARE(title->textFormat(), Qt::PlainText);
        p = openPage(QStringLiteral("parties"));
        // The description is painted as plain text: what is shown is the text itself.
        auto* description = p->findChild<QWidget*>(QStringLiteral("card_p1party00001"))
                                ->findChild<ui::kit::ClampedText*>(QStringLiteral("cardDescription"));
        QVERIFY(description);
        QCOMPARE(description->text(), name);
        // text() is what was set, shownText() what is painted. They match only if nothing was
        // interpreted and nothing was cut off at the clamp.
        QCOMPARE(description->shownText(), name);
    }

    // Describes each editor's form: the labels in order, the field keys, which fields take several
    // lines and which span both columns. A party's name and mobile are in neither of the last two
    // lists, so each is a single line in one column. The advocate's tick box is left out of the
    // labels and keys because it carries its own text and is checked apart.
    void editorFields_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("boxes");  // several lines
        QTest::addColumn<QStringList>("wide");   // across both columns
        QTest::newRow("client") << "clients" << 560
                                << QStringList{"Full name", "Mobile", "Email", "Address", "Notes"}
                                << QStringList{"name", "mobile", "email", "address", "notes"}
                                << QStringList{"address", "notes"} << QStringList{"name", "address", "notes"};
        QTest::newRow("party") << "parties" << 600
                               << QStringList{"Short name (for search)", "Mobile", "Full description (used in documents)", "Notes"}
                               << QStringList{"name", "mobile", "description", "notes"}
                               << QStringList{"description", "notes"} << QStringList{"description", "notes"};
        QTest::newRow("court") << "courts" << 560
                               << QStringList{"Court name (as it appears on the cause-title)", "Address / location", "Notes"}
                               << QStringList{"name", "address", "notes"}
                               << QStringList{"address", "notes"} << QStringList{"name", "address", "notes"};
        QTest::newRow("advocate") << "advocates" << 600
                                  << QStringList{"Advocate name", "Firm / chamber name", "Enrolment No.", "Mobile", "Email", "Office address"}
                                  << QStringList{"name", "firm", "enrollmentNo", "mobile", "email", "address"}
                                  << QStringList{"address"} << QStringList{"address", "isDefault"};
    }
    void editorFields() {
        QFETCH(QString, page);
        QFETCH(int, width);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, wide);
        ui::DirectoryPage* p = openPage(page);
        // An existing record is opened, not a new one, because the Delete button checked at the
        // end is absent from the editor of a new record.
        p->openEditor(p->shownIds().front());
        QWidget* e = editor();
        QCOMPARE(e->findChild<QWidget*>(QStringLiteral("dialogPanel"))->width(), width);
        QStringList shownLabels;
        // Field labels are told from the title, hints and other labels by a dynamic property. A
        // label without it gives an invalid variant, which reads as false and is passed over.
        for (QLabel* label : e->findChildren<QLabel*>())
            if (label->property("fieldLabel").toBool()) shownLabels.append(label->text());
        QCOMPARE(shownLabels, labels);
        auto* grid = e->findChild<QGridLayout*>();
        QVERIFY(grid);
        // Finds how many columns a field takes. The field may sit in the grid itself or one level
        // down, in a layout that fills a cell, as when a label and its input are stacked; both are
        // matched.
        auto spanOf = [grid](QWidget* input) {
            for (int i = 0; i < grid->count(); ++i) {
                QLayoutItem* item = grid->itemAt(i);
                if (item->widget() == input || (item->layout() && item->layout()->indexOf(input) >= 0)) {
                    int row = 0, column = 0, rows = 0, columns = 0;
                    // The call fills in all four values at once; only the column span is of use
                    // here.
                    grid->getItemPosition(i, &row, &column, &rows, &columns);
                    return columns;
                }
            }
            // Zero is neither of the expected spans, so a field outside the grid fails the
            // comparison instead of passing as a narrow one.
            return 0;
        };
        for (const QString& key : keys) {
            QWidget* input = e->findChild<QWidget*>(QStringLiteral("field_") + key);
            QVERIFY2(input, qPrintable(key));
            // Each key is checked both ways: a field listed in boxes must be a QPlainTextEdit, and
            // one not listed must not be.
            QCOMPARE(qobject_cast<QPlainTextEdit*>(input) != nullptr, boxes.contains(key));
            QCOMPARE(spanOf(input), wide.contains(key) ? 2 : 1);
        }
        auto* tick = e->findChild<QAbstractButton*>(QStringLiteral("field_isDefault"));
        // The tick box must exist for advocates and must not for the other three kinds.
        QCOMPARE(tick != nullptr, page == QLatin1String("advocates"));
        if (tick) {
            QCOMPARE(tick->text(), QStringLiteral("Use as default advocate on generated documents"));
            QCOMPARE(spanOf(tick), 2);
        }
        QCOMPARE(e->findChild<QPushButton*>(QStringLiteral("deleteButton"))->text(), QStringLiteral("Delete"));
        QCOMPARE(e->findChild<QPushButton*>(QStringLiteral("saveButton"))->text(), QStringLiteral("Save"));
    }

    void partyEditorExamples() {
        ui::DirectoryPage* p = openPage(QStringLiteral("parties"));
        clickIn(p, QStringLiteral("newRecordButton"));
        QCOMPARE(editor()->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("New Party"));
        QVERIFY(editor()->findChild<QLineEdit*>(QStringLiteral("field_name"))->placeholderText().startsWith(
            QStringLiteral("e.g. Sri ")));
        const QString example =
            editor()->findChild<QPlainTextEdit*>(QStringLiteral("field_description"))->placeholderText();
        // Only the parts of a description are required, so the example's names and numbers may
        // change freely. The part not found is printed on failure.
        for (const char* part : {"S/o", "aged", "Occ:", "R/o"}) QVERIFY2(example.contains(QLatin1String(part)), part);
        // The hint is looked for by its exact text among all labels in the editor, so it may stand
        // anywhere in the form, but a change of wording has to be made here too.
        bool hint = false;
        for (QLabel* label : editor()->findChildren<QLabel*>())
            hint = hint || label->text() == QStringLiteral("This exact text is inserted into the document when you "
                                                           "pick this party for a role.");
        QVERIFY(hint);
    }

    void saveRules() {
        ui::DirectoryPage* p = openPage(QStringLiteral("clients"));
        clickIn(p, QStringLiteral("newRecordButton"));
        QVERIFY(editor());
        QCOMPARE(editor()->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("New Client"));
        // A new record has nothing to delete yet, so the button is not created at all.
        QVERIFY(!editor()->findChild<QPushButton*>(QStringLiteral("deleteButton")));
        // A blank name: nothing happens, no message, the editor stays.
        type(QStringLiteral("name"), QStringLiteral("   "));
        type(QStringLiteral("mobile"), QStringLiteral("99"));
        clickIn(editor(), QStringLiteral("saveButton"));
        // Checked at once, without waiting: a dialog that finishes leaves the view immediately, so
        // an editor still shown here has refused the save.
        QVERIFY(shown(editor()));
        QVERIFY(!shown(editor()->findChild<QWidget*>(QStringLiteral("editorStatus"))));
        QCOMPARE(h->store.recordSet().clients.size(), 3);

        // The same editor is still open and keeps the mobile typed before the refused save. Only
        // the name is filled in now, and the saved record must have "99" as well.
        type(QStringLiteral("name"), QStringLiteral("Ravi Kiran"));
        clickIn(editor(), QStringLiteral("saveButton"));
        QTRY_VERIFY(!editor());
        QCOMPARE(h->store.recordSet().clients.size(), 4);
        // New records go to the front of the stored list, not just of the page, which moves each
        // older client one place down.
        QCOMPARE(h->store.recordSet().clients.front().name, QStringLiteral("Ravi Kiran"));
        QCOMPARE(h->store.recordSet().clients.front().mobile, QStringLiteral("99"));
        // The page redraws: new records first, the count follows.
        QCOMPARE(p->shownIds().front(), h->store.recordSet().clients.front().id);
        QCOMPARE(p->findChild<QLabel*>(QStringLiteral("pageSubtitle"))->text(), QStringLiteral("4 clients in your practice"));

        // Editing keeps the record's place.
        p->openEditor(QStringLiteral("cl2client002"));
        QCOMPARE(editor()->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Edit Client"));
        QCOMPARE(editor()->findChild<QLineEdit*>(QStringLiteral("field_name"))->text(), QStringLiteral("Smt. Lakshmi Devi"));
        type(QStringLiteral("email"), QStringLiteral("lakshmi@example.in"));
        clickIn(editor(), QStringLiteral("saveButton"));
        QTRY_VERIFY(!editor());
        // cl2client002 was at index 1; the new client in front moved it to 2. Finding the email
        // there shows that the edit neither moved the record to the front nor added another.
        QCOMPARE(h->store.recordSet().clients.at(2).email, QStringLiteral("lakshmi@example.in"));

        // An id that no longer exists opens an empty new record.
        p->openEditor(QStringLiteral("gone"));
        QCOMPARE(editor()->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("New Client"));
        QVERIFY(editor()->findChild<QLineEdit*>(QStringLiteral("field_name"))->text().isEmpty());
    }

    // A row with a refusal expects the message and no question, so its question is empty. A row
    // with an empty refusal expects the question and then the delete. The wording differs by kind,
    // and the count takes the singular for 1 case and the plural for 2.
    void deleteRules_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("refusal");   // "" when the delete is allowed
        QTest::addColumn<QString>("question");
        QTest::newRow("client in use") << "clients" << "cl1client001"
                                       << "This client is linked to 1 case and cannot be deleted. Reassign or remove the link on those cases first."
                                       << "";
        QTest::newRow("party in two cases") << "parties" << "p3party00003"
                                            << "This party is linked to 2 cases and cannot be deleted. Remove the link on those cases first."
                                            << "";
        QTest::newRow("court in two cases") << "courts" << "ct1court0001"
                                            << "This court is linked to 2 cases and cannot be deleted." << "";
        QTest::newRow("advocate on record") << "advocates" << "a1advocate01"
                                            << "This advocate is on record for 1 case and cannot be deleted. Reassign those cases first."
                                            << "";
        QTest::newRow("advocate free") << "advocates" << "a2advocate02" << "" << "Delete this advocate?";
    }
    void deleteRules() {
        QFETCH(QString, page);
        QFETCH(QString, id);
        QFETCH(QString, refusal);
        QFETCH(QString, question);
        ui::DirectoryPage* p = openPage(page);
        // Cast to int so that it compares with the later sizes as the same type, which QCOMPARE
        // needs, and can be lowered by one.
        const int before = int(p->shownIds().size());
        p->openEditor(id);
        clickIn(editor(), QStringLiteral("deleteButton"));
        if (!refusal.isEmpty()) {
            auto* status = editor()->findChild<QWidget*>(QStringLiteral("editorStatus"));
            QVERIFY(shown(status));
            QCOMPARE(status->findChild<QLabel*>(QStringLiteral("statusText"))->text(), refusal);
            QCOMPARE(status->property("kind").toString(), QStringLiteral("err"));
            // A refusal ends the matter: the link check comes before the question, so the user is
            // not asked about a delete that cannot happen.
            QVERIFY(!visible(QStringLiteral("confirmDialog")));
            QCOMPARE(int(p->shownIds().size()), before);
            return;
        }
        QCOMPARE(confirmText(), question);
        answer(false);  // No: nothing changes, the editor stays
        QVERIFY(shown(editor()));
        QCOMPARE(int(p->shownIds().size()), before);
        // The editor survived the No, so the same button must ask again. This time the answer
        // closes both dialogs and removes the record.
        clickIn(editor(), QStringLiteral("deleteButton"));
        answer(true);
        QTRY_VERIFY(!editor());
        QCOMPARE(int(p->shownIds().size()), before - 1);
        QVERIFY(!p->shownIds().contains(id));
    }

    // Covers the kinds whose records in the table above are all in use. The advocates already have
    // a free record there.
    void deleteUnusedAsks_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("question");
        QTest::newRow("client") << "clients" << "Delete this client?";
        QTest::newRow("party") << "parties" << "Delete this party?";
        QTest::newRow("court") << "courts" << "Delete this court?";
    }
    void deleteUnusedAsks() {
        QFETCH(QString, page);
        QFETCH(QString, question);
        ui::DirectoryPage* p = openPage(page);
        // Keeps the whole list, not just its size, so the last check also proves that creating and
        // deleting left the order of the others unchanged.
        const QStringList before = p->shownIds();
        clickIn(p, QStringLiteral("newRecordButton"));
        type(QStringLiteral("name"), QStringLiteral("Temporary"));
        clickIn(editor(), QStringLiteral("saveButton"));
        QTRY_VERIFY(!editor());
        // The new record's id is generated, so the test takes it from the front of the page, where
        // new records appear. No case can refer to it, so the delete has to ask and not refuse.
        p->openEditor(p->shownIds().front());
        clickIn(editor(), QStringLiteral("deleteButton"));
        QCOMPARE(confirmText(), question);
        answer(true);
        QTRY_VERIFY(!editor());
        QCOMPARE(p->shownIds(), before);
    }

    void clientUsedByNameOnly() {
        // A case that only names the client, without linking it by id, still
        // holds on to it.
        store::Case record;
        record.id = QStringLiteral("c9case000009");
        record.clientName = QStringLiteral("Ravi Kiran");
        // The case and the client are both put straight into the record set before the page opens,
        // so the count on the card is worked out with them present. Equal names are the only tie
        // between the two.
        h->store.recordSet().cases.append(record);
        store::Client client;
        client.id = QStringLiteral("cl9client009");
        client.name = QStringLiteral("Ravi Kiran");
        h->store.recordSet().clients.append(client);
        ui::DirectoryPage* p = openPage(QStringLiteral("clients"));
        QCOMPARE(p->findChild<QWidget*>(QStringLiteral("card_cl9client009"))
                     ->findChild<QLabel*>(QStringLiteral("caseCount"))->text(),
                 QStringLiteral("1 case"));
        p->openEditor(QStringLiteral("cl9client009"));
        clickIn(editor(), QStringLiteral("deleteButton"));
        QCOMPARE(editor()->findChild<QWidget*>(QStringLiteral("editorStatus"))
                     ->findChild<QLabel*>(QStringLiteral("statusText"))->text(),
                 QStringLiteral("This client is linked to 1 case and cannot be deleted. Reassign or remove the "
                                "link on those cases first."));
        QVERIFY(!visible(QStringLiteral("confirmDialog")));
        // Three clients from the fixture and the one appended above: the refused delete removed
        // none.
        QCOMPARE(h->store.recordSet().clients.size(), 4);
    }

    // The "how" column holds either the name of a button in the editor or the word "backdrop". In
    // the unchanged row the answer is not used, because no question comes up.
    void discardQuestion_data() {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("answerYes");
        QTest::newRow("unchanged closes at once") << false << "dialogClose" << false;
        QTest::newRow("edited, keep editing") << true << "dialogClose" << false;
        QTest::newRow("edited, discard") << true << "dialogClose" << true;
        QTest::newRow("edited, backdrop asks too") << true << "backdrop" << true;
    }
    void discardQuestion() {
        QFETCH(bool, edited);
        QFETCH(QString, how);
        QFETCH(bool, answerYes);
        ui::DirectoryPage* p = openPage(QStringLiteral("courts"));
        p->openEditor(QStringLiteral("ct2court0002"));
        if (edited) type(QStringLiteral("notes"), QStringLiteral("Ground floor"));
        // The backdrop is not a button, so it needs a real mouse click. The point (3, 3) lies in
        // the corner of the editor widget, away from the panel that holds the form.
        if (how == QLatin1String("backdrop"))
            QTest::mouseClick(editor(), Qt::LeftButton, {}, QPoint(3, 3));
        else
            clickIn(editor(), how);
        // With nothing edited the editor has to go by itself; a question waiting for an answer
        // would keep it open and time this out.
        if (!edited) {
            QTRY_VERIFY(!editor());
            return;
        }
        QCOMPARE(confirmText(), QStringLiteral("Discard your unsaved changes?"));
        answer(answerYes);
        if (answerYes)
            QTRY_VERIFY(!editor());
        else
            QVERIFY(shown(editor()));
        // Holds for both answers: Yes drops the typed notes, and No leaves them in the open editor
        // only. QCOMPARE treats a null and an empty string as equal.
        QCOMPARE(h->store.recordSet().courts.at(1).notes, QString());
    }

    void unflaggedFirstAdvocateIsTheDefault() {
        // Older data: no advocate carries the flag, so the first one signs.
        for (store::Advocate& a : h->store.recordSet().advocates) a.isDefault.reset();
        ui::DirectoryPage* p = openPage(QStringLiteral("advocates"));
        QVERIFY(p->findChild<QWidget*>(QStringLiteral("card_a1advocate01"))->findChild<QLabel*>(QStringLiteral("defaultStar")));
        QVERIFY(!p->findChild<QWidget*>(QStringLiteral("card_a2advocate02"))->findChild<QLabel*>(QStringLiteral("defaultStar")));
        p->openEditor(QStringLiteral("a1advocate01"));
        // The tick shows the default in effect, although the record itself carries no flag.
        QVERIFY(editor()->findChild<QAbstractButton*>(QStringLiteral("field_isDefault"))->isChecked());
        clickIn(editor(), QStringLiteral("dialogClose"));
        // The tick set by the editor must not count as a change by the user, or simply looking at
        // the first advocate would bring up the discard question. It is read before the wait,
        // while a question would still be open.
        QVERIFY(confirmText().isEmpty());
        QTRY_VERIFY(!editor());
        p->openEditor(QStringLiteral("a2advocate02"));
        QVERIFY(!editor()->findChild<QAbstractButton*>(QStringLiteral("field_isDefault"))->isChecked());
    }

    // Each text has characters that a QPlainTextEdit does not give back as they were: \r\n comes
    // back as \n, a no-break space as a plain blank, and U+2028 as a line break. Comparing the box
    // with the record would therefore see an edit where there was none.
    void untouchedFieldsKeepTheirText_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("notes");
        QTest::newRow("Windows line breaks") << "Door 4-12\r\nGandhi Nagar" << "";
        QTest::newRow("no-break space") << "" << QString::fromUtf8("Senior\u00a0citizen");
        QTest::newRow("line separator") << QString::fromUtf8("Door 4-12\u2028Tenali") << "";
    }
    void untouchedFieldsKeepTheirText() {
        QFETCH(QString, address);
        QFETCH(QString, notes);
        // A reference into the stored list, so the two lines below change the record itself. Both
        // texts are overwritten in each row, the unused one with an empty string.
        store::Client& stored = h->store.recordSet().clients[2];
        stored.address = address;
        stored.notes = notes;
        // A full copy, because the save below may rewrite the stored record, and a reference would
        // then be compared with itself.
        const store::Client before = stored;
        ui::DirectoryPage* p = openPage(QStringLiteral("clients"));
        // Nothing typed: closing does not ask.
        p->openEditor(before.id);
        clickIn(editor(), QStringLiteral("dialogClose"));
        QVERIFY(confirmText().isEmpty());
        QTRY_VERIFY(!editor());
        // Saving after changing another field leaves these texts as they were.
        p->openEditor(before.id);
        // One real change makes the save write the record, while the address and notes boxes stay
        // untouched.
        type(QStringLiteral("mobile"), QStringLiteral("9000000001"));
        clickIn(editor(), QStringLiteral("saveButton"));
        QTRY_VERIFY(!editor());
        // Fetched again by index after the save; this client keeps index 2 because editing does
        // not move a record.
        const store::Client& after = h->store.recordSet().clients.at(2);
        QCOMPARE(after.mobile, QStringLiteral("9000000001"));
        QCOMPARE(after.address, before.address);
        QCOMPARE(after.notes, before.notes);
    }

    void singleDefaultAdvocate() {
        ui::DirectoryPage* p = openPage(QStringLiteral("advocates"));
        // Marking the second advocate default takes the star from the first.
        p->openEditor(QStringLiteral("a2advocate02"));
        auto* tick = editor()->findChild<QAbstractButton*>(QStringLiteral("field_isDefault"));
        QVERIFY(!tick->isChecked());
        // A click toggles the box, so the check before it matters: starting from ticked, this
        // would clear the default instead of setting it.
        tick->click();
        clickIn(editor(), QStringLiteral("saveButton"));
        QTRY_VERIFY(!editor());
        // Cards are looked up by name again after each save, since saving redraws the list and an
        // earlier card pointer may be gone. Both cards are checked, because the save has to change
        // a record that was not open in the editor.
        QVERIFY(!p->findChild<QWidget*>(QStringLiteral("card_a1advocate01"))->findChild<QLabel*>(QStringLiteral("defaultStar")));
        QVERIFY(p->findChild<QWidget*>(QStringLiteral("card_a2advocate02"))->findChild<QLabel*>(QStringLiteral("defaultStar")));
        // The header follows the default advocate at once.
        QCOMPARE(h->find<QLabel>(QStringLiteral("profileName"))->toolTip(), QStringLiteral("Kum Anjali Varma"));

        // Deleting the default advocate makes the first remaining one default.
        p->openEditor(QStringLiteral("a2advocate02"));
        // This advocate is on no case, as the "advocate free" row shows, so the delete asks and is
        // not refused, even though the record is now the default.
        clickIn(editor(), QStringLiteral("deleteButton"));
        answer(true);
        QTRY_VERIFY(!editor());
        QCOMPARE(p->shownIds(), QStringList{QStringLiteral("a1advocate01")});
        QVERIFY(p->findChild<QWidget*>(QStringLiteral("card_a1advocate01"))->findChild<QLabel*>(QStringLiteral("defaultStar")));
        QCOMPARE(h->find<QLabel>(QStringLiteral("profileName"))->toolTip(), QStringLiteral("Sri Arjun Rao"));

        // A new advocate not marked default leaves the default where it is.
        clickIn(p, QStringLiteral("newRecordButton"));
        type(QStringLiteral("name"), QStringLiteral("Nikhil Shah"));
        clickIn(editor(), QStringLiteral("saveButton"));
        QTRY_VERIFY(!editor());
        QCOMPARE(p->shownIds().size(), 2);
        // The new advocate is first on the page, yet has no star. Position decides only when no
        // advocate carries the flag, and the delete above passed the flag to a1advocate01.
        QVERIFY(!p->findChild<QWidget*>(QStringLiteral("card_") + p->shownIds().front())
                     ->findChild<QLabel*>(QStringLiteral("defaultStar")));
    }
};

// Makes the main function, with the application object that widgets need, and runs the private
// slots as tests. The include after it brings in the meta-object code that a Q_OBJECT class
// defined in a .cpp file requires.
QTEST_MAIN(TestDirectoryPages)
#include "tst_directory_pages.moc"
