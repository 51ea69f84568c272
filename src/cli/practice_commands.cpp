#include "cli/command_groups.h"

#include "documents/bill_pdf.h"
#include "documents/template_catalogue.h"
#include "documents/user_templates.h"
#include "host/host_commands.h"
#include "host/host_executor.h"
#include "practice/cases.h"
#include "store/store.h"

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
    const store::Case* matter = practice::findCase(store, caseId);
    if (!matter) return QStringLiteral("No case with id %1.").arg(caseId);
    const store::Bill* bill = nullptr;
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

}  // namespace

void registerPracticeCommands(host::CommandRegistry& registry) {
    registry.add({
        QStringLiteral("bill_pdf"),
        {{QStringLiteral("caseId"), host::ArgKind::Text}, {QStringLiteral("billId"), host::ArgKind::Text}},
        billPdfCommand,
        true,
        QStringLiteral("Writes the PDF of a stored bill into the data folder under its number and prints its path."),
    });
}

}  // namespace casevane::cli
