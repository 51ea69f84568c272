/*
 * Checks the helpers that turn ids and titles into names on disk: filterId drops unwanted
 * characters, cleanFileName puts an underscore in place of each, and uniquePath looks for a name
 * that is still free in a folder. The first two are plain text in, text out. The uniquePath tests
 * lay out real files, folders and links in a temporary folder first, because the answer depends on
 * what is there. uniquePath can also fail, once the numbered names it may try are used up.
 */
#include "host/file_names.h"
#include "host/fs_path.h"
#include "test_home.h"

#include <QDir>
#include <QtTest>

using namespace casevane::host;
using casevane::test::writeAll;

class TestFileNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filterIdKeepsLettersDigitsDashAndUnderscore_data();
    void filterIdKeepsLettersDigitsDashAndUnderscore();
    void cleanFileNameReplacesTheNineCharacters_data();
    void cleanFileNameReplacesTheNineCharacters();
    void uniquePathFindsTheFirstFreeName_data();
    void uniquePathFindsTheFirstFreeName();
    void uniquePathTreatsADanglingLinkAsTaken();
    void uniquePathGivesUpWhenEveryNameIsTaken();
};

void TestFileNames::filterIdKeepsLettersDigitsDashAndUnderscore_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain id") << "c1a2b3c4d5e6" << "c1a2b3c4d5e6";
    QTest::newRow("dash and underscore stay") << "tpl-1_a" << "tpl-1_a";
    QTest::newRow("dots, slashes and spaces go") << "../tpl 1" << "tpl1";
    QTest::newRow("climbing out") << "c1a2/../x" << "c1a2x";
    QTest::newRow("backslash") << "c12ab\\.." << "c12ab";
    // Nothing is left and no error is raised, so a caller can get an empty string from an id that
    // was not empty.
    QTest::newRow("only dropped characters") << "/.:* ?" << "";
    QTest::newRow("empty") << "" << "";
    // Devanagari letters with their vowel signs (combining marks that are
    // Alphabetic), and Devanagari digits.
    QTest::newRow("devanagari with vowel signs") << QString::fromUtf8("मुकदमा-१२") << QString::fromUtf8("मुकदमा-१२");
    // The Tamil virama (pulli) is a mark without the Alphabetic property: it goes.
    QTest::newRow("tamil virama dropped") << QString::fromUtf8("வழக்கு") << QString::fromUtf8("வழககு");
    QTest::newRow("accented latin") << QString::fromUtf8("Déjà vu") << QString::fromUtf8("Déjàvu");
    QTest::newRow("symbols and punctuation") << QString::fromUtf8("a₹b©c!d") << "abcd";
    // This letter lies above U+FFFF and takes two UTF-16 units. The filter has to judge the whole
    // code point, as neither half is a letter by itself.
    QTest::newRow("supplementary letter kept") << QString::fromUtf8("x𐐀y") << QString::fromUtf8("x𐐀y");
    // Also two units, but a symbol and not a letter, so both halves have to go together.
    QTest::newRow("emoji dropped") << QString::fromUtf8("a😀b") << "ab";
    QTest::newRow("control characters dropped") << QStringLiteral("c1\u0000a\u001fb\u007f\tc\n") << "c1abc";
    QTest::newRow("case unchanged") << "AbC" << "AbC";
}

void TestFileNames::filterIdKeepsLettersDigitsDashAndUnderscore() {
    QFETCH(QString, id);
    QFETCH(QString, expected);
    QCOMPARE(filterId(id), expected);
}

