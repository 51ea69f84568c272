// The automatic backups as the user chooses among them: the list (newest first,
// with sizes and numbers of cases, an unreadable one marked), and restoring
// one, which keeps the current records as a backup first, never rotates the
// chosen one away and takes only a plain name of a file in the backups folder.
#include "store_fixtures.h"

#include "host/clock.h"
#include "host/fs_path.h"
#include "host/host_commands.h"
#include "host/host_executor.h"
#include "store/auto_backups.h"
#include "store/record_json.h"
#include "store/store.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace casevane;
using namespace casevane::store;
using test::readAll;
using test::writeAll;

namespace {

constexpr qint64 kFirstSecond = 1767225600;  // 2026-01-01 00:00:00 UTC

// The name carries the time in seconds since 1970, as in data-1767225600.json.
QString backupName(qint64 seconds) { return QStringLiteral("data-%1.json").arg(seconds); }

// Builds a store file with one case for each id, through the same serialiser as the app. The same
// ids give the same bytes, so tests can compare whole files.
QByteArray storeWithCases(const QStringList& ids) {
    RecordSet records;
    for (const QString& id : ids) {
        Case c;
        c.id = id;
        c.caseNo = id + QStringLiteral(" of 2026");
        records.cases.append(c);
    }
    return recordSetToJson(records);
}

// Hidden and system entries are included, so a leftover of any kind shows up in the comparisons.
// The names are sorted, and as the times in them have equally many digits, backups come out oldest
// first.
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

// Sets the second that a backup written during the test is named after.
void pinClock(qint64 seconds) { Clock::pin(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)); }

}  // namespace

// Each restore test lays out a data.json and a backups folder in a test home, pins the clock,
// restores and then compares file names and whole contents. The pinned second tells which file the
// restore itself has added.
class TstAutoBackups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { Clock::reset(); }

    void countsTheTopLevelCases_data();
    void countsTheTopLevelCases();
    void countsALargeFileReadInPieces();
    void listsNewestFirstWithSizeTimeAndCases();
    void noBackupsFolderIsAnEmptyList();

    void restoreKeepsTheCurrentRecordsFirst();
    void theRestoredRecordsAreWhatLoadsAfterwards();
    void aRestoreCanBeUndoneFromTheList();
    void rotationNeverTakesTheChosenBackup();
    void keepingNeverOverwritesABackupOfTheSameSecond();
    void refusedNamesTouchNothing_data();
    void refusedNamesTouchNothing();
};

// An unreadable file and a file without cases are different answers. Input the store would repair
// must still be counted, while input it can't read must give no number at all.
void TstAutoBackups::countsTheTopLevelCases_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("cases");  // -1: cannot be read
    QTest::newRow("none") << QByteArray(R"({"cases":[]})") << qint64(0);
    // The elements are counted whatever they are: an object, an empty object and a list make
    // three.
    QTest::newRow("three, each of any shape") << QByteArray(R"({"cases":[{"id":"a"},{},[1,{"x":[]}]]})") << qint64(3);
    QTest::newRow("cases after other members")
        << QByteArray(R"({"clients":[{"id":"k"},{"id":"l"}],"cases":[{"id":"a"}],"courts":[]})") << qint64(1);
    QTest::newRow("a member named cases inside a case is not counted")
        << QByteArray(R"({"cases":[{"id":"a","cases":[1,2,3]},{"notes":{"cases":[4]}}]})") << qint64(2);
    // A missing or misshapen cases member counts as 0, not as unreadable, because the file is
    // still one JSON object.
    QTest::newRow("no cases member") << QByteArray(R"({"clients":[{"id":"k"}]})") << qint64(0);
    QTest::newRow("cases that are no list") << QByteArray(R"({"cases":{"id":"a"}})") << qint64(0);
    QTest::newRow("a byte-order mark, as the store reads it") << QByteArray("\xEF\xBB\xBF{\"cases\":[{}]}") << qint64(1);
    // 1e400 is valid JSON but beyond the range of a double, so a strict number parser would reject
    // the whole file.
    QTest::newRow("a number too large, which the store repairs")
        << QByteArray(R"({"cases":[{"id":"a","feeAgreed":1e400}]})") << qint64(1);
    QTest::newRow("half a surrogate pair, which the store repairs")
        << QByteArray(R"({"cases":[{"id":"a","clientName":"\ud800x"},{"id":"b"}]})") << qint64(2);
    // One case is complete before the end, but a part count must not be given out as the answer.
    QTest::newRow("cut short") << QByteArray(R"({"cases":[{"id":"a"},{"id)") << qint64(-1);
    QTest::newRow("empty") << QByteArray() << qint64(-1);
    QTest::newRow("a list at the top") << QByteArray(R"([{"cases":[]}])") << qint64(-1);
    QTest::newRow("text after the object") << QByteArray(R"({"cases":[]} {})") << qint64(-1);
    // The bytes FF and FE never occur in valid UTF-8.
    QTest::newRow("not UTF-8") << QByteArray("{\"cases\":[{\"id\":\"\xFF\xFE\"}]}") << qint64(-1);
    QTest::newRow("not JSON at all") << QByteArray("PK\x03\x04 a zip file") << qint64(-1);
}

