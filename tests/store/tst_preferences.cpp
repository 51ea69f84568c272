/*
 * Exercises the key and value settings through the static functions of Preferences. Each test
 * creates its own TestHome first, which decides where Preferences::path() points, so it must exist
 * before the first call and outlive the last. The tests cover the missing file, replacing and
 * removing values, large text, and several threads writing at once.
 */
#include "store/preferences.h"

#include "test_home.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

using casevane::store::Preferences;
using casevane::test::TestHome;

class TestPreferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsNothingBeforeTheFirstWrite();
    void writesReplacesAndRemoves();
    void keepsLargeAndUnicodeValues();
    void writersOnSeveralThreadsAllLand();
};

void TestPreferences::readsNothingBeforeTheFirstWrite() {
    TestHome home;
    QVERIFY(!Preferences::value(QStringLiteral("advocate.pin")).has_value());
    // A read must not create the configuration folder behind the user's back.
    QVERIFY(!QFileInfo::exists(Preferences::path()));
    QCOMPARE(QFileInfo(Preferences::path()).absolutePath(), home.configFolder());
}

void TestPreferences::writesReplacesAndRemoves() {
    TestHome home;
    QVERIFY(Preferences::setValue(QStringLiteral("advocate.pin"), QStringLiteral("one")).ok());
    QCOMPARE(Preferences::value(QStringLiteral("advocate.pin")).value_or(QString()), QStringLiteral("one"));
    QVERIFY(Preferences::setValue(QStringLiteral("advocate.pin"), QStringLiteral("two")).ok());
    QCOMPARE(Preferences::value(QStringLiteral("advocate.pin")).value_or(QString()), QStringLiteral("two"));
    // An empty value is a stored value, not a missing one.
    QVERIFY(Preferences::setValue(QStringLiteral("composer.draft.new"), QString()).ok());
    QVERIFY(Preferences::value(QStringLiteral("composer.draft.new")).has_value());
    QVERIFY(Preferences::remove(QStringLiteral("advocate.pin")).ok());
    QVERIFY(!Preferences::value(QStringLiteral("advocate.pin")).has_value());
    // Removing a key that was never set counts as success, and the other keys stay.
    QVERIFY(Preferences::remove(QStringLiteral("never.there")).ok());
    QVERIFY(Preferences::value(QStringLiteral("composer.draft.new")).has_value());
}

void TestPreferences::keepsLargeAndUnicodeValues() {
    TestHome home;
    // The pattern is 28 UTF-16 units long, so the draft has 560,000; its quotes and non-Latin
    // letters must come back unchanged.
    const QString draft = QStringLiteral("<p>\u0930\u093E\u092E \u2014 'quoted' \"text\"</p>").repeated(20000);
    QVERIFY(Preferences::setValue(QStringLiteral("composer.draft.t1"), draft).ok());
    QCOMPARE(Preferences::value(QStringLiteral("composer.draft.t1")).value_or(QString()), draft);
}

// Four threads write ten distinct keys each. A write that saved a stale copy of the settings would
// lose another thread's key, which the final loop over all 40 would notice.
void TestPreferences::writersOnSeveralThreadsAllLand() {
    TestHome home;
    // Test macros belong to the test thread: the writers only count their failures.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is copied because the loop changes it while the thread runs; failures can be a
        // reference since the threads are joined before it goes out of scope.
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 10; ++i) {
                if (!Preferences::setValue(QStringLiteral("k.%1.%2").arg(t).arg(i), QString::number(i)).ok()) ++failures;
            }
        });
    }
    for (auto& th : threads) th.join();
    QCOMPARE(failures.load(), 0);
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 10; ++i)
            QCOMPARE(Preferences::value(QStringLiteral("k.%1.%2").arg(t).arg(i)).value_or(QString()), QString::number(i));
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
