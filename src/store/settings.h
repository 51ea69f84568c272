#pragma once

// The user's preferences for paper, printing, numbering, saving and fonts. They
// live in the preference store under "advocate.settings" as JSON text, not in the
// record set, so backups and restores neither carry nor change them. Every read
// goes to the preference store afresh.

#include "host/result.h"

#include <QString>

#include <optional>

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

// A change to some of the settings: only the members that hold a value are
// written. The settings screen makes one of these per change the user makes.
struct SettingsUpdate {
    std::optional<QString> pageSize;
    std::optional<QString> margin;
    std::optional<bool> launchReminders;
    std::optional<bool> letterhead;
    std::optional<QString> receiptPrefix;
    std::optional<QString> billPrefix;
    std::optional<bool> numberYear;
    std::optional<QString> saveDir;
    std::optional<QString> folderMode;
    std::optional<QString> fileNaming;
    std::optional<QString> docFont;
    std::optional<double> docFontSize;
    std::optional<bool> forceDocFont;
};

// The font size an entry of the settings screen stores: the number brought into
// 8-24, or 12 when the entry is empty or not a number.
double fontSizeFromEntry(const QString& entry);

// The preference key the settings object is stored under.
inline constexpr const char* kSettingsKey = "advocate.settings";

// The defaults overlaid by every member stored under "advocate.settings". Stored
// text that does not parse gives the defaults.
Settings readSettings();

// Stores the full settings (defaults, overlaid by the stored members, overlaid by
// the given ones) as JSON text. Members this program does not know are kept and
// written back where they were; after the first update every known member is
// stored explicitly.
Status updateSettings(const SettingsUpdate& update);

}  // namespace casevane::store
