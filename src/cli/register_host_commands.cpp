// The host commands on the call boundary of casevane-cli: every command of the
// host command table except pick_folder, which needs the desktop program's GUI.
#include "cli/command_groups.h"
#include "host/host_commands.h"
#include "host/host_executor.h"
#include "store/store.h"

namespace casevane::cli {

namespace {

using host::ArgKind;
using host::ArgSpec;
using host::CallArgs;
using host::CallValue;
using Outcome = std::variant<CallValue, QString>;

// For host calls that produce a value: the error text becomes the QString alternative, and a
// success is moved into the CallValue, which avoids copying large file contents. T must be a type
// CallValue can be built from.
template <typename T>
Outcome fromResult(Result<T> result) {
    if (!result) return result.error();
    return CallValue(std::move(result).value());
}

// For host calls that only succeed or fail: success becomes the empty monostate value, so the
// command has no result to show.
Outcome fromStatus(const Status& status) {
    if (!status) return status.error();
    return CallValue(std::monostate{});
}

// This helper and bytes() leave out the optional flag that other commands set as a third member,
// so each argument declared through them is required.
ArgSpec text(const char* name) { return {QString::fromLatin1(name), ArgKind::Text}; }
ArgSpec bytes(const char* name) { return {QString::fromLatin1(name), ArgKind::Bytes}; }

// Takes the handler last so the lambdas read well at the call sites, then puts the parts in the
// order the registry expects, with the handler before the writes flag. Swapping them here would
// affect every command below.
void add(host::CommandRegistry& registry, const char* name, QList<ArgSpec> args, bool writes, const char* summary,
         host::CommandRegistry::Handler handler) {
    registry.add({QString::fromLatin1(name), std::move(args), std::move(handler), writes, QString::fromUtf8(summary)});
}

}  // namespace

// Each entry pairs an argument list with a handler that reads the same names back. The names are
// plain strings the compiler cannot compare, so renaming an argument means changing both the spec
// and the a.text() or a.bytes() call. The handlers hold no state; they forward to the host
// function and convert its outcome with fromResult or fromStatus.
void registerHostCommands(host::CommandRegistry& registry) {
    // Named constants, so that the bare flag in the calls below can be read without looking up
    // add().
    constexpr bool kWrites = true;
    constexpr bool kReads = false;

    add(registry, "read_store", {}, kReads, "The store file data.json as text (\"\" when there is none).",
        [](const CallArgs&) { return fromResult(host::readStore()); });
    add(registry, "write_store", {text("contents")}, kWrites,
        "Replaces data.json with the text, through data.tmp and a rename.",
        [](const CallArgs& a) { return fromStatus(host::writeStore(a.text("contents"))); });
    add(registry, "read_templates", {}, kReads,
        "The template registry templates.json as text (\"\" when there is none).",
        [](const CallArgs&) { return fromResult(host::readTemplates()); });
    add(registry, "write_templates", {text("contents")}, kWrites,
        "Replaces templates.json with the text, through templates.tmp and a rename.",
        [](const CallArgs& a) { return fromStatus(host::writeTemplates(a.text("contents"))); });
    add(registry, "save_template_doc", {text("id"), bytes("data")}, kWrites,
        "Writes the Word document of a user template to templates/<id>.docx.",
        [](const CallArgs& a) { return fromStatus(host::saveTemplateDoc(a.text("id"), a.bytes("data"))); });
    add(registry, "read_template_doc", {text("id")}, kReads, "The bytes of templates/<id>.docx.",
        [](const CallArgs& a) { return fromResult(host::readTemplateDoc(a.text("id"))); });
    add(registry, "delete_template_doc", {text("id")}, kWrites,
        "Deletes templates/<id>.docx; a missing document is no error.",
        [](const CallArgs& a) { return fromStatus(host::deleteTemplateDoc(a.text("id"))); });

    add(registry, "auto_backup", {text("contents")}, kWrites,
        "Writes backups/data-<seconds>.json and keeps the ten newest .json entries.",
        [](const CallArgs& a) { return fromStatus(host::autoBackup(a.text("contents"))); });
    // Registered with kReads although it creates files under dest: the data folder is the source
    // of the copy, not its target.
    add(registry, "backup_to", {text("dest"), text("name")}, kReads,
        "Copies the data folder (without backups) into <dest>/<name>; prints that folder.",
        [](const CallArgs& a) { return fromResult(host::backupTo(a.text("dest"), a.text("name"))); });
    add(registry, "restore_from", {text("src")}, kWrites,
        "Copies a backup folder (one holding data.json) over the data folder, merging, and rebuilds the mirror "
        "from the restored store file.",
        [](const CallArgs& a) {
            // A failed restore returns before the mirror is touched, so the mirror is rebuilt only
            // after the copy has succeeded.
            const Status restored = host::restoreFrom(a.text("src"));
            if (!restored) return fromStatus(restored);
            // The mirror wins at every load: rebuild it from the restored file,
            // as the desktop program does, or the next load would bring the old
            // records back and the next save would overwrite the restored file.
            store::Store store(host::HostExecutor::instance());
            store.reloadFromFile();
            return fromStatus(restored);
        });
    add(registry, "save_snapshot", {text("docId"), bytes("data")}, kWrites,
        "Writes the soft copy snapshots/<docId>.docx, replacing it; prints its path.",
        [](const CallArgs& a) { return fromResult(host::saveSnapshot(a.text("docId"), a.bytes("data"))); });

    // The path is returned because the free name that was picked can differ from the name asked
    // for; a caller must use the result, not its own argument.
    add(registry, "save_file", {text("dir"), text("subfolder"), text("name"), bytes("data")}, kWrites,
        "Writes a new file under a free name in <dir or data folder>/<subfolder>; prints its path.",
        [](const CallArgs& a) {
            return fromResult(host::saveFile(a.text("dir"), a.text("subfolder"), a.text("name"), a.bytes("data")));
        });
    // Unlike save_file and save_attachment, this keeps the given name, so saving twice under one
    // name leaves only the later contents.
    add(registry, "save_doc", {text("name"), bytes("data")}, kWrites,
        "Writes <name> into the data folder, replacing a file of that name; prints its path.",
        [](const CallArgs& a) { return fromResult(host::saveDoc(a.text("name"), a.bytes("data"))); });
    // As with save_file, callers have to keep the returned path, since a second attachment of the
    // same name is stored under another one.
    add(registry, "save_attachment", {text("caseId"), text("name"), bytes("data")}, kWrites,
        "Writes a new file under a free name in files/<caseId>; prints its path.",
        [](const CallArgs& a) {
            return fromResult(host::saveAttachment(a.text("caseId"), a.text("name"), a.bytes("data")));
        });
    add(registry, "delete_attachment", {text("path")}, kWrites,
        "Deletes an attached file under files/; never fails.", [](const CallArgs& a) {
            // No status is taken from this call, so the command reports success whatever happened
            // to the file.
            host::deleteAttachment(a.text("path"));
            return Outcome(CallValue(std::monostate{}));
        });
    add(registry, "read_file", {text("path")}, kReads, "The bytes of a file.",
        [](const CallArgs& a) { return fromResult(host::readFile(a.text("path"))); });
    // A missing path is a normal answer of false here, not an error, so the bool is wrapped
    // directly instead of going through fromResult.
    add(registry, "file_exists", {text("path")}, kReads, "Whether a file or folder exists at the path.",
        [](const CallArgs& a) { return Outcome(CallValue(host::fileExists(a.text("path")))); });
    // This and the next two commands act on the desktop and return only success or an error text,
    // so they are registered with kReads.
    add(registry, "open_doc", {text("path")}, kReads, "Opens an existing file with its default program.",
        [](const CallArgs& a) { return fromStatus(host::openDoc(a.text("path"))); });
    add(registry, "open_url", {text("url")}, kReads, "Opens a web address (or a path) with its default handler.",
        [](const CallArgs& a) { return fromStatus(host::openUrl(a.text("url"))); });
    add(registry, "reveal_file", {text("path")}, kReads, "Shows the file selected in the file manager.",
        [](const CallArgs& a) { return fromStatus(host::revealFile(a.text("path"))); });
}

}  // namespace casevane::cli
