#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <rapidjson/document.h>

#include <functional>
#include <map>
#include <variant>

namespace casevane::host {

// The kinds a command argument can have on the call boundary.
enum class ArgKind {
    Text,    // a JSON string
    Bytes,   // a JSON array of integers 0-255
    Bool,    // true/false
    Number,  // a JSON number
    Object,  // a JSON object, handed to the command as it is
    Array,   // a JSON array, handed to the command as it is
    Any,     // any JSON value
};

struct ArgSpec {
    QString name;
    ArgKind kind;
    bool optional = false;
};

// Compact JSON text that is passed through as a result without re-encoding.
struct RawJson {
    QByteArray text;
};

// What a command returns: nothing (null), text, bytes, true/false or raw JSON.
using CallValue = std::variant<std::monostate, QString, QByteArray, bool, RawJson>;

// Arguments of one call, already checked against the command's ArgSpecs.
class CallArgs {
public:
    explicit CallArgs(const rapidjson::Value& object) : m_object(object) {}
    bool has(const char* name) const;
    QString text(const char* name) const;      // "" when an optional argument is absent
    QByteArray bytes(const char* name) const;
    bool boolean(const char* name) const;
    double number(const char* name) const;
    const rapidjson::Value* value(const char* name) const;  // nullptr when absent

private:
    const rapidjson::Value& m_object;
};

struct CallOutcome {
    enum class Kind { Ok, Failed, BadCall };
    Kind kind = Kind::Ok;
    QByteArray json;  // Ok: the result as one line of JSON
    QString error;    // Failed: the command's error text; BadCall: what was wrong with the call
};

// Name → handler, with the argument checking of the call boundary. The desktop
// program uses the typed C++ functions directly; this table serves casevane-cli.
class CommandRegistry {
public:
    using Handler = std::function<std::variant<CallValue, QString>(const CallArgs&)>;

    struct Command {
        QString name;
        QList<ArgSpec> args;
        Handler handler;
        bool writes = false;  // writes the data folder, the mirror or the preferences
        QString summary;
        // Further checks of the whole argument object once every listed
        // argument passed (members the list does not name, say); returns what
        // is wrong with the call, or "".
        std::function<QString(const rapidjson::Value& args)> checkAll = {};
    };

    void add(Command command);
    const Command* find(const QString& name) const;
    QList<const Command*> all() const;

    // Checks the argument object (JSON text) against the command, then runs it.
    CallOutcome call(const QString& name, const QByteArray& argsJson) const;
    // Checks only; returns the message of a bad call or an empty text.
    QString check(const Command& command, const rapidjson::Value& args) const;

    static QByteArray toJson(const CallValue& value);

private:
    std::map<QString, Command> m_commands;
};

// Reads a string value as QString (RapidJSON holds UTF-8).
QString jsonString(const rapidjson::Value& v);

}  // namespace casevane::host
