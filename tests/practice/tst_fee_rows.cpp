// The rows and the CSV of the Billing & Fees page: what each view shows of a
// bill, a receipt and a case, the search texts, and the accountant's CSV read
// back by Python's csv module, the reader spreadsheets' own exports are checked with.
#include "practice/cases.h"
#include "practice/fee_export.h"
#include "practice/fee_rows.h"

#include "practice_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace casevane;
using namespace casevane::practice;
using test::PracticeFixture;

namespace {

// The single item and the bill's total get the same amount, so the two agree. The braces fill the
// fields by position and depend on their order in the struct.
store::Bill bill(const QString& no, const QString& date, double amount) {
    return {store::newId(), no, date, {{QStringLiteral("Professional fees"), amount, std::nullopt}}, amount, {}};
}

// An empty number is stored as no number at all, the way an unnumbered receipt is kept. Without a
// bill id the money belongs to the case in general and not to one bill.
store::Receipt receipt(const QString& no, const QString& date, double amount, const QString& mode,
                       const QString& note = QString(), std::optional<QString> billId = std::nullopt) {
    return {store::newId(), no.isEmpty() ? std::nullopt : std::optional<QString>(no), date, amount, mode, note, billId};
}

// Two cases: one with a part-paid bill, a paid bill and an advance receipt;
// one without a number, a bill nothing is paid on and more received than billed.
struct FeeFixture : PracticeFixture {
    QString first;
    QString second;

    FeeFixture() {
        store::Case a = newCase();
        a.caseNo = QStringLiteral("OS 14/2024");
        a.docType = QStringLiteral("declaration");
        a.clientName = QStringLiteral("Meenakshi Sundaram, Jr.");
        // A sum of two doubles need not equal the literal 850.40, yet the rows must show exactly
        // that amount.
        store::Bill part = bill(QStringLiteral("BILL/0002"), QStringLiteral("2025-03-05"), 750.20 + 100.20);
        store::Bill paid = bill(QStringLiteral("BILL/0001"), QStringLiteral("2025-01-10"), 5000);
        a.bills = {part, paid};
        // The receipts take their ids from the bills made above, so the bills have to come first.
        // The cheque settles one bill in full; 300.10 against 850.40 leaves 550.30 open. The
        // second note holds a comma, quotes and a line break, which the CSV must quote correctly.
        a.receipts = {receipt(QStringLiteral("RCPT/0001"), QStringLiteral("2025-01-12"), 5000, QStringLiteral("Cheque"),
                              QString(), paid.id),
                      receipt(QStringLiteral("RCPT/0003"), QStringLiteral("2025-03-06"), 300.10, QStringLiteral("UPI"),
                              QStringLiteral("Part, \"first\" instalment\nby GPay"), part.id)};
        first = upsertCase(store, a).id;

        store::Case b = newCase();
        // The leading equals sign would make a spreadsheet read the name as a formula. It must
        // come through unchanged in the search texts and be marked as text in the CSV.
        b.clientName = QStringLiteral("=Sharma & Sons");
        b.bills = {bill(QStringLiteral("BILL/0003"), QStringLiteral("2025-02-01"), 2000)};
        // More than the bill of 2000, but tied to no bill. The bill therefore stays unpaid while
        // the case as a whole is 500 in advance.
        b.receipts = {receipt(QString(), QStringLiteral("2025-02-02"), 2500, QStringLiteral("Cash"))};
        second = upsertCase(store, b).id;
    }
};

}  // namespace

// Each test builds its own FeeFixture, so the row types are checked on the same two cases without
// one test affecting another.
class TestFeeRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void billRowsCarryStatusAndSearchText();
    void receiptRowsNameTheirBill();
    void outstandingRowsShowAdvances();
    void showsBalances_data();
    void showsBalances();
    void csvReadsBackThroughPythonsReader();
};

