/*
 * Checks the SQLite mirror of the records from both sides. Mirror writes a RecordSet with
 * rewrite() and gives it back with read(), while MirrorPeek runs plain SQL on the same file to
 * inspect what was stored or to change it behind the mirror's back. The tests work in a temporary
 * home that is replaced for each run of a test function, so none sees another's database. The
 * expected records mostly come from the rich fixture, passed through mirrorReadBackOf() where a
 * round trip is compared, because the tables do not keep every difference between absent and
 * empty.
 */
#include "store_fixtures.h"

#include "mirror_peek.h"
#include "store/mirror.h"

#include <QFileInfo>
#include <QTest>

using namespace casevane;
using namespace casevane::store;

namespace {

using Peek = test::MirrorPeek;

// Leaves the other members at their defaults; the tests that use it care about row counts and
// identity, not content.
Case caseWithId(const QString& id) {
    Case c;
    c.id = id;
    return c;
}

}  // namespace

class TstMirror : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls init() and cleanup() around each test function and, for data-driven ones, around
    // each data row. Every row therefore starts without a database file.
    void init() { m_home = std::make_unique<test::TestHome>(); }
    // Runs after the test function has returned, so the local Mirror and Peek objects are already
    // destroyed when the home goes away.
    void cleanup() { m_home.reset(); }

    void freshDatabaseHasSchemaInOrder();
    void richFixtureRoundTrips();
    void valuesWrittenAsNull_data();
    void valuesWrittenAsNull();
    void readBackTurnsEmptyIntoAbsent_data();
    void readBackTurnsEmptyIntoAbsent();
    void readBackOrdersRowsByPosition();
    void textStoredAsUtf8_data();
    void textStoredAsUtf8();
    void batchesStayUnderBoundLimit_data();
    void batchesStayUnderBoundLimit();
    void pageSizeOnlyForNewDatabases();
    void emptinessIgnoresPartiesAndCourts();
    void failedRewriteRollsBackAndLeavesMarker();
    void olderDatabaseGainsColumnsAndKeepsRows();
    void rewriteReplacesEverything();
    void unopenableDatabaseFails();

private:
    std::unique_ptr<test::TestHome> m_home;
};

// Reads the table and index names from sqlite_master by rowid, which gives them in the order they
// were created. A new table or index must be added to these lists at the place where the schema
// creates it.
void TstMirror::freshDatabaseHasSchemaInOrder() {
    Mirror mirror;
    QVERIFY(mirror.open());
    QCOMPARE(mirror.path(), m_home->configFolder() + QStringLiteral("/advocate.db"));
    Peek peek(mirror.path());
    QCOMPARE(peek.column("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"),
             (QStringList{"meta", "clients", "parties", "courts", "advocates", "counters", "cases", "hearings",
                          "reminders", "receipts", "expenses", "bills", "diary", "tasks", "documents",
                          "attachments", "history"}));
    // The idx_ prefix keeps out the indexes SQLite makes by itself for primary keys, whose names
    // begin with sqlite_autoindex_.
    QCOMPARE(peek.column("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%' ORDER BY rowid"),
             (QStringList{"idx_hearings_case", "idx_reminders_case", "idx_receipts_case", "idx_expenses_case",
                          "idx_bills_case", "idx_diary_case", "idx_tasks_case", "idx_documents_case",
                          "idx_attachments_case", "idx_history_case"}));
    QCOMPARE(mirror.isEmpty().value(), true);
    QCOMPARE(mirror.writeInterrupted().value(), false);
    // Opening again (the upgrade steps all fail on a current schema) is harmless.
    Mirror again;
    QVERIFY(again.open());
    // Even an empty record set writes both counter rows. Default counters are 1 and 1, which gives
    // receipt=1 and bill=1 below.
    QVERIFY(again.rewrite(RecordSet{}));
    QCOMPARE(peek.column("SELECT kind || '=' || value FROM counters ORDER BY rowid"),
             (QStringList{"receipt=1", "bill=1"}));
    // The writing marker in meta is back to 0 once a rewrite has finished;
    // failedRewriteRollsBackAndLeavesMarker() shows the other outcome.
    QCOMPARE(peek.text("SELECT v FROM meta WHERE k = 'writing'"), QStringLiteral("0"));
}

