/*
 * Offers two commands over the stored practice records: one makes a bill's PDF, the other prints
 * the dashboard figures as JSON. They obtain their records differently. The bill command loads a
 * Store itself and runs under the writer lock, while the summary reads the records through
 * readRecordsOnly and moves them into a fresh Store, so it needs no lock.
 */
#include "cli/command_groups.h"
#include "cli/read_records.h"

#include "documents/bill_pdf.h"
#include "documents/template_catalogue.h"
#include "documents/user_templates.h"
#include "host/clock.h"
#include "host/host_commands.h"
#include "host/host_executor.h"
#include "practice/cases.h"
#include "practice/dashboard_figures.h"
#include "store/record_json.h"
#include "store/record_repair.h"
#include "store/store.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace casevane::cli {

namespace {

using Outcome = std::variant<host::CallValue, QString>;

// Writes the PDF of a stored bill into the data folder (save_doc, under the
// cleaned bill number) and prints where it went, so the bill a client receives
// can be checked without the window.
Outcome billPdfCommand(const host::CallArgs& args) {
    // The matter line names the case's template; user templates need the registry.
    documents::loadUserTemplates();
    documents::installTemplateTitleLookup();

    store::Store store(host::HostExecutor::instance());
    store.load();
    const QString caseId = args.text("caseId");
    const QString billId = args.text("billId");
    // The matter and bill pointers are borrowed, so the store has to stay alive and unchanged
    // until the PDF is built.
    const store::Case* matter = practice::findCase(store, caseId);
    if (!matter) return QStringLiteral("No case with id %1.").arg(caseId);
    const store::Bill* bill = nullptr;
    // The loop takes references because the address of b is kept; a copy would be gone after each
    // pass. Only this case's bills are searched, so the id of another case's bill is reported as
    // not found. If an id occurred twice, the last one would win.
    for (const store::Bill& b : matter->bills) {
        if (b.id == billId) bill = &b;
    }
    if (!bill) return QStringLiteral("No bill with id %1 in this case.").arg(billId);

    const QByteArray pdf = documents::billPdf(store, *matter, *bill);
    const QString name = documents::billPdfFileName(bill->no);
    auto saved = host::onHost([&] { return host::saveDoc(name, pdf); });
    if (!saved) return saved.error();
    return host::CallValue(saved.value());
}

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeText(JsonWriter& w, const char* key, const QString& value) {
    w.Key(key);
    // The bytes need a named variable to stay alive during the write. The length is passed
    // explicitly, so text containing a zero character is not cut short.
    const QByteArray utf8 = value.toUtf8();
    w.String(utf8.constData(), static_cast<rapidjson::SizeType>(utf8.size()));
}

// An empty list is written as [], so the key is present either way. Every item needs a non-null
// caseRecord, as its case number is read from there.
void writeItems(JsonWriter& w, const char* key, const QList<practice::DueItem>& items) {
    w.Key(key);
    w.StartArray();
    for (const practice::DueItem& item : items) {
        w.StartObject();
        writeText(w, "date", item.date);
        writeText(w, "kind", item.kind);
        writeText(w, "label", item.label);
        writeText(w, "caseId", item.caseId);
        writeText(w, "caseNo", item.caseRecord->caseNo);
        w.EndObject();
    }
    w.EndArray();
}

// The dashboard's figures as one JSON object, for a morning agenda in a script.
Outcome summaryCommand(const host::CallArgs&) {
    auto records = readRecordsOnly();
    if (auto* error = std::get_if<QString>(&records)) return *error;
    store::Store store(host::HostExecutor::instance());
    // The figures below are computed from a Store, so the records are moved into one instead of
    // calling load. The variable records must not be used after this.
    store.recordSet() = std::move(std::get<store::RecordSet>(records));

    const practice::PracticeTotals totals = practice::practiceTotals(store, Clock::today());
    // The command's help text spells out 60 days by itself, so a change to this constant needs
    // that text changed too.
    const practice::DueLists due = practice::dueItems(store, practice::kDashboardWindowDays);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    w.Key("totalCases");
    w.Int(totals.cases);
    w.Key("casesThisMonth");
    w.Int(totals.casesThisMonth);
    w.Key("activeCases");
    w.Int(totals.active);
    w.Key("outstanding");
    // Written as a double, so a whole amount keeps its decimal point: 1250 prints as 1250.0.
    w.Double(totals.fees.outstanding);
    writeItems(w, "overdue", due.overdue);
    writeItems(w, "upcoming", due.upcoming);
    w.Key("drafts");
    w.Int(totals.drafts);
    w.EndObject();
    // The text is already JSON, hence RawJson rather than the plain string bill_pdf returns.
    // QByteArray copies the bytes, so the result outlives buffer.
    return host::CallValue(host::RawJson{QByteArray(buffer.GetString(), static_cast<qsizetype>(buffer.GetSize()))});
}

}  // namespace

void registerPracticeCommands(host::CommandRegistry& registry) {
    registry.add({
        QStringLiteral("bill_pdf"),
        {{QStringLiteral("caseId"), host::ArgKind::Text}, {QStringLiteral("billId"), host::ArgKind::Text}},
        billPdfCommand,
        true,
        QStringLiteral("Writes the PDF of a stored bill into the data folder under its number and prints its path."),
    });
    registry.add({
        QStringLiteral("summary"),
        {},
        summaryCommand,
        false,
        QStringLiteral("Prints the dashboard's figures: case counts, outstanding fees, overdue items and those due "
                       "in the next 60 days, drafts. Reads the store file only; runs beside the desktop program."),
    });
}

}  // namespace casevane::cli