// The same answer from the bytes and from the file read as a stream.
void TstAutoBackups::countsTheTopLevelCases() {
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, cases);
    // A data column can't hold "no value" in a plain qint64, so -1 stands for it in the rows and
    // is turned into nullopt here.
    const std::optional<qint64> expected = cases < 0 ? std::nullopt : std::optional<qint64>(cases);
    QCOMPARE(countStoreCases(QByteArrayView(bytes)), expected);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("backup.json"));
    writeAll(file, bytes);
    QCOMPARE(countStoreCases(host::toFsPath(file)), expected);
}

// A file many times the size of one piece read: the count runs across the
// piece boundaries and agrees with the store's own reading.
void TstAutoBackups::countsALargeFileReadInPieces() {
    QStringList ids;
    for (int i = 0; i < 3000; ++i) ids << QStringLiteral("case-%1").arg(i);
    // Read back into records so that each case can be given a long client name before it is
    // written out again.
    RecordSet records = *recordSetFromJson(storeWithCases(ids));
    for (Case& c : records.cases) c.clientName = QString(60, QChar(0x0915));  // three bytes each in UTF-8
    const QByteArray bytes = recordSetToJson(records);
    // Makes sure the file is over 1 MB. With three-byte characters in the names, the end of a
    // piece can also fall inside a character, which must not count as bad UTF-8.
    QVERIFY(bytes.size() > 16 * 65536);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.json"));
    writeAll(file, bytes);
    QCOMPARE(countStoreCases(host::toFsPath(file)), std::optional<qint64>(3000));
    // Cut short anywhere, it cannot be read.
    writeAll(file, bytes.left(bytes.size() - 70000));
    // Thousands of cases were read before the end broke off, and still the answer is no number
    // instead of the count so far.
    QCOMPARE(countStoreCases(host::toFsPath(file)), std::nullopt);
}

void TstAutoBackups::listsNewestFirstWithSizeTimeAndCases() {
    test::TestHome home;
    const QString backups = home.dataFolder() + QStringLiteral("/backups/");
    const QByteArray two = storeWithCases({QStringLiteral("a"), QStringLiteral("b")});
    const QByteArray three = storeWithCases({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Three backups an hour apart, the middle one cut short, followed by entries that must not be
    // listed: a text file, a folder with a .json name and, where possible, a link.
    writeAll(backups + backupName(kFirstSecond), two);
    writeAll(backups + backupName(kFirstSecond + 3600), "{\"cases\":[{\"id\":\"a\"},");  // cut short
    writeAll(backups + backupName(kFirstSecond + 7200), three);
    writeAll(backups + QStringLiteral("notes.txt"), "not a backup");
    QVERIFY(QDir().mkpath(backups + QStringLiteral("folder.json")));
#ifndef Q_OS_WIN
    // Left out on Windows, where QFile::link makes a shortcut file and not a symbolic link.
    writeAll(home.root() + QStringLiteral("/elsewhere.json"), two);
    QVERIFY(QFile::link(home.root() + QStringLiteral("/elsewhere.json"), backups + QStringLiteral("zz-link.json")));
#endif

    const auto listed = listAutoBackupsWithCases();
    QVERIFY2(listed.ok(), qPrintable(listed.error()));
    const QList<AutoBackupEntry>& entries = listed.value();
    // The damaged backup is among the three: it is listed without a count instead of being hidden.
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0).file.name, backupName(kFirstSecond + 7200));
    QCOMPARE(entries.at(0).file.size, qint64(three.size()));
    // 7200 seconds after midnight is 02:00. The file itself was written just now, so the time has
    // to come from its name.
    QCOMPARE(entries.at(0).file.taken, QDateTime(QDate(2026, 1, 1), QTime(2, 0), Qt::UTC));
    QCOMPARE(entries.at(0).cases, std::optional<qint64>(3));
    QCOMPARE(entries.at(1).file.name, backupName(kFirstSecond + 3600));
    // The length of the text written above: 10 bytes up to the bracket, 10 for the case and 1 for
    // the comma.
    QCOMPARE(entries.at(1).file.size, qint64(21));
    QCOMPARE(entries.at(1).cases, std::nullopt);
    QCOMPARE(entries.at(2).file.name, backupName(kFirstSecond));
    QCOMPARE(entries.at(2).cases, std::optional<qint64>(2));
    QCOMPARE(entries.at(2).file.taken.toSecsSinceEpoch(), kFirstSecond);

    // The window's way: the list alone, then one count at a time.
    const auto files = host::listAutoBackups();
    QVERIFY(files.ok());
    QCOMPARE(files.value().size(), 3);
    QCOMPARE(countAutoBackupCases(backupName(kFirstSecond)).value(), std::optional<qint64>(2));
    // Counting takes a name as well, and refuses a path out of the folder just as restoring does.
    QVERIFY(!countAutoBackupCases(QStringLiteral("../data.json")).ok());
}

