/*
 * Tests the commands that treat the store as a record set: save_store, load_store, restore_from,
 * restore_auto and list_auto_backups. Records live in data.json and in a mirror, advocate.db in
 * the configuration folder, so the tests often check the file's bytes and then load again to see
 * which records win. Commands run in processes of their own and share nothing but the files under
 * the test's home folder. Refused or failed calls are checked for what they leave unchanged as
 * well as for their message and status.
 */
#include "store/record_json.h"
#include "cli_process.h"
#include "test_home.h"

#include "host/config_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using namespace casevane;
using casevane::test::readAll;
using casevane::test::TestHome;
using casevane::test::writeAll;

namespace {

using Run = casevane::test::CliRun;

Run cli(const QStringList& args, const QByteArray& input = QByteArray()) {
    return casevane::test::runCliProcess(args, input);
}

// The white space at the ends is dropped because the text is later compared byte for byte with the
// saved data.json. The folder macro must be a string literal, since it is joined to the file name
// by the preprocessor's rules for adjacent literals.
QByteArray richFixture() { return readAll(QStringLiteral(CASEVANE_FIXTURES_DIR "/store/rich.json")).trimmed(); }

}  // namespace

class TestCliStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveThenLoadRoundTrips();
    void loadLinksLegacyCasesAndSaves();
    void loadOnFirstStartPrintsEmptySet();
    void saveStoreRefusesWhatIsNotARecordSet_data();
    void saveStoreRefusesWhatIsNotARecordSet();
    void saveStoreReportsAFailedWrite();
    void restoreFromTakesEffectAtTheNextLoad();
    void restoreAutoTakesEffectAndKeepsTheCurrentRecords();
    void restoreAutoRefusesWhatIsNoBackupOfTheFolder_data();
    void restoreAutoRefusesWhatIsNoBackupOfTheFolder();
    void restoreAutoWaitsForTheDesktopProgram();
};

void TestCliStore::saveThenLoadRoundTrips() {
    TestHome home;
    const QByteArray fixture = richFixture();
    Run run = cli({QStringLiteral("save_store"), QStringLiteral("-")}, fixture);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray("null\n"));
    // The file holds the record set exactly; the mirror was written too.
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), fixture);
    QVERIFY(QFileInfo::exists(home.configFolder() + QStringLiteral("/advocate.db")));

    // Without the file the load comes from the mirror.
    QVERIFY(QFile::remove(home.dataFolder() + QStringLiteral("/data.json")));
    run = cli({QStringLiteral("load_store")});
    QCOMPARE(run.status, 0);
    // The whole record set is printed on one line, whatever line breaks its texts contain.
    QCOMPARE(run.out.count('\n'), 1);
    const auto loaded = store::recordSetFromJson(run.out.trimmed());
    QVERIFY(loaded.has_value());
    // The mirror gives flags as plain true/false and always a partyLinks object.
    auto expected = store::recordSetFromJson(fixture);
    // The expected set is brought to the mirror's form first, so a difference that remains is a
    // real loss. A flag may be absent or written differently in the fixture; isDone and its like
    // reduce it to the plain value it stands for.
    for (store::Case& c : expected->cases) {
        if (!c.partyLinks) c.partyLinks = store::TextMap();
        for (store::Reminder& r : c.reminders) r.done = r.isDone();
        for (store::Task& t : c.tasks) t.done = t.isDone();
    }
    for (store::Advocate& a : expected->advocates) a.isDefault = a.isDefaultAdvocate();
    QCOMPARE(loaded, expected);
}

