#include "mirror_peek.h"
#include "store_fixtures.h"

#include "host/clock.h"
#include "host/fs_path.h"
#include "host/host_commands.h"
#include "host/host_executor.h"
#include "store/mirror.h"
#include "store/record_json.h"
#include "store/store.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <filesystem>

using namespace casevane;
using namespace casevane::store;

namespace {

// A small set that is clearly not the rich fixture and needs no linking.
RecordSet mirrorSet() {
    RecordSet rs;
    Case c;
    c.id = QStringLiteral("cmirror00001");
    c.clientName = QStringLiteral("From the mirror");
    c.clientId = QStringLiteral("cclientm0001");
    rs.cases.append(c);
    rs.clients.append(Client{QStringLiteral("cclientm0001"), QStringLiteral("From the mirror"), {}, {}, {}, {}});
    rs.counters = Counters{4, 2};
    return rs;
}

RecordSet partiesAndCourtsOnly() {
    RecordSet rs;
    rs.parties.append(Party{QStringLiteral("cp"), QStringLiteral("Stray party"), {}, {}, {}, {}});
    rs.courts.append(Court{QStringLiteral("ck"), QStringLiteral("Stray court"), {}, {}});
    return rs;
}

}  // namespace

class TstStoreLoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init() { m_home = std::make_unique<test::TestHome>(); }
    void cleanup() { m_home.reset(); }

    void decisionTable_data();
    void decisionTable();
    void firstStartPreparesMirrorAndWritesFileAtFirstSave();
    void sqliteUnavailableUsesFileUntilRestart();
    void mirrorUnreadableAfterTheFileWasCheckedGivesTheFile_data();
    void mirrorUnreadableAfterTheFileWasCheckedGivesTheFile();
    void countersRepaired_data();
    void countersRepaired();
    void unusableStoreFileIsKeptAside_data();
    void unusableStoreFileIsKeptAside();
    void failedMirrorSaveStillWritesFileAndNextLoadTakesIt();
    void aFileThatStaysBrokenIsKeptAsideOnce();
    void emptyIdsReadAlikeFromFileAndMirror();
    void storeFileReadOnlyWhenItChanged_data();
    void storeFileReadOnlyWhenItChanged();

private:
    QString dataJson() const { return m_home->dataFolder() + QStringLiteral("/data.json"); }
    void writeFile(const QByteArray& text) {
        QDir().mkpath(m_home->dataFolder());
        test::writeAll(dataJson(), text);
    }
    void writeMirror(const RecordSet& rs) {
        host::HostExecutor::instance().run([&] {
            Mirror mirror;
            QVERIFY(mirror.rewrite(rs));
        });
    }
    RecordSet readMirror() {
        return host::HostExecutor::instance().run([] { return Mirror().read().value(); });
    }

    std::unique_ptr<test::TestHome> m_home;
};

void TstStoreLoad::initTestCase() {
    // Legacy linking runs at the first load of the process; take it here on an
    // empty home so every test below sees plain loads.
    test::TestHome home;
    Store store(host::HostExecutor::instance());
    store.load();
}

// Where a load takes the record set from, by the state of mirror and file.
void TstStoreLoad::decisionTable_data() {
    QTest::addColumn<QString>("mirror");  // none, cases, partiesCourts, interrupted
    QTest::addColumn<QString>("file");    // none, rich, blank
    QTest::addColumn<QString>("source");  // empty, mirror, file
    QTest::newRow("first start") << "none" << "none" << "empty";
    QTest::newRow("store file deleted, mirror holds cases") << "cases" << "none" << "mirror";
    QTest::newRow("mirror wins over the file") << "cases" << "rich" << "mirror";
    QTest::newRow("mirror holds only parties and courts") << "partiesCourts" << "rich" << "file";
    QTest::newRow("interrupted rewrite") << "interrupted" << "rich" << "file";
    QTest::newRow("interrupted rewrite, no file") << "interrupted" << "none" << "empty";
    QTest::newRow("blank file, empty mirror") << "none" << "blank" << "empty";
}

