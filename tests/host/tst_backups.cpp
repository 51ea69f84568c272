/*
 * Exercises the copies kept of a data folder: automatic backups with their rotation, full backups
 * to a chosen folder, restoring from one, and the folder copy and snapshot saving. Tests that go
 * through the host commands create their own TestHome and work under its data folder, while the
 * copyFolder tests call the function directly on a temporary folder. Automatic backups take their
 * file names from the clock, so backupAt pins the clock before each call and cleanup resets it
 * afterwards. Most checks compare folder listings as well as file contents, so a stray temporary
 * file or a wrongly deleted entry shows up.
 */
#include "host/clock.h"
#include "host/copy_folder.h"
#include "host/fs_path.h"
#include "host/host_commands.h"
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

// The backups here start from this second and advance by at most 660, so their names have the same
// number of digits and sorting by name equals sorting by time.
constexpr qint64 kFirstSecond = 1767225600;  // 2026-01-01 00:00:00 UTC

// Hidden entries are included so that names beginning with a dot, such as ".json" or a leftover
// temporary file, are not missed. The result is sorted by name with case respected, which puts
// "B-2026-001.pdf" ahead of "data.json"; the expected lists below depend on that order.
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString backupName(qint64 seconds) { return QStringLiteral("data-%1.json").arg(seconds); }

// The clock must be pinned before autoBackup, which names the file after the current second. A
// failing QVERIFY2 returns from this helper alone: the test is marked as failed, but its caller
// carries on.
void backupAt(qint64 seconds, const QString& contents) {
    Clock::pin(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
    const auto status = autoBackup(contents);
    QVERIFY2(status.ok(), qPrintable(status.error()));
}

// A small data folder with every kind of entry a backup carries.
void fillDataFolder(const TestHome& home) {
    const QString d = home.dataFolder();
    writeAll(d + QStringLiteral("/data.json"), "{\"cases\":[]}");
    writeAll(d + QStringLiteral("/templates.json"), "[]");
    writeAll(d + QStringLiteral("/templates/tpl-1.docx"), "T");
    writeAll(d + QStringLiteral("/snapshots/c1.docx"), "S");
    writeAll(d + QStringLiteral("/files/c1/scan.pdf"), "F");
    // Shares its name with the top-level backups folder, to tell apart skipping that one folder
    // and skipping the name at any depth.
    writeAll(d + QStringLiteral("/files/c1/backups/deep.txt"), "deep");
    writeAll(d + QStringLiteral("/B-2026-001.pdf"), "bill");
    // The entry a full backup must leave out, and which a restore must leave untouched.
    writeAll(d + QStringLiteral("/backups/data-1.json"), "auto");
}

}  // namespace

class TestBackups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and each table row, even a failed one, so a
    // pinned time cannot leak into the next.
    void cleanup() { Clock::reset(); }

    void elevenBackupsKeepTheTenNewest();
    void rotationCountsEveryJsonEntry_data();
    void rotationCountsEveryJsonEntry();
    void twoBackupsInOneSecondShareOneFile();
    void clockBefore1970CountsAsZero();
    void newestBackupHolds_data();
    void newestBackupHolds();

    void backupCopiesEverythingButTheTopLevelBackups();
    void backupNameIsCleanedAndTrimmed_data();
    void backupNameIsCleanedAndTrimmed();
    void backupMergesIntoAnExistingFolder();
    void backupIntoTheDataFolderIsRefused();

    void restoreRefusesAFolderWithoutDataJson();
    void restoreMergesAndKeepsNewerFiles();
    void restoreFromTheDataFolderItselfIsRefused();
    void backupAndRestoreCarryNamesAtTheSystemLimit();

    void copyFolderRefusesSameOrNestedFolders_data();
    void copyFolderRefusesSameOrNestedFolders();
    void copyFolderFollowsLinksButSkipsLoops();
    void copyFolderReplacesFilesWithoutLeftovers();

    void snapshotReplacesAndFiltersTheId();
};

