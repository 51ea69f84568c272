#include "cli/command_groups.h"
#include "cli/read_records.h"

#include "host/clock.h"
#include "host/file_io.h"
#include "host/fs_path.h"
#include "host/host_commands.h"
#include "practice/calendar_export.h"

#include <QFileInfo>

namespace casevane::cli {

namespace {

using Outcome = std::variant<host::CallValue, QString>;

// Writes the calendar of every hearing, open reminder and open task as an
// .ics file. It only reads the records, so it runs beside the desktop program.
Outcome exportIcsCommand(const host::CallArgs& args) {
    auto records = readRecordsOnly();
    if (auto* error = std::get_if<QString>(&records)) return *error;
    const practice::CalendarFile ics = practice::calendarIcs(std::get<store::RecordSet>(records), Clock::nowUtc());
    if (ics.events == 0) return practice::nothingToExportText();
    const QString out = QFileInfo(args.text("out")).absoluteFilePath();
    if (auto written = host::onHost([&] { return host::replaceFile(host::toFsPath(out), ics.bytes); }); !written) {
        return written.error();
    }
    return host::CallValue(out);
}

}  // namespace

void registerCalendarCommands(host::CommandRegistry& registry) {
    registry.add({
        QStringLiteral("export_ics"),
        {{QStringLiteral("out"), host::ArgKind::Text}},
        exportIcsCommand,
        false,
        QStringLiteral("Writes every hearing, open reminder and open task as an iCalendar file (.ics) at out and "
                       "prints its path; reads the store file only, so it runs beside the desktop program."),
    });
}

}  // namespace casevane::cli
