/*
 * Writes the rows of the three billing views as CSV text. Each export creates a CsvWriter with its
 * headings, adds one line per row and takes the bytes at the end. Texts pass through textCell
 * first, and CsvWriter then quotes whatever needs it, while amounts skip textCell so that they
 * stay numbers.
 */
#include "practice/fee_export.h"

#include "format/money.h"

#include <QStringList>

#include <initializer_list>

namespace casevane::practice {

namespace {

// A text cell. Spreadsheet programs run a cell that starts with "=", "+", "-"
// or "@" as a formula, so such a text (a note typed "=HYPERLINK(…)") is kept
// text by a leading apostrophe, which they do not show.
QString textCell(const QString& text) {
    // Tab and carriage return are in the set too, so a text that starts with one of them also gets
    // the apostrophe.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStarts.contains(text.front())) return QLatin1Char('\'') + text;
    return text;
}

// Runs after textCell, which has to see the real first character and not an added quote. For
// example =A,"B" becomes '=A,"B" there and "'=A,""B""" here.
QString quoted(const QString& field) {
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n')) &&
        !field.contains(QLatin1Char('\r')))
        return field;
    // The copy is needed because replace changes the string it is called on.
    return QLatin1Char('"') + QString(field).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

class CsvWriter {
public:
    explicit CsvWriter(std::initializer_list<const char*> headings) {
        QStringList header;
        for (const char* heading : headings) header.append(QString::fromUtf8(heading));
        line(header);
    }

    void line(const QStringList& fields) {
        QStringList cells;
        cells.reserve(fields.size());
        for (const QString& field : fields) cells.append(quoted(field));
        m_text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }

    // The byte-order mark is added here and not to m_text, so it stands once, ahead of the header
    // line.
    QByteArray bytes() const { return QByteArrayLiteral("\xEF\xBB\xBF") + m_text.toUtf8(); }

private:
    QString m_text;
};

// The result goes into the line without textCell: a negative balance starts with a minus sign, and
// an apostrophe would turn it into text.
QString money(double amount) { return format::decimalAmount(amount); }

QString statusWord(const QString& status) {
    if (status == QStringLiteral("paid")) return QStringLiteral("Paid");
    if (status == QStringLiteral("part")) return QStringLiteral("Part paid");
    // A status other than "paid" or "part" also ends up here.
    return QStringLiteral("Unpaid");
}

}  // namespace

QByteArray billsCsv(const QList<BillRow>& rows) {
    // The cells of each line below must match these headings in number and order, since CsvWriter
    // does not compare them.
    CsvWriter csv{"Bill No.", "Date", "Client", "Case No.", "Type", "Amount", "Paid", "Status"};
    for (const BillRow& r : rows)
        csv.line({textCell(r.billNo), textCell(r.date), textCell(r.clientName), textCell(r.caseNo), textCell(r.typeWord),
                  money(r.amount), money(r.paid), statusWord(r.status)});
    return csv.bytes();
}

QByteArray receiptsCsv(const QList<ReceiptRow>& rows) {
    CsvWriter csv{"Receipt No.", "Date", "Client", "Case No.", "Type", "Mode", "Note", "Amount", "Bill No."};
    for (const ReceiptRow& r : rows)
        csv.line({textCell(r.receiptNo), textCell(r.date), textCell(r.clientName), textCell(r.caseNo),
                  textCell(r.typeWord), textCell(r.mode), textCell(r.note), money(r.amount), textCell(r.billNo)});
    return csv.bytes();
}

QByteArray outstandingCsv(const QList<OutstandingRow>& rows) {
    CsvWriter csv{"Case No.", "Type", "Client", "Billed", "Received", "Balance", "Bills"};
    for (const OutstandingRow& r : rows)
        csv.line({textCell(r.caseNo), textCell(r.typeWord), textCell(r.clientName), money(r.billed), money(r.received),
                  money(r.balance), QString::number(r.bills)});
    return csv.bytes();
}

QString billsCsvName() { return QStringLiteral("Casevane bills.csv"); }
QString receiptsCsvName() { return QStringLiteral("Casevane receipts.csv"); }
QString outstandingCsvName() { return QStringLiteral("Casevane outstanding.csv"); }

}  // namespace casevane::practice
