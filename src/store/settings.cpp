#include "store/settings.h"

#include "store/preferences.h"

#include <QLocale>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>

namespace casevane::store {

namespace {

using rapidjson::Document;
using rapidjson::Value;

// The stored object, or nothing when there is no text or it does not parse as
// an object (then the defaults stand and the text is left alone).
std::optional<Document> storedObject() {
    const auto text = Preferences::value(QString::fromLatin1(kSettingsKey));
    Document doc;
    if (!text) {
        doc.SetObject();
        return doc;
    }
    const QByteArray utf8 = text->toUtf8();
    doc.Parse(utf8.constData(), size_t(utf8.size()));
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
    return doc;
}

QString fromJson(const Value& v) { return QString::fromUtf8(v.GetString(), int(v.GetStringLength())); }

// A text member: a string as it is, a number as its decimal text; anything else
// leaves the default.
void readText(const Value& obj, const char* name, QString& out) {
    const auto it = obj.FindMember(name);
    if (it == obj.MemberEnd()) return;
    if (it->value.IsString()) {
        out = fromJson(it->value);
    } else if (it->value.IsNumber()) {
        out = QString::number(it->value.GetDouble(), 'g', QLocale::FloatingPointShortest);
    }
}

void readBool(const Value& obj, const char* name, bool& out) {
    const auto it = obj.FindMember(name);
    if (it != obj.MemberEnd() && it->value.IsBool()) out = it->value.GetBool();
}

// A number member; numeric text reads as its number, anything else as 0 (which
// the users of the font size treat as "not set").
void readNumber(const Value& obj, const char* name, double& out) {
    const auto it = obj.FindMember(name);
    if (it == obj.MemberEnd()) return;
    if (it->value.IsNumber()) {
        out = it->value.GetDouble();
    } else if (it->value.IsString()) {
        bool ok = false;
        const double v = fromJson(it->value).trimmed().toDouble(&ok);
        out = ok && std::isfinite(v) ? v : 0;
    } else {
        out = 0;
    }
}

Settings overlay(const Value& obj) {
    Settings s;
    readText(obj, "pageSize", s.pageSize);
    readText(obj, "margin", s.margin);
    readBool(obj, "launchReminders", s.launchReminders);
    readBool(obj, "letterhead", s.letterhead);
    readText(obj, "receiptPrefix", s.receiptPrefix);
    readText(obj, "billPrefix", s.billPrefix);
    readBool(obj, "numberYear", s.numberYear);
    readText(obj, "saveDir", s.saveDir);
    readText(obj, "folderMode", s.folderMode);
    readText(obj, "fileNaming", s.fileNaming);
    readText(obj, "docFont", s.docFont);
    readNumber(obj, "docFontSize", s.docFontSize);
    readBool(obj, "forceDocFont", s.forceDocFont);
    return s;
}

// Sets a member in place, or appends it at the end, like assigning to a member
// of a JavaScript object.
void put(Document& doc, const char* name, Value value) {
    auto it = doc.FindMember(name);
    if (it != doc.MemberEnd()) {
        it->value = value;
        return;
    }
    doc.AddMember(Value(name, doc.GetAllocator()), value, doc.GetAllocator());
}

Value textValue(const QString& text, Document& doc) {
    const QByteArray utf8 = text.toUtf8();
    return Value(utf8.constData(), rapidjson::SizeType(utf8.size()), doc.GetAllocator());
}

// A JSON number that prints as an integer when it is one (12, not 12.0).
Value numberValue(double v) {
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15) return Value(static_cast<int64_t>(v));
    return Value(std::isfinite(v) ? v : 0.0);
}

void putSettings(Document& doc, const SettingsUpdate& u) {
    if (u.pageSize) put(doc, "pageSize", textValue(*u.pageSize, doc));
    if (u.margin) put(doc, "margin", textValue(*u.margin, doc));
    if (u.launchReminders) put(doc, "launchReminders", Value(*u.launchReminders));
    if (u.letterhead) put(doc, "letterhead", Value(*u.letterhead));
    if (u.receiptPrefix) put(doc, "receiptPrefix", textValue(*u.receiptPrefix, doc));
    if (u.billPrefix) put(doc, "billPrefix", textValue(*u.billPrefix, doc));
    if (u.numberYear) put(doc, "numberYear", Value(*u.numberYear));
    if (u.saveDir) put(doc, "saveDir", textValue(*u.saveDir, doc));
    if (u.folderMode) put(doc, "folderMode", textValue(*u.folderMode, doc));
    if (u.fileNaming) put(doc, "fileNaming", textValue(*u.fileNaming, doc));
    if (u.docFont) put(doc, "docFont", textValue(*u.docFont, doc));
    if (u.docFontSize) put(doc, "docFontSize", numberValue(*u.docFontSize));
    if (u.forceDocFont) put(doc, "forceDocFont", Value(*u.forceDocFont));
}

SettingsUpdate everyMember(const Settings& s) {
    SettingsUpdate u;
    u.pageSize = s.pageSize;
    u.margin = s.margin;
    u.launchReminders = s.launchReminders;
    u.letterhead = s.letterhead;
    u.receiptPrefix = s.receiptPrefix;
    u.billPrefix = s.billPrefix;
    u.numberYear = s.numberYear;
    u.saveDir = s.saveDir;
    u.folderMode = s.folderMode;
    u.fileNaming = s.fileNaming;
    u.docFont = s.docFont;
    u.docFontSize = s.docFontSize;
    u.forceDocFont = s.forceDocFont;
    return u;
}

}  // namespace

Settings readSettings() {
    const auto stored = storedObject();
    return stored ? overlay(*stored) : Settings{};
}

Status updateSettings(const SettingsUpdate& update) {
    // Defaults first, in their own order; the stored members over them (unknown
    // ones appended and kept); the change last.
    Document doc;
    doc.SetObject();
    putSettings(doc, everyMember(Settings{}));
    if (auto stored = storedObject()) {
        for (auto& m : stored->GetObject()) {
            const QByteArray name(m.name.GetString(), int(m.name.GetStringLength()));
            Value copy(m.value, doc.GetAllocator());
            auto it = doc.FindMember(name.constData());
            if (it != doc.MemberEnd()) {
                it->value = copy;
            } else {
                doc.AddMember(Value(m.name, doc.GetAllocator()), copy, doc.GetAllocator());
            }
        }
    }
    putSettings(doc, update);

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return Preferences::setValue(QString::fromLatin1(kSettingsKey),
                                 QString::fromUtf8(buffer.GetString(), int(buffer.GetSize())));
}

double fontSizeFromEntry(const QString& entry) {
    bool ok = false;
    const double size = entry.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(size)) return 12;
    return std::clamp(size, 8.0, 24.0);
}

}  // namespace casevane::store