void TestBackups::elevenBackupsKeepTheTenNewest() {
    TestHome home;
    // Backups are a minute apart, from i = 0 to i = 10. The eleventh pushes the count past ten, so
    // the file of i = 0 goes and those of 1 to 10 remain.
    for (int i = 0; i < 11; ++i) backupAt(kFirstSecond + i * 60, QStringLiteral("{\"n\":%1}").arg(i));
    const QString backups = home.dataFolder() + QStringLiteral("/backups");
    QStringList expected;
    for (int i = 1; i < 11; ++i) expected << backupName(kFirstSecond + i * 60);
    QCOMPARE(namesIn(backups), expected);
    // 600 seconds is i = 10, the last one written; its contents show that the names and the texts
    // still belong together.
    QCOMPARE(readAll(backups + QLatin1Char('/') + backupName(kFirstSecond + 600)), QByteArray("{\"n\":10}"));
}

// Rotation works on the sorted names of the .json entries in the folder, whoever made them, and
// removes from the front until ten are left. A placed file therefore either uses up one of the ten
// places or is itself deleted, depending on where its name falls relative to "data-".
void TestBackups::rotationCountsEveryJsonEntry_data() {
    QTest::addColumn<QStringList>("placed");     // by hand, before the backups; "/" ends a folder
    QTest::addColumn<QStringList>("survivors");  // beside the automatic ones, after 12 backups
    QTest::addColumn<int>("automaticLeft");
    // "notes.json" sorts after every "data-" name, so it keeps one of the ten places for good and
    // leaves nine to the automatic backups.
    QTest::newRow("notes.json sorts last and is never deleted")
        << QStringList{"notes.json"} << QStringList{"notes.json"} << 9;
    QTest::newRow("archive.json sorts first and goes first") << QStringList{"archive.json"} << QStringList{} << 10;
    QTest::newRow("notes.txt is not counted") << QStringList{"notes.txt"} << QStringList{"notes.txt"} << 10;
    // None of the three counts: the first differs in case, the second is a name that begins with
    // its dot and so has no extension, and the third ends in another extension.
    QTest::newRow("extension compared exactly")
        << QStringList{"x.JSON", ".json", "y.json.bak"} << QStringList{".json", "x.JSON", "y.json.bak"} << 10;
    // A folder counts toward the ten but the host never deletes a folder.
    // Its place in the order is used up by the failed delete, so ten automatic remain.
    QTest::newRow("a folder sorting first is passed over, not deleted")
        << QStringList{"aaa.json/"} << QStringList{"aaa.json"} << 10;
    // With the folder last in order, the surplus is taken from the oldest automatic files: ten
    // places less the folder's leave nine.
    QTest::newRow("a folder sorting last counts and stays")
        << QStringList{"zzz.json/"} << QStringList{"zzz.json"} << 9;
}

void TestBackups::rotationCountsEveryJsonEntry() {
    QFETCH(QStringList, placed);
    QFETCH(QStringList, survivors);
    QFETCH(int, automaticLeft);
    TestHome home;
    const QString backups = home.dataFolder() + QStringLiteral("/backups");
    for (const QString& name : placed) {
        if (name.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(backups + QLatin1Char('/') + name));
            // The name still ends in its slash, so the file name can be appended directly. A file
            // inside makes the folder non-empty.
            writeAll(backups + QLatin1Char('/') + name + QStringLiteral("inside.txt"), "x");
        } else {
            writeAll(backups + QLatin1Char('/') + name, "by hand");
        }
    }
    // Twelve backups one second apart exceed the limit in every row, so at least two automatic
    // files have to go.
    for (int i = 0; i < 12; ++i) backupAt(kFirstSecond + i, QStringLiteral("{}"));
    QStringList automatic;
    QStringList others;
    // Sorting by prefix means a name placed by hand must not begin with "data-", or it would be
    // counted as automatic.
    for (const QString& name : namesIn(backups)) {
        (name.startsWith(QLatin1String("data-")) ? automatic : others) << name;
    }
    QCOMPARE(others, survivors);
    QCOMPARE(automatic.size(), automaticLeft);
    // Whatever remains of the automatic ones are the newest.
    QCOMPARE(automatic.last(), backupName(kFirstSecond + 11));
    // With ten left the first is second 12 - 10 = 2, with nine left it is second 3. Together with
    // the size and the last name this rules out a gap at either end.
    QCOMPARE(automatic.first(), backupName(kFirstSecond + 12 - automaticLeft));
}