void TstStoreLoad::decisionTable() {
    QFETCH(QString, mirror);
    QFETCH(QString, file);
    QFETCH(QString, source);

    if (mirror == QLatin1String("cases") || mirror == QLatin1String("interrupted")) writeMirror(mirrorSet());
    if (mirror == QLatin1String("partiesCourts")) writeMirror(partiesAndCourtsOnly());
    if (mirror == QLatin1String("interrupted")) {
        test::MirrorPeek peek(m_home->configFolder() + QStringLiteral("/advocate.db"));
        QVERIFY(peek.exec("UPDATE meta SET v = '1' WHERE k = 'writing'"));
    }
    if (file == QLatin1String("rich")) writeFile(test::storeFixtureText("rich.json"));
    if (file == QLatin1String("blank")) writeFile(" \n\t ");

    RecordSet expected;
    if (source == QLatin1String("mirror")) expected = test::mirrorReadBackOf(mirrorSet());
    if (source == QLatin1String("file")) expected = test::richRecordSet();

    Store store(host::HostExecutor::instance());
    QCOMPARE(store.load(), expected);
    // Whatever was loaded is what the mirror holds now, its rewrite finished.
    QCOMPARE(readMirror(), test::mirrorReadBackOf(expected));
    test::MirrorPeek peek(m_home->configFolder() + QStringLiteral("/advocate.db"));
    QCOMPARE(peek.text("SELECT v FROM meta WHERE k = 'writing'"), QStringLiteral("0"));
    // A load alone never writes the store file.
    QCOMPARE(QFileInfo::exists(dataJson()), file != QLatin1String("none"));

    // The next save writes the loaded records to the file.
    store.save().waitForFinished();
    QCOMPARE(recordSetFromJson(test::readAll(dataJson())), std::optional<RecordSet>(expected));
}

void TstStoreLoad::firstStartPreparesMirrorAndWritesFileAtFirstSave() {
    Store store(host::HostExecutor::instance());
    QCOMPARE(store.load(), RecordSet{});
    test::MirrorPeek peek(m_home->configFolder() + QStringLiteral("/advocate.db"));
    QCOMPARE(peek.column("SELECT name FROM sqlite_master WHERE type = 'table'").size(), 17);
    QCOMPARE(peek.column("SELECT kind || '=' || value FROM counters ORDER BY rowid"),
             (QStringList{"receipt=1", "bill=1"}));
    QCOMPARE(peek.text("SELECT v FROM meta WHERE k = 'writing'"), QStringLiteral("0"));
    QVERIFY(!QFileInfo::exists(dataJson()));
    store.save().waitForFinished();
    QCOMPARE(test::readAll(dataJson()),
             QByteArray(R"({"cases":[],"clients":[],"parties":[],"courts":[],"advocates":[],)"
                        R"("counters":{"receipt":1,"bill":1}})"));
}

void TstStoreLoad::sqliteUnavailableUsesFileUntilRestart() {
    writeFile(test::storeFixtureText("rich.json"));
    // The configuration folder's place is taken by a file, so the database cannot open.
    test::writeAll(m_home->configFolder(), "in the way");
    Store store(host::HostExecutor::instance());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^SQLite unavailable \u2014 using JSON store: .+")));
    QCOMPARE(store.load(), test::richRecordSet());

    // Even once the database could open again, this run leaves it alone: saves
    // go to the file only and report nothing.
    QFile::remove(m_home->configFolder());
    store.recordSet().cases.removeLast();
    store.save().waitForFinished();
    QCOMPARE(recordSetFromJson(test::readAll(dataJson()))->cases.size(), 1);
    QVERIFY(!QFileInfo::exists(m_home->configFolder() + QStringLiteral("/advocate.db")));
    // A later load does not take the (stale) mirror either.
    QCOMPARE(store.load().cases.size(), 1);
    QVERIFY(!QFileInfo::exists(m_home->configFolder() + QStringLiteral("/advocate.db")));
}

// The store file was read only to learn that it is readable and its records
// let go; when the mirror then cannot be read, the file is what loads, not an
// empty practice that the next save would write over it. The mirror is read on
// two connections at once; a table of each is broken in turn.
void TstStoreLoad::mirrorUnreadableAfterTheFileWasCheckedGivesTheFile_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::newRow("hearings, read with the directory") << QByteArray("hearings");
    QTest::newRow("diary, read on the second connection") << QByteArray("diary");
    QTest::newRow("cases, read on the second connection") << QByteArray("cases");
}

void TstStoreLoad::mirrorUnreadableAfterTheFileWasCheckedGivesTheFile() {
    QFETCH(QByteArray, table);
    writeMirror(mirrorSet());
    writeFile(test::storeFixtureText("rich.json"));
    {
        test::MirrorPeek peek(m_home->configFolder() + QStringLiteral("/advocate.db"));
        QVERIFY(peek.exec(QByteArray("DROP TABLE " + table).constData()));
        QVERIFY(peek.exec(QByteArray("CREATE TABLE " + table + " (case_id TEXT)").constData()));
    }
    Store store(host::HostExecutor::instance());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^SQLite unavailable \u2014 using JSON store: .+")));
    QCOMPARE(store.load(), test::richRecordSet());
    // The next save writes those records, not an empty practice.
    store.save().waitForFinished();
    QCOMPARE(recordSetFromJson(test::readAll(dataJson())), std::optional<RecordSet>(test::richRecordSet()));
}

