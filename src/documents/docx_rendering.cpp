/*
 * Turns a template id and its values into .docx bytes in two steps. prepareRendering looks up the
 * template and the settings and packs what it finds into a Rendering; render then works from that
 * alone, apart from loading a Word template's document. This split lets the second step run on
 * another thread.
 */
#include "documents/docx_rendering.h"

#include "documents/docx_from_html.h"
#include "documents/fill_html.h"
#include "documents/template_catalogue.h"
#include "documents/user_templates.h"
#include "store/settings.h"

namespace casevane::documents {

namespace {

std::optional<FontChoice> forcedFont(const store::Settings& settings) {
    if (!settings.forceDocFont) return std::nullopt;
    return FontChoice{settings.docFont, settings.effectiveFontSize()};
}

}  // namespace

Rendering prepareRendering(const QString& templateId, const store::TextMap& values) {
    const TemplateDef& def = findTemplate(templateId);
    const store::Settings settings = store::readSettings();
    Rendering rendering;
    rendering.templateId = templateId;
    // HTML is filled at once, so the Rendering carries finished text and no reference into the
    // catalogue entry.
    if (def.html) {
        rendering.html = fillHtml(*def.html, values);
        rendering.htmlFont = settings.docFont;
        rendering.htmlPoints = settings.effectiveFontSize();
    } else {
        rendering.values = values;
        rendering.force = forcedFont(settings);
    }
    return rendering;
}

Result<QByteArray> render(const Rendering& rendering) {
    // The test is whether html is set, not whether it has text, so a template that fills to an
    // empty string is still wrapped as HTML.
    if (rendering.html) return htmlToDocxWith(*rendering.html, rendering.htmlFont, rendering.htmlPoints);
    const auto document = loadTemplateDocument(rendering.templateId);
    if (!document) return document;
    return renderWordTemplate(document.value(), WordValues(rendering.values), rendering.force);
}

Result<QByteArray> renderDocx(const QString& templateId, const WordValues& values) {
    const auto document = loadTemplateDocument(templateId);
    if (!document) return document;
    // Unlike render, this reads the settings itself, so the thread rule of prepareRendering
    // applies here too.
    return renderWordTemplate(document.value(), values, forcedFont(store::readSettings()));
}

Result<QByteArray> renderByType(const QString& templateId, const store::TextMap& values) {
    return render(prepareRendering(templateId, values));
}

}  // namespace casevane::documents