// The start-up backup is skipped when the newest backup already holds its
// bytes; "newest" is the last in the order the rotation keeps.
void TestBackups::newestBackupHolds_data() {
    // An entry ending in "/" stands for a folder and has no contents.
    QTest::addColumn<QStringList>("backups");  // name=contents, oldest written first
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("holds");
    QTest::newRow("no backup") << QStringList{} << QByteArray("{}") << false;
    QTest::newRow("the same bytes") << QStringList{"data-100.json={\"a\":1}"} << QByteArray("{\"a\":1}") << true;
    QTest::newRow("same size, other bytes") << QStringList{"data-100.json={\"a\":2}"} << QByteArray("{\"a\":1}")
                                            << false;
    QTest::newRow("other size") << QStringList{"data-100.json={\"a\":10}"} << QByteArray("{\"a\":1}") << false;
    // A match in an older backup is not enough: the latest state differs, so skipping would leave
    // the current contents without a newest copy.
    QTest::newRow("only an older backup holds them")
        << QStringList{"data-100.json={\"a\":1}", "data-200.json={\"a\":2}"} << QByteArray("{\"a\":1}") << false;
    // Names are compared as text, not as numbers: '9' is greater than '1', so data-90.json comes
    // after data-100.json and counts as the newest.
    QTest::newRow("newest by name, byte by byte")
        << QStringList{"data-90.json={\"a\":1}", "data-100.json={\"a\":2}"} << QByteArray("{\"a\":1}") << true;
    // The folder takes the last place, and the search does not fall back to the file before it,
    // although that file holds the bytes.
    QTest::newRow("a folder named last is no backup")
        << QStringList{"data-100.json={\"a\":1}", "zzz.json/"} << QByteArray("{\"a\":1}") << false;
}

void TestBackups::newestBackupHolds() {
    QFETCH(QStringList, backups);
    QFETCH(QByteArray, contents);
    QFETCH(bool, holds);
    TestHome home;
    const QString folder = home.dataFolder() + QStringLiteral("/backups/");
    for (const QString& backup : backups) {
        if (backup.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(folder + backup));
        } else {
            // Splits at the first "=": the part before it is the file name, and everything after
            // it, further equals signs included, is the contents.
            writeAll(folder + backup.section(QLatin1Char('='), 0, 0), backup.section(QLatin1Char('='), 1).toUtf8());
        }
    }
    QCOMPARE(newestAutoBackupHolds(contents), holds);
}

void TestBackups::twoBackupsInOneSecondShareOneFile() {
    TestHome home;
    // The first text is longer on purpose: if the second backup wrote over the file without
    // shortening it, the tail of the first would remain.
    backupAt(kFirstSecond, QStringLiteral("{\"first\":\"a longer text\"}"));
    backupAt(kFirstSecond, QStringLiteral("{\"second\":1}"));
    const QString backups = home.dataFolder() + QStringLiteral("/backups");
    QCOMPARE(namesIn(backups), QStringList{backupName(kFirstSecond)});
    QCOMPARE(readAll(backups + QLatin1Char('/') + backupName(kFirstSecond)), QByteArray("{\"second\":1}"));
}

void TestBackups::clockBefore1970CountsAsZero() {
    TestHome home;
    // A negative second count would otherwise end up in the name as "data--5000.json"; it is held
    // at 0 instead.
    backupAt(-5000, QStringLiteral("{}"));
    QCOMPARE(namesIn(home.dataFolder() + QStringLiteral("/backups")), QStringList{QStringLiteral("data-0.json")});
}