// Writes the fixture, reads it back and compares member by member, then as a whole. There is no
// call to open() here: rewrite() opens the database itself when needed.
void TstMirror::richFixtureRoundTrips() {
    const RecordSet rs = test::richRecordSet();
    Mirror mirror;
    QVERIFY(mirror.rewrite(rs));
    const Result<RecordSet> back = mirror.read();
    QVERIFY(back.ok());
    // The comparison is not with rs itself, since a round trip may change absent members. A
    // missing partyLinks, for instance, is stored as {} and not as NULL.
    const RecordSet expected = test::mirrorReadBackOf(rs);
    // Compare per case first for a readable failure, then the whole set.
    for (qsizetype i = 0; i < expected.cases.size(); ++i) {
        const Case& e = expected.cases[i];
        const Case& a = back.value().cases[i];
        QCOMPARE(a.hearings, e.hearings);
        QCOMPARE(a.reminders, e.reminders);
        QCOMPARE(a.receipts, e.receipts);
        QCOMPARE(a.expenses, e.expenses);
        QCOMPARE(a.bills, e.bills);
        QCOMPARE(a.diary, e.diary);
        QCOMPARE(a.tasks, e.tasks);
        QCOMPARE(a.documents, e.documents);
        QCOMPARE(a.attachments, e.attachments);
        QCOMPARE(a.history, e.history);
        QCOMPARE(a.amendments, e.amendments);
        QCOMPARE(a.filedSnapshot, e.filedSnapshot);
        QCOMPARE(a, e);
    }
    QCOMPARE(back.value(), expected);
    // The JSON text is compared too, so the records must also look the same to the code that
    // writes the store file.
    QCOMPARE(recordSetToJson(back.value()), recordSetToJson(expected));
}

// Optional members without a value are stored as NULL, never as "".
void TstMirror::valuesWrittenAsNull_data() {
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<QString>("expected");
    auto row = [](const char* name, const char* sql, const char* expected) {
        QTest::newRow(name) << QByteArray(sql) << QString::fromUtf8(expected);
    };
    row("clientId", "SELECT client_id FROM cases WHERE pos = 1", "<null>");
    row("courtId", "SELECT court_id FROM cases WHERE pos = 1", "<null>");
    row("advocateId", "SELECT advocate_id FROM cases WHERE pos = 1", "<null>");
    row("filedAt", "SELECT filed_at FROM cases WHERE pos = 1", "<null>");
    row("filedSnapshot", "SELECT filed_snapshot_json FROM cases WHERE pos = 1", "<null>");
    row("amendments", "SELECT amendments_json FROM cases WHERE pos = 1", "<null>");
    // A fee of 0 is an agreed fee of nothing and must stay apart from no fee, which would be NULL.
    // SQLite turns the REAL value into the text 0.0.
    row("fee 0 stays 0", "SELECT fee_agreed FROM cases WHERE pos = 1", "0.0");
    row("fee", "SELECT fee_agreed FROM cases WHERE pos = 0", "25000.5");
    // These JSON columns get an empty object or list instead of NULL, unlike amendments and
    // filedSnapshot above.
    row("missing partyLinks", "SELECT party_links_json FROM cases WHERE pos = 1", "{}");
    row("parties", "SELECT parties_json FROM cases WHERE pos = 1", "{}");
    row("checklist", "SELECT checklist_json FROM cases WHERE pos = 1", "[]");
    row("hearing note", "SELECT note FROM hearings WHERE pos = 1", "<null>");
    row("receipt no", "SELECT no FROM receipts WHERE pos = 1", "<null>");
    row("receipt bill", "SELECT bill_id FROM receipts WHERE pos = 1", "<null>");
    row("expense bill", "SELECT bill_id FROM expenses WHERE pos = 1", "<null>");
    row("nextDate", "SELECT next_date FROM diary WHERE pos = 1", "<null>");
    row("nextPurpose", "SELECT next_purpose FROM diary WHERE pos = 1", "<null>");
    row("document data", "SELECT data_json FROM documents WHERE pos = 1", "<null>");
    row("renderedHtml", "SELECT rendered_html FROM documents WHERE pos = 1", "<null>");
    row("docId", "SELECT doc_id FROM documents WHERE pos = 1", "<null>");
    row("snapshotPath", "SELECT snapshot_path FROM documents WHERE pos = 1", "<null>");
    // Flags have no NULL form: a done that is absent in the record is stored as 0, the same as
    // false.
    row("reminder not done", "SELECT done FROM reminders WHERE pos = 1", "0");
    row("reminder done", "SELECT done FROM reminders WHERE pos = 0", "1");
    row("task not done", "SELECT done FROM tasks WHERE pos = 1", "0");
    row("default advocate", "SELECT is_default FROM advocates WHERE id = 'cadv00001aaa'", "1");
    row("other advocate", "SELECT is_default FROM advocates WHERE id = 'cadv00002aaa'", "0");
    row("bill items", "SELECT items_json FROM bills WHERE pos = 1", "[]");
    // The items are compact JSON in member order, and expenseId appears just for the item that has
    // one.
    row("bill item expense",
        "SELECT items_json FROM bills WHERE pos = 0",
        R"([{"desc":"Professional fee","amount":15000},{"desc":"Court fee","amount":350,"expenseId":"cexp00001aaa"}])");
}