void TstAutoBackups::noBackupsFolderIsAnEmptyList() {
    test::TestHome home;
    const auto listed = listAutoBackupsWithCases();
    QVERIFY2(listed.ok(), qPrintable(listed.error()));
    QVERIFY(listed.value().isEmpty());
    // Asking for the list must not create the folder.
    QVERIFY(!QFile::exists(home.dataFolder() + QStringLiteral("/backups")));
}

void TstAutoBackups::restoreKeepsTheCurrentRecordsFirst() {
    test::TestHome home;
    const QByteArray current = storeWithCases({QStringLiteral("now-1"), QStringLiteral("now-2")});
    const QByteArray older = storeWithCases({QStringLiteral("old")});
    writeAll(home.dataFolder() + QStringLiteral("/data.json"), current);
    writeAll(home.dataFolder() + QStringLiteral("/backups/") + backupName(kFirstSecond), older);
    // A day after the backup, so the current records are kept as data-1767312000.json.
    pinClock(kFirstSecond + 86400);

    const Status restored = restoreAutoBackup(backupName(kFirstSecond));
    QVERIFY2(restored.ok(), qPrintable(restored.error()));
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), older);
    const QString backups = home.dataFolder() + QStringLiteral("/backups/");
    // The chosen backup stays where it is, and one new file holds what was in data.json before.
    QCOMPARE(namesIn(backups), (QStringList{backupName(kFirstSecond), backupName(kFirstSecond + 86400)}));
    QCOMPARE(readAll(backups + backupName(kFirstSecond + 86400)), current);
    QCOMPARE(readAll(backups + backupName(kFirstSecond)), older);
    // No temporary file is left beside the store file.
    QVERIFY(!QFile::exists(home.dataFolder() + QStringLiteral("/data.tmp")));

    // Without a store file there is nothing to keep; the restore still runs.
    QVERIFY(QFile::remove(home.dataFolder() + QStringLiteral("/data.json")));
    pinClock(kFirstSecond + 2 * 86400);
    // Restores the copy that the first restore made, which brings the original records back.
    QVERIFY(restoreAutoBackup(backupName(kFirstSecond + 86400)).ok());
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), current);
    // Still two: with no data.json there was nothing to keep, so no third file was added.
    QCOMPARE(namesIn(backups).size(), 2);
}

// The mirror held the current records; after the restore and the reload the
// restored ones are what every later load gives.
void TstAutoBackups::theRestoredRecordsAreWhatLoadsAfterwards() {
    test::TestHome home;
    const QByteArray older = storeWithCases({QStringLiteral("old-1"), QStringLiteral("old-2"), QStringLiteral("old-3")});
    writeAll(home.dataFolder() + QStringLiteral("/backups/") + backupName(kFirstSecond), older);
    writeAll(home.dataFolder() + QStringLiteral("/data.json"), storeWithCases({QStringLiteral("now")}));
    {
        Store store(host::HostExecutor::instance());
        QCOMPARE(store.load().cases.size(), 1);
        // Held before the file is replaced, since a save of the old records in between would
        // overwrite the restored ones. reloadFromFile() takes in the new file and ends the hold,
        // as the last check of this block shows.
        store.holdSaves();
        pinClock(kFirstSecond + 60);
        const Status restored =
            host::onHost([] { return restoreAutoBackup(backupName(kFirstSecond)); });
        QVERIFY2(restored.ok(), qPrintable(restored.error()));
        store.reloadFromFile();
        QCOMPARE(store.recordSet().cases.size(), 3);
        QVERIFY(!store.savesHeld());
    }
    // A new Store after the first one is gone, so the three cases come from what is on disk and
    // not from the first one's memory.
    Store later(host::HostExecutor::instance());
    const RecordSet& loaded = later.load();
    QCOMPARE(loaded.cases.size(), 3);
    QCOMPARE(loaded.cases.at(0).id, QStringLiteral("old-1"));
}

