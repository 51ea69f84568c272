#pragma once

// The messages sent to a client through WhatsApp: a hearing date, a fee
// reminder and a bill. Each opens "Respected <client>," and closes with the
// default advocate's signature. Words between asterisks show bold in WhatsApp.

#include "store/records.h"
#include "store/store.h"

namespace casevane::practice {

// The short title of the case's document type, " No. ", the case number (or
// "____"), "/" and the year: "Bail Petition No. 12/2025".
QString matterLine(const store::Case& c);

QString hearingMessage(const store::Store& store, const store::Case& c, const QString& date, const QString& purpose);
// Sent whatever the balance is, also 0 or an advance.
QString feeReminderMessage(const store::Store& store, const store::Case& c);
QString billMessage(const store::Store& store, const store::Case& c, const store::Bill& bill);

}  // namespace casevane::practice
