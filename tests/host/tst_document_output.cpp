/*
 * Checks the commands that write, copy, read and delete documents, on a real disk under a
 * temporary home: the path that comes back, the bytes found there and what has to stay untouched.
 * Saving a file or an attachment twice under one name must leave two files, while saveDoc replaces
 * the earlier one. Subfolders, names and case ids are cleaned before they become paths, and the
 * tables set such input beside the path expected. Deleting is held to files below the data
 * folder's files directory.
 */
#include "host/host_commands.h"
#include "os_texts.h"
#include "test_home.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace casevane;
using namespace casevane::host;
using casevane::test::readAll;
using casevane::test::TestHome;
using casevane::test::writeAll;

namespace {

// Makes a returned path comparable with the tables on each platform: forward slashes, and no
// temporary root. A path of base + "/files/c1/scan.pdf" gives "files/c1/scan.pdf"; one outside the
// base would start with "../" and fail the comparison.
QString relativeTo(const QString& base, const QString& path) {
    return QDir(base).relativeFilePath(QDir::fromNativeSeparators(path));
}

}  // namespace

class TestDocumentOutput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveFileBuildsTheFolderFromTheSubfolder_data();
    void saveFileBuildsTheFolderFromTheSubfolder();
    void saveFileNeverOverwrites_data();
    void saveFileNeverOverwrites();
    void saveFileUsesAGivenDirUnchanged();
    void saveFileReportsAFolderItCannotCreate();
    void saveDocReplacesInTheDataFolder();
    void attachmentsKeepBothFilesOfOneName_data();
    void attachmentsKeepBothFilesOfOneName();
    void copiedAttachmentIsWholeUnderAFreeName();
    void deleteAttachmentRemovesOnlyFilesUnderFiles();
    void deleteAttachmentLeavesEverythingElseAlone_data();
    void deleteAttachmentLeavesEverythingElseAlone();
    void readFileReturnsBytesOrTheSystemText();
    void fileExistsForFilesAndFolders();
};

void TestDocumentOutput::saveFileBuildsTheFolderFromTheSubfolder_data() {
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");  // relative to the data folder
    QTest::newRow("one level") << "1234 of 2026" << "1234 - Bail Petition.docx"
                               << "1234 of 2026/1234 - Bail Petition.docx";
    QTest::newRow("two levels") << "1234 of 2026/Test Client" << "x.docx" << "1234 of 2026/Test Client/x.docx";
    // The split has to come before the cleaning, which turns a backslash into an underscore and
    // would give the single folder a_b.
    QTest::newRow("backslashes split too") << "a\\b" << "x.docx" << "a/b/x.docx";
    QTest::newRow("empty pieces skipped") << "/a//b/" << "x.docx" << "a/b/x.docx";
    // Split at the slashes and trimmed, the pieces are "..", ".", "", "a", ".." and "b". Dot-dot
    // is dropped, not resolved: the one after "a" does not cancel it, so a/b remains.
    QTest::newRow("blank, dot and dot-dot pieces skipped") << " ../ . /  /a/ .. /b" << "x.docx" << "a/b/x.docx";
    // Trimming takes the outer blanks only; the colon becomes an underscore and the space after it
    // stays.
    QTest::newRow("pieces trimmed and cleaned") << "  Ram: Shyam  " << "x.docx" << "Ram_ Shyam/x.docx";
    QTest::newRow("empty subfolder") << "" << "x.docx" << "x.docx";
    // Unlike a folder piece, the file name keeps its leading space.
    QTest::newRow("name cleaned, not trimmed") << "" << " a:b?.docx" << " a_b_.docx";
    // The slash becomes an underscore, which leaves one file name that merely starts with two
    // dots.
    QTest::newRow("name cannot climb") << "" << "../x.docx" << ".._x.docx";
    // Needs QStringLiteral, as a plain literal turned into a QString would end at the NUL. The NUL
    // is replaced by an underscore in the folder and in the name alike.
    QTest::newRow("NUL in subfolder and name") << QStringLiteral("12\u0000 of 2026") << QStringLiteral("12\u0000.docx")
                                               << "12_ of 2026/12_.docx";
}

