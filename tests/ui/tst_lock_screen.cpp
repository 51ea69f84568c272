// The lock screen: its error and Enter paths, its look and where the focus goes.
#include "store/app_lock.h"
#include "test_home.h"
#include "ui/kit/theme.h"
#include "ui/platform/lock_screen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace casevane;

class TestLockScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lockScreen() {
        test::TestHome home;
        QVERIFY(store::setPin(QStringLiteral("2468")).ok());
        ui::LockScreen screen;
        screen.resize(900, 640);
        screen.show();
        QSignalSpy unlocked(&screen, &ui::LockScreen::unlocked);
        auto* input = screen.findChild<QLineEdit*>(QStringLiteral("pinInput"));
        auto* error = screen.findChild<QLabel*>(QStringLiteral("pinError"));
        QVERIFY(input && error);
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("lockHeading"))->text(), QStringLiteral("Casevane is locked"));
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("lockLine"))->text(),
                 QStringLiteral("Enter your PIN to continue"));
        QCOMPARE(input->echoMode(), QLineEdit::Password);
        QVERIFY(error->isHidden());

        // Wrong PIN by the button: error shown, field cleared, nothing else.
        QTest::keyClicks(input, QStringLiteral("1357"));
        screen.findChild<QPushButton*>(QStringLiteral("unlockButton"))->click();
        QVERIFY(!error->isHidden());
        QCOMPARE(error->text(), QStringLiteral("Incorrect PIN. Try again."));
        QCOMPARE(input->property("error").toBool(), true);
        QVERIFY(input->text().isEmpty());
        QCOMPARE(unlocked.count(), 0);

        // Typing anything removes the error.
        QTest::keyClicks(input, QStringLiteral("2"));
        QVERIFY(error->isHidden());
        QCOMPARE(input->property("error").toBool(), false);

        // Blanks around the PIN are part of what was typed.
        QTest::keyClicks(input, QStringLiteral("468 "));
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(unlocked.count(), 0);
        QVERIFY(!error->isHidden());

        // Enter is the same as the button.
        QTest::keyClicks(input, QStringLiteral("2468"));
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(unlocked.count(), 1);
    }

    void lockScreenLooks() {
        test::TestHome home;
        // The program's own style sheet, so the look is the one users get.
        ui::kit::applyStyle(*qApp);
        ui::LockScreen screen;
        screen.show();
        auto* input = screen.findChild<QLineEdit*>(QStringLiteral("pinInput"));
        QCOMPARE(input->placeholderText(), QString::fromUtf8("••••"));
        QCOMPARE(input->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QVERIFY(input->inputMethodHints() & Qt::ImhDigitsOnly);
        // The typed dots stand apart.
        QVERIFY(input->font().letterSpacing() > 0);
        QCOMPARE(screen.findChild<QPushButton*>(QStringLiteral("unlockButton"))->text(), QStringLiteral("Unlock"));
    }

    void wrongPinKeepsTheInputFocused() {
        test::TestHome home;
        QVERIFY(store::setPin(QStringLiteral("2468")).ok());
        ui::LockScreen screen;
        screen.resize(900, 640);
        screen.show();
        QApplication::setActiveWindow(&screen);
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        screen.focusInput();
        auto* input = screen.findChild<QLineEdit*>(QStringLiteral("pinInput"));
        QTRY_VERIFY(input->hasFocus());
        // A click on the button takes the focus; after a wrong PIN the next try
        // is typed straight away.
        auto* unlock = screen.findChild<QPushButton*>(QStringLiteral("unlockButton"));
        QTest::keyClicks(input, QStringLiteral("1111"));
        QTest::mouseClick(unlock, Qt::LeftButton);
        QVERIFY(!screen.findChild<QLabel*>(QStringLiteral("pinError"))->isHidden());
        QVERIFY(input->hasFocus());
    }
};

QTEST_MAIN(TestLockScreen)
#include "tst_lock_screen.moc"
