#pragma once

// The record set as JSON text: the store file's format and the JSON columns of
// the mirror. Writing gives compact JSON with members in the order of the
// record model and optional members left out when they have no value. Reading
// is tolerant: missing members take their defaults, wrong types never crash,
// numeric text in a money field reads as its number and a number in a text
// field reads as its decimal text.

#include "store/records.h"

#include <QByteArray>
#include <QByteArrayView>

#include <rapidjson/document.h>

#include <optional>

namespace casevane::store {

QByteArray recordSetToJson(const RecordSet& records);
// Nothing when the text is not a JSON object. The counters are taken as found
// (0 when missing); normaliseRecordSet() repairs them.
std::optional<RecordSet> recordSetFromJson(QByteArrayView text);
RecordSet recordSetFromValue(const rapidjson::Value& object);

// The pieces the mirror keeps as JSON text in its *_json columns. Each reader
// gives nothing when the text does not parse as the expected kind of value.
QByteArray textMapToJson(const TextMap& map);
std::optional<TextMap> textMapFromJson(QByteArrayView text);
QByteArray checklistToJson(const QList<ChecklistItem>& items);
std::optional<QList<ChecklistItem>> checklistFromJson(QByteArrayView text);
QByteArray billItemsToJson(const QList<BillItem>& items);
std::optional<QList<BillItem>> billItemsFromJson(QByteArrayView text);
QByteArray amendmentsToJson(const QList<Amendment>& amendments);
std::optional<QList<Amendment>> amendmentsFromJson(QByteArrayView text);

// Money as found in stored data: a number, or text holding a number. Nothing
// when it is neither (non-numeric or blank text, another kind of value).
std::optional<double> moneyFromText(QByteArrayView text);

}  // namespace casevane::store