void TstStoreLoad::countersRepaired_data() {
    QTest::addColumn<QByteArray>("counters");
    QTest::addColumn<qint64>("receipt");
    QTest::addColumn<qint64>("bill");
    QTest::newRow("zero receipt") << QByteArray(R"("counters":{"receipt":0,"bill":5})") << qint64(1) << qint64(5);
    QTest::newRow("missing bill") << QByteArray(R"("counters":{"receipt":7})") << qint64(7) << qint64(1);
    QTest::newRow("missing counters") << QByteArray(R"("x":1)") << qint64(1) << qint64(1);
    QTest::newRow("text counters") << QByteArray(R"("counters":{"receipt":"12","bill":"x"})") << qint64(12)
                                   << qint64(1);
}

void TstStoreLoad::countersRepaired() {
    QFETCH(QByteArray, counters);
    QFETCH(qint64, receipt);
    QFETCH(qint64, bill);
    writeFile(R"({"cases":[],)" + counters + "}");
    Store store(host::HostExecutor::instance());
    QCOMPARE(store.load().counters, (Counters{receipt, bill}));
    test::MirrorPeek peek(m_home->configFolder() + QStringLiteral("/advocate.db"));
    QCOMPARE(peek.column("SELECT value FROM counters ORDER BY rowid"),
             (QStringList{QString::number(receipt), QString::number(bill)}));
}

void TstStoreLoad::unusableStoreFileIsKeptAside_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("mirrorHoldsCases");
    QTest::newRow("truncated JSON") << QByteArray(R"({"cases":[{"id":"c1","clientName":"Half)") << false;
    QTest::newRow("not UTF-8") << QByteArray("{\"cases\":[\xff\xfe]}") << false;
    QTest::newRow("a list") << QByteArray("[1,2,3]") << false;
    QTest::newRow("broken while the mirror holds cases") << QByteArray("{oops") << true;
    // Deep enough to overflow the stack of a parser that recurses without a limit.
    QTest::newRow("nested a million deep")
        << QByteArray(QByteArray(R"({"cases":[{"id":"c1","x":)") + QByteArray(1000000, '[') +
                      QByteArray(1000000, ']') + QByteArray("}]}"))
        << false;
}

void TstStoreLoad::unusableStoreFileIsKeptAside() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, mirrorHoldsCases);
    Clock::pin(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    if (mirrorHoldsCases) writeMirror(mirrorSet());
    writeFile(contents);

    Store store(host::HostExecutor::instance());
    QSignalSpy spy(&store, &Store::storeFileKeptAside);
    const RecordSet loaded = store.load();
    Clock::reset();
    QCOMPARE(loaded.cases.size(), mirrorHoldsCases ? 1 : 0);

    const QString copy = m_home->dataFolder() + QStringLiteral("/data.unreadable-20260305-140709.json");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), copy);
    QCOMPARE(store.keptAsidePath(), copy);
    QCOMPARE(test::readAll(copy), contents);

    // The next save replaces data.json; the copy stays.
    store.save().waitForFinished();
    QVERIFY(recordSetFromJson(test::readAll(dataJson())).has_value());
    QCOMPARE(test::readAll(copy), contents);
    // A good file is not copied again.
    store.load();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(QDir(m_home->dataFolder()).entryList({QStringLiteral("data.unreadable-*")}).size(), 1);
}

void TstStoreLoad::failedMirrorSaveStillWritesFileAndNextLoadTakesIt() {
    writeFile(test::storeFixtureText("rich.json"));
    Store store(host::HostExecutor::instance());
    store.load();
    {
        test::MirrorPeek peek(m_home->configFolder() + QStringLiteral("/advocate.db"));
        QVERIFY(peek.exec("CREATE TRIGGER jam BEFORE INSERT ON cases BEGIN SELECT RAISE(ABORT, 'jammed'); END"));
    }
    store.recordSet().cases.removeFirst();
    QTest::ignoreMessage(QtWarningMsg, "SQLite save failed: jammed");
    store.save().waitForFinished();
    QCOMPARE(recordSetFromJson(test::readAll(dataJson()))->cases.size(), 1);
    {
        test::MirrorPeek peek(m_home->configFolder() + QStringLiteral("/advocate.db"));
        QCOMPARE(peek.text("SELECT v FROM meta WHERE k = 'writing'"), QStringLiteral("1"));
        QVERIFY(peek.exec("DROP TRIGGER jam"));
    }
    // The mirror still holds two cases but its rewrite did not finish: the file wins.
    Store next(host::HostExecutor::instance());
    QCOMPARE(next.load().cases.size(), 1);
    QCOMPARE(readMirror().cases.size(), 1);
}