void TestBackups::backupCopiesEverythingButTheTopLevelBackups() {
    TestHome home;
    fillDataFolder(home);
    // Nothing creates this folder beforehand, so backupTo has to make it along with the backup
    // folder inside.
    const QString dest = home.root() + QStringLiteral("/USB drive");
    const auto made = backupTo(dest, QStringLiteral("Casevane Backup 2026-01-31-09-05-07"));
    QVERIFY2(made.ok(), qPrintable(made.error()));
    const QString backup = dest + QStringLiteral("/Casevane Backup 2026-01-31-09-05-07");
    // The returned path may use the system's own separators, so it is converted before being
    // compared with a path built with "/".
    QCOMPARE(QDir::fromNativeSeparators(made.value()), backup);
    // The full listing proves both that nothing is missing and that the top-level "backups" was
    // left out.
    QCOMPARE(namesIn(backup), (QStringList{"B-2026-001.pdf", "data.json", "files", "snapshots", "templates",
                                           "templates.json"}));
    QCOMPARE(readAll(backup + QStringLiteral("/files/c1/scan.pdf")), QByteArray("F"));
    // The skipped name applies at the top level only.
    QCOMPARE(readAll(backup + QStringLiteral("/files/c1/backups/deep.txt")), QByteArray("deep"));
    QCOMPARE(readAll(backup + QStringLiteral("/templates/tpl-1.docx")), QByteArray("T"));
}

void TestBackups::backupNameIsCleanedAndTrimmed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");  // under dest; "" is dest itself
    QTest::newRow("colon of a time") << "Casevane Backup 09:05" << "Casevane Backup 09_05";
    // The slash becomes "_", so the dots are merely part of a folder name and the backup stays
    // under dest.
    QTest::newRow("slashes cannot climb") << "../up" << ".._up";
    QTest::newRow("white space trimmed") << "  Backup \t" << "Backup";
    // Trimming comes before cleaning: the final newline disappears, while the NUL and the bell
    // inside become one "_" each. In the other order the newline would become a third "_".
    // QStringLiteral keeps the text after the NUL, where a plain C string would end.
    QTest::newRow("control characters inside cleaned") << QStringLiteral("Backup\u0000\u0007 1\n") << "Backup__ 1";
    // Trimming leaves an empty name, which adds no folder level, so the files land in dest itself.
    QTest::newRow("spaces only go straight into dest") << "   " << "";
}

void TestBackups::backupNameIsCleanedAndTrimmed() {
    QFETCH(QString, name);
    QFETCH(QString, folder);
    TestHome home;
    fillDataFolder(home);
    const QString dest = home.root() + QStringLiteral("/dest");
    const auto made = backupTo(dest, name);
    QVERIFY2(made.ok(), qPrintable(made.error()));
    const QString expected = folder.isEmpty() ? dest : dest + QLatin1Char('/') + folder;
    QCOMPARE(readAll(expected + QStringLiteral("/data.json")), QByteArray("{\"cases\":[]}"));
    // cleanPath removes a trailing slash, which would otherwise make the result differ from dest
    // when the name is empty.
    QCOMPARE(QDir::cleanPath(QDir::fromNativeSeparators(made.value())), expected);
}

void TestBackups::backupMergesIntoAnExistingFolder() {
    TestHome home;
    fillDataFolder(home);
    const QString backup = home.root() + QStringLiteral("/dest/Backup");
    // The older file is longer than its replacement, so a write that failed to shorten it would
    // leave a visible tail.
    writeAll(backup + QStringLiteral("/data.json"), "{\"older\":\"and longer than the new one\"}");
    // Exists in the target alone. A backup into an existing folder adds and replaces but does not
    // clear out what it did not bring.
    writeAll(backup + QStringLiteral("/only-here.txt"), "stays");
    QVERIFY(backupTo(home.root() + QStringLiteral("/dest"), QStringLiteral("Backup")).ok());
    QCOMPARE(readAll(backup + QStringLiteral("/data.json")), QByteArray("{\"cases\":[]}"));
    QCOMPARE(readAll(backup + QStringLiteral("/only-here.txt")), QByteArray("stays"));
    // No temporary copy is left behind.
    QStringList names = namesIn(backup);
    names.sort();
    QCOMPARE(names, (QStringList{"B-2026-001.pdf", "data.json", "files", "only-here.txt", "snapshots", "templates",
                                 "templates.json"}));
}

