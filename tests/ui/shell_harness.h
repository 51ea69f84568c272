#pragma once

// A whole window for a widget test: the clock pinned, a fresh profile and
// configuration folder, the recording desktop, a store, the main window and the
// shell on it.

#include "host/clock.h"
#include "host/host_executor.h"
#include "recording_desktop.h"
#include "store/store.h"
#include "test_home.h"
#include "ui/kit/theme.h"
#include "ui/platform/main_window.h"
#include "ui/shell/shell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace casevane::test {

// Pins the clock for as long as it lives.
class PinnedClock {
public:
    explicit PinnedClock(const QDateTime& now) { Clock::pin(now); }
    ~PinnedClock() { Clock::reset(); }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;
};

struct ShellHarness {
    // What a window shows depends on the day: the dashboard's date line, the
    // calendar's month, what is due. Unless a test names its own, every window
    // lives on this one: a Wednesday (the longest weekday name) in August, whose
    // calendar needs six weeks, after every date of the practice fixture. Midday
    // UTC is that same day in every time zone the tests run in.
    static QDateTime defaultNow() { return QDateTime(QDate(2026, 8, 26), QTime(12, 0), Qt::UTC); }

    explicit ShellHarness(const QDateTime& now = defaultNow()) : clock(now) {
        // No notification unless a test asks for one.
        shell.setNotificationBody({});
    }

    // The program's own look before any widget is made, as at start-up, so sizes and
    // layouts are the ones users get and every widget is polished under it.
    bool styled = (ui::kit::applyStyle(*qobject_cast<QApplication*>(QCoreApplication::instance())), true);
    PinnedClock clock;  // before anything that may ask for the date
    TestHome home;
    test::RecordingDesktop desktop;
    host::ScopedDesktop scoped{desktop};
    store::Store store{host::HostExecutor::instance()};
    ui::MainWindow window;
    ui::Shell shell{window, store};

    // Puts the practice fixture in place as the store file.
    void useFixture() {
        QDir().mkpath(home.dataFolder());
        const QString target = home.dataFolder() + QStringLiteral("/data.json");
        QFile::remove(target);
        QVERIFY(QFile::copy(QStringLiteral(CASEVANE_FIXTURES_DIR "/ui/practice.json"), target));
    }

    // Shows the window, runs start-up and waits until it has settled.
    bool start(int width = 1040, int height = 760) {
        window.resize(width, height);
        window.show();
        shell.start();
        return QTest::qWaitFor([this] { return shell.appState() != ui::Shell::AppState::Loading; });
    }

    // The question an in-window confirmation asks, or "" while none is open.
    QString question() const {
        QWidget* dialog = visibleConfirmation();
        return dialog ? dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text() : QString();
    }
    // Answers the open confirmation.
    void answer(bool yes) const {
        QWidget* dialog = visibleConfirmation();
        QVERIFY(dialog);
        dialog->findChild<QPushButton*>(yes ? QStringLiteral("confirmYes") : QStringLiteral("confirmNo"))->click();
    }

    template <typename T>
    T* find(const QString& name) const {
        return window.findChild<T*>(name);
    }

private:
    QWidget* visibleConfirmation() const {
        for (QWidget* w : window.findChildren<QWidget*>(QStringLiteral("confirmDialog")))
            if (w->isVisible()) return w;
        return nullptr;
    }
};

}  // namespace casevane::test