void TestFeeRows::billRowsCarryStatusAndSearchText() {
    FeeFixture f;
    const QList<BillRow> rows = billRows(f.store);
    QCOMPARE(rows.size(), 3);
    // Newest first.
    QCOMPARE(rows[0].billNo, QStringLiteral("BILL/0002"));
    // The order goes by date across both cases, so a bill of the second case stands between two of
    // the first.
    QCOMPARE(rows[1].billNo, QStringLiteral("BILL/0003"));
    QCOMPARE(rows[2].billNo, QStringLiteral("BILL/0001"));
    QCOMPARE(test::exactly(rows[0].amount), test::exactly(850.40));  // exact to the paisa, not 850.4000000000001
    // The badge shows what has been paid, 300.10, and not the 550.30 still open.
    QCOMPARE(billBadge(rows[0]), QStringLiteral("Part \u20B9 300.10"));
    QCOMPARE(billBadge(rows[1]), QStringLiteral("Unpaid"));
    QCOMPARE(billBadge(rows[2]), QStringLiteral("Paid"));
    QCOMPARE(rows[0].typeWord, QStringLiteral("Suit"));
    // Number, case number and client are joined by blanks and put in lower case, so a search has
    // to lower its own text before comparing.
    QCOMPARE(rows[0].searchText, QStringLiteral("bill/0002 os 14/2024 meenakshi sundaram, jr."));
    QCOMPARE(rows[1].caseNo, QString());
    // The words for a missing number are added for display; the row itself keeps the empty string.
    QCOMPARE(billingCaseNo(rows[1].caseNo), QStringLiteral("(no number)"));
}

void TestFeeRows::receiptRowsNameTheirBill() {
    FeeFixture f;
    const QList<ReceiptRow> rows = receiptRows(f.store);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].receiptNo, QStringLiteral("RCPT/0003"));
    // The receipt stores a bill's id, and the row turns it into the number a reader knows.
    QCOMPARE(rows[0].billNo, QStringLiteral("BILL/0002"));
    QCOMPARE(rows[1].receiptNo, QString());  // an unnumbered receipt
    QCOMPARE(rows[1].billNo, QString());     // a general advance
    // An unnumbered receipt's search text starts with the blank that joins the number.
    QCOMPARE(rows[1].searchText, QStringLiteral("  =sharma & sons cash"));
    // The payment mode can be searched for, but the receipt's note is not part of the text.
    QCOMPARE(rows[0].searchText, QStringLiteral("rcpt/0003 os 14/2024 meenakshi sundaram, jr. upi"));
}

void TestFeeRows::outstandingRowsShowAdvances() {
    FeeFixture f;
    const QList<OutstandingRow> rows = outstandingRows(f.store);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].caseId, f.first);  // largest balance first
    // Billed is 850.40 + 5000 and received is 5000 + 300.10, which leaves 550.30. The exact
    // comparisons would catch a rounding remainder in any of the three.
    QCOMPARE(test::exactly(rows[0].billed), test::exactly(5850.40));
    QCOMPARE(test::exactly(rows[0].received), test::exactly(5300.10));
    QCOMPARE(test::exactly(rows[0].balance), test::exactly(550.30));
    QCOMPARE(rows[0].bills, 2);
    QCOMPARE(test::exactly(rows[1].balance), test::exactly(-500.0));
    QCOMPARE(balanceText(rows[1].balance), QStringLiteral("\u20B9 500.00 adv."));
    // One blank leads here, where the receipt's text had two: an outstanding row has no document
    // number before the case number.
    QCOMPARE(rows[1].searchText, QStringLiteral(" =sharma & sons"));
}

// Amounts are grouped the Indian way, the last three digits and then pairs, and an advance loses
// its minus sign for "adv.". A remainder that rounds to zero must show neither.
void TestFeeRows::showsBalances_data() {
    QTest::addColumn<double>("balance");
    QTest::addColumn<QString>("text");
    QTest::newRow("due") << 125000.5 << "\u20B9 1,25,000.50";
    QTest::newRow("advance") << -500.0 << "\u20B9 500.00 adv.";
    QTest::newRow("settled") << 0.0 << "\u20B9 0.00";
    QTest::newRow("below half a paisa is settled") << -0.004 << "\u20B9 0.00";
}

void TestFeeRows::showsBalances() {
    QFETCH(double, balance);
    QFETCH(QString, text);
    QCOMPARE(practice::balanceText(balance), text);
}