void TestCliStore::loadLinksLegacyCasesAndSaves() {
    TestHome home;
    QDir().mkpath(home.dataFolder());
    writeAll(home.dataFolder() + QStringLiteral("/data.json"),
             R"({"cases":[{"id":"c1","clientName":"Old Client","court":"Old Court",)"
             R"("parties":{"petitionerName":"Old Party, aged 50"}}]})");
    // The case names its client, court and party by text alone. The load must create one record
    // for each and link the case to them, cutting "Old Party, aged 50" down to "Old Party".
    const Run run = cli({QStringLiteral("load_store")});
    QCOMPARE(run.status, 0);
    const auto printed = store::recordSetFromJson(run.out.trimmed());
    QVERIFY(printed.has_value());
    QCOMPARE(printed->clients.size(), 1);
    QCOMPARE(printed->courts.size(), 1);
    QCOMPARE(printed->parties.size(), 1);
    QCOMPARE(printed->parties.at(0).name, QStringLiteral("Old Party"));
    QCOMPARE(printed->cases.at(0).clientId, printed->clients.at(0).id);
    // The linking was saved: the file now says the same.
    const auto file = store::recordSetFromJson(readAll(home.dataFolder() + QStringLiteral("/data.json")));
    // Comparing whole sets also covers the new ids: the ones printed must be the ones saved, or
    // links made by a caller would point nowhere after the next load.
    QCOMPARE(file, printed);
}

void TestCliStore::loadOnFirstStartPrintsEmptySet() {
    TestHome home;
    const Run run = cli({QStringLiteral("load_store")});
    QCOMPARE(run.status, 0);
    // Compared as text, which fixes the order of the members and the counters' start at 1 as well
    // as the empty lists.
    QCOMPARE(run.out, QByteArray(R"({"cases":[],"clients":[],"parties":[],"courts":[],"advocates":[],)"
                                 R"("counters":{"receipt":1,"bill":1}})"
                                 "\n"));
}

void TestCliStore::saveStoreRefusesWhatIsNotARecordSet_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("message");  // a part of the message on stderr
    const QStringList fromStdin{QStringLiteral("save_store"), QStringLiteral("-")};
    QTest::newRow("a list") << fromStdin << QByteArray("[]") << QByteArray("must be a JSON object");
    QTest::newRow("broken") << fromStdin << QByteArray(R"({"cases":[)") << QByteArray("malformed JSON");
    QTest::newRow("empty stdin") << fromStdin << QByteArray() << QByteArray("the record set");
    // White space alone counts as no input and gets the same answer as an empty stdin.
    QTest::newRow("blank stdin") << fromStdin << QByteArray(" \n") << QByteArray("the record set");
    QTest::newRow("no argument at all") << QStringList{QStringLiteral("save_store")} << QByteArray()
                                        << QByteArray("the record set");
    // Valid JSON and an object, yet refused: taken as a record set it would mean one without any
    // records.
    QTest::newRow("an empty object") << fromStdin << QByteArray("{}") << QByteArray("the record set");
    // Member names are matched by exact case, so "Cases" is unknown. Ignoring it would save an
    // empty set in place of the caller's records.
    QTest::newRow("a misspelt member") << fromStdin << QByteArray(R"({"Cases":[{"id":"c1"}]})")
                                       << QByteArray("unknown argument `Cases` for command `save_store`");
    // One known member is not enough to let the call through; "client" for "clients" would
    // otherwise lose the list silently.
    QTest::newRow("one good, one misspelt") << fromStdin << QByteArray(R"({"cases":[],"client":[]})")
                                            << QByteArray("unknown argument `client`");
    // The name is right and the type is wrong, so the message says invalid rather than unknown.
    QTest::newRow("cases that are not a list") << fromStdin << QByteArray(R"({"cases":{"id":"c1"}})")
                                               << QByteArray("invalid argument `cases` for command `save_store`");
    QTest::newRow("counters that are not an object") << fromStdin << QByteArray(R"({"cases":[],"counters":[1]})")
                                                     << QByteArray("invalid argument `counters`");
}

