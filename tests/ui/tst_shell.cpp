// The shell: start-up with and without a PIN, the header's navigation, menus and
// widths, Ctrl+K, restart, the page generation and the launch notification.
#include "host/clock.h"
#include "practice/advocates.h"
#include "shell_harness.h"
#include "store/app_lock.h"
#include "store/preferences.h"
#include "store/record_json.h"
#include "store/settings.h"
#include "ui/kit/avatar.h"
#include "ui/kit/bar_button.h"
#include "ui/kit/overlay_dialog.h"
#include "ui/kit/tabbed_dialog.h"
#include "ui/shell/header.h"
#include "ui/shell/launch_notification.h"
#include "ui/shell/page_ids.h"
#include "ui/shell/page_registry.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeZone>
#include <QToolButton>

#include <algorithm>

using namespace casevane;
using AppState = ui::Shell::AppState;

namespace {

// Title expected on the launch notification. In what notifications() returns it stands before the
// first "|", with the body after it.
const QString kReminderTitle = QStringLiteral("Casevane \u2014 reminders");

// Reduces the recorded desktop calls to the "notify" ones, in call order, each flattened to a
// single string with its arguments joined by "|". Title and body can then be compared in one go as
// "title|body". An empty result says only that nothing was notified; other services, such as the
// permission request, may still have been called.
QStringList notifications(const test::RecordingDesktop& desktop) {
    QStringList shown;
    for (const auto& call : desktop.calls())
        if (call.service == QLatin1String("notify")) shown.append(call.arguments.join(QLatin1Char('|')));
    return shown;
}

// Null counts as not shown, so the result of a lookup that found nothing can be passed straight
// in. isHidden() reports the widget's own state and not that of its parents, so this can be true
// for a widget whose parent is not visible.
bool widgetShown(const QWidget* widget) { return widget && !widget->isHidden(); }

}  // namespace