void TestDocumentOutput::saveFileBuildsTheFolderFromTheSubfolder() {
    QFETCH(QString, subfolder);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TestHome home;
    // A dir of blanks and a tab counts as not given, so the subfolder is built inside the data
    // folder.
    const auto saved = saveFile(QStringLiteral(" \t "), subfolder, name, QByteArray("PK\x03\x04", 4));
    QVERIFY2(saved.ok(), qPrintable(saved.error()));
    QCOMPARE(relativeTo(home.dataFolder(), saved.value()), expected);
    QCOMPARE(readAll(saved.value()), QByteArray("PK\x03\x04", 4));
}

void TestDocumentOutput::saveFileNeverOverwrites_data() {
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("second");  // where the second save of the same name goes
    // The number goes before the last dot, so the file keeps its type.
    QTest::newRow("numbered before the extension") << "1234 of 2026" << "1234 - Bail Petition.docx"
                                                   << "1234 of 2026/1234 - Bail Petition-1.docx";
    QTest::newRow("no dot") << "" << "notes" << "notes-1";
    // The system cuts a path at a NUL: unclean, every numbered name looked taken
    // and the free-name search never ended, holding up every later host command.
    QTest::newRow("NUL in subfolder and name") << QStringLiteral("12\u0000 of 2026")
                                               << QStringLiteral("12\u0000 - Bail Petition.docx")
                                               << "12_ of 2026/12_ - Bail Petition-1.docx";
}

void TestDocumentOutput::saveFileNeverOverwrites() {
    QFETCH(QString, subfolder);
    QFETCH(QString, name);
    QFETCH(QString, second);
    TestHome home;
    // The two saves carry different bytes, so the checks below can tell a numbered second file
    // from an overwritten first one.
    const auto first = saveFile(QString(), subfolder, name, "one");
    QVERIFY2(first.ok(), qPrintable(first.error()));
    const auto again = saveFile(QString(), subfolder, name, "two");
    QVERIFY2(again.ok(), qPrintable(again.error()));
    QCOMPARE(relativeTo(home.dataFolder(), again.value()), second);
    QCOMPARE(readAll(first.value()), QByteArray("one"));
    QCOMPARE(readAll(again.value()), QByteArray("two"));
}

void TestDocumentOutput::saveFileUsesAGivenDirUnchanged() {
    TestHome home;
    const QString dir = home.root() + QStringLiteral("/My Drafts");
    // The given dir replaces the data folder as the base, while the subfolder is still added below
    // it.
    const auto saved = saveFile(dir, QStringLiteral("Client"), QStringLiteral("x.docx"), "PK");
    QVERIFY2(saved.ok(), qPrintable(saved.error()));
    QCOMPARE(QDir::fromNativeSeparators(saved.value()), dir + QStringLiteral("/Client/x.docx"));
    // With a dir of its own, a save must not create the data folder as a side effect.
    QVERIFY(!QFileInfo::exists(home.dataFolder()));
}

void TestDocumentOutput::saveFileReportsAFolderItCannotCreate() {
    TestHome home;
    // A file stands where a folder level should go.
    writeAll(home.root() + QStringLiteral("/blocked"), "file");
    // The folder wanted is blocked/sub, which cannot be made because blocked is a file.
    const auto saved = saveFile(home.root() + QStringLiteral("/blocked"), QStringLiteral("sub"),
                                QStringLiteral("x.docx"), "PK");
    QVERIFY(!saved.ok());
    // Checks just the form of the message, since the wording and number of the system error depend
    // on the platform.
    QVERIFY2(saved.error().contains(QStringLiteral(" (os error ")), qPrintable(saved.error()));
}

void TestDocumentOutput::saveDocReplacesInTheDataFolder() {
    TestHome home;
    const auto first = saveDoc(QStringLiteral("B-2026-001.pdf"), "%PDF first, longer");
    QVERIFY2(first.ok(), qPrintable(first.error()));
    QCOMPARE(QDir::fromNativeSeparators(first.value()), home.dataFolder() + QStringLiteral("/B-2026-001.pdf"));
    // Shorter than the first content, 11 bytes against 18. Writing over the old file without
    // cutting it would leave 7 old bytes at the end, which the comparison below would catch.
    const auto second = saveDoc(QStringLiteral("B-2026-001.pdf"), "%PDF second");
    QCOMPARE(second.value(), first.value());
    QCOMPARE(readAll(first.value()), QByteArray("%PDF second"));
    // The slash and the colon both become underscores, so the file lands directly in the data
    // folder and not in a folder named B.
    QCOMPARE(QDir::fromNativeSeparators(saveDoc(QStringLiteral("B/2026:002.pdf"), "x").value()),
             home.dataFolder() + QStringLiteral("/B_2026_002.pdf"));
}

