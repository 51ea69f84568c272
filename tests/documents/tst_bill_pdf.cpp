/*
 * Renders bills to PDF and checks them from the outside, by running pdftotext and pdfinfo on the
 * written file and comparing text, page size, page count and word positions. The rendering tests
 * start from a Fixture, change its case, bill or store, and then pass all three to billPdf.
 * Helpers turn the tools' output into plain lines or horizontal spans. The sending test instead
 * swaps in a recording desktop, which cleanup() takes out again.
 */
#include "documents/bill_pdf.h"

#include "host/clock.h"
#include "host/host_executor.h"
#include "recording_desktop.h"
#include "practice/advocates.h"
#include "practice/cases.h"
#include "store/settings.h"
#include "store/store.h"

#include "test_home.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace casevane;
using test::TestHome;

namespace {

struct Fixture {
    // Stays the first member: the environment is then redirected before the executor and the store
    // are built, and put back only after both are destroyed.
    TestHome home;
    host::HostExecutor executor;
    store::Store store{executor};
    store::Case c;
    store::Bill bill;

    Fixture() {
        store::Advocate a = practice::newAdvocate();
        a.name = QStringLiteral("K. Ramesh");
        a.firm = QStringLiteral("Ramesh & Associates");
        a.enrollmentNo = QStringLiteral("KAR/1234/2005");
        a.address = QStringLiteral("12, Lawyers Street\nBengaluru 560001");
        a.mobile = QStringLiteral("98450 00000");
        practice::upsertAdvocate(store, a);

        c = practice::newCase(QStringLiteral("partition"));
        c.caseNo = QStringLiteral("O.S 150");
        c.year = QStringLiteral("2024");
        c.clientName = QStringLiteral("Meena Iyer");
        // The leading 0 and the space are deliberate: the sending test expects this number as
        // 919845012345 in its link.
        c.clientMobile = QStringLiteral("098450 12345");
        bill.id = store::newId();
        bill.no = QStringLiteral("BILL/2025/0012");
        bill.date = QStringLiteral("2025-04-01");
        bill.items = {{QStringLiteral("Professional fees"), 125000, {}},
                      {QStringLiteral("Court fee \u2014 stamp paper"), 1500.5, QStringLiteral("e1")}};
        // The sum of the two items, 125000 + 1500.5. It is set by hand, so a test that replaces
        // the items must set the amount as well.
        bill.amount = 126500.5;
        bill.note = QStringLiteral("Payable within 15 days.");
        c.bills = {bill};
        // Only the first receipt names the bill, yet the tests expect both to be taken off: 20000
        // + 500 = 20500, which leaves 126500.5 - 20500 = 106000.5.
        c.receipts = {{store::newId(), QStringLiteral("RCPT/1"), QStringLiteral("2025-04-02"), 20000, {}, {}, bill.id},
                      {store::newId(), QStringLiteral("RCPT/2"), QStringLiteral("2025-04-03"), 500, {}, {}, {}}};
        practice::upsertCase(store, c);
    }
};

// Returns the program's standard output. A program that is missing, exits with an error or takes
// over a minute gives a marker such as "<pdftotext failed>", so that a failed comparison shows the
// cause.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The name is fixed, so a second call with the same folder replaces the first PDF. The folder must
// outlive the use of the returned path, as it is deleted with the QTemporaryDir.
QString writePdf(const QTemporaryDir& dir, const QByteArray& pdf) {
    const QString path = dir.filePath(QStringLiteral("bill.pdf"));
    test::writeAll(path, pdf);
    return path;
}

// The non-empty lines of the PDF's text, each with its runs of blanks squeezed to one.
QStringList textLines(const QString& pdfPath) {
    QStringList lines;
    // With -layout the cells of a table row stay on one line, so a row can be compared as a whole;
    // the final "-" sends the text to standard output.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    for (QString line : text.split(QLatin1Char('\n'))) {
        // This also strips the form feed that pdftotext puts at a page's end, which would
        // otherwise count as a line or cling to the next page's first one.
        line = line.simplified();
        if (!line.isEmpty()) lines.append(line);
    }
    return lines;
}