// The store already holds records: a call that is not a record set must leave
// them alone, never replace them with an empty record set.
void TestCliStore::saveStoreRefusesWhatIsNotARecordSet() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, message);
    TestHome home;
    const QByteArray fixture = richFixture();
    // Puts real records in place first, so that there is something for the refused call to
    // destroy.
    QCOMPARE(cli({QStringLiteral("save_store"), QStringLiteral("-")}, fixture).status, 0);
    const Run run = cli(args, input);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(message), run.err.constData());
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), fixture);
    // The file alone does not show what happened to the mirror, so the records are loaded as well
    // and their number compared.
    const Run loaded = cli({QStringLiteral("load_store")});
    QCOMPARE(store::recordSetFromJson(loaded.out.trimmed())->cases.size(),
             store::recordSetFromJson(fixture)->cases.size());
}

void TestCliStore::saveStoreReportsAFailedWrite() {
    TestHome home;
    // A file stands where the data folder should be.
    QDir().mkpath(QFileInfo(home.dataFolder()).path());
    // The parent folder exists and a plain file holds the data folder's name, so the save cannot
    // make the folder it needs.
    writeAll(home.dataFolder(), "not a folder");
    const Run run = cli({QStringLiteral("save_store"), QStringLiteral("-")}, richFixture());
    // Status 1, not 2: the call was a proper record set and failed only at writing.
    QCOMPARE(run.status, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(" (os error "), run.err.constData());
    QCOMPARE(run.err.count('\n'), 1);
}

// A restore copies the backup's store file over the data folder; the mirror,
// which wins at every load, is rebuilt from it, so the restored records are the
// ones the next load gives and the next save keeps.
void TestCliStore::restoreFromTakesEffectAtTheNextLoad() {
    TestHome home;
    // The two sets differ in case id and in counters, so the checks can tell which one was loaded.
    // A bill counter of 3 means that the counters came from the backup too, while 5 would mean the
    // old mirror.
    const QByteArray current = R"({"cases":[{"id":"cNow","caseNo":"1 of today"}],"clients":[],"parties":[],)"
                               R"("courts":[],"advocates":[],"counters":{"receipt":5,"bill":5}})";
    const QByteArray backedUp = R"({"cases":[{"id":"cOld","caseNo":"9 of last year"}],"clients":[],"parties":[],)"
                                R"("courts":[],"advocates":[],"counters":{"receipt":2,"bill":3}})";
    // Saving fills the mirror with the current records, without which a stale mirror could not
    // show up below.
    QCOMPARE(cli({QStringLiteral("save_store"), QStringLiteral("-")}, current).status, 0);
    const QString backup = home.root() + QStringLiteral("/backup");
    QDir().mkpath(backup);
    writeAll(backup + QStringLiteral("/data.json"), backedUp);

    const Run restored = cli({QStringLiteral("restore_from"), QStringLiteral("{\"src\":\"%1\"}").arg(backup)});
    QCOMPARE(restored.status, 0);
    const Run loaded = cli({QStringLiteral("load_store")});
    QCOMPARE(loaded.status, 0);
    const auto records = store::recordSetFromJson(loaded.out.trimmed());
    QVERIFY(records.has_value());
    QCOMPARE(records->cases.size(), 1);
    QCOMPARE(records->cases.at(0).id, QStringLiteral("cOld"));
    QCOMPARE(records->counters.bill, qint64(3));
    // The load saved nothing over it: the file still holds the backup's records.
    QCOMPARE(store::recordSetFromJson(readAll(home.dataFolder() + QStringLiteral("/data.json")))->cases.at(0).id,
             QStringLiteral("cOld"));
}

namespace {

const QByteArray kNowRecords = R"({"cases":[{"id":"cNow","caseNo":"1 of today"}],"clients":[],"parties":[],)"
                               R"("courts":[],"advocates":[],"counters":{"receipt":5,"bill":5}})";
// Two cases against one in kNowRecords, so the count alone tells the sets apart.
const QByteArray kOldRecords = R"({"cases":[{"id":"cOld","caseNo":"9 of 2025"},{"id":"cOld2"}],"clients":[],)"
                               R"("parties":[],"courts":[],"advocates":[],"counters":{"receipt":2,"bill":3}})";

}  // namespace