void TestDocumentOutput::attachmentsKeepBothFilesOfOneName_data() {
    QTest::addColumn<QString>("caseId");
    QTest::addColumn<QString>("sameCaseId");  // the id of the second save, filtered to the same folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The filter drops the slash and both dots from "c12ab/..", leaving "c12ab". Both saves
    // therefore meet in one folder, and the second file gets a number.
    QTest::newRow("id filtered") << "c12ab/.." << "c12ab" << "scan.pdf" << "files/c12ab/scan.pdf"
                                 << "files/c12ab/scan-1.pdf";
    // Control characters are treated in two ways: the id loses them, the file name gets an
    // underscore for each.
    QTest::newRow("control characters") << QStringLiteral("c1\u0000") << "c1" << QStringLiteral("\u0000scan\u0007.pdf")
                                        << "files/c1/_scan_.pdf" << "files/c1/_scan_-1.pdf";
}

void TestDocumentOutput::attachmentsKeepBothFilesOfOneName() {
    QFETCH(QString, caseId);
    QFETCH(QString, sameCaseId);
    QFETCH(QString, name);
    QFETCH(QString, first);
    QFETCH(QString, second);
    TestHome home;
    const auto one = saveAttachment(caseId, name, "one");
    const auto two = saveAttachment(sameCaseId, name, "two");
    QVERIFY2(one.ok(), qPrintable(one.error()));
    QVERIFY2(two.ok(), qPrintable(two.error()));
    QCOMPARE(relativeTo(home.dataFolder(), one.value()), first);
    QCOMPARE(relativeTo(home.dataFolder(), two.value()), second);
    QCOMPARE(readAll(one.value()), QByteArray("one"));
    QCOMPARE(readAll(two.value()), QByteArray("two"));
}

// A scan of a few megabytes is copied from its path (a piece at a time), whole,
// beside any file of the same name; a source that cannot be read leaves nothing.
void TestDocumentOutput::copiedAttachmentIsWholeUnderAFreeName() {
    TestHome home;
    // The 17 extra bytes keep the length from being a multiple of a round block size, so a copy
    // made in such blocks ends with a partial one.
    QByteArray scan(5 * 1024 * 1024 + 17, '\0');
    // Fills the scan with a pattern that repeats every 251 bytes: 0, 131, 11 and so on. As 251 is
    // an odd prime, the pattern does not line up with blocks of a power-of-two size, so a lost,
    // repeated or swapped block changes the content.
    for (qsizetype i = 0; i < scan.size(); ++i) scan[i] = char((i * 131) % 251);
    const QString source = home.root() + QStringLiteral("/Scans/order.pdf");
    writeAll(source, scan);
    const auto first = copyAttachment(QStringLiteral("c1"), source);
    // The name is taken from the source path, so copying the same source again asks for order.pdf
    // a second time and gets order-1.pdf.
    const auto second = copyAttachment(QStringLiteral("c1"), source);
    QVERIFY2(first.ok(), qPrintable(first.error()));
    QVERIFY2(second.ok(), qPrintable(second.error()));
    QCOMPARE(relativeTo(home.dataFolder(), first.value()), QStringLiteral("files/c1/order.pdf"));
    QCOMPARE(relativeTo(home.dataFolder(), second.value()), QStringLiteral("files/c1/order-1.pdf"));
    QVERIFY(readAll(first.value()) == scan);
    QVERIFY(readAll(second.value()) == scan);
    // The source has to stay as it was: this is a copy, not a move.
    QCOMPARE(readAll(source), scan);

    const auto missing = copyAttachment(QStringLiteral("c1"), home.root() + QStringLiteral("/Scans/gone.pdf"));
    QCOMPARE(missing.error(), test::kFileNotFound);
    // Still the two copies from above: the failed copy must not leave an empty or partial
    // gone.pdf.
    QCOMPARE(QDir(home.dataFolder() + QStringLiteral("/files/c1")).entryList(QDir::Files).size(), 2);
}