// The horizontal extent of every word on the pages: [xMin, xMax] in points.
QList<QPair<double, double>> wordSpans(const QString& pdfPath) {
    // Matches the word elements of the -bbox output. Only the two x values are captured; yMin is
    // matched just to get past it.
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\""));
    QList<QPair<double, double>> spans;
    const QString xml = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        spans.append({m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return spans;
}

}  // namespace

class TestBillPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and data row, even when a check has returned
    // early. The recording desktop is a local of its test, so the pointer to it must not stay
    // registered.
    void cleanup() {
        Clock::reset();
        host::Desktop::setCurrent(nullptr);
    }
    void showsEveryLineInOrder();
    void leavesOutReceivedWhenNothingCame();
    void pageSize_data();
    void pageSize();
    void printsIndianScripts();
    void longBillsRunOnToANewPage();
    void notesWrapWithinTheMargins_data();
    void notesWrapWithinTheMargins();
    void addressLinesJoinWithoutDoubledCommas();
    void fileNames_data();
    void fileNames();
    void sendingSavesRevealsAndMessages();
};

void TestBillPdf::showsEveryLineInOrder() {
    Fixture f;
    QTemporaryDir dir;
    const QStringList lines = textLines(writePdf(dir, documents::billPdf(f.store, f.c, f.bill)));
    // Comparing the full list makes an extra, missing or moved line fail. It also pins the
    // formats: 125000 prints as 1,25,000.00 in Indian grouping, 2025-04-01 as 01 Apr 2025, and the
    // address's line break as a comma and a space.
    const QStringList expected = {
        "Ramesh & Associates",
        "K. Ramesh, Advocate (Enrol. KAR/1234/2005)",
        "12, Lawyers Street, Bengaluru 560001",
        "BILL OF COSTS",
        "Bill No.: BILL/2025/0012 Date: 01 Apr 2025",
        "To: Meena Iyer",
        "Matter: Suit for Partition No. O.S 150/2024",
        "Sl. Particulars Amount",
        "1 Professional fees Rs. 1,25,000.00",
        "2 Court fee \u2014 stamp paper Rs. 1,500.50",
        "Total Rs. 1,26,500.50",
        "Less: received Rs. 20,500.00",
        "Balance payable Rs. 1,06,000.50",
        "Payable within 15 days.",
        "Ramesh & Associates",
        "Advocate",
    };
    QCOMPARE(lines, expected);
}

void TestBillPdf::leavesOutReceivedWhenNothingCame() {
    Fixture f;
    f.c.receipts.clear();
    f.bill.note.clear();
    f.store.recordSet().advocates.clear();  // no advocate at all
    QTemporaryDir dir;
    const QStringList lines = textLines(writePdf(dir, documents::billPdf(f.store, f.c, f.bill)));
    // With no advocate on record, the heading and the signature both shrink to this one word.
    QCOMPARE(lines.first(), QStringLiteral("Advocate"));
    QCOMPARE(lines.at(1), QStringLiteral("BILL OF COSTS"));
    QVERIFY(!lines.join('\n').contains("Less: received"));
    // Second to last, because the note is gone and the signature is a single line. With no
    // receipts the balance equals the full amount.
    QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("Balance payable Rs. 1,26,500.50"));
    QCOMPARE(lines.last(), QStringLiteral("Advocate"));
}

void TestBillPdf::pageSize_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("size");
    // An empty setting means that the test leaves the settings untouched. Legal is 8.5 by 14
    // inches, at 72 points to the inch 612 by 1008.
    QTest::newRow("default") << "" << "595 x 842 pts (A4)";
    QTest::newRow("legal") << "Legal" << "612 x 1008 pts";
    QTest::newRow("anything else is A4") << "Letter" << "595 x 842 pts (A4)";
}

