/*
 * Runs commands by name, taking JSON text in and giving JSON text back. call() finds the command,
 * parses the text, has check() compare it with the command's ArgSpecs, then passes the handler a
 * CallArgs view of the parsed document and encodes what it returns with toJson(). The view holds a
 * reference to that document, so a handler must not keep it beyond its own run. The getters of
 * CallArgs report no errors; they fall back to an empty or zero value and leave type errors to
 * check().
 */
#include "host/command_registry.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

namespace casevane::host {

QString jsonString(const rapidjson::Value& v) {
    return QString::fromUtf8(v.GetString(), static_cast<qsizetype>(v.GetStringLength()));
}

namespace {

const char* kindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::Text: return "a string";
    case ArgKind::Bytes: return "an array of numbers 0-255";
    case ArgKind::Bool: return "true or false";
    case ArgKind::Number: return "a number";
    case ArgKind::Object: return "an object";
    case ArgKind::Array: return "an array";
    case ArgKind::Any: return "a JSON value";
    }
    return "";
}

// A whole number passes in either spelling, so 7 and 7.0 are bytes, while 7.5, -1 and 256 are not.
bool isByte(const rapidjson::Value& v) {
    if (v.IsInt()) return v.GetInt() >= 0 && v.GetInt() <= 255;
    if (v.IsDouble()) {
        const double d = v.GetDouble();
        return d >= 0 && d <= 255 && std::floor(d) == d;
    }
    return false;
}

bool matches(ArgKind kind, const rapidjson::Value& v) {
    switch (kind) {
    case ArgKind::Text: return v.IsString();
    case ArgKind::Bool: return v.IsBool();
    case ArgKind::Number: return v.IsNumber();
    case ArgKind::Object: return v.IsObject();
    case ArgKind::Array: return v.IsArray();
    case ArgKind::Any: return true;
    case ArgKind::Bytes:
        if (!v.IsArray()) return false;
        // An empty array passes and later reads as an empty QByteArray.
        for (const auto& item : v.GetArray()) {
            if (!isByte(item)) return false;
        }
        return true;
    }
    return false;
}

}  // namespace

bool CallArgs::has(const char* name) const { return value(name) != nullptr; }

const rapidjson::Value* CallArgs::value(const char* name) const {
    auto it = m_object.FindMember(name);
    // An explicit null reads as absent, the same rule check() applies.
    if (it == m_object.MemberEnd() || it->value.IsNull()) return nullptr;
    return &it->value;
}

QString CallArgs::text(const char* name) const {
    const auto* v = value(name);
    return v && v->IsString() ? jsonString(*v) : QString();
}

QByteArray CallArgs::bytes(const char* name) const {
    QByteArray out;
    const auto* v = value(name);
    if (!v || !v->IsArray()) return out;
    out.reserve(static_cast<qsizetype>(v->Size()));
    for (const auto& item : v->GetArray()) {
        // The casts do no range check; they rely on the argument being declared as Bytes, so that
        // isByte() has already admitted each item.
        out.append(static_cast<char>(item.IsInt() ? item.GetInt() : static_cast<int>(item.GetDouble())));
    }
    return out;
}

// Absent, null and false all give false; has() tells a given false from a missing argument.
bool CallArgs::boolean(const char* name) const {
    const auto* v = value(name);
    return v && v->IsBool() && v->GetBool();
}

double CallArgs::number(const char* name) const {
    const auto* v = value(name);
    return v && v->IsNumber() ? v->GetDouble() : 0.0;
}

void CommandRegistry::add(Command command) {
    // The key is copied out before the command is moved from. Adding a name again replaces the
    // earlier command.
    const QString name = command.name;
    m_commands.insert_or_assign(name, std::move(command));
}

const CommandRegistry::Command* CommandRegistry::find(const QString& name) const {
    auto it = m_commands.find(name);
    return it == m_commands.end() ? nullptr : &it->second;
}

