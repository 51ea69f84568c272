#pragma once

// The user's preferences for paper, printing, numbering, saving and fonts. They
// live in the preference store under "advocate.settings" as JSON text, not in the
// record set, so backups and restores neither carry nor change them. Every read
// goes to the preference store afresh.

#include <QString>

namespace casevane::store {

struct Settings {
    QString pageSize = QStringLiteral("A4");  // "A4" or "Legal"
    QString margin = QStringLiteral("normal");  // "normal" or "narrow"
    bool launchReminders = true;
    bool letterhead = true;
    QString receiptPrefix = QStringLiteral("RCPT");
    QString billPrefix = QStringLiteral("BILL");
    bool numberYear = true;
    QString saveDir;
    QString folderMode = QStringLiteral("case");  // "none", "case", "client", "client-case"
    QString fileNaming = QStringLiteral("clientAndCase");  // or "caseNo"
    QString docFont = QStringLiteral("Times New Roman");
    double docFontSize = 12;
    bool forceDocFont = true;

    bool isLegal() const { return pageSize == QLatin1String("Legal"); }
    bool narrowMargins() const { return margin == QLatin1String("narrow"); }
    // A missing or 0 size counts as 12.
    double effectiveFontSize() const { return docFontSize > 0 ? docFontSize : 12; }
};

// The defaults overlaid by every member stored under "advocate.settings".
Settings readSettings();

}  // namespace casevane::store