void TestBillPdf::pageSize() {
    QFETCH(QString, setting);
    QFETCH(QString, size);
    Fixture f;
    if (!setting.isEmpty()) {
        store::SettingsUpdate u;
        u.pageSize = setting;
        QVERIFY(store::updateSettings(u).ok());
    }
    QTemporaryDir dir;
    const QString info = run(QStringLiteral("pdfinfo"), {writePdf(dir, documents::billPdf(f.store, f.c, f.bill))});
    const auto match = QRegularExpression(QStringLiteral("Page size:\\s+(.*)")).match(info);
    QVERIFY2(match.hasMatch(), qPrintable(info));
    QCOMPARE(match.captured(1).trimmed(), size);
    // The line break in the pattern keeps a count such as 10 from passing as 1.
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

void TestBillPdf::printsIndianScripts() {
    Fixture f;
    f.c.clientName = QStringLiteral("\u0930\u093E\u092E \u0915\u0941\u092E\u093E\u0930");  // राम कुमार
    QTemporaryDir dir;
    const QString text = textLines(writePdf(dir, documents::billPdf(f.store, f.c, f.bill))).join('\n');
    // Drawing the right shapes is not enough here: the PDF must also map its glyphs back to the
    // same characters in the same order.
    QVERIFY2(text.contains(QStringLiteral("To: \u0930\u093E\u092E \u0915\u0941\u092E\u093E\u0930")), qPrintable(text));
}

void TestBillPdf::longBillsRunOnToANewPage() {
    Fixture f;
    f.bill.items.clear();
    for (int i = 1; i <= 40; ++i) f.bill.items.append({QStringLiteral("Appearance %1").arg(i), 1000, {}});
    f.bill.amount = 40000;
    QTemporaryDir dir;
    const QString path = writePdf(dir, documents::billPdf(f.store, f.c, f.bill));
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
    const QStringList lines = textLines(path);
    QCOMPARE(lines.count(QStringLiteral("Sl. Particulars Amount")), 2);  // the header again
    QVERIFY(lines.contains(QStringLiteral("40 Appearance 40 Rs. 1,000.00")));
    // 40 items of 1000 make 40000, less the Fixture's receipts of 20500.
    QVERIFY(lines.contains(QStringLiteral("Balance payable Rs. 19,500.00")));
    QCOMPARE(lines.last(), QStringLiteral("Advocate"));
}

void TestBillPdf::notesWrapWithinTheMargins_data() {
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("items");  // bill lines, to push the note down the page
    QTest::addColumn<int>("pages");

    const QString bank = QStringLiteral(
        "Kindly pay the balance within fifteen days by transfer to Ramesh & Associates, State Bank of India, "
        "Hanamkonda Branch, A/c No. 30123456789012, IFSC SBIN0001234, quoting the bill number as reference.");
    QTest::newRow("bank details") << bank << 2 << 1;
    QTest::newRow("its own line breaks kept") << QStringLiteral("Bank: State Bank of India\nA/c No. 30123456789012\nIFSC SBIN0001234")
                                              << 2 << 1;
    // The address is 163 characters without a space, so it can fit only if it is broken inside the
    // word.
    QTest::newRow("a word longer than the line") << QStringLiteral("Pay at https://pay.example.in/") + QString(140, QLatin1Char('x'))
                                                 << 2 << 1;
    QString essay;
    // The text is 198 characters long; 45 copies with their spaces come to nearly 9000, more than
    // one page holds.
    for (int i = 1; i <= 45; ++i) essay += bank + QLatin1Char(' ');
    QTest::newRow("longer than a page runs on to the next") << essay.trimmed() << 2 << 2;
}

void TestBillPdf::notesWrapWithinTheMargins() {
    QFETCH(QString, note);
    QFETCH(int, items);
    QFETCH(int, pages);
    Fixture f;
    f.bill.items.clear();
    for (int i = 1; i <= items; ++i) f.bill.items.append({QStringLiteral("Appearance %1").arg(i), 1000, {}});
    f.bill.amount = 1000.0 * items;
    f.c.receipts.clear();
    f.bill.note = note;
    QTemporaryDir dir;
    const QString path = writePdf(dir, documents::billPdf(f.store, f.c, f.bill));
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(info));

    // The whole note, word for word, between the table and the signature.
    const QStringList lines = textLines(path);
    // The index of the balance line. When there is none it equals lines.size(), which the next
    // check rejects.
    const qsizetype balance =
        std::find_if(lines.cbegin(), lines.cend(), [](const QString& l) { return l.startsWith(QLatin1String("Balance payable")); }) -
        lines.cbegin();
    QVERIFY(balance < lines.size());
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{QStringLiteral("Ramesh & Associates"), QStringLiteral("Advocate")}));
    // The lines after the balance, less the two of the signature. With 12 lines and the balance at
    // index 6, that is 12 - 6 - 3 = 3 lines, at indexes 7 to 9.
    const QStringList noteLines = lines.mid(balance + 1, lines.size() - balance - 3);
    // Blanks are dropped on both sides, since a wrap may fall at a space or inside a long word.
    // What remains must match character for character.
    QCOMPARE(noteLines.join(QString()).remove(QLatin1Char(' ')), QString(note).remove(QRegularExpression(QStringLiteral("\\s"))));
    // These lines are short enough to need no wrapping, so they must come out one for one.
    if (note.contains(QLatin1Char('\n'))) QCOMPARE(noteLines, note.split(QLatin1Char('\n')));

    // Nothing runs past either margin (48 points on A4).
    for (const auto& [left, right] : wordSpans(path)) {
        // Half a point of tolerance at each side allows for rounding, so words must lie between
        // 47.5 and 547.78.
        QVERIFY2(left >= 47.5 && right <= 595.28 - 47.5, qPrintable(QStringLiteral("%1 … %2").arg(left).arg(right)));
    }
}