void TstMirror::valuesWrittenAsNull() {
    QFETCH(QByteArray, sql);
    QFETCH(QString, expected);
    Mirror mirror;
    QVERIFY(mirror.rewrite(test::richRecordSet()));
    Peek peek(mirror.path());
    QCOMPARE(peek.text(sql.constData()), expected);
}

// Rows written by other hands (older versions, edits) read back by the rules:
// NULL or empty text gives an absent member, bad JSON its fallback.
void TstMirror::readBackTurnsEmptyIntoAbsent_data() {
    QTest::addColumn<QByteArray>("tamper");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    auto row = [](const char* name, const char* sql, const char* what, const char* expected) {
        QTest::newRow(name) << QByteArray(sql) << QString::fromLatin1(what) << QString::fromUtf8(expected);
    };
    row("empty nextDate", "UPDATE diary SET next_date = '' WHERE pos = 0", "nextDate", "<absent>");
    row("empty snapshotPath", "UPDATE documents SET snapshot_path = '' WHERE pos = 0", "snapshotPath", "<absent>");
    row("empty clientId", "UPDATE cases SET client_id = '' WHERE pos = 0", "clientId", "<absent>");
    row("empty filedAt", "UPDATE cases SET filed_at = '' WHERE pos = 0", "filedAt", "<absent>");
    row("empty hearing note", "UPDATE hearings SET note = '' WHERE pos = 0", "note", "<absent>");
    row("empty receipt no", "UPDATE receipts SET no = '' WHERE pos = 0", "no", "<absent>");
    // Status never comes back blank: both NULL and empty text fall back to Open.
    row("null status", "UPDATE cases SET status = NULL WHERE pos = 0", "status", "Open");
    row("empty status", "UPDATE cases SET status = '' WHERE pos = 0", "status", "Open");
    row("null fee", "UPDATE cases SET fee_agreed = NULL WHERE pos = 0", "feeAgreed", "<absent>");
    row("bad parties", "UPDATE cases SET parties_json = 'nope' WHERE pos = 0", "parties", "0");
    row("null partyLinks", "UPDATE cases SET party_links_json = NULL WHERE pos = 0", "partyLinks", "0");
    row("bad checklist", "UPDATE cases SET checklist_json = '{' WHERE pos = 0", "checklist", "0");
    row("bad snapshot", "UPDATE cases SET filed_snapshot_json = '[' WHERE pos = 0", "filedSnapshot", "<absent>");
    // Unreadable amendments give a list with no entries, whereas NULL in the next row gives no
    // list at all.
    row("bad amendments", "UPDATE cases SET amendments_json = 'x' WHERE pos = 0", "amendments", "0");
    row("null amendments", "UPDATE cases SET amendments_json = NULL WHERE pos = 0", "amendments", "<absent>");
    row("bad items", "UPDATE bills SET items_json = 'x' WHERE pos = 0", "items", "0");
    // SQLite keeps the text abc even in a REAL column, because it cannot be converted; the reader
    // must then settle on 0.
    row("text amount", "UPDATE receipts SET amount = 'abc' WHERE pos = 0", "amount", "0");
    row("null client name", "UPDATE cases SET client_name = NULL WHERE pos = 0", "clientName", "");
    // Counters never read back below 1, whether the row holds 0 or is gone.
    row("zero counter", "UPDATE counters SET value = 0 WHERE kind = 'receipt'", "receipt", "1");
    row("missing counter", "DELETE FROM counters WHERE kind = 'bill'", "bill", "1");
}

