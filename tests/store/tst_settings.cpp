/*
 * Plants raw JSON text under the settings key, then checks what readSettings makes of it and what
 * updateSettings writes back. Reading lays the stored members over the defaults, while updating
 * writes a complete object in a fixed member order. The tests that use the store create a TestHome
 * before touching preferences, and compare whole stored strings, so order and spacing count as
 * well as values. The last test checks only how typed font sizes are turned into numbers.
 */
#include "store/preferences.h"
#include "store/settings.h"

#include "test_home.h"

#include <QtTest>

using namespace casevane::store;
using casevane::test::TestHome;

namespace {
const QString kKey = QString::fromLatin1(kSettingsKey);
// The exact text of a complete default object. Tests derive their expected text from it with
// replace(), which changes nothing when its pattern is absent, so the patterns must follow any
// edit made here.
const QString kAllDefaults = QStringLiteral(
    R"({"pageSize":"A4","margin":"normal","launchReminders":true,"letterhead":true,)"
    R"("receiptPrefix":"RCPT","billPrefix":"BILL","numberYear":true,"saveDir":"",)"
    R"("folderMode":"case","fileNaming":"clientAndCase","docFont":"Times New Roman",)"
    R"("docFontSize":12,"forceDocFont":true})");

// The fallback is not valid JSON, so a missing value cannot pass for a stored object.
QString stored() { return Preferences::value(kKey).value_or(QStringLiteral("<nothing>")); }

// A failing QCOMPARE returns from this helper only; the calling test is marked failed but runs on.
// A new Settings member has to be added here by hand to be compared.
void compareSettings(const Settings& a, const Settings& b) {
    QCOMPARE(a.pageSize, b.pageSize);
    QCOMPARE(a.margin, b.margin);
    QCOMPARE(a.launchReminders, b.launchReminders);
    QCOMPARE(a.letterhead, b.letterhead);
    QCOMPARE(a.receiptPrefix, b.receiptPrefix);
    QCOMPARE(a.billPrefix, b.billPrefix);
    QCOMPARE(a.numberYear, b.numberYear);
    QCOMPARE(a.saveDir, b.saveDir);
    QCOMPARE(a.folderMode, b.folderMode);
    QCOMPARE(a.fileNaming, b.fileNaming);
    QCOMPARE(a.docFont, b.docFont);
    QCOMPARE(a.docFontSize, b.docFontSize);
    QCOMPARE(a.forceDocFont, b.forceDocFont);
}
}  // namespace

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsStoredMembersOverDefaults_data();
    void readsStoredMembersOverDefaults();
    void firstUpdateStoresEveryMember();
    void updateKeepsOrderAndUnknownMembers();
    void brokenTextGivesDefaultsAndStaysUntilUpdated();
    void readsAfreshEveryTime();
    void fontSizeEntriesAreBroughtIntoRange_data();
    void fontSizeEntriesAreBroughtIntoRange();
};

void TestSettings::readsStoredMembersOverDefaults_data() {
    QTest::addColumn<QString>("text");  // "" = nothing stored
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("nothing stored") << QString() << "pageSize" << QVariant(QStringLiteral("A4"));
    QTest::newRow("only numberYear") << R"({"numberYear":false})" << "numberYear" << QVariant(false);
    QTest::newRow("only numberYear, others default") << R"({"numberYear":false})" << "billPrefix" << QVariant(QStringLiteral("BILL"));
    // An empty string is a stored value, so it must not fall back to RCPT.
    QTest::newRow("empty prefix is stored as empty") << R"({"receiptPrefix":""})" << "receiptPrefix" << QVariant(QString());
    QTest::newRow("legal") << R"({"pageSize":"Legal"})" << "isLegal" << QVariant(true);
    QTest::newRow("unknown page size counts as A4") << R"({"pageSize":"Letter"})" << "isLegal" << QVariant(false);
    QTest::newRow("font size as text") << R"({"docFontSize":"14"})" << "effectiveFontSize" << QVariant(14.0);
    // On reading, a stored 0 takes the default size; the same 0 typed as an entry becomes 8 in the
    // range test below.
    QTest::newRow("font size 0 counts as 12") << R"({"docFontSize":0})" << "effectiveFontSize" << QVariant(12.0);
    QTest::newRow("non-numeric font size counts as 12") << R"({"docFontSize":"big"})" << "effectiveFontSize" << QVariant(12.0);
    QTest::newRow("not an object") << R"([1,2])" << "forceDocFont" << QVariant(true);
}

void TestSettings::readsStoredMembersOverDefaults() {
    QFETCH(QString, text);
    QFETCH(QString, member);
    QFETCH(QVariant, expected);
    TestHome home;
    if (!text.isEmpty()) QVERIFY(Preferences::setValue(kKey, text).ok());
    const Settings s = readSettings();
    QVariant actual;
    // Each member name used in the rows needs a branch here, or actual stays an invalid QVariant.
    if (member == "pageSize") actual = s.pageSize;
    else if (member == "numberYear") actual = s.numberYear;
    else if (member == "billPrefix") actual = s.billPrefix;
    else if (member == "receiptPrefix") actual = s.receiptPrefix;
    else if (member == "isLegal") actual = s.isLegal();
    else if (member == "effectiveFontSize") actual = s.effectiveFontSize();
    else if (member == "forceDocFont") actual = s.forceDocFont;
    QCOMPARE(actual, expected);
    if (text.isEmpty()) compareSettings(s, Settings{});
}

