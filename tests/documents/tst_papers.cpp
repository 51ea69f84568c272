// The printed papers: their titles, fixed texts, the pieces that appear only
// when there is something to show, ordering of dated rows, and escaping.

#include "documents/papers.h"
#include "tst_papers_fixtures.h"

#include <QTest>

using namespace casevane;
using namespace casevane::documents;

// Compares the titles and HTML bodies that the paper functions return for small matters built in
// memory. A test takes a matter and a context from the fixtures, changes the fields it cares
// about, calls one paper function and looks for exact stretches of markup in the result. Checks
// that concern several papers go through matterPapers(), whose list order they rely on. Slots
// ending in _data fill the table that the slot of the same name fetches by column name, and these
// declarations let whole matters and receipts be columns in such tables.
Q_DECLARE_METATYPE(casevane::store::Case)
Q_DECLARE_METATYPE(casevane::store::Receipt)

namespace {

// Builds a receipt from the values a paper prints. It sets no link to a bill, so receipts made
// here belong to the matter alone; billOfCostsToThePaisa() builds linked ones itself.
store::Receipt receipt(const QString& no, const QString& date, double amount, const QString& mode = {},
                       const QString& note = {}) {
    store::Receipt r;
    r.id = QStringLiteral("r") + no;
    // An empty number leaves the field at its default instead of storing an empty string. Such a
    // receipt prints a dash on its own paper, and no number at all in the bill's list of receipts.
    if (!no.isEmpty()) r.no = no;
    r.date = date;
    r.amount = amount;
    r.mode = mode;
    r.note = note;
    return r;
}

// Every paper of a matter, for checks that hold for all of them.
QList<Paper> matterPapers(const store::Case& c, const PaperContext& context) {
    // The bill sets neither an id nor a stored amount; the number, the date and one line are
    // enough for these checks.
    store::Bill bill;
    bill.no = QStringLiteral("BILL/0001");
    bill.date = QStringLiteral("2026-03-01");
    bill.items = {{QStringLiteral("Drafting"), 1000, std::nullopt}};
    // The order is a contract. titles() compares the titles in this sequence, and
    // letterheadOnlyOnFeePapers() picks papers by position: 0 receipt, 1 and 2 bills, 3 list of
    // dates, 4 vakalatnama, 5 memo, 6 cover, 7 index. A paper put in the middle shifts both, so
    // add new ones at the end and extend the title lists. The null bill at position 2 asks for a
    // bill made up from the matter itself.
    return {receiptHtml(c, receipt(QStringLiteral("RCPT/0001"), QStringLiteral("2026-03-02"), 500), context),
            billOfCostsHtml(c, &bill, context),
            billOfCostsHtml(c, nullptr, context),
            listOfDatesHtml(c, context),
            vakalatnamaHtml(c, context),
            memoOfAppearanceHtml(c, context),
            fileCoverHtml(c, context),
            indexHtml(c, context)};
}

}  // namespace

// The class holds no data members: each test builds its own matter and context, so the slots can
// be run singly or in another order.
class TstPapers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titles_data();
    void titles();
    void letterheadOnlyOnFeePapers_data();
    void letterheadOnlyOnFeePapers();
    void valuesEscapedEverywhere();
    void causeList();
    void receiptPieces_data();
    void receiptPieces();
    void billOfCosts();
    void billWithoutBill();
    void billOfCostsToThePaisa_data();
    void billOfCostsToThePaisa();
    void listOfDatesOrder();
    void indexOrder();
    void vakalatnamaAndMemo_data();
    void vakalatnamaAndMemo();
    void memoPlace_data();
    void memoPlace();
    void fileCover();
};

void TstPapers::titles_data() {
    QTest::addColumn<store::Case>("matter");
    QTest::addColumn<QStringList>("titles");
    // Titles join the kind of paper to the case number, even for the receipt, whose own number
    // RCPT/0001 is not used. A recorded bill is the exception and takes its bill number, slash
    // included, so it reads the same in both rows. Without a bill the case number is used again,
    // giving Bill-412.
    QTest::newRow("numbered") << test::matter()
                              << QStringList{"Receipt-412", "Bill-BILL/0001", "Bill-412", "ListOfDates-412",
                                             "Vakalatnama-412", "Memo-412", "Cover-412", "Index-412"};
    // bareMatter() has no case number, so "draft" takes its place in the title.
    QTest::newRow("draft") << test::bareMatter()
                           << QStringList{"Receipt-draft", "Bill-BILL/0001", "Bill-draft", "ListOfDates-draft",
                                          "Vakalatnama-draft", "Memo-draft", "Cover-draft", "Index-draft"};
}

