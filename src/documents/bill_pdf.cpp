/*
 * Draws a bill of costs straight onto PDF pages and hands it to the client by way of a WhatsApp
 * link. billPdf works down the page with a running baseline y: letterhead, bill details, the
 * table, the note and the signature, each placed from where the last one ended. drawTable and the
 * note may start new pages, so later positions refer to whichever page is then current. Font and
 * pen live in the shared painter, so text helpers depend on the style set before them. sendBill
 * prepares the PDF and the message first, then saves the file, shows it and opens the link in a
 * posted job.
 */
#include "documents/bill_pdf.h"

#include "documents/one_line.h"
#include "format/dates.h"
#include "format/money.h"
#include "host/host_commands.h"
#include "practice/advocates.h"
#include "practice/client_messages.h"
#include "practice/fee_totals.h"
#include "practice/whatsapp.h"
#include "store/settings.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

namespace casevane::documents {

namespace {

// Lengths here are in points, because billPdf sets the writer to 72 dots per inch; 48 is two
// thirds of an inch.
constexpr double kMargin = 48;
constexpr double kCellPadding = 5;
constexpr double kTableFontSize = 10;
// The two outer columns are fixed and the particulars take the rest: on A4, 595 points wide, that
// is 595 - 96 - 34 - 110 = 355.
constexpr double kSlWidth = 34;
constexpr double kAmountWidth = 110;

// Helvetica's metrics come from Liberation Sans (Arial on Windows). Names in
// Indian scripts fall through to the Noto faces (Nirmala UI on Windows), so a
// client named in Devanagari or Tamil prints instead of turning into boxes.
QFont pdfFont(double size, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                      QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Devanagari"),
                      QStringLiteral("Noto Sans Tamil"), QStringLiteral("Noto Sans Telugu"),
                      QStringLiteral("Noto Sans Kannada"), QStringLiteral("Noto Sans Malayalam"),
                      QStringLiteral("Noto Sans Bengali"), QStringLiteral("Noto Sans Gujarati"),
                      QStringLiteral("Noto Sans Gurmukhi"), QStringLiteral("Noto Sans Oriya"),
                      QStringLiteral("Nirmala UI")});
    // Steers the font matching towards a sans serif face when none of the listed families is
    // installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

QColor grey(int level) { return QColor(level, level, level); }

// Text on one line; y is the baseline.
class Page {
public:
    // Keeps a reference to the painter, so a Page must not outlive it.
    Page(QPainter& painter, double width, double height) : p(painter), w(width), h(height) {}

    void text(const QString& s, double x, double y) { p.drawText(QPointF(x, y), s); }
    // Measures with the painter's current font, so style() has to be called before this and before
    // right().
    void centred(const QString& s, double y) { p.drawText(QPointF((w - QFontMetricsF(p.font()).horizontalAdvance(s)) / 2, y), s); }
    // Ends the text at the right margin: on A4 the edge is 595 - 48 = 547, so a text 100 wide
    // starts at 447.
    void right(const QString& s, double y) {
        p.drawText(QPointF(w - kMargin - QFontMetricsF(p.font()).horizontalAdvance(s), y), s);
    }
    // The setting stays in force until the next change, and drawTable changes both font and pen,
    // so text drawn after a table needs a fresh call.
    void style(double size, bool bold, int level) {
        p.setFont(pdfFont(size, bold));
        p.setPen(grey(level));
    }

    QPainter& p;
    double w;
    double h;
};

// The cells are the three columns from left to right. The kind decides the fill and the bold type,
// and a Head row is also exempt from the page break test.
struct Row {
    QStringList cells;
    enum Kind { Head, Body, Foot } kind;
};

// A grid table: every cell bordered, header and footer filled, the particulars
// wrapped within their column. Returns the bottom of the table.
double drawTable(Page& page, QPdfWriter& writer, const QList<Row>& rows, double top) {
    const double left = kMargin;
    const double middle = page.w - 2 * kMargin - kSlWidth - kAmountWidth;
    const double widths[3] = {kSlWidth, middle, kAmountWidth};
    const Qt::Alignment aligns[3] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight};
    const int wrap = Qt::TextWordWrap;

    // Must measure with the same font, cell width and wrapping that drawRow uses, or wrapped text
    // would not fit its cell.
    auto rowHeight = [&](const Row& row) {
        page.p.setFont(pdfFont(kTableFontSize, row.kind != Row::Body));
        const QFontMetricsF fm(page.p.font());
        // Starting from one line's height keeps a row of empty cells as tall as a line of text.
        double tallest = fm.height();
        for (int i = 0; i < 3; ++i) {
            // The box is practically unlimited in height, so only the column width decides where
            // the text wraps.
            const QRectF box(0, 0, widths[i] - 2 * kCellPadding, 1e6);
            tallest = std::max(tallest, fm.boundingRect(box, wrap | aligns[i], row.cells.value(i)).height());
        }
        return tallest + 2 * kCellPadding;
    };

