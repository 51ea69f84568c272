// The dashboard and the case list on the shell: what they draw from the
// records, where their items lead, "Mark as done", the search and the
// All / Filed / Drafts switch, and both pages on an empty practice. The
// figures themselves are tested in tests/practice.
#include "host/clock.h"
#include "practice/cases.h"
#include "shell_harness.h"
#include "ui/kit/figure_tile.h"
#include "ui/kit/record_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace casevane;

// Runs the whole shell against a store in a known state and reads the current page through the
// object names of its widgets. Each test gets a new harness with the clock pinned, optionally
// loads the fixture records, and only then calls start(); navigation and lookups come after that.
// Changes go into the store or through a button, and the test waits for the page to follow.
// Searching and switching filters are checked at once, while redraws after a store change and the
// opening of the editor are polled.
class TestPracticePages : public QObject {
    Q_OBJECT
private:
    // Made in init() and dropped in cleanup(), so records added by one test are gone in the next.
    // Widget pointers taken from it must not outlive the test.
    std::unique_ptr<test::ShellHarness> h;

    QWidget* page() { return h->shell.currentPageWidget(); }
    // Starts the program and waits for the first page on screen.
    bool start() {
        // A failed start returns before page() is asked for. The wait also allows for a page that
        // does not exist yet, which go() does not, so start() has to come first.
        if (!h->start(1280, 800)) return false;
        return QTest::qWaitFor([this] { return page() && page()->isVisible(); });
    }
    // Makes a page current and waits until it is on screen.
    bool go(const QString& pageId) {
        h->shell.navigate(pageId);
        return QTest::qWaitFor([this] { return page()->isVisible(); });
    }
    // Shown in the window: not hidden itself nor through a parent (a list row
    // on its way out).
    bool shown(const QWidget* w) { return w && w->isVisibleTo(&h->window); }
    // Looks only below the current page: after a navigation the same name is searched on the new
    // page. The result is null when nothing matches, and most callers use it directly.
    template <typename T>
    T* in(const QString& name) {
        return page()->findChild<T*>(name);
    }
    // findChildren() also returns rows that are hidden but not yet deleted. Counting those would
    // make a list look too long just after a redraw.
    QList<QWidget*> shownItems(const QString& name) {
        QList<QWidget*> items;
        for (QWidget* w : page()->findChildren<QWidget*>(name))
            if (shown(w)) items.append(w);
        return items;
    }
    // Searches the whole window instead of the current page, and skips hidden editors. Null means
    // that none is on screen.
    QWidget* openEditor() {
        for (QWidget* w : h->window.findChildren<QWidget*>(QStringLiteral("caseEditor")))
            if (w->isVisible()) return w;
        return nullptr;
    }
    // Works only while the case list is current, as the table is looked up on that page. The keys
    // come from the filter, so they are the records left after search and switch, in list order.
    QStringList tableKeys() { return in<ui::kit::RecordTable>(QStringLiteral("caseTable"))->filter()->keys(); }

    // A case with an overdue hearing, an overdue task and a reminder due today.
    void addDueCase() {
        store::Case c;
        c.id = QStringLiteral("c9due0000009");
        c.caseNo = QStringLiteral("CC 77");
        c.year = QStringLiteral("2025");
        c.docType = QStringLiteral("bail");
        c.status = QStringLiteral("Pending");
        c.createdAt = QStringLiteral("2026-01-01T09:00:00.000Z");
        c.updatedAt = c.createdAt;
        // Against the pinned 8 January 2026, the hearing is six days past, the task below five,
        // and the reminder falls on the day itself. Moving the clock in init() means moving these
        // dates too.
        c.hearings = {{QStringLiteral("2026-01-02"), QStringLiteral("Evidence"), std::nullopt}};
        c.tasks = {{QStringLiteral("t1"), QStringLiteral("File vakalat"), QStringLiteral("2026-01-03"), std::nullopt}};
        c.reminders = {{QStringLiteral("2026-01-08"), QStringLiteral("limitation"), QStringLiteral("Appeal period"),
                        std::nullopt}};
        practice::upsertCase(h->store, c);
    }

private Q_SLOTS:
    void init() {
        // Six in the morning UTC is still 8 January in local zones from UTC-6 to UTC+14, so the
        // expected date does not hang on the machine's time zone over that range.
        h = std::make_unique<test::ShellHarness>(QDateTime(QDate(2026, 1, 8), QTime(6, 0), Qt::UTC));
    }
    void cleanup() {
        h.reset();  // the harness lets the clock go
    }

