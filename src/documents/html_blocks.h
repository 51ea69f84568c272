#pragma once

// The building blocks every printed paper is made of: the firm's letterhead, the
// parties of a matter and which side they stand on, and the cause title.

#include "store/records.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace casevane::documents {

struct PaperContext;

// One party of a matter as papers print it.
struct PartyEntry {
    QString name;  // the first person named: text before the first comma or line break
    QString role;  // "Petitioner", …, or "Client"
    QString full;  // the whole text as entered (trimmed)
    friend bool operator==(const PartyEntry&, const PartyEntry&) = default;
};

// The matter's six party particulars that are filled, in role order, then the
// client when the matter has a client name.
QList<PartyEntry> matterParties(const store::Case& matter);

// The roles that stand on the first side; every other role is opposite.
const QStringList& firstSideRoles();
bool isFirstSide(const QString& role);
// The role of the first party on the first side, or "Petitioner".
QString firstSideRole(const store::Case& matter);

// Centred firm header and a rule; empty when the letterhead setting is off.
QString letterheadBlock(const PaperContext& context);

// Court, "<type> No. <n> of <year>", both sides numbered with their role labels,
// and a rule.
QString causeTitleBlock(const store::Case& matter, const PaperContext& context);

// The firm's own header, printed whatever the letterhead setting (legal notice,
// client letter): the firm (else advocate, else "Advocate") as a centred h2,
// the office address small and muted when there is one, then a rule.
QString firmHeaderBlock(const PaperContext& context);

// The right-aligned signature of the advocate: name (else firm) in bold, then in
// small type the role with " · Enrol. <n>" when enrolled, and the mobile number.
QString advocateSignature(const PaperContext& context, const QString& role = QStringLiteral("Advocate"));

// "<type> No. <case number or ____>/<year>", escaped: how fee papers and client
// letters name a matter.
QString matterLine(const store::Case& matter, const PaperContext& context);

// "<type> No. <case number or ____> of <year or ____>", escaped.
QString matterNumberLine(const store::Case& matter, const PaperContext& context);

}  // namespace casevane::documents