void TstMirror::readBackTurnsEmptyIntoAbsent() {
    QFETCH(QByteArray, tamper);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    Mirror mirror;
    QVERIFY(mirror.rewrite(test::richRecordSet()));
    {
        // The inner block destroys the Peek before the mirror reads, so the change is complete and
        // its connection is no longer in the way.
        Peek peek(mirror.path());
        QVERIFY(peek.exec(tamper.constData()));
    }
    const Result<RecordSet> back = mirror.read();
    QVERIFY(back.ok());
    const Case& c = back.value().cases.first();
    const QString absent = QStringLiteral("<absent>");
    // The whole map is built for each data row, so the fixture's first case needs at least one
    // diary entry, document, hearing, receipt and bill, or at(0) fails whatever the row is about.
    const QMap<QString, QString> actual = {
        {"nextDate", c.diary.at(0).nextDate.value_or(absent)},
        {"snapshotPath", c.documents.at(0).snapshotPath.value_or(absent)},
        {"clientId", c.clientId.value_or(absent)},
        {"filedAt", c.filedAt.value_or(absent)},
        {"note", c.hearings.at(0).note.value_or(absent)},
        {"no", c.receipts.at(0).no.value_or(absent)},
        {"status", c.status},
        {"feeAgreed", c.feeAgreed ? QString::number(*c.feeAgreed) : absent},
        {"parties", QString::number(c.parties.size())},
        {"partyLinks", c.partyLinks ? QString::number(c.partyLinks->size()) : absent},
        {"checklist", QString::number(c.checklist.size())},
        {"filedSnapshot", c.filedSnapshot ? QStringLiteral("set") : absent},
        {"amendments", c.amendments ? QString::number(c.amendments->size()) : absent},
        {"items", QString::number(c.bills.at(0).items.size())},
        {"amount", QString::number(c.receipts.at(0).amount)},
        {"clientName", c.clientName},
        {"receipt", QString::number(back.value().counters.receipt)},
        {"bill", QString::number(back.value().counters.bill)},
    };
    // A misspelt name must fail here. value() would otherwise return an empty string, which would
    // pass for the row that expects an empty client name.
    QVERIFY2(actual.contains(what), qPrintable(what));
    QCOMPARE(actual.value(what), expected);
}

// Shows that read() goes by case_id and pos, not by the order in which SQLite happens to store the
// rows.
void TstMirror::readBackOrdersRowsByPosition() {
    Mirror mirror;
    const RecordSet rich = test::richRecordSet();
    QVERIFY(mirror.rewrite(rich));
    {
        // Rows stored out of position order, and a case's rows split apart.
        Peek peek(mirror.path());
        // Swaps positions 0 and 1, which is a valid renumbering only because the fixture has two
        // history entries in its first case. A third entry at position 2 would end up at -1.
        QVERIFY(peek.exec("UPDATE history SET pos = 1 - pos"));
        // This row lands after the three hearings of the first case, and the next one belongs to
        // the first case again. A reader that took a case's rows as one unbroken run would lose or
        // misplace the fourth hearing.
        QVERIFY(peek.exec("INSERT INTO hearings VALUES ('cnew00001bbb', 0, '2026-05-01', 'Second case', NULL)"));
        QVERIFY(peek.exec("INSERT INTO hearings VALUES ('cabc1234x9k2', 3, '2026-06-01', 'Fourth', NULL)"));
    }
    const RecordSet back = mirror.read().value();
    const Case& first = back.cases.at(0);
    QCOMPARE(first.history.at(0), rich.cases.at(0).history.at(1));
    QCOMPARE(first.history.at(1), rich.cases.at(0).history.at(0));
    QCOMPARE(first.hearings.size(), 4);
    QCOMPARE(first.hearings.mid(0, 3), rich.cases.at(0).hearings);
    QCOMPARE(first.hearings.at(3).purpose, QStringLiteral("Fourth"));
    QCOMPARE(back.cases.at(1).hearings.size(), 1);
    QCOMPARE(back.cases.at(1).hearings.at(0).purpose, QStringLiteral("Second case"));
}