// An automatic backup put back by its name: listed first, then restored; the
// records before it are kept as a backup of their own, and the mirror is
// rebuilt, so the next load gives the backup's records.
void TestCliStore::restoreAutoTakesEffectAndKeepsTheCurrentRecords() {
    TestHome home;
    QCOMPARE(cli({QStringLiteral("save_store"), QStringLiteral("-")}, kNowRecords).status, 0);
    // Read back from the disk, since the backup made by the restore is later compared with these
    // exact bytes.
    const QByteArray current = readAll(home.dataFolder() + QStringLiteral("/data.json"));
    const QString backups = home.dataFolder() + QStringLiteral("/backups/");
    // The number in the name is the time in seconds since 1970: 1767225600 is midnight UTC at the
    // start of 2026, which the list gives back as "taken". The next file's number is 3600 higher,
    // so it is one hour younger.
    writeAll(backups + QStringLiteral("data-1767225600.json"), kOldRecords);
    // Cut off on purpose: a backup that cannot be read must still be listed.
    writeAll(backups + QStringLiteral("data-1767229200.json"), "{\"cases\":[");

    const Run listed = cli({QStringLiteral("list_auto_backups")});
    QCOMPARE(listed.status, 0);
    QCOMPARE(listed.out.count('\n'), 1);
    const QJsonArray list = QJsonDocument::fromJson(listed.out).array();
    // Just the two files written above, so the save before them left no automatic backup of its
    // own.
    QCOMPARE(list.size(), 2);
    // The list runs from newest to oldest, so the file with the higher number comes first.
    QCOMPARE(list.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("data-1767229200.json"));
    // The member must be there and hold null. A missing member would be undefined, for which
    // isNull is false.
    QVERIFY(list.at(0).toObject().value(QStringLiteral("cases")).isNull());
    const QJsonObject old = list.at(1).toObject();
    QCOMPARE(old.value(QStringLiteral("name")).toString(), QStringLiteral("data-1767225600.json"));
    QCOMPARE(old.value(QStringLiteral("taken")).toString(), QStringLiteral("2026-01-01T00:00:00.000Z"));
    // The size is the file's length in bytes.
    QCOMPARE(old.value(QStringLiteral("size")).toInteger(), kOldRecords.size());
    QCOMPARE(old.value(QStringLiteral("cases")).toInteger(), 2);

    const Run restored = cli({QStringLiteral("restore_auto"), QStringLiteral(R"({"file":"data-1767225600.json"})")});
    QCOMPARE(restored.status, 0);
    QCOMPARE(restored.out, QByteArray("null\n"));
    QVERIFY(restored.err.isEmpty());
    // The backup is put back byte for byte, not written anew from its parsed records.
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), kOldRecords);
    // The records before the restore are the newest backup now.
    const Run after = cli({QStringLiteral("list_auto_backups")});
    const QJsonArray now = QJsonDocument::fromJson(after.out).array();
    // The two backups from before, plus the one the restore made of the records it replaced. The
    // restored backup itself is still there.
    QCOMPARE(now.size(), 3);
    // The first entry is the newest, so its name leads to the copy made by the restore; the name
    // depends on the time of the run and cannot be written down here.
    QCOMPARE(readAll(backups + now.at(0).toObject().value(QStringLiteral("name")).toString()), current);

    const Run loaded = cli({QStringLiteral("load_store")});
    QCOMPARE(loaded.status, 0);
    const auto records = store::recordSetFromJson(loaded.out.trimmed());
    QVERIFY(records.has_value());
    QCOMPARE(records->cases.size(), 2);
    QCOMPARE(records->cases.at(0).id, QStringLiteral("cOld"));
    QCOMPARE(records->counters.bill, qint64(3));
}

