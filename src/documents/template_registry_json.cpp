/*
 * Converts between the text of templates.json and template definitions. Reading is strict about
 * the outer array but lenient inside it, where members of an unexpected type become text, empty or
 * false instead of failing the whole file. Each definition read also carries its entry as JSON in
 * storedJson, and the serializer prefers that to the other members. A change to a definition that
 * was read therefore reaches the file only if storedJson is cleared first, as saveUserTemplate
 * does.
 */
#include "documents/template_registry_json.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace casevane::documents {

namespace {

QString toText(const rapidjson::Value& v) {
    if (v.IsString()) return QString::fromUtf8(v.GetString(), int(v.GetStringLength()));
    if (v.IsBool()) return v.GetBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Integers are tested before IsNumber, which also accepts them: at 15 significant digits
    // 1234567890123456 would turn into "1.23456789012346e+15". Null, arrays and objects match no
    // branch and give an empty string.
    if (v.IsInt64()) return QString::number(v.GetInt64());
    if (v.IsUint64()) return QString::number(v.GetUint64());
    if (v.IsNumber()) return QString::number(v.GetDouble(), 'g', 15);
    return {};
}

QString member(const rapidjson::Value& object, const char* name) {
    const auto it = object.FindMember(name);
    return it == object.MemberEnd() ? QString() : toText(it->value);
}

std::optional<QString> optionalMember(const rapidjson::Value& object, const char* name) {
    const auto it = object.FindMember(name);
    // Null counts as absent, but an empty string counts as present. The difference matters for
    // html, where a present but empty value still makes isHtml() true.
    if (it == object.MemberEnd() || it->value.IsNull()) return std::nullopt;
    return toText(it->value);
}

TemplateDef readEntry(const rapidjson::Value& entry) {
    TemplateDef def;
    def.id = member(entry, "id");
    def.title = member(entry, "title");
    const auto fields = entry.FindMember("fields");
    if (fields != entry.MemberEnd() && fields->value.IsArray()) {
        for (const auto& f : fields->value.GetArray()) {
            if (!f.IsObject()) continue;
            TemplateField field;
            field.name = member(f, "name");
            field.label = member(f, "label");
            const auto ml = f.FindMember("multiline");
            // Only a JSON true sets the flag; the number 1 or the string "true" reads as false.
            field.multiline = ml != f.MemberEnd() && ml->value.IsBool() && ml->value.GetBool();
            def.fields.append(field);
        }
    }
    const auto sample = entry.FindMember("sample");
    if (sample != entry.MemberEnd() && sample->value.IsObject()) {
        for (const auto& m : sample->value.GetObject())
            def.sample.set(QString::fromUtf8(m.name.GetString(), int(m.name.GetStringLength())),
                           toText(m.value));
    }
    def.html = optionalMember(entry, "html");
    def.source = optionalMember(entry, "source");
    def.attribution = optionalMember(entry, "attribution");
    def.categoryName = optionalMember(entry, "categoryName");

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // The whole entry is written out, not just the members picked above, which is how unknown
    // members survive. Members keep their order; spacing from the file does not.
    entry.Accept(writer);
    def.storedJson = QByteArray(buffer.GetString(), qsizetype(buffer.GetSize()));
    return def;
}

void writeString(rapidjson::Writer<rapidjson::StringBuffer>& writer, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    writer.String(utf8.constData(), rapidjson::SizeType(utf8.size()));
}

}  // namespace

std::optional<QList<TemplateDef>> parseTemplateRegistry(const QByteArray& text) {
    rapidjson::Document doc;
    doc.Parse(text.constData(), size_t(text.size()));
    // An empty text is a parse error too and gives nothing, whereas "[]" gives an empty list.
    if (doc.HasParseError() || !doc.IsArray()) return std::nullopt;
    QList<TemplateDef> list;
    for (const auto& entry : doc.GetArray())
        if (entry.IsObject()) list.append(readEntry(entry));
    return list;
}

QByteArray serializeTemplateRegistry(const QList<TemplateDef>& templates) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const TemplateDef& def : templates) {
        if (!def.storedJson.isEmpty()) {
            // RawValue copies the bytes without checking them, so storedJson must hold exactly one
            // complete JSON object, as readEntry produces. The type argument serves the writer's
            // own bookkeeping; commas between entries are still its work.
            writer.RawValue(def.storedJson.constData(), size_t(def.storedJson.size()),
                            rapidjson::kObjectType);
            continue;
        }
        writer.StartObject();
        writer.Key("id");
        writeString(writer, def.id);
        writer.Key("title");
        writeString(writer, def.title);
        writer.Key("fields");
        writer.StartArray();
        for (const TemplateField& f : def.fields) {
            writer.StartObject();
            writer.Key("name");
            writeString(writer, f.name);
            writer.Key("label");
            writeString(writer, f.label);
            writer.Key("multiline");
            writer.Bool(f.multiline);
            writer.EndObject();
        }
        writer.EndArray();
        writer.Key("sample");
        writer.StartObject();
        for (const auto& [name, value] : def.sample) {
            // Inside an object the writer takes values alternately as name and value, so this
            // string becomes the key although Key() is not called. The two writes must stay paired
            // and in this order.
            writeString(writer, name);
            writeString(writer, value);
        }
        writer.EndObject();
        // Leaving the member out, rather than writing an empty string, lets a template without a
        // page read back with isHtml() false.
        if (def.html) {
            writer.Key("html");
            writeString(writer, *def.html);
        }
        writer.EndObject();
    }
    writer.EndArray();
    return QByteArray(buffer.GetString(), qsizetype(buffer.GetSize()));
}

}  // namespace casevane::documents