// Every text column holds the UTF-8 bytes of the text, also when one batch
// carries more text than fits in one piece of the writer's scratch memory.
void TstMirror::textStoredAsUtf8_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("clients");
    QTest::newRow("empty") << QString() << 120;
    QTest::newRow("scripts") << QStringLiteral("सुनवाई \u00e9 \U0001F600 \"q\" \\ \n\t") << 120;
    QTest::newRow("nul inside") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << 120;
    QTest::newRow("megabytes in one batch") << QString(10000, QChar(0x0928)) << 120;
    QTest::newRow("one text over a megabyte") << QString(400 * 1024, QChar(0x0928)) << 9;
}

void TstMirror::textStoredAsUtf8() {
    QFETCH(QString, text);
    QFETCH(int, clients);
    RecordSet rs;
    for (int i = 0; i < clients; ++i) {
        Client c;
        // Pads the number to three digits, so client 7 becomes k007.
        c.id = QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0'));
        c.name = text;
        // The number in front makes each client's notes different, so text bound to the wrong row
        // shows up in the final comparison, and the notes are never empty.
        c.notes = QStringLiteral("%1 ").arg(i) + text;
        rs.clients.append(c);
    }
    Mirror mirror;
    QVERIFY(mirror.rewrite(rs));
    Peek peek(mirror.path());
    // hex() exposes the stored bytes, including those after a NUL: the letters a and b with a NUL
    // between them give 610062. It writes upper case letters, hence toUpper().
    QCOMPARE(peek.text("SELECT hex(name) FROM clients WHERE id = 'k007'"),
             QString::fromLatin1(text.toUtf8().toHex().toUpper()));
    // The column must hold text and not a blob with the same bytes. The descending order puts the
    // client inserted last in front.
    QCOMPARE(peek.text("SELECT typeof(notes) FROM clients ORDER BY rowid DESC"), QStringLiteral("text"));
    const RecordSet back = mirror.read().value();
    QCOMPARE(back.clients, rs.clients);
}

void TstMirror::batchesStayUnderBoundLimit_data() {
    QTest::addColumn<int>("caseCount");
    QTest::addColumn<int>("receiptCount");
    QTest::addColumn<QList<int>>("caseStatements");
    QTest::addColumn<QList<int>>("receiptStatements");
    // At 37 cases per statement, 200 cases make five full statements (185 rows) and one of 15. The
    // 40 receipts stay below their 100 and fit in one.
    QTest::newRow("200 cases, 40 receipts") << 200 << 40 << QList<int>{37, 37, 37, 37, 37, 15} << QList<int>{40};
    QTest::newRow("exactly one batch") << 37 << 100 << QList<int>{37} << QList<int>{100};
    // One row beyond the limit must produce a second statement of a single row, neither dropping
    // the row nor overfilling the first.
    QTest::newRow("one over") << 38 << 101 << QList<int>{37, 1} << QList<int>{100, 1};
    QTest::newRow("no rows, no statement") << 0 << 0 << QList<int>{} << QList<int>{};
}

