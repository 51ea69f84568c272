#pragma once

// Calendar dates as the records keep them ("YYYY-MM-DD" text) and the ways they
// are shown. Every reader of a stored date goes through readDate, so "today",
// "overdue" and "on this day" all agree on what a date text means.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace casevane::format {

// The local calendar day named by a "YYYY-MM-DD" text; nothing for an empty text,
// any other shape, or a day that does not exist (2025-02-30).
std::optional<QDate> readDate(const QString& text);
// The same day as its Julian day number (QDate::toJulianDay), read without
// making a QDate, for passes over every dated entry of a practice.
std::optional<qint64> readDayNumber(QStringView text);

// A date as stored: "YYYY-MM-DD".
QString isoDate(const QDate& date);

// A date as people in Indian courts type it, always day first: "24/12/2026",
// "24-12-2026", "24.12.26", "5/3/2026", "24 Dec 2026", "24 December 2026",
// "24-Dec-2026", "24th Sept 2026" (English month names in any letter case), or
// stored "2026-12-24". A two-digit year is of this century. Blanks around it
// are ignored. Nothing for any other text or a day that does not exist
// ("31/02/2026"); month first is never tried, so "12/31/2026" does not read.
std::optional<QDate> readTypedDate(const QString& typed);

// The full English name of a month (1-12), whatever the user's locale: "March".
QString longMonthName(int month);

// "05 Mar 2026"; a non-empty text that is not a date comes back unchanged, an
// empty one gives "—".
QString displayDate(const QString& text);

// The same with the day number without a leading zero ("5 Mar 2026"), for screens
// that list many rows.
QString displayDatePlainDay(const QString& text);

// A UTC timestamp text (ISO-8601) as local time, "05 Mar 2026, 14:30"; a text
// that is not a timestamp comes back unchanged.
QString displayDateTime(const QString& timestamp);

// The local day of a UTC timestamp text, "05 Mar 2026"; a text that is not a
// timestamp comes back unchanged.
QString displayStampDate(const QString& timestamp);

// Today's local date with the full month name ("05 March 2026").
QString longDate();
QString longDate(const QDate& date);

// The date written out with its weekday, for page headers: "Thursday, 5 March 2026".
QString weekdayDate(const QDate& date);

// The English names of a month (1-12) and a weekday (1 = Monday … 7 = Sunday),
// whatever the user's locale: "Mar", "Thursday".
QString shortMonthName(int month);
QString weekdayName(int weekday);

// The instant named by a timestamp as the records keep them (ISO-8601, UTC with
// milliseconds: "2026-03-05T10:15:00.000Z"); other ISO-8601 forms read too.
// Nothing for an empty text or one that does not read.
std::optional<QDateTime> readTimestamp(const QString& text);

}  // namespace casevane::format