void TstPapers::titles() {
    QFETCH(store::Case, matter);
    QFETCH(QStringList, titles);
    QStringList actual;
    // Collecting the titles first lets one comparison cover their number, order and text together.
    for (const Paper& paper : matterPapers(matter, test::paperContext())) actual << paper.title;
    QCOMPARE(actual, titles);
    // The cause list is made from rows and not from a matter, so it is not in matterPapers() and
    // its title is fixed, even with no rows and no heading.
    QCOMPARE(causeListHtml({}, {}, test::paperContext()).title, QStringLiteral("CauseList"));
}

void TstPapers::letterheadOnlyOnFeePapers_data() {
    QTest::addColumn<bool>("letterhead");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TstPapers::letterheadOnlyOnFeePapers() {
    QFETCH(bool, letterhead);
    const PaperContext context = test::paperContext(letterhead);
    const QList<Paper> papers = matterPapers(test::matter(), context);
    // The ampersand in the firm name is already escaped here, because the comparison is against
    // finished HTML. The class pair "center mb" on this opening tag is what the last check of this
    // test searches for.
    const QString letterheadStart = QStringLiteral("<div class=\"center mb\"><h2 style=\"margin-bottom:2px\">Rao &amp; Associates</h2>");

    // Each pair holds a body and the heading it must reach. With the letterhead on, the heading
    // follows the closing rule directly; with it off, the heading must be the very first thing in
    // the body, so no empty wrapper may be left behind.
    const QList<QPair<QString, QString>> feePapers = {
        {causeListHtml({}, QStringLiteral("x"), context).body, QStringLiteral("<h1>Cause List</h1>")},
        {papers.at(0).body, QStringLiteral("<h1>Receipt</h1>")},
        {papers.at(1).body, QStringLiteral("<h1>Bill of Costs</h1>")},
    };
    for (const auto& [body, heading] : feePapers) {
        if (letterhead) {
            QVERIFY(body.startsWith(letterheadStart));
            QVERIFY(body.contains(QStringLiteral("<div class=\"rule\"></div>") + heading));
        } else {
            QVERIFY2(body.startsWith(heading), qPrintable(body.left(80)));
        }
    }
    // Papers with a cause title never carry the letterhead; the cover has neither.
    for (int i : {3, 4, 5, 7}) {
        QVERIFY(papers.at(i).body.startsWith(QStringLiteral("<div class=\"center\"><div>IN THE COURT OF ")));
    }
    // The cover opens with the firm name too, but in its own large h1 and in both rows of the
    // table, so the letterhead setting has no say in it.
    QVERIFY(papers.at(6).body.startsWith(QStringLiteral("<div class=\"center\"><h1 style=\"font-size:15pt\">Rao &amp; Associates</h1>")));
    // Searching the whole body, and not just its start, also catches a letterhead placed further
    // down.
    for (int i : {3, 4, 5, 6, 7}) QVERIFY(!papers.at(i).body.contains(QStringLiteral("center mb")));
}

void TstPapers::valuesEscapedEverywhere() {
    store::Case c = test::matter();
    // Holds an angle-bracket tag, an ampersand and a double quote. The expected form below turns
    // <, > and & into entities and keeps the quote as it is.
    const QString evil = QStringLiteral("<script>x</script>&\"");
    c.caseNo = evil;
    c.year = evil;
    c.court = evil;
    c.clientName = evil;
    c.clientAddress = evil;
    c.clientMobile = evil;
    c.status = evil;
    c.parties.set(QStringLiteral("petitionerName"), evil);
    c.parties.set(QStringLiteral("accusedName"), evil);
    // The dates of the diary entry and the hearing stay real ones, because the list of dates
    // leaves out undated rows, and a dropped row would take its text out of the check.
    c.diary = {{QStringLiteral("d"), QStringLiteral("2026-01-01"), evil, std::nullopt, std::nullopt}};
    c.hearings = {{QStringLiteral("2026-01-02"), evil, evil}};
    c.documents = {{evil, QStringLiteral("/p"), QStringLiteral("bail"), QStringLiteral("2026-01-03T00:00:00.000Z")}};
    c.attachments = {{QStringLiteral("a"), evil, QStringLiteral("/q"), evil, QStringLiteral("2026-01-04T00:00:00.000Z")}};
    c.expenses = {{QStringLiteral("e"), QStringLiteral("2026-01-05"), 10, evil, evil, std::nullopt}};
    // This receipt reaches print through the received rows of the two bills, with its number,
    // date, mode and note all set to the test value. The receipt paper prints the fixed receipt
    // from matterPapers() instead, and takes its test values from the matter and the context.
    c.receipts = {receipt(evil, evil, 10, evil, evil)};
    PaperContext context = test::paperContext();
    context.advocate.name = evil;
    context.advocate.firm = evil;
    context.advocate.enrollmentNo = evil;
    context.advocate.address = evil;
    context.advocate.mobile = evil;
    context.advocate.email = evil;
    // The title of the document type comes through this callback and not from the matter, so it
    // needs its own test value. The string is captured by value, which keeps the callback usable
    // wherever the context is copied.
    context.typeTitle = [evil](const QString&) { return evil; };

    QList<Paper> papers = matterPapers(c, context);
    // The cause list takes its own rows and heading, so it has to be added by hand to be covered.
    papers << causeListHtml({{evil, evil, evil, evil}}, evil, context);
    for (const Paper& paper : papers) {
        QVERIFY2(!paper.body.contains(QStringLiteral("<script")), qPrintable(paper.title));
        // The first check alone would pass for a paper that printed none of the values. Requiring
        // the escaped form at least once shows that the value really got into the body.
        QVERIFY2(paper.body.contains(QStringLiteral("&lt;script&gt;x&lt;/script&gt;&amp;\"")), qPrintable(paper.title));
    }
}

void TstPapers::causeList() {
    // The letterhead is off so that the body of the empty list can be compared whole, from its
    // first tag to its last.
    const PaperContext context = test::paperContext(false);
    const Paper empty = causeListHtml({}, QStringLiteral("Cause List — 05 Mar 2026"), context);
    QCOMPARE(empty.body,
             QStringLiteral("<h1>Cause List</h1><div class=\"center\">Cause List — 05 Mar 2026</div>"
                            "<table><thead><tr><th style=\"width:16%\">Case No.</th><th>Party</th><th>Purpose</th>"
                            "<th style=\"width:26%\">Court</th></tr></thead><tbody>"
                            "<tr><td colspan=\"4\" class=\"center muted\">No matters listed.</td></tr></tbody></table>"));
    // The second row is blank in all four fields. The case number and the party then show a dash,
    // while purpose and court stay empty cells.
    const Paper rows = causeListHtml({{QStringLiteral("12/2025"), QStringLiteral("Ramesh"), QStringLiteral("Hearing"),
                                       QStringLiteral("JMFC")},
                                      {QString(), QString(), QString(), QString()}},
                                     QString(), context);
    // The piece runs on to the closing tbody tag, which proves that nothing follows the two rows.
    QVERIFY(rows.body.contains(QStringLiteral("<tr><td>12/2025</td><td>Ramesh</td><td>Hearing</td><td>JMFC</td></tr>"
                                              "<tr><td>—</td><td>—</td><td></td><td></td></tr></tbody>")));
    QVERIFY(!rows.body.contains(QStringLiteral("No matters listed.")));
}

void TstPapers::receiptPieces_data() {
    QTest::addColumn<store::Case>("matter");
    QTest::addColumn<store::Receipt>("receipt");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // The amount 125000.5 prints as 1,25,000.50: the last three digits form one group and those
    // before it go in pairs, as lakhs are written. The words give whole rupees only, so the 50
    // paise appear in the figures but not in "One Lakh Twenty Five Thousand Rupees Only".
    QTest::newRow("full")
        << test::matter() << receipt(QStringLiteral("RCPT/2026/0007"), QStringLiteral("2026-03-05"), 125000.5,
                                     QStringLiteral("UPI"), QStringLiteral("part payment"))
        << QStringList{QStringLiteral("<span class=\"label\">Receipt No.</span>RCPT/2026/0007"),
                       QStringLiteral("<span class=\"label\">Date:</span>05 Mar 2026"),
                       QStringLiteral("Received with thanks from <b>Ramesh Kumar</b> a sum of <b>₹ 1,25,000.50</b> "
                                      "(One Lakh Twenty Five Thousand Rupees Only) by <b>UPI</b> towards professional fees / "
                                      "charges in <b>Bail Petition No. 412 of 2025</b>, Court of Sessions, Pune. (part payment)</p>"),
                       QStringLiteral("<div class=\"row sign\"><div class=\"small muted\">Cash / Cheque / UPI / Bank Transfer</div>"
                                      "<div class=\"right\">Rao &amp; Associates<br/><span class=\"small\">Advocate</span></div></div>")}
        << QStringList{};
    QTest::newRow("no date, number, mode, note, court or client")
        << test::bareMatter() << receipt(QString(), QString(), 100)
        << QStringList{QStringLiteral("<span class=\"label\">Receipt No.</span>—"),
                       QStringLiteral("<span class=\"label\">Date:</span>—"),
                       QStringLiteral("Received with thanks from the client a sum of <b>₹ 100.00</b> (One Hundred Rupees Only) "
                                      "towards professional fees / charges in <b>Bail Petition No. ____ of ____</b>.</p>")}
        << QStringList{QStringLiteral(" by <b>"), QStringLiteral("</b>, "), QStringLiteral(". (")};
}

void TstPapers::receiptPieces() {
    QFETCH(store::Case, matter);
    // The local must carry the column's name, and so hides the receipt() helper for the rest of
    // this slot.
    QFETCH(store::Receipt, receipt);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QString body = receiptHtml(matter, receipt, test::paperContext(false)).body;
    for (const QString& piece : present) QVERIFY2(body.contains(piece), qPrintable(piece + QStringLiteral("\n") + body));
    // The absent pieces are short runs of markup that could turn up elsewhere for other reasons,
    // so they are searched for only between the first "<p" and the "</p>" after it, where the
    // sentence stands.
    const QString paragraph = body.mid(body.indexOf(QStringLiteral("<p")));
    for (const QString& piece : absent) {
        QVERIFY2(!paragraph.left(paragraph.indexOf(QStringLiteral("</p>"))).contains(piece), qPrintable(piece));
    }
}

void TstPapers::billOfCosts() {
    store::Case c = test::matter();
    // The second receipt has neither number nor mode, so its row must read "Received 10 Feb 2026"
    // with no leading dot and no empty brackets. Neither receipt names a bill, and both are still
    // expected to count against this one.
    c.receipts = {receipt(QStringLiteral("RCPT/0001"), QStringLiteral("2026-02-01"), 4000, QStringLiteral("Cash")),
                  receipt(QString(), QStringLiteral("2026-02-10"), 2000.25)};
    store::Bill bill;
    bill.no = QStringLiteral("BILL/2026/0003");
    bill.date = QStringLiteral("2026-03-01");
    // No stored amount is set on the bill, so the total has to come from these lines: 3,000 +
    // 1,500 = 4,500. The receipts add up to 4,000 + 2,000.25 = 6,000.25, which leaves a balance of
    // -1,500.25.
    bill.items = {{QStringLiteral("Drafting & filing"), 3000, std::nullopt}, {QStringLiteral("Court fee"), 1500, std::nullopt}};
    bill.note = QStringLiteral("Thank you.");

    const QString body = billOfCostsHtml(c, &bill, test::paperContext(false)).body;
    // Each piece is one unbroken stretch of markup, so it fixes the order of the rows as well as
    // their text: lines, total, sum received, single receipts, balance.
    const QStringList pieces = {
        QStringLiteral("<h1>Bill of Costs</h1><div class=\"row\"><div><div><span class=\"label\">Bill No.:</span>"
                       "<b>BILL/2026/0003</b></div><div><span class=\"label\">To:</span>Ramesh Kumar</div>"
                       "<div><span class=\"label\">Matter:</span>Bail Petition No. 412/2025</div></div>"
                       "<div><span class=\"label\">Date:</span>01 Mar 2026</div></div>"),
        QStringLiteral("<tr><td class=\"num\">1</td><td>Drafting &amp; filing</td><td class=\"num\">₹ 3,000.00</td></tr>"
                       "<tr><td class=\"num\">2</td><td>Court fee</td><td class=\"num\">₹ 1,500.00</td></tr>"
                       "<tr><td></td><td class=\"right\"><b>Total</b></td><td class=\"num\"><b>₹ 4,500.00</b></td></tr>"
                       "<tr><td></td><td class=\"right\">Less: received</td><td class=\"num\">₹ 6,000.25</td></tr>"
                       "<tr><td></td><td>RCPT/0001 · Received 01 Feb 2026 (Cash)</td><td class=\"num\">₹ 4,000.00</td></tr>"
                       "<tr><td></td><td>Received 10 Feb 2026</td><td class=\"num\">₹ 2,000.25</td></tr>"
                       "<tr><td></td><td class=\"right\"><b>Balance payable</b></td><td class=\"num\"><b>₹ -1,500.25</b></td></tr>"),
        // More received than billed: the balance is negative in figures and in words.
        QStringLiteral("<p class=\"small muted\">Balance in words: Minus One Thousand Five Hundred Rupees Only. Thank you.</p>"),
        QStringLiteral("<div class=\"sign right\">Rao &amp; Associates<br/><span class=\"small\">Advocate</span></div>"),
    };
    for (const QString& piece : pieces) QVERIFY2(body.contains(piece), qPrintable(piece + QStringLiteral("\n") + body));
}

void TstPapers::billWithoutBill() {
    store::Case c = test::matter();
    c.feeAgreed = 10000;
    c.expenses = {{QStringLiteral("e1"), QStringLiteral("2026-01-01"), 250, QStringLiteral("Typing"), QString(), std::nullopt},
                  {QStringLiteral("e2"), QStringLiteral("2026-01-02"), 100, QStringLiteral("Travel"), QStringLiteral("to Pune"),
                   std::nullopt}};
    const QString body = billOfCostsHtml(c, nullptr, test::paperContext(false)).body;
    // The label itself must be gone, unlike on a receipt, where a missing number keeps its label
    // and shows a dash.
    QVERIFY(!body.contains(QStringLiteral("Bill No.")));
    // The date is the context's today, printed just as given with the full month name. Dates taken
    // from records come out in the short form, such as 01 Mar 2026.
    QVERIFY(body.contains(QStringLiteral("<span class=\"label\">Date:</span>05 March 2026")));
    QVERIFY(body.contains(QStringLiteral("<td>Professional fees (agreed)</td><td class=\"num\">₹ 10,000.00</td></tr>"
                                         "<tr><td class=\"num\">2</td><td>Typing</td><td class=\"num\">₹ 250.00</td></tr>"
                                         "<tr><td class=\"num\">3</td><td>Travel — to Pune</td><td class=\"num\">₹ 100.00</td></tr>")));
    // No receipts: no "Less: received" rows, and the balance is the total.
    QVERIFY(!body.contains(QStringLiteral("Less: received")));
    QVERIFY(body.contains(QStringLiteral("<b>Balance payable</b></td><td class=\"num\"><b>₹ 10,350.00</b>")));
    QVERIFY(body.contains(QStringLiteral("Balance in words: Ten Thousand Three Hundred Fifty Rupees Only.</p>")));
}

void TstPapers::billOfCostsToThePaisa_data() {
    QTest::addColumn<QList<double>>("items");
    QTest::addColumn<QList<double>>("receipts");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("words");
    // The exact sum is 5,899.00. Rounding to two decimals hides a sum just below it in the
    // figures, but words made by cutting off the fraction would say Eight Hundred Ninety Eight, so
    // the words column is the one that shows the difference.
    QTest::newRow("lines a double adds to 5898.999…") << QList<double>{3352.24, 2325.07, 221.69} << QList<double>{}
                                                     << "₹ 5,899.00" << "₹ 5,899.00"
                                                     << "Five Thousand Eight Hundred Ninety Nine Rupees Only";
    // 750.20 + 100.20 - 850.40 must come out as exactly zero, with no minus sign from a tiny
    // remainder, and zero is still written out in words.
    QTest::newRow("paid to the paisa") << QList<double>{750.20, 100.20} << QList<double>{850.40} << "₹ 850.40"
                                       << "₹ 0.00" << "Zero Rupees Only";
    // Here the subtraction is what matters: 1.80 - 0.80 has to give one full rupee. Cutting off a
    // result just under 1 would print zero in words.
    QTest::newRow("a balance a double makes 0.999…") << QList<double>{0.70, 0.10, 1.00} << QList<double>{0.80}
                                                    << "₹ 1.80" << "₹ 1.00" << "One Rupees Only";
}

void TstPapers::billOfCostsToThePaisa() {
    QFETCH(QList<double>, items);
    QFETCH(QList<double>, receipts);
    QFETCH(QString, total);
    QFETCH(QString, balance);
    QFETCH(QString, words);
    store::Case c = test::matter();
    // The amount starts at 0 and grows in the loop below, so the bill carries a stored total with
    // the rounding error of doubles, while the paper is expected to show the exact one.
    store::Bill bill{QStringLiteral("b1"), QStringLiteral("BILL/7"), QStringLiteral("2026-03-01"), {}, 0, {}};
    for (double amount : items) {
        bill.items.append({QStringLiteral("Line"), amount, std::nullopt});
        bill.amount += amount;  // as an older version stored it: summed as doubles
    }
    // These receipts carry the id of the bill, so they are linked to it, unlike those in
    // billOfCosts().
    for (double amount : receipts)
        c.receipts.append({QStringLiteral("r1"), QStringLiteral("RCPT/1"), QStringLiteral("2026-03-02"), amount, {}, {}, bill.id});
    // The matter gets a copy, so this has to come after the lines and the amount are complete. The
    // paper is then given the local bill, which has the same content.
    c.bills = {bill};
    const QString body = billOfCostsHtml(c, &bill, test::paperContext(false)).body;
    // The tags on both sides pin the whole cell, so an amount that merely contains the expected
    // digits does not match.
    QVERIFY2(body.contains(QStringLiteral("<b>Total</b></td><td class=\"num\"><b>") + total + QStringLiteral("</b>")),
             qPrintable(body));
    QVERIFY2(body.contains(QStringLiteral("<b>Balance payable</b></td><td class=\"num\"><b>") + balance + QStringLiteral("</b>")),
             qPrintable(body));
    QVERIFY2(body.contains(QStringLiteral("Balance in words: ") + words + QStringLiteral(".</p>")), qPrintable(body));
}

void TstPapers::listOfDatesOrder() {
    store::Case c = test::matter();
    c.parties.set(QStringLiteral("complainantName"), QStringLiteral("Meera"));
    // Entries are given out of order and two share 10 Feb, so the test covers both sorting and
    // ties. On the same day the diary entries keep their stored order, "Arguments heard" before
    // "Reply filed", and the hearing follows them.
    c.diary = {{QStringLiteral("d1"), QStringLiteral("2026-02-10"), QStringLiteral("Arguments heard"), std::nullopt, std::nullopt},
               {QStringLiteral("d2"), QString(), QStringLiteral("undated entry"), std::nullopt, std::nullopt},
               {QStringLiteral("d3"), QStringLiteral("2026-01-05"), QStringLiteral("Petition filed"), std::nullopt, std::nullopt},
               {QStringLiteral("d4"), QStringLiteral("2026-02-10"), QStringLiteral("Reply filed"), std::nullopt, std::nullopt}};
    // The first hearing has no purpose and prints as plain "Hearing"; the second joins purpose and
    // outcome with a dash. The undated hearing, like diary entry d2, must not appear at all.
    c.hearings = {{QStringLiteral("2026-02-10"), QString(), std::nullopt},
                  {QStringLiteral("2026-01-20"), QStringLiteral("Framing of charge"), QStringLiteral("adjourned")},
                  {QString(), QStringLiteral("undated hearing"), std::nullopt}};
    const QString body = listOfDatesHtml(c, test::paperContext()).body;
    QVERIFY(body.contains(QStringLiteral("<h1>List of Dates &amp; Events</h1><table><thead><tr><th style=\"width:32%\">Date</th>"
                                         "<th>Event / Order</th></tr></thead><tbody>"
                                         "<tr><td style=\"white-space:nowrap\">05 Jan 2026</td><td>Petition filed</td></tr>"
                                         "<tr><td style=\"white-space:nowrap\">20 Jan 2026</td><td>Framing of charge — adjourned</td></tr>"
                                         "<tr><td style=\"white-space:nowrap\">10 Feb 2026</td><td>Arguments heard</td></tr>"
                                         "<tr><td style=\"white-space:nowrap\">10 Feb 2026</td><td>Reply filed</td></tr>"
                                         "<tr><td style=\"white-space:nowrap\">10 Feb 2026</td><td>Hearing</td></tr></tbody></table>")));
    QVERIFY(!body.contains(QStringLiteral("undated")));
    // The client is on the first side, but the complainant is listed before it.
    QVERIFY(body.endsWith(QStringLiteral("<div class=\"sign right\">Asha Rao<br/><span class=\"small\">Advocate for the Complainant</span></div>")));

    const QString empty = listOfDatesHtml(test::bareMatter(), test::paperContext()).body;
    QVERIFY(empty.contains(QStringLiteral("<tr><td colspan=\"2\" class=\"center muted\">No diary entries yet.</td></tr>")));
    // With no party and no client to go by, the side falls back to the Petitioner.
    QVERIFY(empty.contains(QStringLiteral("Advocate for the Petitioner")));
}

void TstPapers::indexOrder() {
    store::Case c = test::matter();
    // Documents and attachments are merged by day and not by time. On 1 Feb the attachment FIR.pdf
    // is stamped 08:00 and the petition 10:00, yet the petition comes first, because documents
    // precede attachments on the same day. Sorting on the full timestamp would swap rows 3 and 4.
    c.documents = {{QStringLiteral("Bail petition.docx"), QStringLiteral("/a"), QStringLiteral("bail"), QStringLiteral("2026-02-01T10:00:00.000Z")},
                   {QStringLiteral("Affidavit.docx"), QStringLiteral("/b"), QStringLiteral("bail"), QStringLiteral("2026-01-15T09:00:00.000Z")}};
    c.attachments = {{QStringLiteral("a1"), QStringLiteral("FIR.pdf"), QStringLiteral("/c"), QStringLiteral("certified copy"), QStringLiteral("2026-02-01T08:00:00.000Z")},
                     {QStringLiteral("a2"), QStringLiteral("ID.pdf"), QStringLiteral("/d"), QString(), QStringLiteral("2026-01-01T00:00:00.000Z")}};
    const QString body = indexHtml(c, test::paperContext()).body;
    QVERIFY2(body.contains(QStringLiteral(
                 "<h1>Index</h1><table><thead><tr><th class=\"num\" style=\"width:48px\">Sl.</th><th>Particulars of document</th>"
                 "<th style=\"width:25%\">Date</th></tr></thead><tbody>"
                 "<tr><td class=\"num\">1</td><td>ID.pdf</td><td style=\"white-space:nowrap\">01 Jan 2026</td></tr>"
                 "<tr><td class=\"num\">2</td><td>Affidavit.docx</td><td style=\"white-space:nowrap\">15 Jan 2026</td></tr>"
                 "<tr><td class=\"num\">3</td><td>Bail petition.docx</td><td style=\"white-space:nowrap\">01 Feb 2026</td></tr>"
                 "<tr><td class=\"num\">4</td><td>FIR.pdf — certified copy</td><td style=\"white-space:nowrap\">01 Feb 2026</td></tr>"
                 "</tbody></table><div class=\"sign right\">Asha Rao<br/><span class=\"small\">Advocate</span></div>")),
             qPrintable(body));
    QVERIFY(indexHtml(test::bareMatter(), test::paperContext())
                .body.contains(QStringLiteral("<tr><td colspan=\"3\" class=\"center muted\">No documents yet.</td></tr>")));
}

void TstPapers::vakalatnamaAndMemo_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firm");
    QTest::addColumn<QString>("enrolment");
    QTest::addColumn<QString>("vakalatnamaPiece");
    QTest::addColumn<QString>("memoPiece");
    // The rows walk down the fallbacks for the name: the advocate, then the firm, then a blank to
    // fill in by hand. The bracket with the enrolment number goes when there is none. The two
    // papers also differ in punctuation, as only the vakalatnama puts a comma after "Advocate" or
    // the bracket.
    QTest::newRow("enrolled advocate")
        << "Asha Rao" << "Rao & Associates" << "MAH/1"
        << "do hereby appoint and retain <b>Asha Rao</b>, Advocate (Enrolment No. MAH/1), to appear"
        << "Please take notice that I, <b>Asha Rao</b>, Advocate (Enrolment No. MAH/1) appear on behalf of the <b>Petitioner</b> in";
    QTest::newRow("firm only") << "" << "Rao & Associates" << ""
                               << "do hereby appoint and retain <b>Rao &amp; Associates</b>, Advocate, to appear"
                               << "Please take notice that I, <b>Rao &amp; Associates</b>, Advocate appear on behalf";
    QTest::newRow("no advocate") << "" << "" << ""
                                 << "do hereby appoint and retain <b>______________</b>, Advocate, to appear"
                                 << "Please take notice that I, <b>______________</b>, Advocate appear on behalf";
}