void TstMirror::batchesStayUnderBoundLimit() {
    QFETCH(int, caseCount);
    QFETCH(int, receiptCount);
    QFETCH(QList<int>, caseStatements);
    QFETCH(QList<int>, receiptStatements);
    RecordSet rs;
    for (int i = 0; i < caseCount; ++i) rs.cases.append(caseWithId(QStringLiteral("c%1").arg(i)));
    // Receipts live inside a case, so without a case there is nowhere to put them.
    if (caseCount > 0) {
        for (int i = 0; i < receiptCount; ++i) {
            Receipt r;
            r.id = QStringLiteral("r%1").arg(i);
            r.amount = i;
            rs.cases[0].receipts.append(r);
        }
    }
    Mirror mirror;
    QVERIFY(mirror.rewrite(rs));
    const auto& stats = mirror.lastWriteStats().rowsPerStatement;
    // A table that received no statement may have no entry in the statistics, so a missing entry
    // counts as an empty list here.
    QCOMPARE(stats.count(QStringLiteral("cases")) ? stats.at(QStringLiteral("cases")) : QList<int>{}, caseStatements);
    QCOMPARE(stats.count(QStringLiteral("receipts")) ? stats.at(QStringLiteral("receipts")) : QList<int>{},
             receiptStatements);
    // The two counters are written in one statement even when there are no cases.
    QCOMPARE(stats.at(QStringLiteral("counters")), QList<int>{2});
    // Everything arrived, in order.
    const RecordSet back = mirror.read().value();
    QCOMPARE(back.cases.size(), caseCount);
    // last() and first() need a non-empty list, so the row without cases stops at the size check.
    if (caseCount > 0) {
        QCOMPARE(back.cases.last().id, QStringLiteral("c%1").arg(caseCount - 1));
        QCOMPARE(back.cases.first().receipts, rs.cases.first().receipts);
    }
}

// A database holding just parties and courts still counts as empty; a single advocate, even one
// with default members, is enough to change that.
void TstMirror::emptinessIgnoresPartiesAndCourts() {
    Mirror mirror;
    RecordSet rs;
    rs.parties.append(Party{QStringLiteral("p1"), QStringLiteral("P"), {}, {}, {}, {}});
    rs.courts.append(Court{QStringLiteral("k1"), QStringLiteral("K"), {}, {}});
    QVERIFY(mirror.rewrite(rs));
    QCOMPARE(mirror.isEmpty().value(), true);
    rs.advocates.append(Advocate{});
    QVERIFY(mirror.rewrite(rs));
    QCOMPARE(mirror.isEmpty().value(), false);
}

// SQLite fixes the page size when the first content is written to a file, so the mirror's choice
// of 16384 can take effect only on a database it creates itself.
void TstMirror::pageSizeOnlyForNewDatabases() {
    {
        Mirror mirror;
        QVERIFY(mirror.rewrite(test::richRecordSet()));
        Peek peek(mirror.path());
        QCOMPARE(peek.text("PRAGMA page_size"), QStringLiteral("16384"));
    }
    // A database made before keeps its pages and works as it did.
    const QString older = QFileInfo(Mirror::defaultPath()).absolutePath() + QStringLiteral("/older.db");
    {
        Peek peek(older);
        QVERIFY(peek.exec("PRAGMA page_size = 4096"));
        // Creating a table makes SQLite write the file, and with it the page size asked for just
        // before.
        QVERIFY(peek.exec("CREATE TABLE meta (k TEXT PRIMARY KEY, v TEXT)"));
    }
    Mirror mirror(older);
    // Only meta exists so far, so the mirror must add the other tables before it can write the
    // records.
    QVERIFY(mirror.rewrite(test::richRecordSet()));
    QCOMPARE(mirror.read().value(), test::mirrorReadBackOf(test::richRecordSet()));
    Peek peek(older);
    QCOMPARE(peek.text("PRAGMA page_size"), QStringLiteral("4096"));
}

// Makes an insert fail in the middle of a rewrite and checks three things: the error text comes
// through, the former rows survive and the marker tells that a write did not finish.
void TstMirror::failedRewriteRollsBackAndLeavesMarker() {
    Mirror mirror;
    const RecordSet rich = test::richRecordSet();
    QVERIFY(mirror.rewrite(rich));
    {
        Peek peek(mirror.path());
        // The trigger aborts any insert into history. The first case has history entries and stays
        // in the changed set below, so the rewrite is bound to reach it.
        QVERIFY(peek.exec("CREATE TRIGGER boom BEFORE INSERT ON history BEGIN SELECT RAISE(ABORT, 'disk on fire'); END"));
    }
    RecordSet changed = rich;
    // Taking one case out makes the two states distinguishable: two cases after the rollback, one
    // after the rewrite that succeeds.
    changed.cases.removeLast();
    const Status s = mirror.rewrite(changed);
    QVERIFY(!s.ok());
    QCOMPARE(s.error(), QStringLiteral("disk on fire"));
    // The marker stays "1", and the rows of the last finished rewrite are whole.
    QCOMPARE(mirror.writeInterrupted().value(), true);
    {
        Peek peek(mirror.path());
        QVERIFY(peek.exec("DROP TRIGGER boom"));
    }
    QCOMPARE(mirror.read().value(), test::mirrorReadBackOf(rich));
    QVERIFY(mirror.rewrite(changed));
    QCOMPARE(mirror.writeInterrupted().value(), false);
    QCOMPARE(mirror.read().value().cases.size(), 1);
}