void TestBackups::backupIntoTheDataFolderIsRefused() {
    TestHome home;
    fillDataFolder(home);
    const QStringList before = namesIn(home.dataFolder());
    // Covers the data folder itself and a folder deeper inside it; copying into either would put
    // the target within the tree being copied.
    for (const QString& dest : QStringList{home.dataFolder(), home.dataFolder() + QStringLiteral("/files")}) {
        const auto made = backupTo(dest, QStringLiteral("Backup"));
        QVERIFY(!made.ok());
        QCOMPARE(made.error(), QString::fromUtf8(kNestedFoldersText));
    }
    // Refused before anything was copied.
    QCOMPARE(namesIn(home.dataFolder()), before);
    // The listing above covers the top level alone, so a folder created under files needs its own
    // check.
    QVERIFY(!QFileInfo::exists(home.dataFolder() + QStringLiteral("/files/Backup")));
    // Naming the data folder itself (a name of spaces into its parent) is refused too.
    QVERIFY(!backupTo(home.root() + QStringLiteral("/Documents"), QStringLiteral("Casevane")).ok());
}

void TestBackups::restoreRefusesAFolderWithoutDataJson() {
    TestHome home;
    fillDataFolder(home);
    const QString src = home.root() + QStringLiteral("/not a backup");
    // A plausible file without data.json beside it. Were it copied before the check, the data
    // folder's templates.json would change from "[]".
    writeAll(src + QStringLiteral("/templates.json"), "[\"from elsewhere\"]");
    const auto status = restoreFrom(src);
    QVERIFY(!status.ok());
    QCOMPARE(status.error(), QStringLiteral("That folder is not a valid Casevane backup (data.json is missing)."));
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/templates.json")), QByteArray("[]"));
    // A folder that does not exist gives the same message as one without data.json, so callers
    // cannot tell the two apart by the text.
    QCOMPARE(restoreFrom(home.root() + QStringLiteral("/no such folder")).error(), status.error());
}

void TestBackups::restoreMergesAndKeepsNewerFiles() {
    TestHome home;
    fillDataFolder(home);
    const QString dest = home.root() + QStringLiteral("/dest");
    QVERIFY(backupTo(dest, QStringLiteral("Backup")).ok());
    // After the backup: a new attachment, a changed store and soft copy.
    writeAll(home.dataFolder() + QStringLiteral("/files/c1/later.pdf"), "later");
    writeAll(home.dataFolder() + QStringLiteral("/data.json"), "{\"cases\":[\"new\"]}");
    writeAll(home.dataFolder() + QStringLiteral("/snapshots/c1.docx"), "S2");

    // Restoring replaces files that the backup also holds and leaves the others: data.json and the
    // snapshot return to their old contents, and later.pdf survives.
    const auto status = restoreFrom(dest + QStringLiteral("/Backup"));
    QVERIFY2(status.ok(), qPrintable(status.error()));
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), QByteArray("{\"cases\":[]}"));
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/snapshots/c1.docx")), QByteArray("S"));
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/files/c1/later.pdf")), QByteArray("later"));
    // The backup carries no top-level backups folder, so the automatic backups made here outlive a
    // restore.
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/backups/data-1.json")), QByteArray("auto"));
}