void TstPapers::vakalatnamaAndMemo() {
    QFETCH(QString, name);
    QFETCH(QString, firm);
    QFETCH(QString, enrolment);
    QFETCH(QString, vakalatnamaPiece);
    QFETCH(QString, memoPiece);
    PaperContext context = test::paperContext();
    context.advocate.name = name;
    context.advocate.firm = firm;
    context.advocate.enrollmentNo = enrolment;
    store::Case c = test::matter();
    // The fixture names a client but no parties. Giving the petitioner the same name as the client
    // is what makes "the Petitioner" the expected side in both papers.
    c.parties.set(QStringLiteral("petitionerName"), QStringLiteral("Ramesh Kumar"));

    const QString vakalatnama = vakalatnamaHtml(c, context).body;
    QVERIFY2(vakalatnama.contains(vakalatnamaPiece), qPrintable(vakalatnama));
    // The line break inside the typed address is expected to go through unchanged, not turned into
    // a comma.
    QVERIFY(vakalatnama.contains(QStringLiteral("<h1>Vakalatnama</h1><p class=\"mt\">Know all to whom these presents shall come "
                                                "that I/We, the Petitioner, <b>Ramesh Kumar</b>, resident of Flat 4\nShivaji Nagar, do hereby")));
    QVERIFY(vakalatnama.contains(QStringLiteral("engaging other counsel.</p><p>In witness whereof I/We have set my/our hand this 05 March 2026.</p>")));
    QVERIFY(vakalatnama.contains(QStringLiteral("<div class=\"center\">______________________<br/><span class=\"small\">Signature of the Client</span></div>")));

    const QString memo = memoOfAppearanceHtml(c, context).body;
    QVERIFY2(memo.contains(memoPiece), qPrintable(memo));
    QVERIFY(memo.contains(QStringLiteral("having been duly instructed and engaged.</p><p>Memo of appearance filed accordingly.</p>")));
    // The place is not entered anywhere: it is the part of the court's name after the last comma,
    // so "Court of Sessions, Pune" gives Pune. memoPlace() covers the edge cases.
    QVERIFY(memo.contains(QStringLiteral("<span class=\"small\">Place:</span> Pune<br/><span class=\"small\">Date:</span> 05 March 2026")));
    QVERIFY(memo.contains(QStringLiteral("<span class=\"small\">Advocate for the Petitioner</span></div></div>")));
}