// Drives the whole shell through its real widgets. Each test builds its own ShellHarness, puts the
// store file, PIN, settings and desktop answers that start-up reads in place before h.start(), and
// then finds widgets by object name and clicks or types into them. Those object names are
// therefore a contract: renaming one in the interface breaks the lookups here. State that changes
// at once is compared directly; whatever arrives through the event loop, such as deletions, the
// end of start-up or a restart, is waited for with the QTRY macros.
class TestShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowTitleIsTheProducts() {
        test::ShellHarness h;
        QVERIFY(h.start());
        QCOMPARE(h.window.windowTitle(), QStringLiteral("Casevane \u2014 The advocate's practice diary"));
    }

    void firstStartWithEmptyStore() {
        test::ShellHarness h;
        h.shell.setNotificationBody(ui::defaultNotificationBody());
        // The spy is connected before start() so that the signal is counted however early it is
        // emitted. The wait on it further down gives the two "nothing happened" checks their
        // meaning: made too soon, they would pass merely because start-up had not got that far.
        QSignalSpy finished(&h.shell, &ui::Shell::startupFinished);
        QVERIFY(h.start());
        QCOMPARE(h.shell.appState(), AppState::App);
        QCOMPARE(h.shell.currentPage(), QStringLiteral("dashboard"));
        QVERIFY(h.find<QWidget>(QStringLiteral("page_dashboard")));
        QVERIFY(h.find<QWidget>(QStringLiteral("header")));
        // An empty record set: the profile shows "?" and no name.
        QCOMPARE(h.find<ui::kit::Avatar>(QStringLiteral("profileAvatar"))->initials(), QStringLiteral("?"));
        QCOMPARE(h.find<QLabel>(QStringLiteral("profileName"))->text(), QString());
        // The automatic backup of the (empty) record set was written.
        QTRY_COMPARE(QDir(h.home.dataFolder() + QStringLiteral("/backups")).entryList(QDir::Files).size(), 1);
        // Nothing is due: once the start-up has counted what is due, no
        // notification and no question.
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(notifications(h.desktop).isEmpty());
        QVERIFY(!h.find<QWidget>(QStringLiteral("confirmDialog")));
    }

    // Content that is not JSON must not stop start-up. The shell still reaches the App state, the
    // store reports where it kept the old file, and the notice ends with that path so the user can
    // find it.
    void unreadableStoreFileIsReported() {
        test::ShellHarness h;
        // start() has not run yet, so the folder is created here before the file is written into
        // it. mkpath also succeeds when the folder already exists.
        QDir().mkpath(h.home.dataFolder());
        test::writeAll(h.home.dataFolder() + QStringLiteral("/data.json"), QByteArrayLiteral("{ not json"));
        QVERIFY(h.start());
        QCOMPARE(h.shell.appState(), AppState::App);
        const QString kept = h.store.keptAsidePath();
        QVERIFY(!kept.isEmpty());
        auto* notice = h.find<QWidget>(QStringLiteral("keptAsideNotice"));
        QVERIFY(notice);
        QVERIFY(notice->findChild<QLabel*>(QStringLiteral("keptAsideText"))->text().endsWith(kept));
        // Compares the bytes, which shows that the file was put aside unchanged and not rewritten.
        QCOMPARE(test::readAll(kept), QByteArrayLiteral("{ not json"));
    }

    // Dates older versions stored as typed: those that read day first are
    // stored as YYYY-MM-DD; the others are kept and named once in a notice.
    void unreadableDatesAreToldOnce_data() {
        // The first date of each row is checked again after loading, so the order within a row
        // matters. Only "24/12/2026" is expected to change there.
        QTest::addColumn<QStringList>("hearingDates");
        QTest::addColumn<QString>("told");  // "" for no notice
        QTest::newRow("all read") << QStringList{QStringLiteral("24/12/2026"), QStringLiteral("2026-01-05")}
                                  << QString();
        QTest::newRow("one does not")
            << QStringList{QStringLiteral("24/12/2026"), QStringLiteral("next week")}
            << QStringLiteral("1 date could not be read: BA 7 / 2024, hearing \u201cnext week\u201d, open the case to fix them");
        // "31/02/2026" has the day-first shape but names no real day, so it counts as unreadable
        // and is quoted as typed. Both hearings belong to one case, whose number is repeated for
        // each, with "; " between the entries.
        QTest::newRow("two do not")
            << QStringList{QStringLiteral("31/02/2026"), QStringLiteral("soon")}
            << QStringLiteral("2 dates could not be read: BA 7 / 2024, hearing \u201c31/02/2026\u201d; BA 7 / 2024, "
                              "hearing \u201csoon\u201d, open the case to fix them");
    }
    void unreadableDatesAreToldOnce() {
        QFETCH(QStringList, hearingDates);
        QFETCH(QString, told);
        test::ShellHarness h;
        // The records go through a data.json written before start-up and not straight into the
        // store, because the dates are converted on the way in from the file.
        store::RecordSet records;
        store::Case c;
        c.id = QStringLiteral("cdated");
        c.caseNo = QStringLiteral("BA 7");
        c.year = QStringLiteral("2024");
        // All dates of a row become hearings of the one case, which the notice names by number and
        // year as "BA 7 / 2024".
        for (const QString& date : hearingDates) c.hearings.append(store::Hearing{date, QStringLiteral("Arguments"), {}});
        records.cases.append(c);
        QDir().mkpath(h.home.dataFolder());
        test::writeAll(h.home.dataFolder() + QStringLiteral("/data.json"), store::recordSetToJson(records));
        QVERIFY(h.start());
        // "24/12/2026" must come back as "2026-12-24", while "31/02/2026" must come back exactly
        // as it was typed.
        QCOMPARE(h.store.recordSet().cases.at(0).hearings.at(0).date,
                 hearingDates.at(0) == QLatin1String("24/12/2026") ? QStringLiteral("2026-12-24") : hearingDates.at(0));
        auto* notice = h.find<QWidget>(QStringLiteral("unreadableDatesNotice"));
        // The notice must exist exactly when the row expects a text. The "all read" row ends at
        // the return below, so the closing and the restart run only for the rows that have a
        // notice.
        QCOMPARE(notice != nullptr, !told.isEmpty());
        if (!notice) return;
        QCOMPARE(notice->findChild<QLabel*>(QStringLiteral("unreadableDatesText"))->text(), told);
        // Closes the notice and waits until the lookup no longer finds it. A notice found after
        // the restart could then only be a new one.
        qobject_cast<ui::kit::OverlayDialog*>(notice)->finish(false);
        QTRY_VERIFY(!h.find<QWidget>(QStringLiteral("unreadableDatesNotice")));
        // Restarting the interface does not tell the same dates again.
        h.shell.restartInterface();
        // The restart passes through the Loading state, so the App state has to be waited for.
        QTRY_COMPARE(h.shell.appState(), AppState::App);
        // Lets pending events run once, so that a notice queued by the second start-up would have
        // its chance to appear before its absence is checked.
        QTest::qWait(0);
        QVERIFY(!h.find<QWidget>(QStringLiteral("unreadableDatesNotice")));
    }

    void startWithPin() {
        test::ShellHarness h;
        // The PIN has to be stored before start(), which decides between the lock screen and the
        // main view.
        QVERIFY(store::setPin(QStringLiteral("4321")).ok());
        QVERIFY(h.start());
        QCOMPARE(h.shell.appState(), AppState::Locked);
        QCOMPARE(h.window.views()->currentWidget()->objectName(), QStringLiteral("lockScreen"));
        // Nothing of the main view exists while locked.
        QVERIFY(!h.find<QWidget>(QStringLiteral("header")));
        QVERIFY(!h.find<QWidget>(QStringLiteral("appView")));

        auto* input = h.find<QLineEdit>(QStringLiteral("pinInput"));
        // The shortcut is sent to the focusable field of the lock screen itself, to show that the
        // search palette cannot be reached from there while locked.
        QTest::keyClick(input, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(!h.find<QWidget>(QStringLiteral("searchPalette")));

        // A wrong PIN leaves the state at Locked and brings up the error label.
        QTest::keyClicks(input, QStringLiteral("1234"));
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(h.shell.appState(), AppState::Locked);
        QVERIFY(widgetShown(h.find<QLabel>(QStringLiteral("pinError"))));

        // The same field is used again without clearing it here. The second attempt succeeds only
        // if the rejected text was emptied or is replaced by typing; otherwise the field would
        // hold "12344321".
        QTest::keyClicks(input, QStringLiteral("4321"));
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(h.shell.appState(), AppState::App);
        QCOMPARE(h.shell.currentPage(), QStringLiteral("dashboard"));
        QVERIFY(h.find<QWidget>(QStringLiteral("header")));
        QVERIFY(!h.find<QWidget>(QStringLiteral("lockScreen")));
    }

    void navigation() {
        test::ShellHarness h;
        // The fixture supplies the default advocate whose name and initials are checked at the
        // end.
        h.useFixture();
        QVERIFY(h.start());
        auto* cases = h.find<QToolButton>(QStringLiteral("nav_cases"));
        cases->click();
        QCOMPARE(h.shell.currentPage(), QStringLiteral("cases"));
        QVERIFY(h.find<QWidget>(QStringLiteral("page_cases")));
        // The dynamic property "current" marks the button of the page being shown. It is checked
        // on the new button and on the one left behind, since a change that only sets it would
        // leave two buttons marked.
        QCOMPARE(cases->property("current").toBool(), true);
        QCOMPARE(h.find<QToolButton>(QStringLiteral("nav_dashboard"))->property("current").toBool(), false);

        // Masters opens its menu; choosing an entry navigates and closes it.
        auto* masters = h.find<QToolButton>(QStringLiteral("mastersButton"));
        auto* mastersMenu = h.find<QWidget>(QStringLiteral("mastersMenu"));
        // mouseClick sends real press and release events, where click() would only trigger the
        // button. The closing rules tested below depend on where a press lands, so the menus are
        // worked with the mouse.
        QTest::mouseClick(masters, Qt::LeftButton);
        QVERIFY(widgetShown(mastersMenu));
        QTest::mouseClick(h.find<QPushButton>(QStringLiteral("masters_courts")), Qt::LeftButton);
        QVERIFY(!widgetShown(mastersMenu));
        QCOMPARE(h.shell.currentPage(), QStringLiteral("courts"));
        QVERIFY(h.find<QWidget>(QStringLiteral("page_courts")));
        // A page reached through a menu marks two widgets: the menu's button in the bar and the
        // entry inside the menu. The plain page button that was current before loses its mark.
        QCOMPARE(masters->property("current").toBool(), true);
        QCOMPARE(cases->property("current").toBool(), false);
        QCOMPARE(h.find<QPushButton>(QStringLiteral("masters_courts"))->property("current").toBool(), true);

        // One menu at a time: pressing the other menu's button closes this one.
        QTest::mouseClick(masters, Qt::LeftButton);
        QVERIFY(widgetShown(mastersMenu));
        QTest::mouseClick(h.find<QToolButton>(QStringLiteral("templatesButton")), Qt::LeftButton);
        QVERIFY(!widgetShown(mastersMenu));
        QVERIFY(widgetShown(h.find<QWidget>(QStringLiteral("templatesMenu"))));
        // A press anywhere else closes it too; pressing its own button toggles.
        QTest::mouseClick(h.find<QWidget>(QStringLiteral("page_courts")), Qt::LeftButton, {}, QPoint(400, 400));
        QVERIFY(!widgetShown(h.find<QWidget>(QStringLiteral("templatesMenu"))));
        // The menu is closed at this point, so the first click opens it and the second must close
        // it. If the press on its own button were treated like a press elsewhere, the menu would
        // close on the press and open again with the click.
        QTest::mouseClick(masters, Qt::LeftButton);
        QTest::mouseClick(masters, Qt::LeftButton);
        QVERIFY(!widgetShown(mastersMenu));

        // The brand block goes home.
        h.find<QPushButton>(QStringLiteral("brandButton"))->click();
        QCOMPARE(h.shell.currentPage(), QStringLiteral("dashboard"));
        QCOMPARE(masters->property("current").toBool(), false);

        // The profile shows the default advocate, title dropped from the initials.
        QCOMPARE(h.find<QLabel>(QStringLiteral("profileName"))->toolTip(), QStringLiteral("Sri Arjun Rao"));
        QCOMPARE(h.find<ui::kit::Avatar>(QStringLiteral("profileAvatar"))->initials(), QStringLiteral("AR"));
    }

    void headerOpensTheDocumentDialogs_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("title");
        // Both template rows open the same dialog under the same title, so only the view tells
        // whether the right entry was wired up. An empty value skips that check.
        QTest::addColumn<QString>("view");  // the view shown first, when the dialog has several
        QTest::newRow("quick generate") << "quickGenerateButton" << "quickGenerateDialog" << "Quick Generate" << "";
        QTest::newRow("browse templates") << "templatesBrowse" << "templateManager" << "Document Templates"
                                          << "templateListView";
        QTest::newRow("new template") << "templatesNew" << "templateManager" << "Document Templates"
                                      << "templateAddView";
    }
    void headerOpensTheDocumentDialogs() {
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        QFETCH(QString, title);
        QFETCH(QString, view);
        test::ShellHarness h;
        QVERIFY(h.start());
        // The template entries sit in a menu, which is opened first. "quickGenerateButton" does
        // not start with "templates" and is clicked directly in the bar.
        if (button.startsWith(QLatin1String("templates")))
            h.find<QToolButton>(QStringLiteral("templatesButton"))->click();
        // Looked up by the common base class, so the same line serves tool buttons in the bar and
        // push buttons in a menu.
        auto* target = h.find<QAbstractButton>(button);
        QVERIFY(target);
        target->click();
        auto* shown = h.find<QWidget>(dialog);
        // isVisible() also needs every parent up to the window to be visible, which is stricter
        // than widgetShown(): the dialog must really be on screen.
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), title);
        if (!view.isEmpty()) QVERIFY(shown->findChild<QWidget*>(view)->isVisible());
    }

    // What the header shows at each width. As the window narrows the profile name
    // gives way first (the avatar stays), then the labels of "Templates" and "Quick
    // Generate", then "Masters", and the page names last.
    void widths_data() {
        // Neighbouring rows pin the breakpoints to the pixel: page names appear between 1023 and
        // 1024, the "Masters" label between 1151 and 1152, and the menu labels and profile name
        // between 1279 and 1280. The tagline is pinned only loosely, off at 1440 and on at 1536.
        // The search word stays on at all the widths listed. Moving a breakpoint means moving the
        // pair of rows around it.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("navLabels");
        QTest::addColumn<bool>("mastersLabel");
        QTest::addColumn<bool>("menuLabels");  // "Templates" and "Quick Generate"
        QTest::addColumn<bool>("searchWord");
        QTest::addColumn<bool>("tagline");
        QTest::addColumn<bool>("profileName");  // shown, and whole
        QTest::newRow("880") << 880 << false << false << false << true << false << false;
        QTest::newRow("1023") << 1023 << false << false << false << true << false << false;
        QTest::newRow("1024") << 1024 << true << false << false << true << false << false;
        QTest::newRow("1040") << 1040 << true << false << false << true << false << false;
        QTest::newRow("1151") << 1151 << true << false << false << true << false << false;
        QTest::newRow("1152") << 1152 << true << true << false << true << false << false;
        QTest::newRow("1279") << 1279 << true << true << false << true << false << false;
        QTest::newRow("1280") << 1280 << true << true << true << true << false << true;
        QTest::newRow("1440") << 1440 << true << true << true << true << false << true;
        QTest::newRow("1536") << 1536 << true << true << true << true << true << true;
        QTest::newRow("1600") << 1600 << true << true << true << true << true << true;
    }
    void widths() {
        QFETCH(int, width);
        QFETCH(bool, navLabels);
        QFETCH(bool, mastersLabel);
        QFETCH(bool, menuLabels);
        QFETCH(bool, searchWord);
        QFETCH(bool, tagline);
        QFETCH(bool, profileName);
        test::ShellHarness h;
        h.useFixture();  // a default advocate, so the profile block carries a name
        QVERIFY(h.start(width, 760));
        auto* header = h.find<ui::Header>(QStringLiteral("header"));
        // Confirms that the window really took the requested width; if something forced it wider,
        // the checks below would measure another layout than the row describes.
        QCOMPARE(header->width(), width);
        header->applyWidth(width);
        // Lets the layout settle after the width is applied, because the geometry of the bar's
        // items is read further down.
        QApplication::processEvents();
        const auto labelShown = [&h](const QString& name) {
            return h.find<ui::kit::BarButton>(name)->isLabelShown();
        };
        for (const QString& page : {QStringLiteral("dashboard"), QStringLiteral("cases"), QStringLiteral("calendar"),
                                    QStringLiteral("billing"), QStringLiteral("tasks")}) {
            QCOMPARE(labelShown(QStringLiteral("nav_") + page), navLabels);
            // The tooltip must equal the full text at each width, so a button reduced to its icon
            // can still be identified.
            QCOMPARE(h.find<QToolButton>(QStringLiteral("nav_") + page)->toolTip(),
                     h.find<QToolButton>(QStringLiteral("nav_") + page)->text());
        }
        QCOMPARE(labelShown(QStringLiteral("mastersButton")), mastersLabel);
        QCOMPARE(h.find<QToolButton>(QStringLiteral("mastersButton"))->toolTip(), QStringLiteral("Masters"));
        QCOMPARE(widgetShown(h.find<QLabel>(QStringLiteral("searchWord"))), searchWord);
        // The hint beside the search word has no column of its own: both must appear and disappear
        // together.
        QCOMPARE(widgetShown(h.find<QLabel>(QStringLiteral("searchHint"))), searchWord);
        QCOMPARE(labelShown(QStringLiteral("templatesButton")), menuLabels);
        QCOMPARE(labelShown(QStringLiteral("quickGenerateButton")), menuLabels);
        QCOMPARE(widgetShown(h.find<QLabel>(QStringLiteral("brandTagline"))), tagline);
        QCOMPARE(h.find<QPushButton>(QStringLiteral("searchButton"))->toolTip(), QStringLiteral("Search (Ctrl+K)"));
        QCOMPARE(h.find<QToolButton>(QStringLiteral("templatesButton"))->toolTip(), QStringLiteral("Templates"));
        QCOMPARE(h.find<QToolButton>(QStringLiteral("quickGenerateButton"))->toolTip(), QStringLiteral("Quick Generate"));
        QCOMPARE(h.find<QToolButton>(QStringLiteral("helpButton"))->toolTip(), QStringLiteral("Help & support"));
        QCOMPARE(h.find<QToolButton>(QStringLiteral("settingsButton"))->toolTip(), QStringLiteral("Settings"));
        // The name shows whole or not at all; the avatar always, with the name as tooltip.
        auto* name = h.find<QLabel>(QStringLiteral("profileName"));
        QCOMPARE(widgetShown(name), profileName);
        if (profileName) QCOMPARE(name->text(), QStringLiteral("Sri Arjun Rao"));
        QVERIFY(widgetShown(h.find<QWidget>(QStringLiteral("profileAvatar"))));
        QCOMPARE(h.find<QPushButton>(QStringLiteral("profileButton"))->toolTip(), QStringLiteral("Sri Arjun Rao"));

        // Finds the bar buttons at any depth in the header, so a newly added one falls under these
        // rules without being listed here.
        for (auto* button : header->findChildren<ui::kit::BarButton*>()) {
            const QString which = button->objectName();
            // A button showing only its icon is named by its tooltip.
            if (!button->isLabelShown() || button->text().isEmpty())
                QVERIFY2(!button->toolTip().isEmpty(), qPrintable(which));
            // What a button draws sits in its middle: equal padding left and right.
            const ui::kit::BarButton::Parts parts = button->parts();
            // The smallest rectangle around everything drawn. A null rectangle, such as that of a
            // part not drawn, does not affect the union.
            const QRect drawn = parts.icon | parts.label | parts.arrow;
            // QRect::right() is the last column inside the rectangle, hence the extra 1. In a
            // button 40 wide with its parts drawn from column 10 to 29, the left margin is 10 and
            // the right one 40 - 1 - 29 = 10. One pixel of difference is allowed, since an odd
            // remainder cannot be split evenly.
            QVERIFY2(qAbs(drawn.left() - (button->width() - 1 - drawn.right())) <= 1, qPrintable(which));
            // The two menus show their arrow, close after the label (or the icon).
            const bool menu = which == QLatin1String("mastersButton") || which == QLatin1String("templatesButton");
            // Works both ways: the two menu buttons must have an arrow and the other buttons must
            // not.
            QCOMPARE(button->hasMenuArrow(), menu);
            if (menu) {
                // The arrow is measured from the label, or from the icon when the label is not
                // drawn. With that part ending at column 50, an arrow starting anywhere from 51 to
                // 56 passes and one starting at 57 fails.
                const QRect before = parts.label.isNull() ? parts.icon : parts.label;
                QVERIFY2(parts.arrow.left() > before.right() && parts.arrow.left() - before.right() <= 6,
                         qPrintable(which));
            }
        }

        // Everything in the bar gets the room it asks for, side by side, inside the window.
        QWidget* previous = nullptr;
        // Only direct children are compared, as nested widgets lie inside their parents and use
        // other coordinates. The walk takes them in child order, so the header has to create its
        // items from left to right for the neighbour check below to hold.
        for (QWidget* item : header->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // A hidden item takes no room in the layout and its geometry may be out of date, so it
            // is neither checked nor remembered as the previous one.
            if (item->isHidden()) continue;
            const QRect box = item->geometry();
            // The last column inside the window is width - 1, so at 1024 an item may end at 1023
            // at the most.
            QVERIFY2(box.left() >= 0 && box.right() < width, qPrintable(item->objectName()));
            // A minimum set on the widget stands for its hint, as in the layout.
            const int least = item->minimumWidth() > 0 ? item->minimumWidth() : item->minimumSizeHint().width();
            QVERIFY2(box.width() >= least, qPrintable(item->objectName()));
            // right() still belongs to the previous item, so a strictly greater left edge means
            // that the two share no column. The first item shown has nothing to compare with.
            if (previous)
                QVERIFY2(box.left() > previous->geometry().right(),
                         qPrintable(previous->objectName() + QStringLiteral(" / ") + item->objectName()));
            previous = item;
        }
    }

    void ctrlKOpensPalette() {
        test::ShellHarness h;
        QVERIFY(h.start());
        // The key goes to the page and not to the header, to show that the shortcut works from the
        // content area.
        QTest::keyClick(h.find<QWidget>(QStringLiteral("page_dashboard")), Qt::Key_K, Qt::ControlModifier);
        auto* palette = h.find<QWidget>(QStringLiteral("searchPalette"));
        QVERIFY(widgetShown(palette));
        QTest::keyClick(palette->findChild<QLineEdit*>(QStringLiteral("paletteInput")), Qt::Key_Escape);
        // Escape hides the palette at once, while the object itself goes away later. This line
        // reads the pointer before any events run and so relies on the deletion being deferred;
        // the next one waits until the lookup finds nothing.
        QVERIFY(!widgetShown(palette));
        QTRY_VERIFY(!h.find<QWidget>(QStringLiteral("searchPalette")));
        // The header's button opens it too.
        h.find<QPushButton>(QStringLiteral("searchButton"))->click();
        QVERIFY(widgetShown(h.find<QWidget>(QStringLiteral("searchPalette"))));
    }

    void closingCaseFromSearchRebuildsPage() {
        test::ShellHarness h;
        h.useFixture();
        QVERIFY(h.start());
        h.shell.navigate(QStringLiteral("clients"));
        // QPointer turns null when the page is destroyed, which is how the replacement is detected
        // below without touching a deleted widget.
        QPointer<QWidget> before = h.shell.currentPageWidget();
        h.shell.openCaseFromSearch(QStringLiteral("c1case000001"));
        auto* editor = h.find<ui::kit::OverlayDialog>(QStringLiteral("caseEditor"));
        QVERIFY(editor);
        // Opening the editor alone must not count as a new generation; only closing it does.
        QCOMPARE(h.shell.pageGeneration(), 0);
        // Closing without a change asks nothing and raises the generation.
        editor->requestClose();
        // The generation rises before requestClose() returns, whereas the old page may live on
        // until the event loop deletes it, hence the wait that follows.
        QCOMPARE(h.shell.pageGeneration(), 1);
        QTRY_VERIFY(!before);  // the old page is gone, a new one stands
        QCOMPARE(h.shell.currentPage(), QStringLiteral("clients"));
        QVERIFY(h.shell.currentPageWidget());
    }

    void everyPageComesFromTheRegistry() {
        test::ShellHarness h;
        h.useFixture();
        QVERIFY(h.start());
        // Walks both page lists, so a page added to either must also have a registry entry, a
        // widget named "page_" plus its id, and a "pageTitle" label.
        for (const QList<ui::PageInfo>* pages : {&ui::mainPages(), &ui::directoryPages()}) {
            for (const ui::PageInfo& page : *pages) {
                QVERIFY2(ui::pageRegistry().contains(page.id), qPrintable(page.id));
                h.shell.navigate(page.id);
                QCOMPARE(h.shell.currentPageWidget()->objectName(), QStringLiteral("page_") + page.id);
                // A page is titled by its label, or by a heading of its own, or by a
                // title that says more than its label ("Calendar & Cause List").
                const QHash<QString, QString> headings = {{QStringLiteral("dashboard"), QStringLiteral("Practice Overview")},
                                                          {QStringLiteral("cases"), QStringLiteral("Case Management")}};
                const QString title =
                    h.shell.currentPageWidget()->findChild<QLabel*>(QStringLiteral("pageTitle"))->text();
                // Pages missing from the headings table are held to their label. Comparing only
                // the beginning lets a longer title pass, and a mismatch prints the title that was
                // found.
                QVERIFY2(title.startsWith(headings.value(page.id, page.label)), qPrintable(title));
            }
        }
    }

    // A screen reader reads a button by its accessible name; a button that shows only
    // an icon, or draws its text with labels of its own, must still have one.
    void everyVisibleButtonHasAName() {
        test::ShellHarness h;
        h.useFixture();
        QVERIFY(h.start(1600, 900));
        // Offenders are collected over all pages and reported in one failure, instead of stopping
        // at the first.
        QStringList nameless;
        const auto walk = [&nameless](QWidget* root, const QString& where) {
            for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
                // Only buttons on screen are judged, so entries of a closed menu are passed over.
                if (!button->isVisible()) continue;
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
                // A button without any accessible interface counts as nameless too, as does a name
                // made only of spaces.
                if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
                    nameless.append(where + QLatin1Char('/') + button->objectName() + QLatin1Char(' ') +
                                    QString::fromLatin1(button->metaObject()->className()));
            }
        };
        for (const QList<ui::PageInfo>* pages : {&ui::mainPages(), &ui::directoryPages()}) {
            for (const ui::PageInfo& page : *pages) {
                h.shell.navigate(page.id);
                QCoreApplication::processEvents();
                // Walks the whole window and not just the page, so the header's buttons are looked
                // at again on each page.
                walk(&h.window, page.id);
            }
        }
        // Entries start with the page id, so this merges repeats within one page, such as several
        // rows with the same button, while the same button on two pages stays listed twice.
        nameless.removeDuplicates();
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QLatin1Char('\n'))));
    }

    void openCaseOnATab_data() {
        // The tab travels as an int and is cast back in the test, which spares registering the
        // enum as a metatype. The id is the dialog's own name for the tab and can differ from the
        // enumerator: Documents is "docs".
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("id");
        QTest::newRow("details") << int(ui::CaseTab::Details) << "details";
        QTest::newRow("diary") << int(ui::CaseTab::Diary) << "diary";
        QTest::newRow("fees") << int(ui::CaseTab::Fees) << "fees";
        QTest::newRow("documents") << int(ui::CaseTab::Documents) << "docs";
    }
    void openCaseOnATab() {
        QFETCH(int, tab);
        QFETCH(QString, id);
        test::ShellHarness h;
        h.useFixture();
        QVERIFY(h.start());
        h.shell.navigate(QStringLiteral("clients"));
        QPointer<QWidget> page = h.shell.currentPageWidget();
        // openCase() is called through the ShellContext interface. Unlike openCaseFromSearch(),
        // this way in must leave the page generation at 0 when the editor closes.
        ui::ShellContext& context = h.shell;
        context.openCase(QStringLiteral("c1case000001"), ui::CaseTab(tab));
        auto* editor = h.find<ui::kit::TabbedDialog>(QStringLiteral("caseEditor"));
        QVERIFY(editor);
        QCOMPARE(editor->currentTab(), id);
        // Whichever tab is opened first, the dialog must offer the same four in the same order.
        QCOMPARE(editor->tabs(), (QStringList{"details", "diary", "fees", "docs"}));
        // Opened from a page, closing leaves the page as it is: saves reach it
        // through the store.
        editor->requestClose();
        QCOMPARE(h.shell.pageGeneration(), 0);
        // Compares identity: a rebuilt page would be another object, even with the same name and
        // content.
        QCOMPARE(h.shell.currentPageWidget(), page.data());
    }

    void profileFollowsStore() {
        test::ShellHarness h;
        QVERIFY(h.start());
        store::Advocate advocate = practice::newAdvocate();
        // The spaces around the name are deliberate input: the header must show it trimmed, and
        // the initials must skip "Smt." to give "KR".
        advocate.name = QStringLiteral("  Smt. Kavya Reddy  ");
        // The advocate is stored after start-up and nothing is restarted, so the header has to
        // pick up the change from the store by itself.
        practice::upsertAdvocate(h.store, advocate);
        QCOMPARE(h.find<QLabel>(QStringLiteral("profileName"))->toolTip(), QStringLiteral("Smt. Kavya Reddy"));
        // The tooltip carries the whole name, but the label is checked only by its beginning, as
        // its text may be shortened to fit.
        QVERIFY(h.find<QLabel>(QStringLiteral("profileName"))->text().startsWith(QStringLiteral("Smt. Kavya")));
        QCOMPARE(h.find<ui::kit::Avatar>(QStringLiteral("profileAvatar"))->initials(), QStringLiteral("KR"));
    }

    void restartInterface() {
        test::ShellHarness h;
        h.useFixture();
        QVERIFY(h.start());
        h.shell.navigate(QStringLiteral("parties"));
        // The palette is left open on purpose, so the restart has an overlay to remove as well as
        // the main view.
        h.find<QPushButton>(QStringLiteral("searchButton"))->click();
        QVERIFY(h.find<QWidget>(QStringLiteral("searchPalette")));
        // Setting a PIN does not lock the running interface; it takes effect when start-up runs
        // again.
        QVERIFY(store::setPin(QStringLiteral("77")).ok());

        h.shell.restartInterface();
        // Checked without waiting: the switch to the loading view and the removal of the old
        // widgets must be complete when restartInterface() returns.
        QCOMPARE(h.shell.appState(), AppState::Loading);
        QCOMPARE(h.window.views()->currentWidget()->objectName(), QStringLiteral("loadingView"));
        QVERIFY(!h.find<QWidget>(QStringLiteral("searchPalette")));
        QVERIFY(!h.find<QWidget>(QStringLiteral("appView")));
        // Start-up runs again, lock screen included.
        QTRY_COMPARE(h.shell.appState(), AppState::Locked);
        // The field is looked up afresh, because the lock screen was created by the second
        // start-up.
        QTest::keyClicks(h.find<QLineEdit>(QStringLiteral("pinInput")), QStringLiteral("77"));
        QTest::keyClick(h.find<QLineEdit>(QStringLiteral("pinInput")), Qt::Key_Return);
        QCOMPARE(h.shell.appState(), AppState::App);
        // The restart does not return to "parties", the page that was open before it.
        QCOMPARE(h.shell.currentPage(), QStringLiteral("dashboard"));
    }

    void launchNotification_data() {
        // The rows follow the order of decision. Reminders off ends it; then a recorded answer
        // wins over whatever the desktop says; then the desktop's standing permission counts; then
        // the desktop is asked; and only if it refuses does the shell put its own question.
        QTest::addColumn<bool>("remindersOn");
        QTest::addColumn<QString>("recorded");  // "" for no recorded answer
        QTest::addColumn<bool>("desktopAllows");
        QTest::addColumn<bool>("desktopGrants");  // when asked for permission
        QTest::addColumn<QString>("answer");  // our question: "" not asked, "yes", "no"
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("recordedAfter");
        QTest::newRow("allowed by the desktop") << true << "" << true << false << "" << true << "";
        // Permission granted by the desktop is not recorded as an answer, so the preference stays
        // empty.
        QTest::newRow("granted when the desktop is asked") << true << "" << false << true << "" << true << "";
        QTest::newRow("setting off: nothing at all") << false << "" << false << false << "" << false << "";
        QTest::newRow("recorded yes") << true << "true" << false << false << "" << true << "true";
        // Both desktop flags are on here, so the recorded "false" is the only thing that can keep
        // the notification back.
        QTest::newRow("recorded no") << true << "false" << true << true << "" << false << "false";
        // The desktop neither allows nor grants, which leaves the shell's own question. Either
        // answer to it is recorded.
        QTest::newRow("asked, yes") << true << "" << false << false << "yes" << true << "true";
        QTest::newRow("asked, no") << true << "" << false << false << "no" << false << "false";
    }
    void launchNotification() {
        QFETCH(bool, remindersOn);
        QFETCH(QString, recorded);
        QFETCH(bool, desktopAllows);
        QFETCH(bool, desktopGrants);
        QFETCH(QString, answer);
        QFETCH(bool, shown);
        QFETCH(QString, recordedAfter);
        test::ShellHarness h;
        h.desktop.setNotificationsAllowed(desktopAllows);
        h.desktop.setPermissionGranted(desktopGrants);
        store::SettingsUpdate update;
        update.launchReminders = remindersOn;
        QVERIFY(store::updateSettings(update).ok());
        // An empty value writes nothing, leaving the preference absent, which is not the same as a
        // recorded "false".
        if (!recorded.isEmpty()) QVERIFY(store::Preferences::setValue(ui::kNotificationsAllowedKey, recorded).ok());
        int bodies = 0;
        // A fixed text replaces the real count, so the rows test whether a notification is sent
        // and not what is due. The counter shows whether start-up asked for a body at all.
        h.shell.setNotificationBody([&](const store::RecordSet&) -> std::optional<QString> {
            ++bodies;
            return QStringLiteral("2 overdue. Open the app to review your hearings and reminders.");
        });
        QSignalSpy finished(&h.shell, &ui::Shell::startupFinished);
        QVERIFY(h.start());
        QTRY_COMPARE(finished.count(), 1);
        // With reminders on, the body must be asked for at least once; the exact number is left
        // open.
        QCOMPARE(bodies > 0, remindersOn);
        auto* question = h.find<QWidget>(QStringLiteral("confirmDialog"));
        // start-up has already reported its end here, so it does not wait for the user to answer
        // the question.
        QCOMPARE(question != nullptr, !answer.isEmpty());
        if (question)
            question->findChild<QPushButton*>(answer == QLatin1String("yes") ? QStringLiteral("confirmYes")
                                                                              : QStringLiteral("confirmNo"))
                ->click();
        // Compared right after the click without waiting, so a "yes" has to send the notification
        // within the click itself.
        QCOMPARE(notifications(h.desktop),
                 shown ? QStringList{kReminderTitle + QStringLiteral("|2 overdue. Open the app to review your "
                                                                     "hearings and reminders.")}
                       : QStringList{});
        // value_or() turns an absent preference into "", which is how the rows write "no answer
        // recorded".
        QCOMPARE(store::Preferences::value(ui::kNotificationsAllowedKey).value_or(QString()), recordedAfter);
        if (!remindersOn) {
            QCOMPARE(bodies, 0);
            // Stricter than having no notification: with the setting off, the desktop must not be
            // called for anything.
            QVERIFY(h.desktop.calls().isEmpty());
        }
        // The desktop is asked for permission only when it does not allow
        // notifications already and nobody answered before.
        const auto calls = h.desktop.calls();
        const bool permissionAsked = std::any_of(calls.cbegin(), calls.cend(), [](const auto& call) {
            return call.service == QLatin1String("requestNotificationPermission");
        });
        // Of the rows above, this holds for "granted when the desktop is asked", "asked, yes" and
        // "asked, no". The row allowed by the desktop fails the last condition, and the two
        // recorded ones fail the middle one.
        QCOMPARE(permissionAsked, remindersOn && recorded.isEmpty() && !desktopAllows);
    }

    void dueItemsMakeTheBody() {
        // The harness is given a fixed time, 1 February 2026 at 06:00 UTC. The fixture's hearing
        // on 10 January then lies 22 days back and counts as "1 overdue" whenever the test is run.
        test::ShellHarness h(QDateTime(QDate(2026, 2, 1), QTime(6, 0), Qt::UTC));
        h.useFixture();  // one hearing, on 10 Jan 2026
        // Uses the real body function, unlike the tests that supply a fixed text, so the counting
        // of due items is covered here.
        h.shell.setNotificationBody(ui::defaultNotificationBody());
        QVERIFY(h.start());
        QTRY_COMPARE(notifications(h.desktop),
                     QStringList{kReminderTitle + QStringLiteral("|1 overdue. Open the app to review your hearings and reminders.")});
    }

    void notificationAfterUnlockOnly() {
        test::ShellHarness h;
        QVERIFY(store::setPin(QStringLiteral("1")).ok());
        h.shell.setNotificationBody([](const store::RecordSet&) -> std::optional<QString> {
            return QStringLiteral("1 due soon. Open the app to review your hearings and reminders.");
        });
        QSignalSpy finished(&h.shell, &ui::Shell::startupFinished);
        QVERIFY(h.start());
        // Behind the lock the start-up stops short of the notification: given
        // time to arrive, it does not.
        QVERIFY(!finished.wait(300));
        QVERIFY(notifications(h.desktop).isEmpty());
        QTest::keyClicks(h.find<QLineEdit>(QStringLiteral("pinInput")), QStringLiteral("1"));
        QTest::keyClick(h.find<QLineEdit>(QStringLiteral("pinInput")), Qt::Key_Return);
        // Unlocking lets the start-up go on, and the notification may arrive through the event
        // loop. By the time it is seen, the end of start-up must have been signalled exactly once.
        QTRY_COMPARE(notifications(h.desktop).size(), 1);
        QCOMPARE(finished.count(), 1);
    }
};

// Provides main() with an application object, which the widgets need before any is created. The
// .moc include after it is required because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