    void dashboardDrawsTheFigures() {
        h->useFixture();
        QVERIFY(start());
        QCOMPARE(h->shell.currentPage(), QStringLiteral("dashboard"));
        QCOMPARE(in<ui::kit::FigureTile>(QStringLiteral("figureTotalCases"))->value(), QStringLiteral("3"));
        // With the fixture alone nothing is overdue on this date.
        // markAsDoneOnlyForTasksAndReminders builds on that when it expects exactly the two items
        // it adds.
        QCOMPARE(in<ui::kit::FigureTile>(QStringLiteral("figureOverdue"))->note(), QStringLiteral("All clear"));
        QCOMPARE(in<QLabel>(QStringLiteral("todayDate"))->text(), QStringLiteral("Thursday, 8 January 2026"));
        auto* pill = in<QPushButton>(QStringLiteral("draftsPill"));
        QVERIFY(shown(pill));
        QCOMPARE(pill->text(), QStringLiteral("3 drafts not filed"));
        QVERIFY(shown(in<QWidget>(QStringLiteral("overdueEmpty"))));
        QCOMPARE(shownItems(QStringLiteral("hearingItem")).size(), 1);

        // The pill leads to the case list.
        pill->click();
        QCOMPARE(h->shell.currentPage(), QStringLiteral("cases"));
    }

    void dashboardItemsOpenTheirCase() {
        h->useFixture();
        QVERIFY(start());
        // value(0) gives null for an empty list, so a missing item fails the next check instead of
        // reading past the end.
        QWidget* hearing = shownItems(QStringLiteral("hearingItem")).value(0);
        QVERIFY(hearing);
        QTest::mouseClick(hearing, Qt::LeftButton);
        QTRY_VERIFY(openEditor());

        // The button is looked up on the current page, so the dashboard has to be brought back
        // after the editor opened.
        QVERIFY(go(QStringLiteral("dashboard")));
        in<QPushButton>(QStringLiteral("viewAllCases"))->click();
        QCOMPARE(h->shell.currentPage(), QStringLiteral("cases"));
    }

    void markAsDoneOnlyForTasksAndReminders() {
        h->useFixture();
        QVERIFY(start());
        // Added after the start on purpose: the dashboard is already drawn and must pick up the
        // change from the store.
        addDueCase();
        QTRY_COMPARE(shownItems(QStringLiteral("overdueItem")).size(), 2);
        // The hearing has no button; the task has one. Today's reminder is
        // upcoming, not overdue, and marks today's tile.
        QCOMPARE(shownItems(QStringLiteral("markDoneButton")).size(), 1);
        QWidget* today = shownItems(QStringLiteral("day_0")).value(0);
        QVERIFY(today);
        QVERIFY(shown(today->findChild<QWidget*>(QStringLiteral("dayDot"))));
        // A dot that is absent and a dot that is hidden both pass, because shown() returns false
        // for null.
        QVERIFY(!shown(shownItems(QStringLiteral("day_1")).value(0)->findChild<QWidget*>(QStringLiteral("dayDot"))));
        QCOMPARE(in<ui::kit::FigureTile>(QStringLiteral("figureOverdue"))->value(), QStringLiteral("2"));

        qobject_cast<QPushButton*>(shownItems(QStringLiteral("markDoneButton")).first())->click();
        // Two overdue items become one: the task leaves and the hearing stays, and with the task
        // goes the only button.
        QTRY_COMPARE(shownItems(QStringLiteral("overdueItem")).size(), 1);
        QCOMPARE(shownItems(QStringLiteral("markDoneButton")).size(), 0);
        QVERIFY(!openEditor());  // marking does not open the case
        // Looks the case up in the store by its id, to prove that the click changed the record and
        // not just the list on screen.
        const store::Case* c = nullptr;
        for (const store::Case& each : h->store.recordSet().cases)
            if (each.id == QStringLiteral("c9due0000009")) c = &each;
        QVERIFY(c);
        QVERIFY(c->tasks.first().isDone());
    }

