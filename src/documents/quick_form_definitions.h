#pragma once

// The four ready-made forms of the Quick Generate dialog. They are drafted straight
// to HTML and printed; they are not templates, never appear in allTemplates() and
// are never saved as files. Their body text is built elsewhere from these fields.

#include "documents/template_catalogue.h"

namespace casevane::documents {

struct QuickFormDef {
    QString id;
    QString title;
    QString category;
    QString desc;
    QList<TemplateField> fields;
};

// rti, police-complaint, legal-notice, affidavit, in that order.
const QList<QuickFormDef>& quickForms();
// The form with that id, or nullptr.
const QuickFormDef* findQuickForm(const QString& id);

}  // namespace casevane::documents