void TestCliStore::restoreAutoRefusesWhatIsNoBackupOfTheFolder_data() {
    QTest::addColumn<QString>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("message");  // a part of the one line on stderr
    // This path leads from the backups folder to the real data.json, so the name has to be refused
    // even though the file exists.
    QTest::newRow("climbing out") << R"({"file":"../data.json"})" << 1
                                  << QByteArray("is not the name of an automatic backup");
    QTest::newRow("an absolute path") << R"({"file":"/etc/passwd"})" << 1
                                      << QByteArray("is not the name of an automatic backup");
    // The test creates this file with good records. The refusal therefore rests on the separator
    // in the name, not on a missing or broken file.
    QTest::newRow("a sub-folder") << R"({"file":"sub/x.json"})" << 1
                                  << QByteArray("is not the name of an automatic backup");
    // A proper name with no file behind it gets its own message, which repeats the name.
    QTest::newRow("missing") << R"({"file":"data-1.json"})" << 1
                             << QByteArray("There is no automatic backup named \"data-1.json\".");
    // The name is accepted although it does not start with "data-"; the contents are what stop the
    // restore.
    QTest::newRow("unreadable") << R"({"file":"broken.json"})" << 1 << QByteArray("cannot be read as Casevane records");
    // A missing or mistyped argument is a wrong call and exits with 2, whereas an unusable file
    // name exits with 1.
    QTest::newRow("no file given") << "{}" << 2 << QByteArray("`file`");
    QTest::newRow("a number") << R"({"file":7})" << 2 << QByteArray("`file`");
}

void TestCliStore::restoreAutoRefusesWhatIsNoBackupOfTheFolder() {
    QFETCH(QString, args);
    QFETCH(int, status);
    QFETCH(QByteArray, message);
    TestHome home;
    QCOMPARE(cli({QStringLiteral("save_store"), QStringLiteral("-")}, kNowRecords).status, 0);
    const QByteArray current = readAll(home.dataFolder() + QStringLiteral("/data.json"));
    const QString backups = home.dataFolder() + QStringLiteral("/backups/");
    writeAll(backups + QStringLiteral("sub/x.json"), kOldRecords);
    writeAll(backups + QStringLiteral("broken.json"), "{\"cases\":[{");
    const Run run = cli({QStringLiteral("restore_auto"), args});
    QCOMPARE(run.status, status);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(message), run.err.constData());
    QCOMPARE(run.err.count('\n'), 1);
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), current);
    // A refused restore must not leave a copy of the current records behind, so the broken file is
    // still the one file here. The folder "sub" is not listed because the filter takes files
    // alone.
    QCOMPARE(QDir(backups).entryList(QDir::Files), QStringList{QStringLiteral("broken.json")});
}

void TestCliStore::restoreAutoWaitsForTheDesktopProgram() {
    TestHome home;
    // This save has to come before the lock is taken below, since it would be refused once the
    // lock is held.
    QCOMPARE(cli({QStringLiteral("save_store"), QStringLiteral("-")}, kNowRecords).status, 0);
    const QByteArray current = readAll(home.dataFolder() + QStringLiteral("/data.json"));
    writeAll(home.dataFolder() + QStringLiteral("/backups/data-1767225600.json"), kOldRecords);
    casevane::host::WriterLock desktopProgram;
    QCOMPARE(desktopProgram.tryAcquire(), casevane::host::WriterLock::Outcome::Acquired);
    const Run run = cli({QStringLiteral("restore_auto"), QStringLiteral(R"({"file":"data-1767225600.json"})")});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QByteArray("Casevane is running \xE2\x80\x94 close it first.\n"));
    // The refused restore left the current records in place although a good backup was there to be
    // used.
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), current);
    // Listing only reads: it runs beside the program.
    QCOMPARE(cli({QStringLiteral("list_auto_backups")}).status, 0);

    // Help is asked for while the lock is still held, so it must not depend on the lock either.
    const Run help = cli({QStringLiteral("--help")});
    QVERIFY(help.out.contains("  restore_auto {file}"));
    QVERIFY(help.out.contains("  list_auto_backups"));
}

// Gives the program a main with a core application and no GUI. The moc file is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestCliStore)
#include "tst_cli_store.moc"