    void caseListSearchesAndSwitches() {
        h->useFixture();
        QVERIFY(start());
        QVERIFY(go(QStringLiteral("cases")));
        QCOMPARE(tableKeys(), (QStringList{"c1case000001", "c2case000002", "c3case000003"}));
        QCOMPARE(in<QPushButton>(QStringLiteral("filterAll"))->text(), QStringLiteral("All (3)"));
        QCOMPARE(in<QPushButton>(QStringLiteral("filterDrafts"))->text(), QStringLiteral("Drafts (3)"));
        QCOMPARE(in<QLineEdit>(QStringLiteral("caseSearch"))->placeholderText(),
                 QStringLiteral("Search by case no, client, mobile, party, court\u2026"));

        // The blanks and capitals are part of the check: the search has to ignore both to find the
        // one bail case.
        in<QLineEdit>(QStringLiteral("caseSearch"))->setText(QStringLiteral("  BAIL "));
        QCOMPARE(tableKeys(), QStringList{"c1case000001"});
        // The button counts stay those of all records. Only the table shrinks, here from three
        // rows to one.
        QCOMPARE(in<QPushButton>(QStringLiteral("filterAll"))->text(), QStringLiteral("All (3)"));
        QVERIFY(!shown(in<QLabel>(QStringLiteral("casesEmpty"))));

        // The search text is still in place, so the switch narrows its result further. The fixture
        // has no filed case, which leaves nothing; going back to drafts brings the one match back.
        in<QPushButton>(QStringLiteral("filterFiled"))->click();
        QVERIFY(tableKeys().isEmpty());
        QVERIFY(shown(in<QLabel>(QStringLiteral("casesEmpty"))));
        QCOMPARE(in<QLabel>(QStringLiteral("casesEmpty"))->text(),
                 QStringLiteral("No cases found. Click \u201cNew Case\u201d to add one."));

        in<QPushButton>(QStringLiteral("filterDrafts"))->click();
        QCOMPARE(tableKeys(), QStringList{"c1case000001"});
    }

    void caseListRowOpensOneEditor() {
        h->useFixture();
        QVERIFY(start());
        QVERIFY(go(QStringLiteral("cases")));
        auto* table = in<ui::kit::RecordTable>(QStringLiteral("caseTable"));
        QSignalSpy opened(table, &ui::kit::RecordTable::recordActivated);
        // Row 1 counts from zero, so it is the second case. visualRect() answers in viewport
        // coordinates, which is why the click goes to the viewport and not to the table.
        const QRect cell = table->visualRect(table->model()->index(1, 2));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("c2case000002"));
        QTRY_VERIFY(openEditor());
        // Unlike openEditor(), this counts hidden editors as well, so a second one built by the
        // same click would be noticed.
        QCOMPARE(h->window.findChildren<QWidget*>(QStringLiteral("caseEditor")).size(), 1);
    }

    void caseListRedrawsOnAChange() {
        h->useFixture();
        QVERIFY(start());
        QVERIFY(go(QStringLiteral("cases")));
        // Matches no fixture case, but does match the "CC 77" that addDueCase() stores, in lower
        // case here.
        in<QLineEdit>(QStringLiteral("caseSearch"))->setText(QStringLiteral("cc 77"));
        QVERIFY(tableKeys().isEmpty());
        addDueCase();
        // The new case comes in under the search that is typed.
        QTRY_COMPARE(tableKeys(), QStringList{"c9due0000009"});
        QCOMPARE(in<QPushButton>(QStringLiteral("filterAll"))->text(), QStringLiteral("All (4)"));
    }

    void emptyPractice_data() {
        QTest::addColumn<QString>("pageId");
        QTest::addColumn<QStringList>("emptyTexts");
        QTest::newRow("dashboard") << "dashboard"
                                   << QStringList{"upcomingEmpty", "activityEmpty", "hearingsEmpty", "paymentsEmpty",
                                                  "overdueEmpty"};
        QTest::newRow("cases") << "cases" << QStringList{"casesEmpty"};
    }
    void emptyPractice() {
        QFETCH(QString, pageId);
        QFETCH(QStringList, emptyTexts);
        // The fixture is not loaded, so the store holds no cases.
        QVERIFY(start());
        QVERIFY(go(pageId));
        // This runs for both rows, so the case list needs a total tile of the same name as the
        // dashboard's.
        QCOMPARE(in<ui::kit::FigureTile>(QStringLiteral("figureTotalCases"))->value(), QStringLiteral("0"));
        // A widget added to a shown page shows once the events have run.
        for (const QString& name : emptyTexts) QTRY_VERIFY2(shown(in<QWidget>(name)), qPrintable(name));
        if (pageId == QStringLiteral("dashboard")) {
            QVERIFY(!shown(in<QPushButton>(QStringLiteral("draftsPill"))));
            QCOMPARE(in<ui::kit::FigureTile>(QStringLiteral("figureOutstanding"))->value(),
                     QStringLiteral("\u20b9 0.00"));
            QCOMPARE(in<QLabel>(QStringLiteral("totalReceived"))->text(), QStringLiteral("\u20b9 0.00"));
        }
    }
};

QTEST_MAIN(TestPracticePages)
#include "tst_practice_pages.moc"