    auto drawRow = [&](const Row& row, double y, double height) {
        const QColor fill = row.kind == Row::Head ? grey(238) : row.kind == Row::Foot ? grey(248) : Qt::white;
        QPen line(grey(120));
        line.setWidthF(0.5);
        double x = left;
        for (int i = 0; i < 3; ++i) {
            const QRectF cell(x, y, widths[i], height);
            // Set again for every cell, because the text drawn below switches the pen to the text
            // colour.
            page.p.setPen(line);
            page.p.setBrush(fill);
            page.p.drawRect(cell);
            page.p.setFont(pdfFont(kTableFontSize, row.kind != Row::Body));
            page.p.setPen(grey(20));
            page.p.drawText(cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding),
                            wrap | aligns[i] | Qt::AlignVCenter, row.cells.value(i));
            x += widths[i];
        }
        // Clears the fill so that shapes drawn after the table are not filled with a row's colour.
        page.p.setBrush(Qt::NoBrush);
    };

    double y = top;
    // Needs a list that is not empty, with the header first, since this row is repeated on later
    // pages.
    const Row& head = rows.first();
    for (const Row& row : rows) {
        const double height = rowHeight(row);
        // A long bill runs on to a new page, which starts with the header again.
        if (row.kind != Row::Head && y + height > page.h - kMargin) {
            // On A4 the limit is 842 - 48 = 794: a row 22 high at y = 780 would end at 802, so it
            // moves to the next page, below a repeated header that starts at 48.
            writer.newPage();
            y = kMargin;
            const double headHeight = rowHeight(head);
            drawRow(head, y, headHeight);
            y += headHeight;
        }
        drawRow(row, y, height);
        y += height;
    }
    // After a page break this is a position on the last page, which is where the caller goes on
    // drawing.
    return y;
}

// The lines a text breaks into within `width`: its own line breaks kept, words
// wrapped, and a word too long for a line (an account number, an address on the
// web) broken where it must.
QStringList wrappedLines(const QString& text, const QFont& font, QPaintDevice* device, double width) {
    QString normal = text;
    // The pair is replaced before the single carriage return; the other way round, each "\r\n"
    // would become two line breaks and leave a blank line.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString& paragraph : normal.split(QLatin1Char('\n'))) {
        // Passing the device makes the layout measure at the PDF's resolution instead of the
        // screen's, so the breaks fit the width in points.
        QTextLayout layout(paragraph, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text the line takes, so it has to be set before
            // textLength() is read and before the next line is created.
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return lines;
}

}  // namespace

