// The search palette: the keys, hover selection and what picking does.
#include "shell_harness.h"
#include "ui/case_editor/case_editor.h"
#include "ui/search/palette_row.h"
#include "ui/search/search_palette.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>

using namespace casevane;

namespace {

// The plain text of a result line with the part it sets off (bold, on a ground of
// its own) in brackets.
QString setOff(const QString& html) {
    // The document parses the markup and turns entities back into characters, so the result can be
    // compared with what a user reads. Paragraphs are joined without a separator.
    QTextDocument document;
    document.setHtml(html);
    QString shown;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A fragment is a run of text with one character format. "Sri Ravi Kumar" with the middle
        // word set off comes as three fragments and gives "Sri [Ravi] Kumar".
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment part = it.fragment();
            const QTextCharFormat format = part.charFormat();
            // Both signs are required: text that is bold without a background, or has a background
            // without being bold, gets no brackets and fails the comparison.
            const bool marked = format.fontWeight() >= QFont::Bold && format.background().style() != Qt::NoBrush;
            shown += marked ? QLatin1Char('[') + part.text() + QLatin1Char(']') : part.text();
        }
    }
    return shown;
}

}  // namespace

class TestSearchPalette : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysAndPicking() {
        test::ShellHarness h;
        // The fixture is put in place before start(), so the shell comes up with its records
        // already there.
        h.useFixture();
        QVERIFY(h.start());
        h.shell.openSearch();
        auto* palette = h.find<ui::SearchPalette>(QStringLiteral("searchPalette"));
        QVERIFY(palette);
        auto* input = palette->findChild<QLineEdit*>(QStringLiteral("paletteInput"));
        QCOMPARE(input->placeholderText(), QStringLiteral("Search cases, clients, parties, courts\u2026"));
        QVERIFY(input->text().isEmpty());
        QCOMPARE(palette->selectedIndex(), 0);

        QTest::keyClick(input, Qt::Key_Up);  // stays on the first
        QCOMPARE(palette->selectedIndex(), 0);
        QTest::keyClick(input, Qt::Key_Down);
        // Two steps down with nothing typed: the palette lists results for an empty query too, and
        // the fixture has to supply at least three.
        QTest::keyClick(input, Qt::Key_Down);
        QCOMPARE(palette->selectedIndex(), 2);
        // The row's look depends on this property, so a move has to set it on the new row and take
        // it off the old one.
        QCOMPARE(palette->findChild<QWidget*>(QStringLiteral("result_2"))->property("selected").toBool(), true);
        QCOMPARE(palette->findChild<QWidget*>(QStringLiteral("result_0"))->property("selected").toBool(), false);

        // A new query puts the selection back on the first result.
        QTest::keyClicks(input, QStringLiteral("a"));
        QCOMPARE(palette->selectedIndex(), 0);
        const int count = int(palette->results().size());
        // Presses past the end on purpose. With 5 results there are 8 presses: the first 4 move
        // from index 0 to 4 and the other 4 must leave the selection there, without wrapping
        // round.
        for (int i = 0; i < count + 3; ++i) QTest::keyClick(input, Qt::Key_Down);
        QCOMPARE(palette->selectedIndex(), count - 1);  // stays on the last

        // Enter with no results does nothing.
        input->setText(QStringLiteral("no such thing"));
        // The results follow the text at once, so no wait is needed between setting the query and
        // looking at the empty message.
        QVERIFY(widgetShown(palette->findChild<QLabel*>(QStringLiteral("paletteEmpty"))));
        QCOMPARE(palette->findChild<QLabel*>(QStringLiteral("paletteEmpty"))->text(), QStringLiteral("No matches."));
        QTest::keyClick(input, Qt::Key_Return);
        QVERIFY(palette->isVisible());