void TstAutoBackups::aRestoreCanBeUndoneFromTheList() {
    test::TestHome home;
    const QByteArray current = storeWithCases({QStringLiteral("now")});
    const QByteArray older = storeWithCases({QStringLiteral("old")});
    writeAll(home.dataFolder() + QStringLiteral("/data.json"), current);
    writeAll(home.dataFolder() + QStringLiteral("/backups/") + backupName(kFirstSecond), older);
    pinClock(kFirstSecond + 100);
    QVERIFY(restoreAutoBackup(backupName(kFirstSecond)).ok());

    // The newest in the list is what was there before the restore.
    const auto listed = listAutoBackupsWithCases();
    QVERIFY(listed.ok());
    QCOMPARE(listed.value().size(), 2);
    // The list is newest first, so the copy made by the restore leads it.
    const QString undo = listed.value().first().file.name;
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/backups/") + undo), current);

    pinClock(kFirstSecond + 200);
    QVERIFY(restoreAutoBackup(undo).ok());
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), current);
    // The restored records went into a backup of their own too.
    const QString backups = home.dataFolder() + QStringLiteral("/backups/");
    // The records in data.json were the same as in the oldest backup, yet they were kept again
    // under the new second: an equal backup further back does not stand in for a new copy.
    QCOMPARE(namesIn(backups), (QStringList{backupName(kFirstSecond), backupName(kFirstSecond + 100),
                                            backupName(kFirstSecond + 200)}));
    QCOMPARE(readAll(backups + backupName(kFirstSecond + 200)), older);

    // After a start whose backup holds the store file as it is, those records
    // are kept already: a restore adds no second copy of them.
    pinClock(kFirstSecond + 300);
    // Writes a backup with the same bytes as data.json. It is now the newest, so the restore at
    // second 400 finds the records kept already, and no file with that second appears below.
    QVERIFY(host::autoBackupBytes(current).ok());
    pinClock(kFirstSecond + 400);
    QVERIFY(restoreAutoBackup(backupName(kFirstSecond)).ok());
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), older);
    QCOMPARE(namesIn(backups), (QStringList{backupName(kFirstSecond), backupName(kFirstSecond + 100),
                                            backupName(kFirstSecond + 200), backupName(kFirstSecond + 300)}));
}

// Ten kept: restoring the oldest adds the current records as the eleventh,
// and the one that goes is the next oldest, never the chosen one.
void TstAutoBackups::rotationNeverTakesTheChosenBackup() {
    test::TestHome home;
    const QString backups = home.dataFolder() + QStringLiteral("/backups/");
    // Ten backups at seconds 0 to 9, each with a case of its own, so the restored content shows
    // which one was used.
    for (int i = 0; i < 10; ++i) {
        writeAll(backups + backupName(kFirstSecond + i), storeWithCases({QStringLiteral("c%1").arg(i)}));
    }
    const QByteArray current = storeWithCases({QStringLiteral("now")});
    writeAll(home.dataFolder() + QStringLiteral("/data.json"), current);
    pinClock(kFirstSecond + 1000);

    // The oldest is chosen on purpose, as it would be the first to go. The copy at second 1000
    // makes eleven, so the one from second 1 is removed instead.
    QVERIFY(restoreAutoBackup(backupName(kFirstSecond)).ok());
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), storeWithCases({QStringLiteral("c0")}));
    const QStringList names = namesIn(backups);
    QCOMPARE(names.size(), 10);
    QVERIFY(names.contains(backupName(kFirstSecond)));
    QVERIFY(!names.contains(backupName(kFirstSecond + 1)));
    QCOMPARE(readAll(backups + backupName(kFirstSecond + 1000)), current);

    // The next start's backup rotates as always: the oldest goes, now that it
    // is restored and its records live on in the store file.
    pinClock(kFirstSecond + 2000);
    // An ordinary backup gives the restored one no protection: at second 2000 it is the oldest
    // again and goes.
    QVERIFY(host::autoBackup(QStringLiteral("{\"cases\":[]}")).ok());
    QVERIFY(!namesIn(backups).contains(backupName(kFirstSecond)));
}