QByteArray billPdf(const store::Store& store, const store::Case& c, const store::Bill& bill) {
    const bool legal = store::readSettings().isLegal();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The enclosing block ends the painter and then the writer, in reverse order of
        // declaration, so the PDF is complete in the buffer before it is closed and the bytes are
        // returned.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(legal ? QPageSize::Legal : QPageSize::A4));
        // With no margins in the writer the origin is the corner of the sheet, and kMargin alone
        // keeps the content away from the edge.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // Makes one drawing unit one point, which the page size below and the fixed distances rely
        // on.
        writer.setResolution(72);
        writer.setTitle(QStringLiteral("Bill ") + bill.no);
        writer.setCreator(QStringLiteral("Casevane"));

        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        // Must name the same page size as the writer above, since the page breaks are computed
        // from it.
        const QSizeF size = QPageSize(legal ? QPageSize::Legal : QPageSize::A4).size(QPageSize::Point);
        Page page(painter, size.width(), size.height());

        // Can be null, so each use below is guarded; the bill is then drawn without the advocate's
        // lines.
        const store::Advocate* advocate = practice::defaultAdvocate(store);
        const double got = practice::received(c);
        double y = 54;

        page.style(15, true, 0);
        page.centred(practice::firmName(store), y);
        y += 18;

        page.style(9, false, 90);
        // y moves on only when a line is drawn, so a missing name or address leaves no gap. With
        // both present the baselines are 72 and 84, and the rule falls at 102.
        if (advocate && !advocate->name.isEmpty()) {
            const QString enrolment = advocate->enrollmentNo.isEmpty()
                                          ? QStringLiteral(", Advocate")
                                          : QStringLiteral(", Advocate (Enrol. ") + advocate->enrollmentNo + QLatin1Char(')');
            page.centred(advocate->name + enrolment, y);
            y += 12;
        }
        // The address may hold line breaks; on this one centred line they read as commas.
        if (const QString address = advocate ? oneLine(advocate->address) : QString(); !address.isEmpty()) {
            page.centred(address, y);
            y += 12;
        }

        y += 6;
        QPen rule(Qt::black);
        rule.setWidthF(1);
        painter.setPen(rule);
        painter.drawLine(QPointF(kMargin, y), QPointF(page.w - kMargin, y));
        y += 26;

        page.style(13, true, 0);
        page.centred(QStringLiteral("BILL OF COSTS"), y);
        y += 22;

        page.style(10, false, 0);
        page.text(QStringLiteral("Bill No.: ") + bill.no, kMargin, y);
        page.right(QStringLiteral("Date: ") + format::displayDate(bill.date), y);
        y += 15;
        page.text(QStringLiteral("To: ") + c.clientName, kMargin, y);
        y += 15;
        page.text(QStringLiteral("Matter: ") + practice::matterLine(c), kMargin, y);

        QList<Row> rows;
        rows.append({{QStringLiteral("Sl."), QStringLiteral("Particulars"), QStringLiteral("Amount")}, Row::Head});
        for (qsizetype i = 0; i < bill.items.size(); ++i) {
            rows.append({{QString::number(i + 1), bill.items[i].desc, format::formatRs(bill.items[i].amount)}, Row::Body});
        }
        // The total is the bill's own stored amount, not a sum made from the item rows here.
        rows.append({{QString(), QStringLiteral("Total"), format::formatRs(bill.amount)}, Row::Foot});
        // The amount received is taken from the case, and the row is left out when nothing has
        // come in.
        if (got > 0) rows.append({{QString(), QStringLiteral("Less: received"), format::formatRs(got)}, Row::Foot});
        rows.append({{QString(), QStringLiteral("Balance payable"), format::formatRs(practice::balancePayable(c, bill))},
                     Row::Foot});
        const double bottom = drawTable(page, writer, rows, y + 12);

        // The note starts 24 above the signature line and wraps within the margins,
        // running on to a new page when it must; the signature then sits 24 below
        // its last line.
        double sign = bottom + 48;
        if (!bill.note.isEmpty()) {
            page.style(9, false, 90);
            const QStringList lines = wrappedLines(bill.note, painter.font(), &writer, page.w - 2 * kMargin);
            const double lineHeight = QFontMetricsF(painter.font(), &writer).lineSpacing();
            // A separate y for the note, hiding the outer one; its final position is passed on
            // through sign.
            double y = sign - 24;
            // A note that fits on a page with the signature is never split from it.
            const double block = double(lines.size() - 1) * lineHeight + 24 + 12;
            // The block reaches from the note's first baseline to the signature's second line:
            // five lines of 10 give 40 + 24 + 12 = 76. On A4 the limit is 818, so a note at 750
            // would reach 826 and moves to a new page. A note too long for any single page fails
            // the second test and starts where it stands.
            if (y + block > page.h - 24 && 54 + block <= page.h - 24) {
                writer.newPage();
                y = 54;
            }
            for (const QString& line : lines) {
                if (y > page.h - kMargin) {
                    writer.newPage();
                    y = 54;
                }
                page.text(line, kMargin, y);
                y += lineHeight;
            }
            // The loop leaves y one line past the end, so a line height is taken off to measure
            // the 24 from the last baseline.
            sign = y - lineHeight + 24;
        }
        // Keeps both signature lines at least 24 above the page edge: with the table ending at 790
        // and no note, sign is 838, and 850 exceeds 818, so the signature goes to 78 on a new
        // page.
        if (sign + 12 > page.h - 24) {
            writer.newPage();
            sign = 54 + 24;
        }
        QString signatory;
        // The firm's name is preferred to the advocate's own; without an advocate the line stays
        // empty above the word "Advocate".
        if (advocate) signatory = advocate->firm.isEmpty() ? advocate->name : advocate->firm;
        page.style(10, true, 0);
        page.right(signatory, sign);
        page.style(9, false, 90);
        page.right(QStringLiteral("Advocate"), sign + 12);
    }
    buffer.close();
    return bytes;
}

// Bill numbers may contain slashes, which would read as folders in a path: "12/2024" becomes
// "12-2024.pdf".
QString billPdfFileName(const QString& billNo) {
    QString name = billNo;
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    return name + QStringLiteral(".pdf");
}

// The PDF, the file name and the link are made in the capture list, on the calling thread, so the
// posted job holds its own values and no reference to the store, the case or the bill.
QFuture<Result<SentBill>> sendBill(const store::Store& store, const store::Case& c, const store::Bill& bill) {
    return host::postHost([pdf = billPdf(store, c, bill), name = billPdfFileName(bill.no),
                           link = practice::whatsappLink(c.clientMobile, practice::billMessage(store, c, bill))]()
                              -> Result<SentBill> {
        const Result<QString> saved = host::saveDoc(name, pdf);
        // A failed save ends the job here, so no message is opened for a bill that was not stored.
        if (!saved) return Result<SentBill>::failure(saved.error());
        // The user attaches the PDF by hand: show it selected in the file
        // manager, else open its folder. Neither may stop the message.
        if (!host::revealFile(saved.value())) (void)host::openDoc(QFileInfo(saved.value()).absolutePath());
        // The outcome of opening the link is returned beside the path, so the caller can tell a
        // saved bill whose message did not open from a failed save.
        return SentBill{saved.value(), host::openUrl(link)};
    });
}

}  // namespace casevane::documents