void TestBillPdf::addressLinesJoinWithoutDoubledCommas() {
    Fixture f;
    // Covers a line ending in a comma, one ending in a semicolon, a Windows line break, a blank
    // line and leading spaces. The blank line vanishes, and no comma is added after existing
    // punctuation.
    f.store.recordSet().advocates.first().address = QStringLiteral("12, Lawyers Street,\r\n\nNear District Court;\n  Bengaluru 560001");
    QTemporaryDir dir;
    const QStringList lines = textLines(writePdf(dir, documents::billPdf(f.store, f.c, f.bill)));
    QCOMPARE(lines.at(2), QStringLiteral("12, Lawyers Street, Near District Court; Bengaluru 560001"));
}

void TestBillPdf::fileNames_data() {
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("name");
    // A slash or backslash would act as a folder separator in a path, so each is expected as a
    // hyphen.
    QTest::newRow("slashes") << "BILL/2025/0012" << "BILL-2025-0012.pdf";
    QTest::newRow("backslash") << "INV\\7" << "INV-7.pdf";
    QTest::newRow("plain") << "B12" << "B12.pdf";
}

void TestBillPdf::fileNames() {
    QFETCH(QString, no);
    QFETCH(QString, name);
    QCOMPARE(documents::billPdfFileName(no), name);
}

void TestBillPdf::sendingSavesRevealsAndMessages() {
    Fixture f;
    test::RecordingDesktop desktop;
    host::Desktop::setCurrent(&desktop);
    // Makes the reveal fail, to show that sending goes on and falls back to opening the folder.
    desktop.setRevealResult(Status::failure(QStringLiteral("no file manager")));
    const auto sent = host::waitFor(documents::sendBill(f.store, f.c, f.bill));
    QVERIFY2(sent.ok(), qPrintable(sent.error()));
    const QString expectedPath = QDir(f.home.dataFolder()).filePath(QStringLiteral("BILL-2025-0012.pdf"));
    QCOMPARE(sent.value().path, expectedPath);
    QVERIFY(test::readAll(expectedPath).startsWith("%PDF"));
    QCOMPARE(desktop.revealed(), QStringList{expectedPath});
    QVERIFY(sent.value().message.ok());  // the failed reveal did not stop the message
    // Without a file manager to select it in, the PDF's folder opens instead.
    QCOMPARE(desktop.opened().size(), 2);
    QCOMPARE(desktop.opened().first(), QFileInfo(expectedPath).absolutePath());
    // The number loses its leading 0 and its space and gains 91 in front. In the text %0A is a
    // line break and %2F the slash of the bill number. Only the start of the link is compared.
    QVERIFY(desktop.opened().last().startsWith(
        QStringLiteral("https://wa.me/919845012345?text=Respected%20Meena%20Iyer%2C%0A%0APlease%20find%20your%20bill%20*BILL%2F2025%2F0012*")));
    // Sending again replaces the file rather than numbering a new one.
    QVERIFY(host::waitFor(documents::sendBill(f.store, f.c, f.bill)).ok());
    QCOMPARE(QDir(f.home.dataFolder()).entryList({QStringLiteral("*.pdf")}).size(), 1);
}

QTEST_MAIN(TestBillPdf)
#include "tst_bill_pdf.moc"
