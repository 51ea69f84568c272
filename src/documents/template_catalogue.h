#pragma once

// The list of document kinds Casevane can draft: the five built-in Word
// templates, the user's own templates (kept in templates.json) and the four quick
// forms. The catalogue answers look-ups only; it renders nothing.
//
// The user list lives here for the life of the process and belongs to the UI
// thread, like the record set.

#include "store/records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace casevane::documents {

struct TemplateField {
    QString name;   // the tag name
    QString label;  // shown above the input
    bool multiline = false;
    friend bool operator==(const TemplateField&, const TemplateField&) = default;
};

struct TemplateDef {
    QString id;
    QString title;
    QList<TemplateField> fields;
    store::TextMap sample;
    std::optional<QString> html;  // present on composer templates: rendered as HTML
    std::optional<QString> source;
    std::optional<QString> attribution;
    std::optional<QString> categoryName;
    // The entry exactly as it was read from templates.json, so members this
    // program does not know survive a rewrite of the registry. Empty for built-ins
    // and for every entry (re)saved by this program.
    QByteArray storedJson;

    bool isHtml() const { return html.has_value(); }
};

struct DictionaryField {
    QString name;
    QString label;
    QString group;  // "case", "party" or "advocate"
};

// The twenty well-known fields the composer offers, in order.
const QList<DictionaryField>& fieldDictionary();
// Filled from the matter and the advocate profile; never asked for as particulars.
const QStringList& autoFields();
// The six party roles a particular can be linked to a party record by.
const QStringList& partyFields();

// The five built-ins in catalogue order.
const QList<TemplateDef>& builtinTemplates();
bool isBuiltinTemplate(const QString& id);

// The built-ins followed by the user templates in stored order.
QList<TemplateDef> allTemplates();
const QList<TemplateDef>& userTemplates();
void setUserTemplates(QList<TemplateDef> templates);
bool isUserTemplate(const QString& id);
// The first template of allTemplates() with that id, else the bail template.
// Never fails, so a matter whose template was deleted keeps working.
const TemplateDef& findTemplate(const QString& id);

// Lets the practice layer name document types by this catalogue's titles
// (user templates included); called when the user templates are loaded.
void installTemplateTitleLookup();

// The fields of a template that are not filled automatically, in template order.
QList<TemplateField> particularFields(const TemplateDef& def);

// The dictionary label, else the name split before capitals ("noticeDate" → "Notice Date").
QString fieldLabel(const QString& name);
// Every distinct {name} tag of an HTML text, in order of first appearance.
QStringList extractFieldNames(const QString& html);

}  // namespace casevane::documents