// The pointers refer to entries inside the map, so they stay valid when other commands are added.
// The order is that of the map's QString keys.
QList<const CommandRegistry::Command*> CommandRegistry::all() const {
    QList<const Command*> list;
    for (const auto& [name, command] : m_commands) list.append(&command);
    return list;
}

QString CommandRegistry::check(const Command& command, const rapidjson::Value& args) const {
    if (!args.IsObject()) return QStringLiteral("%1: the arguments must be a JSON object").arg(command.name);
    for (const ArgSpec& spec : command.args) {
        const QByteArray key = spec.name.toUtf8();
        auto it = args.FindMember(key.constData());
        const bool present = it != args.MemberEnd() && !it->value.IsNull();
        if (!present) {
            // An optional argument given as null skips the type check too, so it is accepted
            // whatever its kind.
            if (spec.optional) continue;
            return QStringLiteral("missing argument `%1` for command `%2`").arg(spec.name, command.name);
        }
        if (!matches(spec.kind, it->value)) {
            return QStringLiteral("invalid argument `%1` for command `%2`: expected %3")
                .arg(spec.name, command.name, QLatin1String(kindName(spec.kind)));
        }
    }
    // Members that no ArgSpec lists are not reported by the loop; checkAll is the place to reject
    // them.
    return command.checkAll ? command.checkAll(args) : QString();
}

CallOutcome CommandRegistry::call(const QString& name, const QByteArray& argsJson) const {
    CallOutcome outcome;
    const Command* command = find(name);
    if (!command) {
        outcome.kind = CallOutcome::Kind::BadCall;
        outcome.error = QStringLiteral("unknown command `%1` (see --help)").arg(name);
        return outcome;
    }
    rapidjson::Document doc;
    // Blank text counts as an empty object, so a command with a required argument reports that
    // argument as missing instead of a parse error.
    const QByteArray text = argsJson.trimmed().isEmpty() ? QByteArrayLiteral("{}") : argsJson;
    doc.Parse(text.constData(), static_cast<size_t>(text.size()));
    if (doc.HasParseError()) {
        outcome.kind = CallOutcome::Kind::BadCall;
        outcome.error = QStringLiteral("malformed JSON arguments for command `%1`: %2 (at offset %3)")
                            .arg(name, QString::fromUtf8(rapidjson::GetParseError_En(doc.GetParseError())))
                            .arg(doc.GetErrorOffset());
        return outcome;
    }
    const QString problem = check(*command, doc);
    if (!problem.isEmpty()) {
        outcome.kind = CallOutcome::Kind::BadCall;
        outcome.error = problem;
        return outcome;
    }
    auto result = command->handler(CallArgs(doc));
    // The outer QString alternative is the error, while a text result sits inside CallValue. A
    // handler that returns a bare QString therefore reports failure; successful text has to be
    // wrapped in CallValue.
    if (auto* error = std::get_if<QString>(&result)) {
        outcome.kind = CallOutcome::Kind::Failed;
        outcome.error = *error;
        return outcome;
    }
    outcome.json = toJson(std::get<CallValue>(result));
    return outcome;
}

QByteArray CommandRegistry::toJson(const CallValue& value) {
    // Raw text is returned as it stands, without being parsed, so the handler must supply valid
    // JSON on one line.
    if (const auto* raw = std::get_if<RawJson>(&value)) return raw->text;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    if (std::holds_alternative<std::monostate>(value)) {
        writer.Null();
    } else if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        writer.String(utf8.constData(), static_cast<rapidjson::SizeType>(utf8.size()));
    } else if (const auto* bytes = std::get_if<QByteArray>(&value)) {
        writer.StartArray();
        // Where char is signed, the byte 0xFF is -1 and would be written as 4294967295 without the
        // cast; with it the output is 255.
        for (char c : *bytes) writer.Uint(static_cast<unsigned char>(c));
        writer.EndArray();
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        writer.Bool(*flag);
    }
    return QByteArray(buffer.GetString(), static_cast<qsizetype>(buffer.GetSize()));
}

}  // namespace casevane::host