// The stored text has one member and the update sets another; both must survive in the full
// object, with defaults for the rest.
void TestSettings::firstUpdateStoresEveryMember() {
    TestHome home;
    QVERIFY(Preferences::setValue(kKey, QStringLiteral(R"({"numberYear":false})")).ok());
    SettingsUpdate u;
    u.pageSize = QStringLiteral("Legal");
    QVERIFY(updateSettings(u).ok());
    QString expected = kAllDefaults;
    expected.replace(QStringLiteral(R"("pageSize":"A4")"), QStringLiteral(R"("pageSize":"Legal")"));
    expected.replace(QStringLiteral(R"("numberYear":true)"), QStringLiteral(R"("numberYear":false)"));
    QCOMPARE(stored(), expected);
    const Settings s = readSettings();
    QVERIFY(s.isLegal());
    QVERIFY(!s.numberYear);

    // An update that changes nothing still writes the complete object.
    TestHome fresh;
    // The expected numberYear is true again, so this home must not see the text stored under the
    // first one, which is still alive.
    QVERIFY(updateSettings(SettingsUpdate{}).ok());
    QCOMPARE(stored(), kAllDefaults);
}

// Known members go first in their fixed order, so docFont leaves its place between zeta and alpha.
// Unknown ones follow in stored order, not sorted, with nested and null values intact.
void TestSettings::updateKeepsOrderAndUnknownMembers() {
    TestHome home;
    QVERIFY(Preferences::setValue(kKey, QStringLiteral(R"({"zeta":{"a":[1,"x"]},"docFont":"Arial","alpha":null})")).ok());
    SettingsUpdate u;
    u.docFontSize = 14.5;
    u.receiptPrefix = QStringLiteral("\u0930\u0938\u0940\u0926");
    QVERIFY(updateSettings(u).ok());
    QString expected = kAllDefaults;
    expected.replace(QStringLiteral(R"("receiptPrefix":"RCPT")"), QStringLiteral("\"receiptPrefix\":\"\u0930\u0938\u0940\u0926\""));
    expected.replace(QStringLiteral(R"("docFont":"Times New Roman")"), QStringLiteral(R"("docFont":"Arial")"));
    expected.replace(QStringLiteral(R"("docFontSize":12)"), QStringLiteral(R"("docFontSize":14.5)"));
    // Drops the closing brace so the unknown members can be appended; the appended text brings its
    // own.
    expected.chop(1);
    expected += QStringLiteral(R"(,"zeta":{"a":[1,"x"]},"alpha":null})");
    QCOMPARE(stored(), expected);
    QCOMPARE(readSettings().docFontSize, 14.5);
}

void TestSettings::brokenTextGivesDefaultsAndStaysUntilUpdated() {
    TestHome home;
    // Cut off after a complete member: the Legal in it must not be salvaged, neither by the read
    // nor by the later update.
    const QString broken = QStringLiteral(R"({"pageSize":"Legal",)");
    QVERIFY(Preferences::setValue(kKey, broken).ok());
    compareSettings(readSettings(), Settings{});
    // Reading alone must leave the broken text as it was.
    QCOMPARE(stored(), broken);
    SettingsUpdate u;
    u.margin = QStringLiteral("narrow");
    QVERIFY(updateSettings(u).ok());
    QString expected = kAllDefaults;
    expected.replace(QStringLiteral(R"("margin":"normal")"), QStringLiteral(R"("margin":"narrow")"));
    QCOMPARE(stored(), expected);
}

void TestSettings::readsAfreshEveryTime() {
    TestHome home;
    QVERIFY(readSettings().letterhead);
    // Another writer (the CLI, a second reader) changes the stored text directly.
    QVERIFY(Preferences::setValue(kKey, QStringLiteral(R"({"letterhead":false})")).ok());
    // Fails if the first read's result were cached.
    QVERIFY(!readSettings().letterhead);
}

void TestSettings::fontSizeEntriesAreBroughtIntoRange_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("stored");
    QTest::newRow("in range") << "14" << 14.0;
    QTest::newRow("a half point") << "10.5" << 10.5;
    QTest::newRow("30 is brought down to 24") << "30" << 24.0;
    QTest::newRow("5 is brought up to 8") << "5" << 8.0;
    QTest::newRow("0 is brought up to 8") << "0" << 8.0;
    QTest::newRow("negative") << "-3" << 8.0;
    QTest::newRow("blanks around") << " 16 " << 16.0;
    QTest::newRow("empty stores 12") << "" << 12.0;
    QTest::newRow("not a number stores 12") << "big" << 12.0;
    // Infinity is not clamped to 24 like 30 is, but treated like text that is no number.
    QTest::newRow("infinity stores 12") << "inf" << 12.0;
}

void TestSettings::fontSizeEntriesAreBroughtIntoRange() {
    QFETCH(QString, entry);
    // This local hides the stored() helper within the test.
    QFETCH(double, stored);
    QCOMPARE(fontSizeFromEntry(entry), stored);
}

// Runs on a QCoreApplication, so no display is needed. The moc include has to follow because the
// Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