// Shows that a delete really happens. The table test after it would also pass with a command that
// did nothing, so the two need each other.
void TestDocumentOutput::deleteAttachmentRemovesOnlyFilesUnderFiles() {
    TestHome home;
    const auto saved = saveAttachment(QStringLiteral("c1"), QStringLiteral("scan.pdf"), "x");
    deleteAttachment(saved.value());
    QVERIFY(!QFileInfo::exists(saved.value()));
    // The matter's folder stays, and so does everything else.
    QVERIFY(QFileInfo(home.dataFolder() + QStringLiteral("/files/c1")).isDir());
    // Deleting again, or a path that never existed, is quietly nothing.
    deleteAttachment(saved.value());
    deleteAttachment(QString());
}

void TestDocumentOutput::deleteAttachmentLeavesEverythingElseAlone_data() {
    // A trailing slash marks a folder that the test has to create; without one, the test writes a
    // file.
    QTest::addColumn<QString>("victim");  // relative to the profile; must survive
    QTest::addColumn<QString>("path");    // what is asked to be deleted, relative to the profile
    QTest::newRow("the store file") << "Documents/Casevane/data.json" << "Documents/Casevane/data.json";
    // The text begins inside files, but the two climbs lead from files/c1 back to the data folder
    // and so to the store file. The path has to be resolved before it is judged.
    QTest::newRow("climbing out of files")
        << "Documents/Casevane/data.json" << "Documents/Casevane/files/c1/../../data.json";
    QTest::newRow("outside the data folder") << "elsewhere.txt" << "elsewhere.txt";
    // The folder lies in the right place, but only files may be deleted, and this one still holds
    // scan.pdf.
    QTest::newRow("a folder under files") << "Documents/Casevane/files/c1/" << "Documents/Casevane/files/c1";
    QTest::newRow("the files folder itself") << "Documents/Casevane/files/" << "Documents/Casevane/files";
    // The name files2 starts with "files", so a prefix test without the separator would wrongly
    // take this path as being inside.
    QTest::newRow("a sibling named like files")
        << "Documents/Casevane/files2/x.pdf" << "Documents/Casevane/files2/x.pdf";
}

void TestDocumentOutput::deleteAttachmentLeavesEverythingElseAlone() {
    QFETCH(QString, victim);
    QFETCH(QString, path);
    TestHome home;
    // Serves as a bystander that must survive each row. It also brings files/c1 into being, which
    // the climbing path passes through.
    writeAll(home.dataFolder() + QStringLiteral("/files/c1/scan.pdf"), "kept");
    const QString victimPath = home.root() + QLatin1Char('/') + victim;
    if (victim.endsWith(QLatin1Char('/'))) {
        QVERIFY(QDir().mkpath(victimPath));
    } else {
        writeAll(victimPath, "precious");
    }
    deleteAttachment(home.root() + QLatin1Char('/') + path);
    QVERIFY(QFileInfo::exists(victimPath));
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/files/c1/scan.pdf")), QByteArray("kept"));
}

void TestDocumentOutput::readFileReturnsBytesOrTheSystemText() {
    TestHome home;
    // The length is given because the first byte is NUL; without it the array would end there and
    // be empty.
    const QByteArray bytes("\x00\x01\xFF\xFEPK", 6);
    writeAll(home.root() + QStringLiteral("/doc.docx"), bytes);
    QCOMPARE(readFile(home.root() + QStringLiteral("/doc.docx")).value(), bytes);
    QCOMPARE(readFile(home.root() + QStringLiteral("/missing.docx")).error(), test::kFileNotFound);
    // Here a folder on the way is missing, not just the file. Some systems word the two cases
    // differently, so each has its own expected text.
    QCOMPARE(readFile(home.root() + QStringLiteral("/no folder/missing.docx")).error(), test::kFolderNotFound);
}

void TestDocumentOutput::fileExistsForFilesAndFolders() {
    TestHome home;
    writeAll(home.root() + QStringLiteral("/doc.docx"), "x");
    QVERIFY(fileExists(home.root() + QStringLiteral("/doc.docx")));
    QVERIFY(fileExists(home.root()));
    QVERIFY(!fileExists(home.root() + QStringLiteral("/missing.docx")));
    // An empty path counts as missing and is not taken for the current folder.
    QVERIFY(!fileExists(QString()));
}

QTEST_GUILESS_MAIN(TestDocumentOutput)
#include "tst_document_output.moc"