// Builds two tables in an older shape, receipts without bill_id and documents without
// rendered_html, and lets open() bring them up to date without touching the existing row.
void TstMirror::olderDatabaseGainsColumnsAndKeepsRows() {
    const QString path = m_home->configFolder() + QStringLiteral("/advocate.db");
    // Peek comes before the mirror here, so the folder has to be made by hand.
    QDir().mkpath(m_home->configFolder());
    {
        Peek old(path);
        QVERIFY(old.exec("CREATE TABLE receipts (case_id TEXT, pos INTEGER, id TEXT, no TEXT, date TEXT, "
                         "amount REAL, mode TEXT, note TEXT)"));
        QVERIFY(old.exec("CREATE TABLE documents (case_id TEXT, pos INTEGER, name TEXT, path TEXT, doc_type TEXT, "
                         "created_at TEXT, data_json TEXT, doc_id TEXT, snapshot_path TEXT)"));
        QVERIFY(old.exec("INSERT INTO receipts VALUES ('c1', 0, 'r1', 'RCPT/1', '2025-01-01', 500, 'Cash', 'kept')"));
    }
    Mirror mirror(path);
    QVERIFY(mirror.open());
    Peek peek(path);
    // IFNULL is needed because joining text with NULL gives NULL in SQL. The old receipt keeps its
    // note, and the new column is NULL for it.
    QCOMPARE(peek.text("SELECT note || '/' || IFNULL(bill_id, 'none') FROM receipts"), QStringLiteral("kept/none"));
    // The table has no rows; the statement succeeds only if the column exists.
    QVERIFY(peek.exec("SELECT rendered_html FROM documents"));
    // A full round trip shows that the upgraded tables take the same records as new ones.
    QVERIFY(mirror.rewrite(test::richRecordSet()));
    QCOMPARE(mirror.read().value(), test::mirrorReadBackOf(test::richRecordSet()));
}

// Writes a large set and then a small one: nothing of the first may remain, since a rewrite
// replaces the contents and does not merge.
void TstMirror::rewriteReplacesEverything() {
    Mirror mirror;
    QVERIFY(mirror.rewrite(test::richRecordSet()));
    RecordSet small;
    small.cases.append(caseWithId(QStringLiteral("only")));
    // The receipt counter of 0 comes back as 1, while the 9 is kept.
    small.counters = Counters{0, 9};
    QVERIFY(mirror.rewrite(small));
    const RecordSet back = mirror.read().value();
    QCOMPARE(back.cases.size(), 1);
    QVERIFY(back.clients.isEmpty() && back.parties.isEmpty() && back.courts.isEmpty() && back.advocates.isEmpty());
    QCOMPARE(back.counters, (Counters{1, 9}));
    Peek peek(mirror.path());
    // A leftover hearing would belong to a case that no longer exists and might not show in the
    // records, so the table itself is counted.
    QCOMPARE(peek.text("SELECT COUNT(*) FROM hearings"), QStringLiteral("0"));
}

// open() must fail with a message, and rewrite() and read(), which open the database on demand,
// must report failure as well instead of returning empty records.
void TstMirror::unopenableDatabaseFails() {
    // The configuration folder's place is taken by a file.
    test::writeAll(m_home->configFolder(), "not a folder");
    Mirror mirror;
    const Status s = mirror.open();
    QVERIFY(!s.ok());
    QVERIFY(!s.error().isEmpty());
    QVERIFY(!mirror.rewrite(RecordSet{}).ok());
    QVERIFY(!mirror.read().ok());
}

// Supplies a main() with a core application only, so the tests need no display. The moc include
// after it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstMirror)
#include "tst_mirror.moc"