// save_attachment takes a name up to the system's limit of 255 bytes; its copy
// in a backup, and back again, needs a temporary name that fits beside it.
void TestBackups::backupAndRestoreCarryNamesAtTheSystemLimit() {
    TestHome home;
    fillDataFolder(home);
    // 251 letters and the four characters of ".pdf" make 255, all ASCII, so characters and bytes
    // are equal. A temporary name formed by adding a suffix to this one would be too long for the
    // file system.
    const QString longName = QString(251, QLatin1Char('a')) + QStringLiteral(".pdf");
    const auto attached = saveAttachment(QStringLiteral("c1"), longName, "long");
    QVERIFY2(attached.ok(), qPrintable(attached.error()));
    const QString dest = home.root() + QStringLiteral("/dest");
    const auto backup = backupTo(dest, QStringLiteral("Backup"));
    QVERIFY2(backup.ok(), qPrintable(backup.error()));
    QCOMPARE(readAll(dest + QStringLiteral("/Backup/files/c1/") + longName), QByteArray("long"));

    // Changing the file first shows that the restore really replaced it, over an existing file
    // with a name of full length.
    writeAll(home.dataFolder() + QStringLiteral("/files/c1/") + longName, "changed since");
    const auto restored = restoreFrom(dest + QStringLiteral("/Backup"));
    QVERIFY2(restored.ok(), qPrintable(restored.error()));
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/files/c1/") + longName), QByteArray("long"));
    // The exact listing also shows that no temporary copy was left beside the long name.
    QCOMPARE(namesIn(home.dataFolder() + QStringLiteral("/files/c1")),
             (QStringList{longName, QStringLiteral("backups"), QStringLiteral("scan.pdf")}));
}

void TestBackups::restoreFromTheDataFolderItselfIsRefused() {
    TestHome home;
    fillDataFolder(home);
    // Without a data.json here, files/c1 would be refused as an invalid backup, and the test would
    // not reach the check for nested folders.
    writeAll(home.dataFolder() + QStringLiteral("/files/c1/data.json"), "{}");
    for (const QString& src : QStringList{home.dataFolder(), home.dataFolder() + QStringLiteral("/files/c1")}) {
        const auto status = restoreFrom(src);
        QVERIFY(!status.ok());
        QCOMPARE(status.error(), QString::fromUtf8(kNestedFoldersText));
    }
    // Copying files/c1 over the data folder would have put scan.pdf at its top level.
    QVERIFY(!QFileInfo::exists(home.dataFolder() + QStringLiteral("/scan.pdf")));
}

void TestBackups::copyFolderRefusesSameOrNestedFolders_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::newRow("same") << "a" << "a";
    // "a/b/.." is "a" under another spelling, so comparing the paths as plain text would miss it.
    QTest::newRow("same through dots") << "a" << "a/b/..";
    // "new" does not exist yet, so the check has to work for a target that is still to be created.
    QTest::newRow("target inside source") << "a" << "a/b/new";
    QTest::newRow("source inside target") << "a/b" << "a";
}

void TestBackups::copyFolderRefusesSameOrNestedFolders() {
    QFETCH(QString, source);
    QFETCH(QString, target);
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("a/b/file.txt")), "x");
    const auto status = copyFolder(toFsPath(dir.filePath(source)), toFsPath(dir.filePath(target)));
    QVERIFY(!status.ok());
    QCOMPARE(status.error(), QString::fromUtf8(kNestedFoldersText));
    // These two paths are what a started copy would leave: the first when the target lies inside
    // the source, the second when the source lies inside the target.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("a/b/new"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("a/file.txt"))));
}

