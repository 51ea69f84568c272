// The app lock: the stored hash, the lock operations over the preference store
// and the lock screen's error and Enter paths.
#include "store/preferences.h"
#include "test_home.h"
#include "ui/app_lock.h"
#include "ui/kit/theme.h"
#include "ui/lock_screen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace casevane;

// Checks the PIN lock from the bottom up: the hash function alone, then setting, checking and
// removing a PIN through the stored preference, then the lock screen built on those calls. Each
// test that touches stored state first makes its own TestHome and sets the PIN it needs, so no
// test relies on one that ran earlier. The screen tests find child widgets by object name, so
// renaming one in the lock screen breaks the lookups here.
class TestAppLock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected hashes are fixed literals because a change to the hashing or to the text
    // encoding would leave every PIN already stored unable to match. The row with blanks has a
    // different hash from plain 1234, which proves that the input is not trimmed before hashing.
    void hash_data() {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("hash");
        QTest::newRow("digits") << "1234" << "dded87b2e91642c861948b0c9905c6fd6da6bda3a9dd46920d5cada2c793b9d3";
        QTest::newRow("blanks kept") << " 1234 " << "7377ee040635f056777ecb77ad12ac64224034bc10b0ff08ca9cf74a19b8e830";
        QTest::newRow("empty") << "" << "799847c51a280360a25d00434def9761950fb900b7c1dd8a54af506498035d92";
        QTest::newRow("non-ASCII as UTF-8") << QString::fromUtf8("४२")
                                            << "44c3562d4ad2dbbab6089813689f06cd2d5325ef30c3147e11e07822603e4b3a";
    }
    void hash() {
        QFETCH(QString, pin);
        QFETCH(QString, hash);
        QCOMPARE(ui::pinHash(pin), hash);
    }

    void storedValueIsHashOnly() {
        test::TestHome home;
        QVERIFY(!ui::isLocked());
        // An empty PIN has a hash of its own, as the "empty" row shows, so a lock with nothing
        // stored has to refuse it explicitly instead of treating two empty values as a match.
        QVERIFY(!ui::checkPin(QString()));
        QVERIFY(ui::setPin(QStringLiteral("908172")).ok());
        QVERIFY(ui::isLocked());
        // Reads the preference directly, underneath the lock functions, to see what was really
        // written. A missing value becomes an empty string, which then fails the pattern check
        // below.
        const QString stored = store::Preferences::value(QStringLiteral("advocate.pin")).value_or(QString());
        // The anchors make this the whole value: 64 lowercase hex digits with nothing before or
        // after, the same form as the hashes in hash_data.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(stored).hasMatch());
        QVERIFY(!stored.contains(QStringLiteral("908172")));
        QVERIFY(ui::checkPin(QStringLiteral("908172")));
        // The comparison is exact. Neither an added blank nor a correct beginning of the PIN is
        // enough.
        QVERIFY(!ui::checkPin(QStringLiteral(" 908172")));
        QVERIFY(!ui::checkPin(QStringLiteral("90817")));

        QVERIFY(ui::setPin(QStringLiteral("1111")).ok());  // replaces the earlier one
        QVERIFY(!ui::checkPin(QStringLiteral("908172")));
        QVERIFY(ui::checkPin(QStringLiteral("1111")));

        // Removal has to undo both answers: the app no longer counts as locked, and the PIN that
        // worked a moment ago stops matching.
        QVERIFY(ui::removePin().ok());
        QVERIFY(!ui::isLocked());
        QVERIFY(!ui::checkPin(QStringLiteral("1111")));
    }

    // One screen goes through several attempts in a row, and each step starts from the text and
    // error state the previous one left, so the steps can't be reordered.
    void lockScreen() {
        test::TestHome home;
        QVERIFY(ui::setPin(QStringLiteral("2468")).ok());
        ui::LockScreen screen;
        screen.resize(900, 640);
        screen.show();
        // The spy is attached before the first attempt, so its count covers the whole test and a
        // wrong PIN that unlocked would show up.
        QSignalSpy unlocked(&screen, &ui::LockScreen::unlocked);
        auto* input = screen.findChild<QLineEdit*>(QStringLiteral("pinInput"));
        auto* error = screen.findChild<QLabel*>(QStringLiteral("pinError"));
        // QVERIFY leaves the test when either lookup returned null, before the pointers are used.
        QVERIFY(input && error);
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("lockHeading"))->text(), QStringLiteral("Casevane is locked"));
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("lockLine"))->text(),
                 QStringLiteral("Enter your PIN to continue"));
        QCOMPARE(input->echoMode(), QLineEdit::Password);
        // isHidden() reports the label's own state, whether or not its parents are on screen.
        QVERIFY(error->isHidden());

        // Wrong PIN by the button: error shown, field cleared, nothing else.
        QTest::keyClicks(input, QStringLiteral("1357"));
        // click() runs the connected slots before it returns, so the results can be checked
        // without waiting.
        screen.findChild<QPushButton*>(QStringLiteral("unlockButton"))->click();
        QVERIFY(!error->isHidden());
        QCOMPARE(error->text(), QStringLiteral("Incorrect PIN. Try again."));
        QCOMPARE(input->property("error").toBool(), true);
        QVERIFY(input->text().isEmpty());
        QCOMPARE(unlocked.count(), 0);

        // Typing anything removes the error.
        QTest::keyClicks(input, QStringLiteral("2"));
        // The "2" stays in the field and becomes the first digit of the next attempt.
        QVERIFY(error->isHidden());
        QCOMPARE(input->property("error").toBool(), false);

        // Blanks around the PIN are part of what was typed.
        QTest::keyClicks(input, QStringLiteral("468 "));
        // The field now holds "2468 ", which differs from the stored PIN only by its last blank,
        // and it is refused.
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(unlocked.count(), 0);
        QVERIFY(!error->isHidden());

        // Enter is the same as the button.
        QTest::keyClicks(input, QStringLiteral("2468"));
        // The refusal emptied the field, so exactly "2468" is submitted, and the count of 1 is the
        // only unlock in the whole test.
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(unlocked.count(), 1);
    }

    void lockScreenLooks() {
        test::TestHome home;
        // The program's own style sheet, so the look is the one users get.
        ui::kit::applyStyle(*qApp);
        ui::LockScreen screen;
        // Showing the widget polishes it, which is when style sheet values such as letter spacing
        // reach its font.
        screen.show();
        auto* input = screen.findChild<QLineEdit*>(QStringLiteral("pinInput"));
        QCOMPARE(input->placeholderText(), QString::fromUtf8("••••"));
        // Masked because the alignment value also carries a vertical flag.
        QCOMPARE(input->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        // This is only a hint to on-screen keyboards. It does not filter keys, which is why
        // lockScreen() can type a blank.
        QVERIFY(input->inputMethodHints() & Qt::ImhDigitsOnly);
        // The typed dots stand apart.
        QVERIFY(input->font().letterSpacing() > 0);
        QCOMPARE(screen.findChild<QPushButton*>(QStringLiteral("unlockButton"))->text(), QStringLiteral("Unlock"));
    }

    void wrongPinKeepsTheInputFocused() {
        test::TestHome home;
        QVERIFY(ui::setPin(QStringLiteral("2468")).ok());
        ui::LockScreen screen;
        screen.resize(900, 640);
        screen.show();
        QApplication::setActiveWindow(&screen);
        // A widget has keyboard focus only while its window is active, so the focus checks would
        // fail without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        screen.focusInput();
        auto* input = screen.findChild<QLineEdit*>(QStringLiteral("pinInput"));
        QTRY_VERIFY(input->hasFocus());
        // A click on the button takes the focus; after a wrong PIN the next try
        // is typed straight away.
        auto* unlock = screen.findChild<QPushButton*>(QStringLiteral("unlockButton"));
        QTest::keyClicks(input, QStringLiteral("1111"));
        // A real mouse click is needed here: click() would run the handler without moving the
        // focus to the button, and the test would prove nothing.
        QTest::mouseClick(unlock, Qt::LeftButton);
        QVERIFY(!screen.findChild<QLabel*>(QStringLiteral("pinError"))->isHidden());
        // There is no waiting here, so the focus must be back in the field by the time the click
        // has been handled.
        QVERIFY(input->hasFocus());
    }
};

QTEST_MAIN(TestAppLock)
#include "tst_app_lock.moc"
