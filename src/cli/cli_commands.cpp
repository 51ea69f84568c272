/*
 * Turns one command line into output text and an exit status. The registry is filled first, then
 * either the help is printed or the named command is looked up, given the writer lock if it
 * writes, and called. Results go to out and errors to err, so the caller decides where the bytes
 * end up. The lock has to be settled before the call, since nothing after that point checks for
 * another writer.
 */
#include "cli/cli_commands.h"

#include "cli/command_groups.h"
#include "host/config_folder.h"

namespace casevane::cli {

void registerAllCommands(host::CommandRegistry& registry) {
    registerHostCommands(registry);
    registerStoreCommands(registry);
    registerPracticeCommands(registry);
    registerCalendarCommands(registry);
    registerDocumentCommands(registry);
    registerPrintCommands(registry);
    registerOnlineCommands(registry);
}

namespace {

QByteArray helpText(const host::CommandRegistry& registry) {
    QByteArray text =
        "Usage: casevane-cli <command> [ARGS]\n"
        "  ARGS: a JSON object of named arguments, or - to read it from stdin.\n"
        "  Prints the result as one line of JSON; a failing command prints its error\n"
        "  on stderr and exits 1; a bad call (unknown command, malformed JSON, missing\n"
        "  or mistyped argument) exits 2 and runs nothing.\n\nCommands:\n";
    for (const auto* command : registry.all()) {
        QByteArray line = "  " + command->name.toUtf8();
        QStringList args;
        for (const auto& spec : command->args) {
            // Optional arguments stand in brackets, so generate is listed as {caseId,
            // [templateId]}.
            args << (spec.optional ? QStringLiteral("[%1]").arg(spec.name) : spec.name);
        }
        if (!args.isEmpty()) line += " {" + args.join(QStringLiteral(", ")).toUtf8() + "}";
        if (!command->summary.isEmpty()) line += "\n      " + command->summary.toUtf8();
        text += line + "\n";
    }
    return text;
}

}  // namespace

int runCli(const QStringList& args, QByteArray& out, QByteArray& err, const QByteArray& stdinText) {
    host::CommandRegistry registry;
    registerAllCommands(registry);

    // Only the first argument is tested, and before the count, so --help followed by anything
    // still prints help. Running with no arguments prints the same text but returns 2, so a script
    // that lost its command name sees a failure.
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        out += helpText(registry);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.first();
    if (args.size() > 2) {
        err += "too many arguments: give the command and one JSON object\n";
        return 2;
    }
    QByteArray json = args.size() == 2 ? args.at(1).toUtf8() : QByteArray("{}");
    // Stdin text replaces the dash as it is. Empty input stays empty rather than becoming {}, and
    // so does not parse as JSON.
    if (json == "-") json = stdinText;

    const auto* command = registry.find(name);
    if (!command) {
        err += QStringLiteral("unknown command `%1` (see --help)\n").arg(name).toUtf8();
        return 2;
    }
    // Declared outside the block below so that it is still in scope while registry.call runs.
    host::WriterLock lock;
    if (command->writes) {
        // Check the call before taking the lock, so a bad call never waits on it.
        rapidjson::Document doc;
        doc.Parse(json.constData(), static_cast<size_t>(json.size()));
        // On malformed JSON or a failed check the lock is skipped, and registry.call gets the same
        // text and reports the error.
        if (!doc.HasParseError()) {
            if (registry.check(*command, doc).isEmpty()) {
                switch (lock.tryAcquire()) {
                case host::WriterLock::Outcome::Acquired: break;
                case host::WriterLock::Outcome::HeldElsewhere:
                    err += QByteArray(host::kRunningMessage) + "\n";
                    return 1;
                case host::WriterLock::Outcome::Unusable:
                    // Without the lock nothing keeps this write apart from the
                    // desktop program's: refuse, and say what is wrong.
                    err += lock.problem().toUtf8() + "\n";
                    return 1;
                }
            }
        }
    }
    const host::CallOutcome outcome = registry.call(name, json);
    switch (outcome.kind) {
    case host::CallOutcome::Kind::Ok:
        out += outcome.json + "\n";
        return 0;
    case host::CallOutcome::Kind::Failed:
        err += outcome.error.toUtf8() + "\n";
        return 1;
    case host::CallOutcome::Kind::BadCall:
        err += outcome.error.toUtf8() + "\n";
        return 2;
    }
    return 2;
}

}  // namespace casevane::cli