void TestBackups::copyFolderFollowsLinksButSkipsLoops() {
#ifdef Q_OS_WIN
    QSKIP("symbolic links need extra rights on Windows");
#else
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("elsewhere/doc.txt")), "linked");
    writeAll(dir.filePath(QStringLiteral("src/sub/file.txt")), "x");
    // Points to a folder outside the source, so following it ends; the copy must hold a real
    // folder with the files, not another link.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere")), dir.filePath(QStringLiteral("src/linked"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere/doc.txt")), dir.filePath(QStringLiteral("src/doc-link.txt"))));
    // Links back up the tree would copy forever.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("src")), dir.filePath(QStringLiteral("src/sub/up"))));
    // This link leads to the parent of the source, which contains both src and dst. It is skipped
    // like the link to src itself, and neither makes the copy fail.
    QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("src/root"))));
    const auto status = copyFolder(toFsPath(dir.filePath(QStringLiteral("src"))), toFsPath(dir.filePath(QStringLiteral("dst"))));
    QVERIFY2(status.ok(), qPrintable(status.error()));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("dst/linked/doc.txt"))), QByteArray("linked"));
    // Reading the file through a copied link would also succeed, so the contents alone do not
    // prove that a real folder was made.
    QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("dst/linked"))).isSymLink());
    QCOMPARE(readAll(dir.filePath(QStringLiteral("dst/doc-link.txt"))), QByteArray("linked"));
    QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("dst/doc-link.txt"))).isSymLink());
    QCOMPARE(readAll(dir.filePath(QStringLiteral("dst/sub/file.txt"))), QByteArray("x"));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("dst/sub/up"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("dst/root"))));
#endif
}

void TestBackups::copyFolderReplacesFilesWithoutLeftovers() {
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("src/a.txt")), "new");
    writeAll(dir.filePath(QStringLiteral("dst/a.txt")), "old and longer");
    writeAll(dir.filePath(QStringLiteral("dst/b.txt")), "only in target");
    const auto status = copyFolder(toFsPath(dir.filePath(QStringLiteral("src"))), toFsPath(dir.filePath(QStringLiteral("dst"))));
    QVERIFY2(status.ok(), qPrintable(status.error()));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("dst/a.txt"))), QByteArray("new"));
    QCOMPARE(namesIn(dir.filePath(QStringLiteral("dst"))), (QStringList{"a.txt", "b.txt"}));
    // A file that cannot be copied stops the copy and leaves the old target whole.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("src2"))));
#ifndef Q_OS_WIN
    // The link's target does not exist, so reading a.txt fails with the system's error. That name
    // is already present in dst, which puts an existing file at stake.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("src2/a.txt"))));
    const auto broken = copyFolder(toFsPath(dir.filePath(QStringLiteral("src2"))), toFsPath(dir.filePath(QStringLiteral("dst"))));
    QVERIFY(!broken.ok());
    QCOMPARE(broken.error(), QStringLiteral("No such file or directory (os error 2)"));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("dst/a.txt"))), QByteArray("new"));
    // Neither a half-written temporary file nor a missing a.txt may follow from the failed copy.
    QCOMPARE(namesIn(dir.filePath(QStringLiteral("dst"))), (QStringList{"a.txt", "b.txt"}));
#endif
}

void TestBackups::snapshotReplacesAndFiltersTheId() {
    TestHome home;
    // Slashes and dots are dropped from the id rather than replaced, so "c1a2/../x" becomes
    // "c1a2x" and cannot lead out of the snapshots folder.
    const auto first = saveSnapshot(QStringLiteral("c1a2/../x"), "first, longer");
    QVERIFY2(first.ok(), qPrintable(first.error()));
    QCOMPARE(QDir::fromNativeSeparators(first.value()), home.dataFolder() + QStringLiteral("/snapshots/c1a2x.docx"));
    // Already clean, this id yields the same file name as the one above. Ids that differ only in
    // dropped characters thus share one snapshot, and the later save wins.
    const auto second = saveSnapshot(QStringLiteral("c1a2x"), "second");
    QCOMPARE(second.value(), first.value());
    QCOMPARE(namesIn(home.dataFolder() + QStringLiteral("/snapshots")), QStringList{"c1a2x.docx"});
    QCOMPARE(readAll(first.value()), QByteArray("second"));
}

// Runs the slots with a QCoreApplication, so no display is needed. The .moc include that follows
// is required because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestBackups)
#include "tst_backups.moc"
