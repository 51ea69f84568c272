// The settings dialog: each change stored at once (numbering, font size,
// folders), the firm profile, the app lock, the update check against a local
// server, and backup and restore on the host worker.
#include "host/clock.h"
#include "format/dates.h"
#include "host/host_commands.h"
#include "local_server.h"
#include "online/server_address.h"
#include "practice/advocates.h"
#include "practice/numbering.h"
#include "shell_harness.h"
#include "store/app_lock.h"
#include "store/preferences.h"
#include "store/settings.h"
#include "ui/kit/form_grid.h"
#include "ui/kit/status_strip.h"
#include "ui/settings/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimeZone>

#include <optional>

using namespace casevane;

namespace {

// Taken from Clock and not written out, so the numbers the tests expect, such as RCPT/year/0001,
// stay right from one year to the next.
QString thisYear() { return QString::number(Clock::today().year()); }

// Adds to the shell harness what the settings tests share. openOn() sets the dialog, and in(),
// status() and retype() work on it, so they may be called only after it was found.
struct SettingsHarness : test::ShellHarness {
    // Points at the dialog without owning it and is not cleared when the dialog closes. After a
    // close or a restart of the interface it must be set again before use.
    ui::SettingsDialog* dialog = nullptr;

    // Starts the shell if it is not running yet, clicks the settings button and then the tab. An
    // empty name clicks no tab and expects the dialog to open on "firm". The result is false when
    // starting, finding the dialog or switching the tab failed.
    bool openOn(const QString& tab) {
        // Started once: a second start would take another start-up backup.
        if (shell.appState() != ui::Shell::AppState::App && !start()) return false;
        find<QAbstractButton>(QStringLiteral("settingsButton"))->click();
        dialog = find<ui::SettingsDialog>(QStringLiteral("settingsDialog"));
        if (!dialog) return false;
        if (!tab.isEmpty()) dialog->findChild<QAbstractButton*>(QStringLiteral("tab_") + tab)->click();
        return dialog->currentTab() == (tab.isEmpty() ? QStringLiteral("firm") : tab);
    }
    template <typename T>
    T* in(const QString& name) const {
        return dialog->findChild<T*>(name);
    }
    QString status() const { return dialog->status()->text(); }
    // Types into a line as the user does: the change is stored as it is typed.
    void retype(const QString& name, const QString& text) {
        auto* line = in<QLineEdit>(name);
        line->selectAll();
        // The box is emptied as a step of its own, so an empty text is also a real change. Typing
        // "42" over "9" passes through "", "4" and "42", and each of these is stored in turn.
        QTest::keyClick(line, Qt::Key_Backspace);
        if (!text.isEmpty()) QTest::keyClicks(line, text);
    }
    // Takes the place of the base harness's method of the same name for calls made through this
    // type.
    void answer(bool yes) {
        // A question answered before may linger until its deletion: take the open one.
        QWidget* question = nullptr;
        for (auto* dialog : window.findChildren<QWidget*>(QStringLiteral("confirmDialog")))
            if (dialog->isVisible()) question = dialog;
        // A failure here marks the test as failed but returns from this method alone, so the
        // calling test still runs on to its next line.
        QVERIFY(question);
        question->findChild<QPushButton*>(yes ? QStringLiteral("confirmYes") : QStringLiteral("confirmNo"))->click();
    }
};

}  // namespace

class TestSettingsDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnFirmWithTheSevenTabs() {
        SettingsHarness h;
        QVERIFY(h.openOn(QString()));
        QCOMPARE(h.dialog->tabs(), (QStringList{"firm", "billing", "documents", "printing", "security", "data", "about"}));
        // In a Qt button text a double ampersand shows as one; a single one would become a
        // shortcut mark. text() gives the string as it was set, with both.
        QCOMPARE(h.in<QAbstractButton>(QStringLiteral("tab_billing"))->text(), QStringLiteral("Billing && numbers"));
        // The profile block opens the same dialog.
        h.dialog->requestClose();
        // The first dialog has to be gone before the profile button is tried, or the lookup that
        // follows could find the old one and pass by mistake.
        QTRY_VERIFY(!h.find<ui::SettingsDialog>(QStringLiteral("settingsDialog")));
        h.find<QAbstractButton>(QStringLiteral("profileButton"))->click();
        auto* again = h.find<ui::SettingsDialog>(QStringLiteral("settingsDialog"));
        QVERIFY(again);
        QCOMPARE(again->currentTab(), QStringLiteral("firm"));
    }

    void firmProfile() {
        SettingsHarness h;
        h.useFixture();
        QVERIFY(h.openOn(QStringLiteral("firm")));
        // Copied by value, so it keeps the old state after the save. A pointer into the store
        // would show the new values and make the comparisons below meaningless. The fixture must
        // have a default advocate, since the pointer is used unchecked.
        const store::Advocate before = *practice::defaultAdvocate(h.store);
        QCOMPARE(h.in<QLineEdit>(QStringLiteral("field_name"))->text(), before.name);

        // A blank name is refused and nothing is stored.
        h.retype(QStringLiteral("field_name"), QStringLiteral("   "));
        h.in<QPushButton>(QStringLiteral("saveFirmButton"))->click();
        QCOMPARE(h.status(), QStringLiteral("Enter the advocate / firm name."));
        // Compares the whole record, so a refused save must not have changed another field either.
        QCOMPARE(*practice::defaultAdvocate(h.store), before);

        h.retype(QStringLiteral("field_name"), QStringLiteral("Adv. Meera Iyer"));
        h.retype(QStringLiteral("field_firm"), QStringLiteral("Iyer & Associates"));
        h.in<QPushButton>(QStringLiteral("saveFirmButton"))->click();
        QCOMPARE(h.status(), QStringLiteral("Firm details saved — they'll appear on all printed documents."));
        const store::Advocate* saved = practice::defaultAdvocate(h.store);
        // The same id shows that the existing advocate was changed in place and no second one was
        // added.
        QCOMPARE(saved->id, before.id);
        QCOMPARE(saved->name, QStringLiteral("Adv. Meera Iyer"));
        QCOMPARE(saved->firm, QStringLiteral("Iyer & Associates"));
        QVERIFY(saved->isDefaultAdvocate());
    }

    void firmProfileWithoutAdvocatesMakesTheDefault() {
        SettingsHarness h;
        QVERIFY(h.openOn(QStringLiteral("firm")));
        // Without the fixture there is no advocate to change, so saving the form has to create one
        // and make it the default.
        QVERIFY(h.store.recordSet().advocates.isEmpty());
        h.retype(QStringLiteral("field_name"), QStringLiteral("Adv. Kiran Shah"));
        h.in<QPushButton>(QStringLiteral("saveFirmButton"))->click();
        QCOMPARE(h.store.recordSet().advocates.size(), 1);
        QVERIFY(h.store.recordSet().advocates.first().isDefaultAdvocate());
    }

    // The rule behind the rows is that a counter is a whole number of at least 1. Zero, a negative
    // number, an empty box and text all give 1, and a fraction is cut, not rounded, so 7.9 gives
    // 7.
    void counters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("counter");
        QTest::newRow("zero") << "0" << qint64(1);
        QTest::newRow("cleared") << "" << qint64(1);
        QTest::newRow("not a number") << "abc" << qint64(1);
        QTest::newRow("negative") << "-5" << qint64(1);
        QTest::newRow("a number") << "42" << qint64(42);
        QTest::newRow("a fraction") << "7.9" << qint64(7);
    }
    void counters() {
        QFETCH(QString, typed);
        QFETCH(qint64, counter);
        SettingsHarness h;
        QVERIFY(h.openOn(QStringLiteral("billing")));
        // Moves the counter away from its starting value first. Otherwise the rows that expect 1
        // would pass even if the second entry were ignored.
        h.retype(QStringLiteral("field_receiptCounter"), QStringLiteral("9"));
        h.retype(QStringLiteral("field_receiptCounter"), typed);
        QCOMPARE(practice::counters(h.store).receipt, counter);
        // Pads to four digits in base 10, so 1 becomes "0001" and 42 becomes "0042", as in the
        // number that is printed.
        const QString padded = QStringLiteral("%1").arg(counter, 4, 10, QLatin1Char('0'));
        QCOMPARE(h.in<QLabel>(QStringLiteral("hint_receiptCounter"))->text(),
                 QStringLiteral("Next: RCPT/") + thisYear() + QLatin1Char('/') + padded);
        // Leaving the box shows the number the counter took.
        h.in<QLineEdit>(QStringLiteral("field_receiptCounter"))->clearFocus();
        // Sent by hand, because clearFocus() leads to this signal only when the line really had
        // the focus, and that depends on the window being active. Until then the box keeps what
        // was typed, for example "abc", while the counter is already 1.
        Q_EMIT h.in<QLineEdit>(QStringLiteral("field_receiptCounter"))->editingFinished();
        QCOMPARE(h.in<QLineEdit>(QStringLiteral("field_receiptCounter"))->text(), QString::number(counter));

        // The bill counter is its own.
        h.retype(QStringLiteral("field_billCounter"), QStringLiteral("0"));
        QCOMPARE(practice::counters(h.store).bill, qint64(1));
        QCOMPARE(h.in<QLabel>(QStringLiteral("hint_billCounter"))->text(),
                 QStringLiteral("Next: BILL/") + thisYear() + QStringLiteral("/0001"));
    }

    void prefixesAndYear() {
        SettingsHarness h;
        QVERIFY(h.openOn(QStringLiteral("billing")));
        auto* year = qobject_cast<QCheckBox*>(h.in<QWidget>(QStringLiteral("field_numberYear")));
        QCOMPARE(year->text(), QStringLiteral("Include the year in receipt/bill numbers (e.g. BILL/") + thisYear() +
                                   QStringLiteral("/0001)"));
        // An emptied receipt prefix numbers as RCPT, in the preview and the next receipt.
        h.retype(QStringLiteral("field_receiptPrefix"), QString());
        // The setting itself stays empty. RCPT is put in when a number is formed and is not
        // written back, so the user's empty box remains empty.
        QCOMPARE(store::readSettings().receiptPrefix, QString());
        QCOMPARE(h.in<QLabel>(QStringLiteral("hint_receiptCounter"))->text(),
                 QStringLiteral("Next: RCPT/") + thisYear() + QStringLiteral("/0001"));
        // The real number has to agree with the preview above it, so the same fallback must apply
        // in both places.
        QCOMPARE(practice::nextNumber(h.store, practice::CounterKind::Receipt),
                 QStringLiteral("RCPT/") + thisYear() + QStringLiteral("/0001"));

        h.retype(QStringLiteral("field_billPrefix"), QStringLiteral("INV"));
        QCOMPARE(store::readSettings().billPrefix, QStringLiteral("INV"));
        // The example in the check box text is built from the current prefix, so it has to follow
        // each change of the bill prefix.
        QVERIFY(year->text().contains(QStringLiteral("(e.g. INV/") + thisYear() + QStringLiteral("/0001)")));
        // The year starts switched on, so one click takes it out, along with its slash: the
        // preview becomes INV/0001.
        year->click();
        QCOMPARE(store::readSettings().numberYear, false);
        QCOMPARE(h.in<QLabel>(QStringLiteral("hint_billCounter"))->text(), QStringLiteral("Next: INV/0001"));
    }

    // Sizes are held between 8 and 24. A number outside goes to the nearer end, so 30 gives 24 and
    // 5 gives 8, while text that is no number, or none at all, gives 12.
    void fontSize_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("above") << "30" << 24.0;
        QTest::newRow("below") << "5" << 8.0;
        QTest::newRow("inside") << "14" << 14.0;
        QTest::newRow("empty") << "" << 12.0;
        QTest::newRow("not a number") << "big" << 12.0;
    }
    void fontSize() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        SettingsHarness h;
        QVERIFY(h.openOn(QStringLiteral("documents")));
        // Sets a size that no row expects, so a row cannot pass on the value left from before,
        // least of all those that expect 12.
        h.retype(QStringLiteral("field_docFontSize"), QStringLiteral("16"));
        h.retype(QStringLiteral("field_docFontSize"), typed);
        QCOMPARE(store::readSettings().docFontSize, stored);
        // The box is corrected when it is left, not during typing. On the way to "14" it holds
        // "1", which is below the range; putting 8 in the box at that point would make the next
        // key give "84".
        Q_EMIT h.in<QLineEdit>(QStringLiteral("field_docFontSize"))->editingFinished();
        // QString::number() writes 24.0 as "24", so the box is expected without a decimal point.
        QCOMPARE(h.in<QLineEdit>(QStringLiteral("field_docFontSize"))->text(), QString::number(stored));
    }

    void documentsChoices() {
        SettingsHarness h;
        QVERIFY(h.openOn(QStringLiteral("documents")));
        auto* box = h.in<QLineEdit>(QStringLiteral("saveDirBox"));
        auto* reset = h.in<QPushButton>(QStringLiteral("resetSaveDirButton"));
        // With no folder stored, the box shows this fixed text in place of a path, and there is
        // nothing to reset, so the button is hidden.
        QCOMPARE(box->text(), QStringLiteral("Documents \\ Casevane (default)"));
        QVERIFY(reset->isHidden());

        // A cancelled chooser changes nothing.
        h.in<QPushButton>(QStringLiteral("changeSaveDirButton"))->click();
        QCOMPARE(store::readSettings().saveDir, QString());
        QVERIFY(h.status().isEmpty());

        const QString folder = h.home.root() + QStringLiteral("/Court papers");
        h.desktop.setPickedFolder(folder);
        h.in<QPushButton>(QStringLiteral("changeSaveDirButton"))->click();
        QCOMPARE(store::readSettings().saveDir, folder);
        QCOMPARE(box->text(), folder);
        // The status confirms the new folder at once, since there is no save button on this tab.
        QCOMPARE(h.status(), QStringLiteral("Documents will be saved to: ") + folder);
        QVERIFY(!reset->isHidden());
        // Resetting stores an empty string instead of the default path, which is how the setting
        // tells "default" from a chosen folder.
        reset->click();
        QCOMPARE(store::readSettings().saveDir, QString());
        QVERIFY(reset->isHidden());

        auto* naming = h.in<QComboBox>(QStringLiteral("field_fileNaming"));
        QCOMPARE(h.in<QLabel>(QStringLiteral("hint_fileNaming"))->text(),
                 QStringLiteral("e.g. O.S 150 Ramesh Kumar - Bail Application.docx"));
        naming->setCurrentIndex(1);
        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user. It is sent here so that the dialog stores the choice.
        Q_EMIT naming->activated(1);
        QCOMPARE(store::readSettings().fileNaming, QStringLiteral("caseNo"));
        QCOMPARE(h.in<QLabel>(QStringLiteral("hint_fileNaming"))->text(),
                 QStringLiteral("e.g. O.S 150 - Bail Application.docx"));

        auto* mode = h.in<QComboBox>(QStringLiteral("field_folderMode"));
        mode->setCurrentIndex(3);
        Q_EMIT mode->activated(3);
        // What is stored is a word for the mode and not its index in the list, so the order of the
        // entries can change without giving old settings a new meaning.
        QCOMPARE(store::readSettings().folderMode, QStringLiteral("client-case"));
    }

    void printingChoices() {
        SettingsHarness h;
        QVERIFY(h.openOn(QStringLiteral("printing")));
        auto* paper = h.in<QComboBox>(QStringLiteral("field_pageSize"));
        QCOMPARE(paper->currentText(), QString::fromUtf8("A4 (210 × 297 mm)"));
        paper->setCurrentIndex(1);
        // As with the other lists, the user's choice is announced by hand after the index was set
        // from code.
        Q_EMIT paper->activated(1);
        QCOMPARE(store::readSettings().pageSize, QStringLiteral("Legal"));
        qobject_cast<QCheckBox*>(h.in<QWidget>(QStringLiteral("field_launchReminders")))->click();
        // Reminders start switched on, so a single click has to store false.
        QCOMPARE(store::readSettings().launchReminders, false);
    }

    void pinLock() {
        SettingsHarness h;
        QVERIFY(h.openOn(QStringLiteral("security")));
        // The stack shows one page at a time: the one with the PIN box while there is no lock, and
        // the one with the badge while there is. The ancestor checks below tell which page is in
        // front.
        auto* state = h.in<QStackedWidget>(QStringLiteral("lockState"));
        auto* pin = h.in<QLineEdit>(QStringLiteral("newPinInput"));
        QCOMPARE(pin->echoMode(), QLineEdit::Password);
        QCOMPARE(pin->placeholderText(), QStringLiteral("Set a PIN (min 4 digits)"));
        QVERIFY(state->currentWidget()->isAncestorOf(pin));

        // Three characters (blanks do not count) are refused; nothing is stored.
        QTest::keyClicks(pin, QStringLiteral(" 123 "));
        h.in<QPushButton>(QStringLiteral("enableLockButton"))->click();
        QCOMPARE(h.status(), QStringLiteral("Choose a PIN of at least 4 digits."));
        QVERIFY(!store::isLocked());
        QVERIFY(!store::Preferences::value(QStringLiteral("advocate.pin")).has_value());

        // Empties the box first, so that the next PIN is not added to the refused one.
        pin->clear();
        QTest::keyClicks(pin, QStringLiteral(" 2468 "));
        h.in<QPushButton>(QStringLiteral("enableLockButton"))->click();
        QCOMPARE(h.status(), QStringLiteral("App lock enabled. You'll be asked for this PIN on launch."));
        // The PIN was typed with blanks round it and is accepted without them, so it must be
        // trimmed before it is stored as well as before it is counted.
        QVERIFY(store::checkPin(QStringLiteral("2468")));
        // The PIN must not stay in the box after it was taken, even though the box is now on the
        // hidden page.
        QVERIFY(pin->text().isEmpty());
        auto* badge = h.in<QLabel>(QStringLiteral("pinOnBadge"));
        QCOMPARE(badge->text(), QStringLiteral("PIN lock is ON"));
        QVERIFY(state->currentWidget()->isAncestorOf(badge));

        // Removing asks first; No keeps the lock.
        h.in<QPushButton>(QStringLiteral("removePinButton"))->click();
        QCOMPARE(h.find<QLabel>(QStringLiteral("confirmText"))->text(), QStringLiteral("Remove the app lock?"));
        h.answer(false);
        QVERIFY(store::isLocked());
        // Asks a second time. The question answered with No may still exist at this point, which
        // is why answer() looks for the visible one.
        h.in<QPushButton>(QStringLiteral("removePinButton"))->click();
        h.answer(true);
        QVERIFY(!store::isLocked());
        QCOMPARE(h.status(), QStringLiteral("App lock removed."));
        QVERIFY(state->currentWidget()->isAncestorOf(pin));
    }

    void updateCheck_data() {
        QTest::addColumn<int>("server");  // 0 none, 1 running, 2 nothing listening
        QTest::addColumn<QStringList>("serveArgs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("download");
        const QString url = QStringLiteral("https://downloads.example.org/casevane-0.1.10.msi");
        // The running version is 0.1.2, so the parts have to be compared as numbers: 10 is greater
        // than 2. Compared as text, "0.1.10" would sort before "0.1.2" and the update would be
        // missed.
        QTest::newRow("newer") << 1 << QStringList{"--latest", "0.1.10", "--download", url}
                               << "Update available: v0.1.10" << true;
        QTest::newRow("same") << 1 << QStringList{"--latest", "0.1.2", "--download", url}
                              << "You're on the latest version." << false;
        // A server that answers without a version gets a message of its own, apart from the one
        // for a server that cannot be reached.
        QTest::newRow("no version") << 1 << QStringList{} << "Couldn't check right now. Please try again later."
                                    << false;
        QTest::newRow("nothing listening") << 2 << QStringList{}
                                           << "Couldn't reach the update server. Check your internet." << false;
        QTest::newRow("no address") << 0 << QStringList{}
                                    << "Couldn't reach the update server. Check your internet." << false;
    }
    void updateCheck() {
        QFETCH(int, server);
        QFETCH(QStringList, serveArgs);
        QFETCH(QString, message);
        QFETCH(bool, download);
        SettingsHarness h;
        // Optional, so that a server runs only for the rows that need one. It is declared outside
        // the branch because it has to stay up until the check has finished.
        std::optional<test::LocalServer> local;
        QString address;
        if (server == 1) {
            local.emplace(serveArgs);
            address = local->url();
            QVERIFY(!address.isEmpty());
        } else if (server == 2) {
            address = test::LocalServer::closedAddress();
        }
        if (!address.isEmpty())
            QVERIFY(store::Preferences::setValue(QString::fromLatin1(online::kServerUrlKey), address).ok());
        QVERIFY(h.openOn(QStringLiteral("about")));
        QVERIFY(h.in<QLabel>(QStringLiteral("aboutVersion"))->text().contains(QStringLiteral("v0.1.2")));
        QVERIFY(h.in<QLabel>(QStringLiteral("aboutRights"))->text().contains(thisYear()));
        auto* check = h.in<QPushButton>(QStringLiteral("checkUpdateButton"));
        auto* shown = h.in<QLabel>(QStringLiteral("updateMessage"));
        check->click();
        QCOMPARE(check->text(), QStringLiteral("Checking…"));
        // The check does not block the window. The button is disabled while it runs, so a second
        // check cannot be started on top of the first.
        QVERIFY(!check->isEnabled());
        // The button coming back marks the end of the check. The limit is 15 seconds instead of
        // the usual five of QTRY_VERIFY, because a connection may take longer to fail.
        QTRY_VERIFY_WITH_TIMEOUT(check->isEnabled(), 15000);
        QCOMPARE(check->text(), QStringLiteral("Check for updates"));
        QCOMPARE(shown->text(), message);
        QVERIFY(!shown->isHidden());
        // The tone is set for an available update alone. For the other messages the property has
        // to be empty or missing, and both read as an empty string.
        QCOMPARE(shown->property("tone").toString(), download ? QStringLiteral("amber") : QString());
        auto* get = h.in<QPushButton>(QStringLiteral("downloadButton"));
        QCOMPARE(!get->isHidden(), download);
        if (download) {
            get->click();
            // The download address is the last of the server's arguments in this row. The test
            // desktop notes the address it was asked to open, so no browser starts.
            QTRY_COMPARE(h.desktop.opened(), QStringList{serveArgs.last()});
        }
    }

    void backupRunsOnTheHostAndMayRunTwice() {
        SettingsHarness h;
        h.useFixture();
        QVERIFY(h.openOn(QStringLiteral("data")));
        // A cancelled chooser does nothing.
        h.in<QPushButton>(QStringLiteral("backupButton"))->click();
        QVERIFY(h.status().isEmpty());

        const QString dest = h.home.root() + QStringLiteral("/usb");
        QVERIFY(QDir().mkpath(dest));
        // Fixes the time to the second, because the name of the backup folder is made from it and
        // is compared in full below.
        Clock::pin(QDateTime(QDate(2026, 3, 5), QTime(9, 4, 7), Qt::UTC));
        h.desktop.setPickedFolder(dest);
        auto* backup = h.in<QPushButton>(QStringLiteral("backupButton"));
        backup->click();
        QCOMPARE(h.status(), QStringLiteral("Backing up… large data can take a while, but the app stays usable."));
        // The dialog stays usable and a second backup may start.
        QVERIFY(backup->isEnabled());
        // The clock is still pinned, so both backups aim at the same folder name. The second one
        // must finish as well as the first and not fail because the folder is already there.
        backup->click();
        // The clock may run again here although the backups can still be at work: the name below
        // carries the pinned time, so it was fixed at the click.
        Clock::reset();
        const QString made = dest + QStringLiteral("/Casevane Backup 2026-03-05-09-04-07");
        // The status shows the path with the separators of the platform, so the expected path has
        // to be converted too.
        QTRY_COMPARE(h.status(), QStringLiteral("Backup saved to: ") + QDir::toNativeSeparators(made));
        QVERIFY(QFile::exists(made + QStringLiteral("/data.json")));

        // A target that cannot be written reports the failure.
        const QString blocked = h.home.root() + QStringLiteral("/a file");
        // An ordinary file takes the place of the target folder. No folder can be made inside it,
        // so the backup has to fail on any platform.
        test::writeAll(blocked, "not a folder");
        h.desktop.setPickedFolder(blocked);
        backup->click();
        QTRY_VERIFY(h.status().startsWith(QStringLiteral("Backup failed: ")));
    }

    void restoreFromAFolderThatIsNoBackup() {
        SettingsHarness h;
        h.useFixture();
        QVERIFY(h.openOn(QStringLiteral("data")));
        // The file's bytes are kept to show later that a refused restore did not touch the data on
        // disk. The number of cases does the same for the records in memory.
        const QByteArray before = test::readAll(h.home.dataFolder() + QStringLiteral("/data.json"));
        const qsizetype cases = h.store.recordSet().cases.size();
        const QString notBackup = h.home.root() + QStringLiteral("/holiday photos");
        QVERIFY(QDir().mkpath(notBackup));
        h.desktop.setPickedFolder(notBackup);
        h.in<QPushButton>(QStringLiteral("restoreButton"))->click();
        QVERIFY(h.find<QLabel>(QStringLiteral("confirmText"))->text().startsWith(QStringLiteral("Restore will overwrite")));
        // The user agrees to overwrite, so what stops the restore here is the check of the folder
        // and not the question.
        h.answer(true);
        QTRY_VERIFY(h.status().startsWith(QStringLiteral("Restore failed: ")));
        QVERIFY(h.status().contains(QStringLiteral("not a valid Casevane backup")));
        QCOMPARE(test::readAll(h.home.dataFolder() + QStringLiteral("/data.json")), before);
        QCOMPARE(h.store.recordSet().cases.size(), cases);
        // Saves must not stay held back after a failed restore, or later changes would no longer
        // reach the disk.
        QVERIFY(!h.store.savesHeld());
        QCOMPARE(h.shell.appState(), ui::Shell::AppState::App);
    }

    void restoreFromABackupReloadsTheInterface() {
        SettingsHarness h;
        h.useFixture();
        QVERIFY(h.start());
        const qsizetype fixtureCases = h.store.recordSet().cases.size();
        QVERIFY(fixtureCases > 0);
        // A backup of the fixture practice, then the practice emptied.
        const QString dest = h.home.root() + QStringLiteral("/backups");
        QVERIFY(QDir().mkpath(dest));
        // The backup runs on the host worker and the test waits for its result. The path is
        // captured by value, so the task has a copy of its own. The value returned is the folder
        // that was made, which is picked for the restore below.
        const auto made = host::onHost([dest] { return host::backupTo(dest, QStringLiteral("Backup")); });
        QVERIFY(made.ok());
        h.store.recordSet().cases.clear();
        h.store.scheduleSave();
        // Writes the scheduled save now instead of after its delay, so that the file can be
        // checked on the next line.
        h.store.flush();
        // The cases have to be gone from the disk as well as from memory. Otherwise the count
        // after the restore could come from the old file and would prove nothing about the backup.
        QVERIFY(!test::readAll(h.home.dataFolder() + QStringLiteral("/data.json")).contains("\"caseNo\""));

        h.find<QAbstractButton>(QStringLiteral("settingsButton"))->click();
        h.dialog = h.find<ui::SettingsDialog>(QStringLiteral("settingsDialog"));
        h.in<QAbstractButton>(QStringLiteral("tab_data"))->click();
        h.desktop.setPickedFolder(made.value());
        h.in<QPushButton>(QStringLiteral("restoreButton"))->click();
        // After No the status has to stay empty, which shows that the restore did not begin.
        h.answer(false);
        QVERIFY(h.status().isEmpty());
        h.in<QPushButton>(QStringLiteral("restoreButton"))->click();
        h.answer(true);
        QCOMPARE(h.status(), QStringLiteral("Restoring…"));
        QTRY_COMPARE(h.status(), QStringLiteral("Restored. Reloading…"));
        // The records are already back in the store while the old interface is still up; the
        // restart that follows only has to show them.
        QCOMPARE(h.store.recordSet().cases.size(), fixtureCases);
        // A second later the whole interface starts again, and the dialog is gone.
        QTRY_VERIFY(!h.find<ui::SettingsDialog>(QStringLiteral("settingsDialog")));
        // The shell may pass through other states while it starts again, so the test waits for the
        // one that has the application on screen.
        QTRY_COMPARE(h.shell.appState(), ui::Shell::AppState::App);
        QCOMPARE(h.store.recordSet().cases.size(), fixtureCases);
        QVERIFY(!h.store.savesHeld());
    }

    // The automatic backups, newest first, each with its time, number of
    // cases and size; one that cannot be read says so and is never restored.
    void automaticBackupsAreListed() {
        SettingsHarness h;
        h.useFixture();
        QVERIFY(h.start());
        const qsizetype fixtureCases = h.store.recordSet().cases.size();
        const QString backups = h.home.dataFolder() + QStringLiteral("/backups/");
        // The number in the name is the time of the backup in seconds since 1970. This one is the
        // start of 2026 in UTC, as the time label below confirms, and the next is 3600 seconds
        // later.
        test::writeAll(backups + QStringLiteral("data-1767225600.json"), kTwoCases);
        // JSON that breaks off in the middle of a record, so it cannot be parsed. It is 16 bytes
        // long, the size its row has to show even though its cases cannot be counted.
        test::writeAll(backups + QStringLiteral("data-1767229200.json"), "{\"cases\":[{\"id\":");
        h.find<QAbstractButton>(QStringLiteral("settingsButton"))->click();
        h.dialog = h.find<ui::SettingsDialog>(QStringLiteral("settingsDialog"));
        // Nothing is read before the tab is looked at.
        QVERIFY(h.in<QLabel>(QStringLiteral("autoBackupsLoading")));
        h.in<QAbstractButton>(QStringLiteral("tab_data"))->click();
        // Three rows: the two files written above and the backup that start() made of the fixture.
        QTRY_COMPARE(rowsOf(h).size(), 3);
        QVERIFY(h.in<QWidget>(QStringLiteral("autoBackupList"))->isVisible());
        const QList<QFrame*> rows = rowsOf(h);
        // The start-up backup of the fixture is the newest.
        QVERIFY(rows.at(0)->property("backupName").toString() > QStringLiteral("data-1767229200.json"));
        QCOMPARE(rows.at(1)->property("backupName").toString(), QStringLiteral("data-1767229200.json"));
        QCOMPARE(rows.at(2)->property("backupName").toString(), QStringLiteral("data-1767225600.json"));
        // The rows can be there before their files have been read, so the number of cases is
        // waited for separately.
        QTRY_COMPARE(label(rows.at(2), "autoBackupCases"), QStringLiteral("2 cases"));
        QTRY_COMPARE(label(rows.at(0), "autoBackupCases"), QString::number(fixtureCases) + QStringLiteral(" cases"));
        QCOMPARE(label(rows.at(1), "autoBackupCases"), QStringLiteral("cannot be read"));
        QCOMPARE(label(rows.at(1), "autoBackupSize"), QStringLiteral("16 bytes"));
        QCOMPARE(label(rows.at(2), "autoBackupSize"), QString::number(kTwoCases.size()) + QStringLiteral(" bytes"));
        QCOMPARE(label(rows.at(2), "autoBackupTime"),
                 format::displayDateTime(QStringLiteral("2026-01-01T00:00:00.000Z")));
        // The unreadable backup has the button too. Its refusal comes at the click, as the next
        // step checks.
        for (QFrame* row : rows) QVERIFY(row->findChild<QPushButton*>(QStringLiteral("restoreAutoBackup")));

        // The unreadable one is refused at once, without a question.
        const QByteArray before = test::readAll(h.home.dataFolder() + QStringLiteral("/data.json"));
        rows.at(1)->findChild<QPushButton*>(QStringLiteral("restoreAutoBackup"))->click();
        QVERIFY(h.question().isEmpty());
        QVERIFY(h.status().contains(QStringLiteral("cannot be read, so it cannot be restored")));
        QCOMPARE(test::readAll(h.home.dataFolder() + QStringLiteral("/data.json")), before);
        QVERIFY(!h.store.savesHeld());
    }

    void noAutomaticBackupsSaySo() {
        SettingsHarness h;
        QVERIFY(h.start());
        h.store.flush();  // the start-up backup is written first
        // Removed before the data tab is opened, since the list is read when the tab is first
        // shown.
        QDir(h.home.dataFolder() + QStringLiteral("/backups")).removeRecursively();
        QVERIFY(h.openOn(QStringLiteral("data")));
        QTRY_VERIFY(h.in<QLabel>(QStringLiteral("autoBackupsEmpty")));
        QVERIFY(h.in<QLabel>(QStringLiteral("autoBackupsEmpty"))->text().startsWith(QStringLiteral("No automatic backups")));
        QVERIFY(rowsOf(h).isEmpty());
    }

    // Restore asks first, then keeps the current records as the newest
    // backup, reloads the restored ones and starts the interface again.
    void restoringAnAutomaticBackupReloads() {
        SettingsHarness h;
        h.useFixture();
        QVERIFY(h.start());
        // A change since the start-up backup: the current records are in no backup yet.
        h.store.recordSet().cases.removeLast();
        h.store.scheduleSave();
        h.store.flush();
        // The records as they are on disk without the last case. The restore has to keep exactly
        // these bytes as a new backup.
        const QByteArray current = test::readAll(h.home.dataFolder() + QStringLiteral("/data.json"));
        const QString backups = h.home.dataFolder() + QStringLiteral("/backups/");
        test::writeAll(backups + QStringLiteral("data-1767225600.json"), kTwoCases);
        QVERIFY(h.openOn(QStringLiteral("data")));
        QTRY_COMPARE(rowsOf(h).size(), 2);
        // The start-up backup is newer and takes row 0, so the file dated to the start of 2026 is
        // in row 1.
        QFrame* row = rowsOf(h).at(1);
        QCOMPARE(row->property("backupName").toString(), QStringLiteral("data-1767225600.json"));
        auto* restore = row->findChild<QPushButton*>(QStringLiteral("restoreAutoBackup"));

        restore->click();
        QVERIFY(h.question().startsWith(QStringLiteral("Restore the automatic backup of ") +
                                        format::displayDateTime(QStringLiteral("2026-01-01T00:00:00.000Z"))));
        QVERIFY(h.question().contains(QStringLiteral("current records will first be kept as a backup of their own")));
        h.answer(false);
        QVERIFY(!h.store.savesHeld());
        QCOMPARE(test::readAll(h.home.dataFolder() + QStringLiteral("/data.json")), current);

        // An hour on, so the backup of the current records has a second of
        // its own, apart from the start-up backup's just now.
        const qint64 later = QDateTime::currentSecsSinceEpoch() + 3600;
        // Pinned before the click, because the new backup takes its name from the clock. The file
        // expected below is data-, this number and .json.
        Clock::pin(QDateTime::fromSecsSinceEpoch(later, Qt::UTC));
        restore->click();
        h.answer(true);
        QCOMPARE(h.status(), QStringLiteral("Restoring…"));
        QTRY_COMPARE(h.status(), QStringLiteral("Restored. Reloading…"));
        Clock::reset();
        QCOMPARE(h.store.recordSet().cases.size(), 2);
        QCOMPARE(h.store.recordSet().cases.at(0).id, QStringLiteral("b1"));
        // The data file equals the backup byte for byte, so the restore put the file back as it
        // was and did not write the records out afresh.
        QCOMPARE(test::readAll(h.home.dataFolder() + QStringLiteral("/data.json")), kTwoCases);
        QCOMPARE(test::readAll(backups + QStringLiteral("data-%1.json").arg(later)), current);
        QCOMPARE(test::readAll(backups + QStringLiteral("data-1767225600.json")), kTwoCases);
        QTRY_VERIFY(!h.find<ui::SettingsDialog>(QStringLiteral("settingsDialog")));
        QTRY_COMPARE(h.shell.appState(), ui::Shell::AppState::App);
        // Checked again after the restart, because the interface that came up anew must still hold
        // the restored cases and not the earlier ones.
        QCOMPARE(h.store.recordSet().cases.size(), 2);
        QCOMPARE(h.store.recordSet().cases.at(1).id, QStringLiteral("b2"));
        QVERIFY(!h.store.savesHeld());
    }

private:
    // A complete but small record file. Its size in bytes is compared with the size label, and its
    // ids b1 and b2 tell restored cases apart from other records.
    static inline const QByteArray kTwoCases =
        R"({"cases":[{"id":"b1","caseNo":"1 of 2025"},{"id":"b2","caseNo":"2 of 2025"}],"clients":[],)"
        R"("parties":[],"courts":[],"advocates":[],"counters":{"receipt":1,"bill":1}})";

    // Needs h.dialog to be set and the list to exist. The tests take the first entry as the newest
    // backup, as the dialog lists them.
    static QList<QFrame*> rowsOf(const SettingsHarness& h) {
        return h.in<QWidget>(QStringLiteral("autoBackupList"))->findChildren<QFrame*>(QStringLiteral("autoBackupRow"));
    }
    // Reads one label of a row by its object name. The label has to exist, because the pointer is
    // used without a check.
    static QString label(QWidget* row, const char* name) {
        return row->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
};

QTEST_MAIN(TestSettingsDialog)
#include "tst_settings_dialog.moc"
