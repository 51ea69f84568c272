#include "store_fixtures.h"

#include "host/clock.h"
#include "store/record_json.h"
#include "store/startup_backup.h"

#include <QDir>
#include <QTest>

using namespace casevane;
using namespace casevane::store;

class TstStartupBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { Clock::reset(); }
    void startsWithoutAChangeAddNoBackup();
};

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

QTEST_GUILESS_MAIN(TstStartupBackup)
#include "tst_startup_backup.moc"
