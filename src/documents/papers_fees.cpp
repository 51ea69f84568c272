/*
 * Builds the two money papers, the receipt and the bill of costs, each as a title and an HTML
 * body. The receipt is a sentence put together from optional parts. The bill first gathers its
 * charge lines, then works out total, received and balance once, and uses those figures for both
 * the table and the balance in words. Plain text is kept raw while it is assembled and escaped as
 * it joins the markup.
 */
#include "documents/html_blocks.h"
#include "documents/html_escape.h"
#include "documents/papers.h"
#include "format/amount_words.h"
#include "format/dates.h"
#include "format/money.h"
#include "practice/fee_totals.h"

namespace casevane::documents {

namespace {

// One charge row of the bill, in the same shape whether it came from a bill item, the agreed fee
// or an expense.
struct Line {
    QString desc;
    double amount = 0;
};

// Returns a complete table cell, already escaped, so callers append it as it is.
QString amountCell(double amount, bool bold = false) {
    const QString text = escapeHtml(format::formatRupees(amount));
    return QLatin1String("<td class=\"num\">") + (bold ? QLatin1String("<b>") + text + QLatin1String("</b>") : text) +
           QLatin1String("</td>");
}

}  // namespace

Paper receiptHtml(const store::Case& matter, const store::Receipt& receipt, const PaperContext& context) {
    // With case number "12" the title is "Receipt-12"; without one it is "Receipt-draft".
    const QString title = QStringLiteral("Receipt-") + (matter.caseNo.isEmpty() ? QStringLiteral("draft") : matter.caseNo);
    // A missing number and an empty one are treated alike from here on, and both print as a dash.
    const QString number = receipt.no.value_or(QString());
    QString body = letterheadBlock(context) + QLatin1String("<h1>Receipt</h1>");
    body += QLatin1String("<div class=\"row\"><div><span class=\"label\">Receipt No.</span>") +
            escapeHtml(number.isEmpty() ? QStringLiteral("—") : number) +
            QLatin1String("</div><div><span class=\"label\">Date:</span>") +
            escapeHtml(format::displayDate(receipt.date)) + QLatin1String("</div></div>");

    QString text = QLatin1String("<p class=\"mt\">Received with thanks from ");
    // The fallback words are plain, while a real name is bold and escaped.
    text += matter.clientName.isEmpty() ? QStringLiteral("the client")
                                        : QLatin1String("<b>") + escapeHtml(matter.clientName) + QLatin1String("</b>");
    text += QLatin1String(" a sum of <b>") + escapeHtml(format::formatRupees(receipt.amount)) + QLatin1String("</b> (") +
            escapeHtml(format::amountInWords(receipt.amount)) + QLatin1Char(')');
    if (!receipt.mode.isEmpty()) text += QLatin1String(" by <b>") + escapeHtml(receipt.mode) + QLatin1String("</b>");
    // matterNumberLine goes in without escapeHtml, as ready markup; escaping it here would show
    // its tags and entities as text.
    text += QLatin1String(" towards professional fees / charges in <b>") + matterNumberLine(matter, context) +
            QLatin1String("</b>");
    if (!matter.court.isEmpty()) text += QLatin1String(", ") + escapeHtml(matter.court);
    text += QLatin1Char('.');
    // The note follows the full stop in brackets of its own, so the sentence reads complete
    // without it.
    if (!receipt.note.isEmpty()) text += QLatin1String(" (") + escapeHtml(receipt.note) + QLatin1Char(')');
    body += text + QLatin1String("</p>");

    // The "sign" class pushes this row to the foot of the page when the text above leaves room.
    body += QLatin1String("<div class=\"row sign\"><div class=\"small muted\">Cash / Cheque / UPI / Bank Transfer</div>"
                          "<div class=\"right\">") +
            escapeHtml(context.firmElseAdvocate()) + QLatin1String("<br/><span class=\"small\">Advocate</span></div></div>");
    return {title, body};
}

Paper billOfCostsHtml(const store::Case& matter, const store::Bill* bill, const PaperContext& context) {
    QString title = QStringLiteral("Bill-");
    // The bill's own number comes first, then the case number, then "draft": a bill without a
    // number on case "12" gives "Bill-12".
    if (bill && !bill->no.isEmpty()) title += bill->no;
    else if (!matter.caseNo.isEmpty()) title += matter.caseNo;
    else title += QStringLiteral("draft");

    QList<Line> lines;
    // A bill that has no items is charged like no bill at all: from the agreed fee and the
    // matter's expenses. Its number, date and note are still printed.
    if (bill && !bill->items.isEmpty()) {
        for (const store::BillItem& item : bill->items) lines.append({item.desc, format::moneyValue(item.amount)});
    } else {
        // This row is present even when no fee was agreed, with an amount of zero, so the table
        // has at least one charge line.
        lines.append({QStringLiteral("Professional fees (agreed)"), format::moneyValue(matter.feeAgreed.value_or(0))});
        for (const store::Expense& e : matter.expenses) {
            // An expense with head "Court fee" and note "Appeal" reads "Court fee — Appeal";
            // without a note the head stands alone.
            lines.append({e.note.isEmpty() ? e.head : e.head + QStringLiteral(" — ") + e.note, format::moneyValue(e.amount)});
        }
    }
    const double total = format::sumOfMoney(lines, [](const Line& line) { return line.amount; });
    const double received = practice::received(matter);
    // Lines of 10000 and 500 with 4000 received leave 6500. The difference is rounded to paise
    // because subtracting doubles can leave a tiny remainder. It is not held at zero, so receipts
    // above the total give a negative balance.
    const double balance = format::roundToPaise(total - received);

    QString body = letterheadBlock(context) + QLatin1String("<h1>Bill of Costs</h1><div class=\"row\"><div>");
    if (bill) {
        body += QLatin1String("<div><span class=\"label\">Bill No.:</span><b>") + escapeHtml(bill->no) +
                QLatin1String("</b></div>");
    }
    body += QLatin1String("<div><span class=\"label\">To:</span>") + escapeHtml(matter.clientName) +
            QLatin1String("</div><div><span class=\"label\">Matter:</span>") +
            matterLine(matter, context) + QLatin1String("</div></div><div><span class=\"label\">Date:</span>") +
            escapeHtml(bill ? format::displayDate(bill->date) : context.today) + QLatin1String("</div></div>");

    body += QLatin1String(
        "<table><thead><tr><th class=\"num\" style=\"width:42px\">Sl.</th><th>Particulars</th>"
        "<th class=\"num\" style=\"width:24%\">Amount</th></tr></thead><tbody>");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        body += QLatin1String("<tr><td class=\"num\">") + QString::number(i + 1) + QLatin1String("</td><td>") +
                escapeHtml(lines.at(i).desc) + QLatin1String("</td>") + amountCell(lines.at(i).amount) +
                QLatin1String("</tr>");
    }
    // The summary rows start with an empty cell under "Sl." to keep the three columns aligned and
    // stay out of the numbering.
    body += QLatin1String("<tr><td></td><td class=\"right\"><b>Total</b></td>") + amountCell(total, true) +
            QLatin1String("</tr>");
    if (!matter.receipts.isEmpty()) {
        body += QLatin1String("<tr><td></td><td class=\"right\">Less: received</td>") + amountCell(received) +
                QLatin1String("</tr>");
        // These rows only itemise the receipts. The balance was already worked out from the
        // received figure above, so changing them does not change it.
        for (const store::Receipt& r : matter.receipts) {
            QString desc;
            const QString no = r.no.value_or(QString());
            if (!no.isEmpty()) desc += no + QStringLiteral(" · ");
            // The description stays plain text until it is complete and is escaped once below;
            // escaping the parts as well would double the entities.
            desc += QStringLiteral("Received ") + format::displayDate(r.date);
            if (!r.mode.isEmpty()) desc += QStringLiteral(" (") + r.mode + QLatin1Char(')');
            body += QLatin1String("<tr><td></td><td>") + escapeHtml(desc) + QLatin1String("</td>") + amountCell(r.amount) +
                    QLatin1String("</tr>");
        }
    }
    body += QLatin1String("<tr><td></td><td class=\"right\"><b>Balance payable</b></td>") + amountCell(balance, true) +
            QLatin1String("</tr></tbody></table>");

    body += QLatin1String("<p class=\"small muted\">Balance in words: ") + escapeHtml(format::amountInWords(balance)) +
            QLatin1Char('.');
    if (bill && !bill->note.isEmpty()) body += QLatin1Char(' ') + escapeHtml(bill->note);
    body += QLatin1String("</p><div class=\"sign right\">") + escapeHtml(context.firmElseAdvocate()) +
            QLatin1String("<br/><span class=\"small\">Advocate</span></div>");
    return {title, body};
}

}  // namespace casevane::documents