void TestFileNames::cleanFileNameReplacesTheNineCharacters_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Each character gets its own underscore, so the length stays the same and the letters keep
    // their places.
    QTest::newRow("all nine") << "a\\b/c:d*e?f\"g<h>i|j" << "a_b_c_d_e_f_g_h_i_j";
    QTest::newRow("colon and question mark") << "a:b?.docx" << "a_b_.docx";
    // The blanks at both ends are kept; a caller that wants them gone has to trim.
    QTest::newRow("spaces and dots stay, untrimmed") << "  1234 - Bail Petition.docx " << "  1234 - Bail Petition.docx ";
    QTest::newRow("other scripts stay") << QString::fromUtf8("जमानत.docx") << QString::fromUtf8("जमानत.docx");
    QTest::newRow("NUL") << QStringLiteral("12\u0000.docx") << "12_.docx";
    // Control characters are replaced as well as the nine: the six here, from below U+0020 and
    // U+007F itself, each give one underscore.
    QTest::newRow("control characters") << QStringLiteral("a\u0001b\tc\nd\re\u001ff\u007fg") << "a_b_c_d_e_f_g";
    // The replaced range ends at U+007F, which the row above covers; U+0080 and the no-break space
    // U+00A0 pass unchanged.
    QTest::newRow("delete and above stay") << QStringLiteral("a\u0080b\u00a0c") << QStringLiteral("a\u0080b\u00a0c");
    QTest::newRow("empty") << "" << "";
}

void TestFileNames::cleanFileNameReplacesTheNineCharacters() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(cleanFileName(name), expected);
}

void TestFileNames::uniquePathFindsTheFirstFreeName_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free") << QStringList{} << "report.docx" << "report.docx";
    QTest::newRow("taken once") << QStringList{"report.docx"} << "report.docx" << "report-1.docx";
    QTest::newRow("taken twice") << QStringList{"report.docx", "report-1.docx"} << "report.docx" << "report-2.docx";
    // The search counts up from 1 and stops at the first free number, so it does not go past the
    // highest one in use.
    QTest::newRow("gap is used") << QStringList{"report.docx", "report-2.docx"} << "report.docx" << "report-1.docx";
    QTest::newRow("no dot") << QStringList{"notes"} << "notes" << "notes-1";
    QTest::newRow("last dot only") << QStringList{"a.tar.gz"} << "a.tar.gz" << "a.tar-1.gz";
    // A dot in first place does not start an extension; otherwise the result would be
    // "-1.profile".
    QTest::newRow("leading dot is all stem") << QStringList{".profile"} << ".profile" << ".profile-1";
    // The trailing slash tells the test to create a folder. Any entry of that name makes it taken,
    // not just a file.
    QTest::newRow("a folder takes the name") << QStringList{"dir/"} << "dir" << "dir-1";
}

void TestFileNames::uniquePathFindsTheFirstFreeName() {
    QFETCH(QStringList, existing);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const QString& entry : existing) {
        if (entry.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir(dir.path()).mkpath(entry));
        } else {
            writeAll(dir.filePath(entry), "x");
        }
    }
    const auto path = uniquePath(toFsPath(dir.path()), name);
    QVERIFY2(path.ok(), qPrintable(path.error()));
    // The result is the full path inside the folder, not the bare name.
    QCOMPARE(fromFsPath(path.value()), dir.path() + QLatin1Char('/') + expected);
}

void TestFileNames::uniquePathTreatsADanglingLinkAsTaken() {
#ifdef Q_OS_WIN
    QSKIP("symbolic links need extra rights on Windows");
#else
    QTemporaryDir dir;
    // The link's target does not exist, so a check that follows links would call x.docx free, and
    // a write to it could then create the target somewhere else.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("x.docx"))));
    QCOMPARE(fileNameOf(uniquePath(toFsPath(dir.path()), QStringLiteral("x.docx")).value()), QStringLiteral("x-1.docx"));
#endif
}

void TestFileNames::uniquePathGivesUpWhenEveryNameIsTaken() {
    QTemporaryDir dir;
    for (const char* name : {"x.docx", "x-1.docx", "x-2.docx", "x-3.docx"}) writeAll(dir.filePath(QLatin1String(name)), "x");
    // The limit counts numbered names only. x.docx is taken, then x-1, x-2 and x-3 are tried and
    // found taken, which uses up the 3.
    const auto full = uniquePath(toFsPath(dir.path()), QStringLiteral("x.docx"), 3);
    QVERIFY(!full.ok());
    QCOMPARE(full.error(), QStringLiteral("No free file name for \"x.docx\": 3 numbered names are taken."));
    // One more try is enough: with a limit of 4 the search reaches x-4.docx, which is free.
    QCOMPARE(fileNameOf(uniquePath(toFsPath(dir.path()), QStringLiteral("x.docx"), 4).value()), QStringLiteral("x-4.docx"));
}

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_file_names.moc"
