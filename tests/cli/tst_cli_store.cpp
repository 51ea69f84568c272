#include "store/record_json.h"
#include "cli_process.h"
#include "test_home.h"

#include <QDir>
#include <QFileInfo>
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
    QCOMPARE(run.out.count('\n'), 1);
    const auto loaded = store::recordSetFromJson(run.out.trimmed());
    QVERIFY(loaded.has_value());
    // The mirror gives flags as plain true/false and always a partyLinks object.
    auto expected = store::recordSetFromJson(fixture);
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
    QCOMPARE(file, printed);
}

void TestCliStore::loadOnFirstStartPrintsEmptySet() {
    TestHome home;
    const Run run = cli({QStringLiteral("load_store")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray(R"({"cases":[],"clients":[],"parties":[],"courts":[],"advocates":[],)"
                                 R"("counters":{"receipt":1,"bill":1}})"
                                 "\n"));
}

void TestCliStore::saveStoreRefusesWhatIsNotARecordSet_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("a list") << QByteArray("[]");
    QTest::newRow("broken") << QByteArray(R"({"cases":[)");
}

void TestCliStore::saveStoreRefusesWhatIsNotARecordSet() {
    QFETCH(QByteArray, input);
    TestHome home;
    const Run run = cli({QStringLiteral("save_store"), QStringLiteral("-")}, input);
    QCOMPARE(run.status, 2);
    QVERIFY(!run.err.isEmpty());
    QVERIFY(!QFileInfo::exists(home.dataFolder() + QStringLiteral("/data.json")));
}

QTEST_GUILESS_MAIN(TestCliStore)
#include "tst_cli_store.moc"
