#include "documents/docx_rendering.h"

#include "documents/docx_from_html.h"
#include "documents/fill_html.h"
#include "documents/template_catalogue.h"
#include "documents/user_templates.h"
#include "documents/word_engine.h"
#include "store/settings.h"

namespace casevane::documents {

Result<QByteArray> renderDocx(const QString& templateId, const WordValues& values) {
    const auto document = loadTemplateDocument(templateId);
    if (!document) return document;
    const store::Settings settings = store::readSettings();
    std::optional<FontChoice> force;
    if (settings.forceDocFont) force = FontChoice{settings.docFont, settings.effectiveFontSize()};
    return renderWordTemplate(document.value(), values, force);
}

Result<QByteArray> renderByType(const QString& templateId, const store::TextMap& values) {
    const TemplateDef& def = findTemplate(templateId);
    if (def.html) return htmlToDocx(fillHtml(*def.html, values));
    return renderDocx(templateId, WordValues(values));
}

}  // namespace casevane::documents
