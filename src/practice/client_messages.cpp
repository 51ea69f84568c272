/*
 * Composes the message texts only; sending them happens elsewhere. Each public message builds its
 * own body and hands it to wrap, which adds the greeting and the signature, so a change to either
 * reaches all three. The matter is named through matterLine in each of them. Optional details are
 * left out together with the words that introduce them, so no sentence is left with a gap.
 */
#include "practice/client_messages.h"

#include "format/dates.h"
#include "format/money.h"
#include "practice/advocates.h"
#include "practice/fee_totals.h"
#include "practice/template_titles.h"

namespace casevane::practice {

namespace {

QString wrap(const store::Store& store, const store::Case& c, const QString& body) {
    const QString client = c.clientName.isEmpty() ? QStringLiteral("Sir/Madam") : c.clientName;
    QString signature = QStringLiteral("\u2014 ") + signatoryName(store);
    // There may be no default advocate, so the pointer is tested before use; the signature then
    // ends after the name.
    const auto* advocate = defaultAdvocate(store);
    if (advocate && !advocate->mobile.isEmpty()) signature += QStringLiteral(", ") + advocate->mobile;
    return QStringLiteral("Respected ") + client + QStringLiteral(",\n\n") + body + QStringLiteral("\n\n") + signature;
}

}  // namespace

QString matterLine(const store::Case& c) {
    // A case without a number still gives a full line, such as "Bail Petition No. ____/2025".
    return shortTitle(templateTitle(c.docType)) + QStringLiteral(" No. ") +
           (c.caseNo.isEmpty() ? QStringLiteral("____") : c.caseNo) + QLatin1Char('/') + c.year;
}

QString hearingMessage(const store::Store& store, const store::Case& c, const QString& date, const QString& purpose) {
    QString body = QStringLiteral("This is to inform you that your matter ") + matterLine(c);
    if (!c.court.isEmpty()) body += QStringLiteral(", ") + c.court;
    // The asterisks must touch the date, as WhatsApp shows no bold when a blank stands just inside
    // them.
    body += QStringLiteral(" is listed for hearing on *") + format::displayDate(date) + QLatin1Char('*');
    // The full stop is added after this step, so the sentence ends properly with or without a
    // purpose.
    if (!purpose.isEmpty()) body += QStringLiteral(" for ") + purpose;
    body += QStringLiteral(".\n\nKindly remain available / present as advised.");
    return wrap(store, c, body);
}

QString feeReminderMessage(const store::Store& store, const store::Case& c) {
    const QString body = QStringLiteral("This is a gentle reminder regarding the outstanding professional fees of *") +
                         format::formatRupees(balance(c)) + QStringLiteral("* in your matter ") + matterLine(c) +
                         QStringLiteral(".\n\nKindly arrange the payment at your convenience. Please ignore if already paid.");
    return wrap(store, c, body);
}

QString billMessage(const store::Store& store, const store::Case& c, const store::Bill& bill) {
    // This sum belongs to the whole case, not to the one bill, although it is shown beneath the
    // bill's total.
    const double got = received(c);
    QString body = QStringLiteral("Please find your bill *") + bill.no + QStringLiteral("* dated ") +
                   format::displayDate(bill.date) + QStringLiteral(" towards ") + matterLine(c) + QLatin1Char('.');
    body += QStringLiteral("\nTotal: ") + format::formatRupees(bill.amount);
    // With nothing received the line is dropped, and the total is followed directly by the
    // balance.
    if (got > 0) body += QStringLiteral("\nReceived: ") + format::formatRupees(got);
    body += QStringLiteral("\nBalance payable: *") + format::formatRupees(balancePayable(c, bill)) + QLatin1Char('*');
    // This is only wording: the function attaches nothing, so whoever sends the message has to add
    // the PDF.
    body += QStringLiteral("\n\n(The invoice PDF is attached with this message.)");
    return wrap(store, c, body);
}

}  // namespace casevane::practice
