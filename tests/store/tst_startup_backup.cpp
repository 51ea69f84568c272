#include "store_fixtures.h"

#include "host/clock.h"
#include "host/fs_path.h"
#include "host/host_executor.h"
#include "store/record_json.h"
#include "store/startup_backup.h"
#include "store/store.h"

#include <QDir>
#include <QTest>

#include <chrono>
#include <filesystem>

using namespace casevane;
using namespace casevane::store;

class TstStartupBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { Clock::reset(); }
    void startsWithoutAChangeAddNoBackup();
    void storeFileServesWhileASaveWroteIt_data();
    void storeFileServesWhileASaveWroteIt();
};

namespace {

// Two small sets that need no linking. Neither carries party links, which the
// mirror reads back as an empty map: the bytes of a set as loaded from the
// mirror differ from the bytes its save wrote, and a backup shows which it holds.
RecordSet oneCase(const QString& id, const QString& name) {
    RecordSet rs;
    Case c;
    c.id = id;
    c.clientName = name;
    rs.cases.append(c);
    rs.counters = Counters{3, 2};
    return rs;
}

}  // namespace

void TstStartupBackup::startsWithoutAChangeAddNoBackup() {
    test::TestHome home;
    const QString folder = home.dataFolder() + QStringLiteral("/backups");
    auto startAt = [](qint64 seconds, const RecordSet& records) {
        Clock::pin(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
        const Status s = backUpAtStartup(records);
        QVERIFY2(s.ok(), qPrintable(s.error()));
    };
    RecordSet records = test::richRecordSet();
    startAt(1767225600, records);
    startAt(1767225700, records);
    startAt(1767225800, records);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("data-1767225600.json")});
    QCOMPARE(test::readAll(folder + QStringLiteral("/data-1767225600.json")), recordSetToJson(records));

    records.cases.removeFirst();
    startAt(1767225900, records);
    startAt(1767226000, records);
    QCOMPARE(QDir(folder).entryList(QDir::Files),
             (QStringList{QStringLiteral("data-1767225600.json"), QStringLiteral("data-1767225900.json")}));
    QCOMPARE(test::readAll(folder + QStringLiteral("/data-1767225900.json")), recordSetToJson(records));
}

// A start whose store file is the one a save wrote from the records the mirror
// holds backs up the file's bytes, unread unless a backup is due; any other
// start backs up the records it loaded.
void TstStartupBackup::storeFileServesWhileASaveWroteIt_data() {
    QTest::addColumn<QString>("between");  // what happens between the save and the start
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("nothing") << "nothing" << true;
    QTest::newRow("the file touched, so read and marked again") << "touched" << false;
    QTest::newRow("a save whose file write failed after the mirror's") << "failedWrite" << false;
}

void TstStartupBackup::storeFileServesWhileASaveWroteIt() {
    QFETCH(QString, between);
    QFETCH(bool, fromFile);
    test::TestHome home;
    const QString dataJson = home.dataFolder() + QStringLiteral("/data.json");
    const QString backups = home.dataFolder() + QStringLiteral("/backups");
    auto& executor = host::HostExecutor::instance();
    {
        Store store(executor);
        store.load();
        store.recordSet() = oneCase(QStringLiteral("csaved000001"), QStringLiteral("Saved"));
        store.save().waitForFinished();
    }
    const QByteArray saved = test::readAll(dataJson);
    const std::filesystem::path file = host::toFsPath(dataJson);
    const auto modified = std::filesystem::last_write_time(file);
    if (between == QLatin1String("touched")) {
        std::filesystem::last_write_time(file, modified - std::chrono::minutes(1));
    } else if (between == QLatin1String("failedWrite")) {
        // A folder where the file was makes the write fail; the old file then
        // comes back as it was, time included.
        QVERIFY(QFile::remove(dataJson));
        QVERIFY(QDir().mkpath(dataJson));
        {
            Store store(executor);
            store.load();
            store.recordSet() = oneCase(QStringLiteral("cnewer000001"), QStringLiteral("Newer"));
            QVERIFY(!store.saveAndWait().ok());
        }
        QVERIFY(QDir(dataJson).removeRecursively());
        test::writeAll(dataJson, saved);
        std::filesystem::last_write_time(file, modified);
    }

    Clock::pin(QDateTime::fromSecsSinceEpoch(1767225600, Qt::UTC));
    Store store(executor);
    const RecordSet loaded = store.load();
    QCOMPARE(loaded.cases.first().clientName,
             between == QLatin1String("failedWrite") ? QStringLiteral("Newer") : QStringLiteral("Saved"));
    store.backUpAtStartup();
    executor.drain();
    const QByteArray backup = test::readAll(backups + QStringLiteral("/data-1767225600.json"));
    QVERIFY(saved != recordSetToJson(loaded));
    QCOMPARE(backup, fromFile ? saved : recordSetToJson(loaded));

    // The next start without a change adds nothing.
    Clock::pin(QDateTime::fromSecsSinceEpoch(1767225700, Qt::UTC));
    Store again(executor);
    again.load();
    again.backUpAtStartup();
    executor.drain();
    QCOMPARE(QDir(backups).entryList(QDir::Files), QStringList{QStringLiteral("data-1767225600.json")});
}

QTEST_GUILESS_MAIN(TstStartupBackup)
#include "tst_startup_backup.moc"