void TestFeeRows::csvReadsBackThroughPythonsReader() {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // A missing interpreter fails the test instead of skipping it.
    QVERIFY2(!python.isEmpty(), "python3 is installed by scripts/install-deps");
    FeeFixture f;
    QTemporaryDir dir;
    const struct {
        QString name;
        QByteArray bytes;
    } files[] = {{QStringLiteral("bills.csv"), billsCsv(billRows(f.store))},
                 {QStringLiteral("receipts.csv"), receiptsCsv(receiptRows(f.store))},
                 {QStringLiteral("outstanding.csv"), outstandingCsv(outstandingRows(f.store))}};
    QJsonArray tables;
    for (const auto& file : files) {
        // Each file must open with the UTF-8 byte-order mark, by which spreadsheet programs
        // recognise the encoding.
        QVERIFY(file.bytes.startsWith("\xEF\xBB\xBF"));
        QFile out(dir.filePath(file.name));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
        // Closed before Python starts, so that buffered bytes have reached the file when it is
        // read.
        out.close();
        // utf-8-sig drops the byte-order mark, as spreadsheet programs do.
        QProcess reader;
        // An empty newline argument leaves line breaks inside quoted cells to the csv module, and
        // strict makes it raise an error on malformed input, which ends in a non-zero exit code.
        // JSON carries the cells back unambiguously, line breaks included.
        reader.start(python, {QStringLiteral("-c"),
                              QStringLiteral("import csv, json, sys\n"
                                             "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                             "    print(json.dumps(list(csv.reader(f, strict=True))))\n"),
                              out.fileName()});
        QVERIFY(reader.waitForFinished(20000));
        QCOMPARE(reader.exitCode(), 0);
        tables.append(QJsonDocument::fromJson(reader.readAllStandardOutput()).array());
    }
    const auto row = [&](int table, int line) {
        QStringList cells;
        for (const QJsonValue& cell : tables[table].toArray()[line].toArray()) cells.append(cell.toString());
        return cells;
    };
    QCOMPARE(tables[0].toArray().size(), 4);
    QCOMPARE(row(0, 0), (QStringList{"Bill No.", "Date", "Client", "Case No.", "Type", "Amount", "Paid", "Status"}));
    // Amounts are plain numbers here, without currency sign or grouping, so a spreadsheet can add
    // them up. The status is in words, unlike the badge with its amount.
    QCOMPARE(row(0, 1), (QStringList{"BILL/0002", "2025-03-05", "Meenakshi Sundaram, Jr.", "OS 14/2024", "Suit",
                                     "850.40", "300.10", "Part paid"}));
    // A text a spreadsheet would run as a formula stays text.
    QCOMPARE(row(0, 2), (QStringList{"BILL/0003", "2025-02-01", "'=Sharma & Sons", "", "Bail", "2000.00", "0.00",
                                     "Unpaid"}));
    QCOMPARE(row(1, 0),
             (QStringList{"Receipt No.", "Date", "Client", "Case No.", "Type", "Mode", "Note", "Amount", "Bill No."}));
    QCOMPARE(row(1, 1), (QStringList{"RCPT/0003", "2025-03-06", "Meenakshi Sundaram, Jr.", "OS 14/2024", "Suit", "UPI",
                                     "Part, \"first\" instalment\nby GPay", "300.10", "BILL/0002"}));
    QCOMPARE(row(1, 2).at(0), QString());
    QCOMPARE(row(2, 0), (QStringList{"Case No.", "Type", "Client", "Billed", "Received", "Balance", "Bills"}));
    QCOMPARE(row(2, 1), (QStringList{"OS 14/2024", "Suit", "Meenakshi Sundaram, Jr.", "5850.40", "5300.10", "550.30",
                                     "2"}));
    // The advance stays a negative number, with neither "adv." nor the apostrophe that marks text,
    // although it begins with a minus sign.
    QCOMPARE(row(2, 2).mid(3), (QStringList{"2000.00", "2500.00", "-500.00", "1"}));
}

QTEST_GUILESS_MAIN(TestFeeRows)
#include "tst_fee_rows.moc"
