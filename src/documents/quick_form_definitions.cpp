/*
 * Holds a fixed table of forms and finds them by id. Two small helpers turn UTF-8 literals into
 * the Qt structs, and the list is built from them on the first call to quickForms(). Later calls
 * return the same list, so the pointers findQuickForm() gives out into it stay valid for the rest
 * of the run.
 */
#include "documents/quick_form_definitions.h"

namespace casevane::documents {

namespace {

// Labels hold characters outside ASCII, such as the long dash and the middle dot, so the literals
// must be read as UTF-8. A field is single-line unless its entry ends in true.
TemplateField f(const char* name, const char* label, bool multiline = false) {
    return TemplateField{QString::fromUtf8(name), QString::fromUtf8(label), multiline};
}

QuickFormDef form(const char* id, const char* title, const char* category, const char* desc,
                  QList<TemplateField> fields) {
    return QuickFormDef{QString::fromUtf8(id), QString::fromUtf8(title), QString::fromUtf8(category),
                        QString::fromUtf8(desc), std::move(fields)};
}

}  // namespace

const QList<QuickFormDef>& quickForms() {
    // Built once, even when several threads make the first call together. Field names are unique
    // within a form but not across forms: "subject" is in both rti and legal-notice, so a name
    // identifies a field only together with its form's id.
    static const QList<QuickFormDef> forms = {
        form("rti", "RTI Application", "Citizen",
             "Application under the Right to Information Act, 2005",
             {
                 f("pio", "To — Public Information Officer / Office & address", true),
                 f("subject", "Subject"),
                 f("info", "Information sought (point-wise)", true),
                 f("period", "Period / years (optional)"),
                 f("applicant", "Applicant name"),
                 f("address", "Applicant address", true),
                 f("mobile", "Mobile"),
             }),
        form("police-complaint", "Police Complaint (FIR request)", "Criminal",
             "Written complaint to the SHO requesting registration of an FIR",
             {
                 f("station", "To — Station House Officer, Police Station"),
                 f("complainant", "Complainant name"),
                 f("cAddress", "Complainant address", true),
                 f("cMobile", "Complainant mobile"),
                 f("accused", "Accused name(s) & description", true),
                 f("when", "Date & time of incident"),
                 f("where", "Place of incident"),
                 f("facts", "Facts of the incident", true),
             }),
        form("legal-notice", "Legal Notice", "Civil", "Advocate's legal notice through the firm",
             {
                 f("noticee", "To (recipient name & address)", true),
                 f("client", "On behalf of (client name)"),
                 f("clientAddr", "Client address", true),
                 f("subject", "Subject"),
                 f("facts", "Facts / grievance", true),
                 f("demand", "Demand / relief called for", true),
                 f("days", "Compliance period (days)"),
             }),
        form("affidavit", "General Affidavit", "Miscellaneous",
             "A general sworn affidavit with verification",
             {
                 f("deponent", "Deponent name"),
                 f("rel", "S/o · D/o · W/o"),
                 f("age", "Age"),
                 f("occupation", "Occupation"),
                 f("address", "Address", true),
                 f("statements", "Statements (each on a new line)", true),
                 f("place", "Place"),
             }),
    };
    return forms;
}

// Ids are compared exactly, with case: "rti" finds the first form, "RTI" gives nullptr, and
// callers must test for that.
const QuickFormDef* findQuickForm(const QString& id) {
    // Iterates by reference, so the address returned is that of the list's own element and not of
    // a copy that ends with the loop.
    for (const QuickFormDef& def : quickForms())
        if (def.id == id) return &def;
    return nullptr;
}

}  // namespace casevane::documents