// A restore in the second a start wrote its backup (the one being restored,
// say) keeps the current records under the next free second.
void TstAutoBackups::keepingNeverOverwritesABackupOfTheSameSecond() {
    test::TestHome home;
    const QString backups = home.dataFolder() + QStringLiteral("/backups/");
    const QByteArray chosen = storeWithCases({QStringLiteral("chosen")});
    const QByteArray current = storeWithCases({QStringLiteral("now")});
    writeAll(backups + backupName(kFirstSecond), chosen);
    writeAll(backups + backupName(kFirstSecond + 1), storeWithCases({QStringLiteral("another")}));
    writeAll(home.dataFolder() + QStringLiteral("/data.json"), current);
    // The clock shows the second of the chosen backup, and the next second is taken too. The
    // current records therefore go to second 2, and both existing files keep their contents.
    pinClock(kFirstSecond);

    QVERIFY(restoreAutoBackup(backupName(kFirstSecond)).ok());
    QCOMPARE(readAll(backups + backupName(kFirstSecond)), chosen);
    QCOMPARE(readAll(backups + backupName(kFirstSecond + 1)), storeWithCases({QStringLiteral("another")}));
    QCOMPARE(readAll(backups + backupName(kFirstSecond + 2)), current);
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), chosen);
}

// Four kinds of refusal, told apart by their text: not a plain name, no such file, not a regular
// file of the folder, and a file that can't be read as records.
void TstAutoBackups::refusedNamesTouchNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");  // a part of the error text
    const QString notAName = QStringLiteral("is not the name of an automatic backup");
    QTest::newRow("climbing out") << "../data.json" << notAName;
    QTest::newRow("an absolute path") << "/etc/passwd" << notAName;
    QTest::newRow("a sub-folder") << "sub/x.json" << notAName;
    // Backslashes and drive letters are refused on each platform, not only on Windows, where they
    // have a meaning in paths.
    QTest::newRow("a Windows separator") << "sub\\x.json" << notAName;
    QTest::newRow("a drive") << "C:x.json" << notAName;
    QTest::newRow("the folder itself") << "." << notAName;
    QTest::newRow("its parent") << ".." << notAName;
    QTest::newRow("nothing") << "" << notAName;
    QTest::newRow("missing") << "data-1.json" << "There is no automatic backup named \"data-1.json\".";
    // A plain name, so it passes the first check and is refused only because it is a folder.
    QTest::newRow("a folder") << "sub" << "is not a file of the backups folder";
    QTest::newRow("unreadable") << "broken.json" << "cannot be read as Casevane records, so it was not restored";
#ifndef Q_OS_WIN
    QTest::newRow("a link leading out") << "link-out.json" << "is not a file of the backups folder";
#endif
}

void TstAutoBackups::refusedNamesTouchNothing() {
    QFETCH(QString, name);
    QFETCH(QString, error);
    test::TestHome home;
    const QString backups = home.dataFolder() + QStringLiteral("/backups/");
    const QByteArray current = storeWithCases({QStringLiteral("now")});
    writeAll(home.dataFolder() + QStringLiteral("/data.json"), current);
    // This file exists and is readable, so "sub/x.json" is refused for its form and not because
    // nothing is there.
    writeAll(backups + QStringLiteral("sub/x.json"), storeWithCases({QStringLiteral("in a sub-folder")}));
    writeAll(backups + QStringLiteral("broken.json"), "{\"cases\":[{\"id\":");
    writeAll(backups + backupName(kFirstSecond), storeWithCases({QStringLiteral("a real one")}));
#ifndef Q_OS_WIN
    const QString outside = home.root() + QStringLiteral("/outside.json");
    // Holds readable records, so the link to it is refused for being a link and not for its
    // content.
    writeAll(outside, storeWithCases({QStringLiteral("from outside")}));
    QVERIFY(QFile::link(outside, backups + QStringLiteral("link-out.json")));
#endif
    const QStringList before = namesIn(backups);
    // A minute after the real backup: if a refused restore had already kept the current records,
    // they would show up as a new name in the folder.
    pinClock(kFirstSecond + 60);

    const Status restored = restoreAutoBackup(name);
    QVERIFY(!restored.ok());
    // Only a part of the text is compared, since some messages also contain the name.
    QVERIFY2(restored.error().contains(error), qPrintable(restored.error()));
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), current);
    // The refusal comes before any step that writes: same store file, same folder entries and no
    // temporary file.
    QCOMPARE(namesIn(backups), before);
    QVERIFY(!QFile::exists(home.dataFolder() + QStringLiteral("/data.tmp")));
}

QTEST_GUILESS_MAIN(TstAutoBackups)
#include "tst_auto_backups.moc"