void TstPapers::memoPlace_data() {
    QTest::addColumn<QString>("court");
    QTest::addColumn<QString>("place");
    QTest::newRow("after the last comma") << "Court of the Civil Judge, Senior Division, Pune " << "Pune";
    QTest::newRow("no comma") << "District Court Nashik" << "District Court Nashik";
    QTest::newRow("no court") << "" << "____";
    QTest::newRow("blank court") << "   " << "____";
    // Underscores stand for a missing or blank court only. Here a court is given, so the part
    // after its last comma is used even though it is empty.
    QTest::newRow("trailing comma") << "High Court," << "";
}

void TstPapers::memoPlace() {
    QFETCH(QString, court);
    QFETCH(QString, place);
    // The qualifier is needed: inside this class the plain name finds the test slot, which hides
    // the function under test.
    QCOMPARE(documents::memoPlace(court), place);
}

void TstPapers::fileCover() {
    store::Case c = test::matter();
    // Only the respondent is set, and the client is not that party. The cover is therefore
    // expected to leave out the petitioner and to add the client below the respondent, besides the
    // later client line that carries the mobile number.
    c.parties.set(QStringLiteral("respondentName"), QStringLiteral("State of Maharashtra"));
    c.status = QStringLiteral("Open");
    const QString body = fileCoverHtml(c, test::paperContext()).body;
    const QStringList pieces = {
        QStringLiteral("<div class=\"center mt\">IN THE COURT OF <b>Court of Sessions, Pune</b><h1 style=\"margin-top:18px\">"
                       "Bail Petition<br/>No. 412 of 2025</h1></div>"),
        QStringLiteral("<div style=\"margin-top:40px\"><div class=\"field\"><span class=\"label\">Respondent:</span>State of Maharashtra</div>"
                       "<div class=\"field\"><span class=\"label\">Client:</span>Ramesh Kumar</div></div>"),
        QStringLiteral("<div class=\"field\"><span class=\"label\">Status:</span>Open</div>"
                       "<div class=\"field\"><span class=\"label\">Client:</span>Ramesh Kumar (9000000001)</div>"
                       "<div class=\"field\"><span class=\"label\">Advocate:</span>Asha Rao, Enrol. MAH/123/2010</div>"),
        QStringLiteral("<div class=\"center sign\"><div class=\"rule\"></div><b>Rao &amp; Associates</b>"
                       "<div class=\"small muted\">12 Court Road, Pune</div></div>"),
    };
    for (const QString& piece : pieces) QVERIFY2(body.contains(piece), qPrintable(piece + QStringLiteral("\n") + body));

    // A client who is the petitioner shows once among the parties, and once with the mobile.
    c.parties.set(QStringLiteral("petitionerName"), QStringLiteral("Sri Ramesh Kumar, S/o Mohan Rao"));
    // The client is "Ramesh Kumar" and the petitioner "Sri Ramesh Kumar, S/o Mohan Rao". They must
    // be taken as the same person in spite of the title and the father's name, which an exact
    // comparison of the two strings would miss.
    const QString same = fileCoverHtml(c, test::paperContext()).body;
    QVERIFY2(same.contains(QStringLiteral("<div style=\"margin-top:40px\"><div class=\"field\"><span class=\"label\">Petitioner:</span>"
                                          "Sri Ramesh Kumar, S/o Mohan Rao</div><div class=\"field\"><span class=\"label\">Respondent:"
                                          "</span>State of Maharashtra</div></div>")),
             qPrintable(same));
    // The one left is the line with the mobile number; the cover built earlier in this test has
    // two.
    QCOMPARE(same.count(QStringLiteral(">Client:<")), 1);
}

// The tests only compare strings, so a core application without a window system is enough.
QTEST_GUILESS_MAIN(TstPapers)
#include "tst_papers.moc"
