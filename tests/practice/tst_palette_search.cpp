// The search palette's results: which come in which order, their lines and
// the 40-result cap.
#include "practice/palette_search.h"
#include "store/record_json.h"
#include "test_home.h"

#include <QtTest>

using namespace casevane;
using Kind = practice::SearchResult::Kind;

namespace {

// Reads and parses the file on each call, so no test sees another's changes. CASEVANE_FIXTURES_DIR
// has to be defined by the build as a string literal, because it is joined to the path at compile
// time.
store::RecordSet fixture() {
    return store::recordSetFromJson(test::readAll(QStringLiteral(CASEVANE_FIXTURES_DIR "/ui/practice.json"))).value();
}

// Titles leave out the kind and id, so a name held in two directories appears twice in the
// expected lists. Those are separate records, not a duplicate.
QStringList titles(const QList<practice::SearchResult>& results) {
    QStringList out;
    for (const auto& r : results) out.append(r.title);
    return out;
}

}  // namespace

class TestPaletteSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Whole lists are compared, so a result too many, one missing or two swapped all fail the row.
    // Cases come before directory records in each mixed list.
    void results_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        const QString dot = QStringLiteral(" \u00b7 ");
        // An empty query matches everything in the fixture, 3 cases and 12 directory records; at
        // 15 this stays below the cap.
        QTest::newRow("empty query: cases, then every directory in order")
            << "" << QStringList{"Crl.M.P. 1234" + dot + "Sri K. Venkata Ramana", "O.S. 256" + dot + "Smt. Lakshmi Devi",
                                 "(no number)" + dot + "Meera Nair", "Sri K. Venkata Ramana", "Smt. Lakshmi Devi",
                                 "Meera Nair", "K. Venkata Ramana", "P. Lakshmi Devi", "Suresh Babu",
                                 "State of Andhra Pradesh", "Meera Nair",
                                 "Principal Sessions Court, Guntur", "Junior Civil Judge Court, Tenali",
                                 "Sri Arjun Rao", "Kum Anjali Varma"};
        // The query is trimmed and letter case is ignored.
        QTest::newRow("client name finds cases and the record")
            << "  MEERA " << QStringList{"(no number)" + dot + "Meera Nair", "Meera Nair", "Meera Nair"};
        // The text searched is wider than the text shown: both cases match on words that are
        // absent from their titles, so a hit cannot be explained from the title alone.
        QTest::newRow("particulars text finds the case, names the parties")
            << "suresh babu" << QStringList{"O.S. 256" + dot + "Smt. Lakshmi Devi", "(no number)" + dot + "Meera Nair",
                                            "Suresh Babu"};
        QTest::newRow("court finds cases and the court")
            << "tenali" << QStringList{"O.S. 256" + dot + "Smt. Lakshmi Devi", "(no number)" + dot + "Meera Nair",
                                       "Junior Civil Judge Court, Tenali"};
        // None of the three titles contains the year, and no directory record matches it.
        QTest::newRow("year") << "2026" << QStringList{"Crl.M.P. 1234" + dot + "Sri K. Venkata Ramana",
                                                       "O.S. 256" + dot + "Smt. Lakshmi Devi",
                                                       "(no number)" + dot + "Meera Nair"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void results() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QCOMPARE(titles(practice::paletteSearch(fixture(), query)), expected);
    }

    void resultFields() {
        // The lower-case query must find the case number written in capitals, and no other record.
        const QList<practice::SearchResult> results = practice::paletteSearch(fixture(), QStringLiteral("o.s. 256"));
        QCOMPARE(results.size(), 1);
        QCOMPARE(results[0].kind, Kind::Case);
        QCOMPARE(results[0].caseId, QStringLiteral("c2case000002"));
        QCOMPARE(results[0].sub, QStringLiteral("Suit \u00b7 Junior Civil Judge Court, Tenali"));
        store::RecordSet records;
        records.cases.append(store::Case{});
        records.cases[0].id = QStringLiteral("x");
        // value(0) returns a default result if the list is empty, so a missing hit shows up as a
        // failed comparison and not as an access out of range.
        const practice::SearchResult bare = practice::paletteSearch(records, QString()).value(0);
        QCOMPARE(bare.title, QStringLiteral("(no number) \u00b7 \u2014"));
        QCOMPARE(bare.sub, QStringLiteral("Bail \u00b7 \u2014"));
        // Courts are listed after cases, so last() picks the court even if cases match the query
        // as well.
        const practice::SearchResult court = practice::paletteSearch(fixture(), QStringLiteral("principal")).last();
        // A directory record leads to a page, named by pageId, and not to a case. The page id is
        // the plural "courts", while the line shown to the user says "Court".
        QCOMPARE(court.kind, Kind::Page);
        QCOMPARE(court.pageId, QStringLiteral("courts"));
        QCOMPARE(court.sub, QStringLiteral("Court"));
    }

    void capAtForty() {
        store::RecordSet records;
        // 45 cases and one client are 46 candidates for 40 places. Cases 0 to 39 fill them in
        // stored order, so the last is case39 and the client is left out.
        for (int i = 0; i < 45; ++i) {
            store::Case c;
            c.id = QStringLiteral("case%1").arg(i);
            c.caseNo = QString::number(i);
            records.cases.append(c);
        }
        records.clients.append(store::Client{QStringLiteral("k"), QStringLiteral("Ravi"), {}, {}, {}, {}});
        const QList<practice::SearchResult> all = practice::paletteSearch(records, QString());
        QCOMPARE(all.size(), 40);
        QCOMPARE(all.last().caseId, QStringLiteral("case39"));
        // Directory records fill what the cases leave.
        records.cases.resize(39);
        // With 39 cases one place is free and the client takes it as the 40th result. This shows
        // that the cap applies to the combined list and not to each kind.
        QCOMPARE(practice::paletteSearch(records, QString()).last().title, QStringLiteral("Ravi"));
    }
};

QTEST_GUILESS_MAIN(TestPaletteSearch)
#include "tst_palette_search.moc"
