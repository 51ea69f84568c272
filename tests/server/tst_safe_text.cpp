/*
 * Runs safeText over a table of strings and compares each result exactly, so the table pins down
 * both what is escaped and what must pass unchanged. A row holds the text, the two flags in the
 * order safeText takes them, and the string it has to return.
 */
#include "server/safe_text.h"

#include <QtTest>

using casevane::server::safeText;

class TestSafeText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escapesWhatCouldForgeOrHide_data();
    void escapesWhatCouldForgeOrHide();
};

void TestSafeText::escapesWhatCouldForgeOrHide_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("escapeBackslash");
    QTest::addColumn<bool>("keepNewlines");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QStringLiteral("GET /api/tickets 200") << true << false << QStringLiteral("GET /api/tickets 200");
    QTest::newRow("other scripts") << QStringLiteral("मीरा ஐயர் ₹1,200") << true << false << QStringLiteral("मीरा ஐயர் ₹1,200");
    QTest::newRow("line break") << QStringLiteral("a\nb\rc") << true << false << QStringLiteral("a\\u000ab\\u000dc");
    // keepNewlines spares the line feed alone; the carriage return in the same text is still
    // escaped.
    QTest::newRow("kept line break") << QStringLiteral("a\nb\rc") << false << true << QStringLiteral("a\nb\\u000dc");
    QTest::newRow("terminal escape") << QStringLiteral("\x1b[2J\x07") << true << false << QStringLiteral("\\u001b[2J\\u0007");
    QTest::newRow("C1 control") << QString(QChar(0x9b)) << true << false << QStringLiteral("\\u009b");
    QTest::newRow("direction override") << QStringLiteral("abc\u202Eexe") << true << false << QStringLiteral("abc\\u202eexe");
    QTest::newRow("zero width") << QStringLiteral("a\u200Bb\uFEFF") << true << false << QStringLiteral("a\\u200bb\\ufeff");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b\u2029") << true << false << QStringLiteral("a\\u2028b\\u2029");
    // U+E0041 is a surrogate pair in the QString, yet it must come out as one escape, with a
    // capital U and eight digits.
    QTest::newRow("tag character") << QString::fromUcs4(U"a\U000E0041") << true << false << QStringLiteral("a\\U000e0041");
    // Without its partner a surrogate forms no code point, so its own 16-bit value is shown.
    QTest::newRow("lone surrogate") << QString(QChar(0xd800)) << true << false << QStringLiteral("\\ud800");
    // The input is a typed backslash and "u000a", not a line feed. Doubling the backslash keeps it
    // distinct from the escape of a real one.
    QTest::newRow("typed escape") << QStringLiteral("\\u000a") << true << false << QStringLiteral("\\\\u000a");
    QTest::newRow("backslash kept") << QStringLiteral("C:\\Users") << false << false << QStringLiteral("C:\\Users");
}

void TestSafeText::escapesWhatCouldForgeOrHide() {
    QFETCH(QString, text);
    QFETCH(bool, escapeBackslash);
    QFETCH(bool, keepNewlines);
    QFETCH(QString, shown);
    QCOMPARE(safeText(text, escapeBackslash, keepNewlines), shown);
}

QTEST_GUILESS_MAIN(TestSafeText)
#include "tst_safe_text.moc"
