// The app lock: the stored hash and the lock operations over the preference store.
#include "store/app_lock.h"
#include "store/preferences.h"
#include "test_home.h"

#include <QRegularExpression>
#include <QTest>

using namespace casevane;

// Checks the hash against fixed values, then follows a PIN through being set, checked, replaced
// and removed, looking at the stored preference on the way.
class TestAppLock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hash_data() {
        // The expected hashes are written out, not computed: if pinHash changed, PINs already
        // stored would no longer match.
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("hash");
        QTest::newRow("digits") << "1234" << "dded87b2e91642c861948b0c9905c6fd6da6bda3a9dd46920d5cada2c793b9d3";
        QTest::newRow("blanks kept") << " 1234 " << "7377ee040635f056777ecb77ad12ac64224034bc10b0ff08ca9cf74a19b8e830";
        QTest::newRow("empty") << "" << "799847c51a280360a25d00434def9761950fb900b7c1dd8a54af506498035d92";
        // The literal holds UTF-8 bytes, so it is converted explicitly to get the two Devanagari
        // digits.
        QTest::newRow("non-ASCII as UTF-8") << QString::fromUtf8("४२")
                                            << "44c3562d4ad2dbbab6089813689f06cd2d5325ef30c3147e11e07822603e4b3a";
    }
    void hash() {
        QFETCH(QString, pin);
        QFETCH(QString, hash);
        QCOMPARE(store::pinHash(pin), hash);
    }

    void storedValueIsHashOnly() {
        test::TestHome home;
        QVERIFY(!store::isLocked());
        // With no PIN stored, even the empty one is refused, although pinHash accepts it.
        QVERIFY(!store::checkPin(QString()));
        QVERIFY(store::setPin(QStringLiteral("908172")).ok());
        QVERIFY(store::isLocked());
        const QString stored = store::Preferences::value(QStringLiteral("advocate.pin")).value_or(QString());
        // 64 hex digits and nothing else. The PIN's digits are hex digits too, so the next check
        // looks for them inside the value.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(stored).hasMatch());
        QVERIFY(!stored.contains(QStringLiteral("908172")));
        QVERIFY(store::checkPin(QStringLiteral("908172")));
        // No trimming and no partial match.
        QVERIFY(!store::checkPin(QStringLiteral(" 908172")));
        QVERIFY(!store::checkPin(QStringLiteral("90817")));

        QVERIFY(store::setPin(QStringLiteral("1111")).ok());  // replaces the earlier one
        QVERIFY(!store::checkPin(QStringLiteral("908172")));
        QVERIFY(store::checkPin(QStringLiteral("1111")));

        QVERIFY(store::removePin().ok());
        QVERIFY(!store::isLocked());
        QVERIFY(!store::checkPin(QStringLiteral("1111")));
    }
};

QTEST_GUILESS_MAIN(TestAppLock)
#include "tst_app_lock.moc"