void TstStoreLoad::aFileThatStaysBrokenIsKeptAsideOnce() {
    writeMirror(mirrorSet());
    writeFile("{broken");
    Clock::pin(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    QString first;
    {
        Store store(host::HostExecutor::instance());
        store.load();
        first = store.keptAsidePath();
    }
    // Later starts find the same broken file: no second copy, and the user is
    // pointed at the first one.
    Clock::pin(QDateTime(QDate(2026, 3, 6), QTime(9, 0, 0)));
    for (int start = 0; start < 2; ++start) {
        Store store(host::HostExecutor::instance());
        QSignalSpy spy(&store, &Store::storeFileKeptAside);
        store.load();
        QCOMPARE(store.keptAsidePath(), first);
        QCOMPARE(spy.count(), 1);
    }
    const QStringList pattern{QStringLiteral("data.unreadable-*")};
    QCOMPARE(QDir(m_home->dataFolder()).entryList(pattern).size(), 1);
    // Broken differently, it is kept again.
    writeFile("{broken, differently");
    Store store(host::HostExecutor::instance());
    store.load();
    Clock::reset();
    QCOMPARE(QDir(m_home->dataFolder()).entryList(pattern).size(), 2);
    QCOMPARE(test::readAll(store.keptAsidePath()), QByteArray("{broken, differently"));
}

void TstStoreLoad::emptyIdsReadAlikeFromFileAndMirror() {
    writeFile(R"({"cases":[{"id":"c1","clientName":"","clientId":"","courtId":"","advocateId":"",)"
              R"("receipts":[{"id":"r","billId":""}],"expenses":[{"id":"e","billId":""}],)"
              R"("documents":[{"name":"d","docId":""}]}]})");
    Store fromFile(host::HostExecutor::instance());
    const RecordSet loaded = fromFile.load();
    const Case& c = loaded.cases.at(0);
    QVERIFY(!c.clientId && !c.courtId && !c.advocateId);
    QVERIFY(!c.receipts.at(0).billId && !c.expenses.at(0).billId && !c.documents.at(0).docId);
    // The next load takes the mirror and finds the same records.
    Store fromMirror(host::HostExecutor::instance());
    QCOMPARE(fromMirror.load(), test::mirrorReadBackOf(loaded));
}

// The mirror holds the records; the store file is read (and kept aside when
// unreadable) only when it is not the file the last save wrote.
void TstStoreLoad::storeFileReadOnlyWhenItChanged_data() {
    QTest::addColumn<QString>("change");  // none, touched, sameSizeAndTime, replaced
    QTest::addColumn<bool>("read");
    QTest::newRow("unchanged") << "none" << false;
    QTest::newRow("time changed, bytes the same") << "touched" << true;
    QTest::newRow("bytes changed, size and time the same") << "sameSizeAndTime" << true;
    QTest::newRow("replaced by an unreadable file") << "replaced" << true;
}

void TstStoreLoad::storeFileReadOnlyWhenItChanged() {
    QFETCH(QString, change);
    QFETCH(bool, read);
    const QString db = m_home->configFolder() + QStringLiteral("/advocate.db");
    {
        Store store(host::HostExecutor::instance());
        store.load();
        store.recordSet() = mirrorSet();
        store.save().waitForFinished();
    }
    const QByteArray saved = test::readAll(dataJson());
    QString mark = test::MirrorPeek(db).text("SELECT v FROM meta WHERE k = 'store_file'");
    QVERIFY2(mark.startsWith(QString::number(saved.size()) + QLatin1Char(' ')), qPrintable(mark));

    const std::filesystem::path file = host::toFsPath(dataJson());
    const auto modified = std::filesystem::last_write_time(file);
    QByteArray broken = saved;
    broken[0] = '[';
    if (change == QLatin1String("touched")) {
        std::filesystem::last_write_time(file, modified - std::chrono::minutes(1));
    } else if (change == QLatin1String("sameSizeAndTime")) {
        writeFile(broken);
        std::filesystem::last_write_time(file, modified);
    } else if (change == QLatin1String("replaced")) {
        writeFile("{oops");
    }

    Store store(host::HostExecutor::instance());
    QCOMPARE(store.load(), test::mirrorReadBackOf(mirrorSet()));
    const bool keptAside = !store.keptAsidePath().isEmpty();
    QCOMPARE(keptAside, read && change != QLatin1String("touched"));
    // A file read and found sound is marked again with its new time.
    const QString markAfter = test::MirrorPeek(db).text("SELECT v FROM meta WHERE k = 'store_file'");
    QCOMPARE(markAfter != mark, change == QLatin1String("touched"));
}

QTEST_GUILESS_MAIN(TstStoreLoad)
#include "tst_store_load.moc"
