#pragma once

// How a case reads on the dashboard and the case list: its progress and colour
// by status, its next hearing, its court in short, and how long ago something
// happened. Pure rules over one case; the pages put them together.

#include "store/records.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace casevane::practice {

// "—" in place of an empty text.
QString orDash(const QString& text);

// How far along a matter is by its status, in percent: "Open" 55, "Pending" 40,
// "Reserved for Orders" 85, "Disposed" and "Closed" 100, "Appeal" 70, any
// other status 30.
int statusProgress(const QString& status);

// The colour a status is shown in.
enum class StatusColour { Green, Amber, Grey, Blue };
// "Open" green, "Pending" amber, "Disposed" and "Closed" grey, any other blue.
StatusColour statusColour(const QString& status);

// An active matter is one whose status is "Open" or "Pending".
bool isActive(const store::Case& c);

// The earliest hearing date of the case that is not before `today`, as stored;
// nothing when there is none.
std::optional<QString> nextHearing(const store::Case& c, const QDate& today);

// The court a case is counted under: its court text up to the first comma,
// trimmed ("High Court, Hyderabad" → "High Court"); "—" when that is empty.
QString courtHeading(const QString& court);

// How long ago a timestamp was, from `now`: "just now", "5 min ago",
// "1 hour ago", "2 hours ago", "1 day ago", "3 days ago". Minutes, hours and
// days are each rounded. An unreadable timestamp gives an empty text.
QString relativeTime(const QString& timestamp, const QDateTime& now);

}  // namespace casevane::practice