        // Picking a directory record shows its page, not its editor.
        input->setText(QStringLiteral("meera"));
        QCOMPARE(palette->results().size(), 3);  // the case, the client, the party
        // One step down goes from the case at index 0 to the client at index 1, which is why the
        // clients page is expected below. A change in the order of the result groups would break
        // this.
        QTest::keyClick(input, Qt::Key_Down);
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(h.shell.currentPage(), QStringLiteral("clients"));
        QVERIFY(!h.find<QWidget>(QStringLiteral("directoryEditor")));
        // Picking closes the palette, but its deletion can come later through the event loop.
        QTRY_VERIFY(!h.find<ui::SearchPalette>(QStringLiteral("searchPalette")));
    }

    void hoverSelectsClickPicks() {
        test::ShellHarness h;
        h.useFixture();
        QVERIFY(h.start());
        h.shell.openSearch();
        auto* palette = h.find<ui::SearchPalette>(QStringLiteral("searchPalette"));
        // The spy has to be in place before the click, because it records only signals sent after
        // it was made.
        QSignalSpy cases(palette, &ui::SearchPalette::caseRequested);
        auto* row = palette->findChild<ui::PaletteRow*>(QStringLiteral("result_1"));
        QTest::mouseMove(row, QPoint(20, 10));
        // Hovering alone moves the selection. The wait lets the mouse event pass through the event
        // loop before the click follows.
        QTRY_COMPARE(palette->selectedIndex(), 1);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(cases.count(), 1);
        QCOMPARE(cases.first().first().toString(), QStringLiteral("c2case000002"));
        // The shell opens the case in the editor.
        QVERIFY(h.find<QWidget>(QStringLiteral("caseEditor")));
    }

    // One editor per case: picking the open case brings its editor forward;
    // picking another closes the open one first, asking when it holds unsaved
    // changes, so two editors never store over each other.
    void pickingWithAnEditorOpen() {
        const QString ramana = QStringLiteral("c1case000001");
        const QString declaration = QStringLiteral("c2case000002");
        test::ShellHarness h;
        h.useFixture();
        QVERIFY(h.start());
        // Counts visible editors only, because a closed one can stay among the window's children
        // until it is deleted.
        const auto editors = [&h] {
            QList<ui::CaseEditor*> open;
            for (ui::CaseEditor* e : h.window.findChildren<ui::CaseEditor*>())
                if (e->isVisible()) open.append(e);
            return open;
        };
        h.shell.openCase(ramana, ui::CaseTab::Fees);
        // value(0) gives null for an empty list where first() would assert. The QPointer turns
        // null by itself when the editor is deleted, and the later wait depends on that.
        QPointer<ui::CaseEditor> first = editors().value(0);
        QVERIFY(first);
        first->edit().notes = QStringLiteral("typed, not saved");
        // Changing the working copy through edit() does not announce itself. This call tells the
        // editor about the change, so that it counts as unsaved and the question comes up.
        first->edited();

        h.shell.openCaseFromSearch(ramana);
        QCOMPARE(editors(), QList<ui::CaseEditor*>{first.data()});
        QCOMPARE(first->currentTab(), ui::CaseEditor::tabId(ui::CaseTab::Fees));  // as it was
        QVERIFY(h.question().isEmpty());

        h.shell.openCaseFromSearch(declaration);
        QCOMPARE(h.question(), ui::CaseEditor::kUnsavedQuestion);
        // No has to leave everything as it was: the same editor stays open and the typed notes are
        // still in its working copy.
        h.answer(false);
        QCOMPARE(editors(), QList<ui::CaseEditor*>{first.data()});
        QCOMPARE(first->working().notes, QStringLiteral("typed, not saved"));

        h.shell.openCaseFromSearch(declaration);
        h.answer(true);
        // Waits for the deletion itself and not just for the editor to be hidden.
        QTRY_VERIFY(!first);
        QCOMPARE(editors().size(), 1);
        QCOMPARE(editors().first()->working().id, declaration);

        // Nothing unsaved: it switches without a question.
        h.shell.openCaseFromSearch(ramana);
        QVERIFY(h.question().isEmpty());
        QTRY_COMPARE(editors().size(), 1);
        QCOMPARE(editors().first()->working().id, ramana);
    }

    void keysStayWithTheInput() {
        test::ShellHarness h;
        h.useFixture();
        QVERIFY(h.start(1040, 420));  // short: the list scrolls
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // focus checks would fail without this and the wait after it.
        QApplication::setActiveWindow(&h.window);
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
        h.shell.openSearch();
        auto* palette = h.find<ui::SearchPalette>(QStringLiteral("searchPalette"));
        auto* input = palette->findChild<QLineEdit*>(QStringLiteral("paletteInput"));
        QTRY_COMPARE(QApplication::focusWidget(), input);
        // Dragging the list's scroll bar must not take the keys away from the input.
        auto* list = palette->findChild<QScrollArea*>(QStringLiteral("paletteResults"));
        QScrollBar* bar = list->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        // Clicks in the middle of the bar's width, 4 pixels above its lower end, as a user would
        // to scroll down.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
        QCOMPARE(QApplication::focusWidget(), input);
        const int selected = palette->selectedIndex();
        // The key goes to whichever widget has the focus, not straight to the input. If the scroll
        // bar had taken the focus, the selection would not move.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(palette->selectedIndex(), selected + 1);
    }

    void titlesShowAsTyped() {
        test::ShellHarness h;
        QVERIFY(h.start());
        store::Client client;
        client.id = QStringLiteral("k");
        client.name = QStringLiteral("<i>Ravi</i>");
        // Put straight into the record set. No fixture is loaded here, so this client is what the
        // first result shows.
        h.store.recordSet().clients.append(client);
        h.shell.openSearch();
        auto* palette = h.find<ui::SearchPalette>(QStringLiteral("searchPalette"));
        auto* title = palette->findChild<QWidget*>(QStringLiteral("result_0"))->findChild<QLabel*>(QStringLiteral("resultTitle"));
        // Shown as typed: the name's own angle brackets are text, never markup.
        QTextDocument shown;
        shown.setHtml(title->text());
        // An escaped name survives the trip through HTML unchanged. If it were used as markup, the
        // plain text would come out as "Ravi" without the brackets.
        QCOMPARE(shown.toPlainText(), QStringLiteral("<i>Ravi</i>"));
        QVERIFY(!title->text().contains(QLatin1String("<i>")));
        // What a search matched is the only markup: bold on a highlight, around the typed part.
        palette->findChild<QLineEdit*>(QStringLiteral("paletteInput"))->setText(QStringLiteral("rav"));
        // Looked up again, because a new query may rebuild the rows and the label found before may
        // be gone.
        title = palette->findChild<QWidget*>(QStringLiteral("result_0"))->findChild<QLabel*>(QStringLiteral("resultTitle"));
        QCOMPARE(setOff(title->text()), QStringLiteral("<i>[Rav]i</i>"));
    }

    void matchedPartSetOff_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("marked");
        // Two places match and just the first is set off. The text keeps its own capitals although
        // the query is in small letters.
        QTest::newRow("first place, any case") << "Sri Ravi Kumar, Ravi Nagar" << "ravi" << "Sri [Ravi] Kumar, Ravi Nagar";
        // The query is trimmed before the search, so the blanks round "12/" neither prevent the
        // match nor get marked.
        QTest::newRow("blanks around the query") << "OS 12/2024" << "  12/ " << "OS [12/]2024";
        QTest::newRow("no match") << "Family Court" << "bail" << "Family Court";
        QTest::newRow("empty query") << "Family Court" << "" << "Family Court";
        // The match has to be found in the raw text and the pieces escaped afterwards. In text
        // escaped first, "& B" would read "&amp; B" and the query "& b" would find nothing.
        QTest::newRow("markup in the text") << "A & B <x>" << "& b" << "A [& B] <x>";
    }

    void matchedPartSetOff() {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(QString, marked);
        // marked() is static, so these cases need neither a window nor a store.
        QCOMPARE(setOff(ui::PaletteRow::marked(text, query)), marked);
    }

    void escapeAndBackdropClose() {
        test::ShellHarness h;
        QVERIFY(h.start());
        h.shell.openSearch();
        auto* palette = h.find<ui::SearchPalette>(QStringLiteral("searchPalette"));
        QSignalSpy finished(palette, &ui::kit::OverlayDialog::finished);
        // The palette widget covers the backdrop as well as its box, so a point near the lower
        // left corner, 4 pixels from both edges, lands outside the box and closes it.
        QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(4, palette->height() - 4));
        QCOMPARE(finished.count(), 1);
    }

private:
    // Asks whether the widget itself was hidden, not whether it is on screen, which would also
    // depend on its parents. A missing widget counts as not shown.
    static bool widgetShown(const QWidget* w) { return w && !w->isHidden(); }
};

QTEST_MAIN(TestSearchPalette)
#include "tst_search_palette.moc"
