#pragma once

// Rendering a template by id into .docx bytes, with the current settings.

#include "documents/word_engine.h"
#include "documents/word_values.h"
#include "host/result.h"

#include <QByteArray>

#include <optional>

namespace casevane::documents {

// One template's rendering with what it needs from the interface thread taken
// along (its catalogue entry and the settings' font), so the rendering itself
// can run on the host worker.
struct Rendering {
    QString templateId;
    std::optional<QString> html;       // an HTML template, already filled
    store::TextMap values;             // the values of a Word template
    std::optional<FontChoice> force;   // a Word template's forced font, when the settings ask for one
    QString htmlFont;                  // the font and size an HTML template's package carries
    double htmlPoints = 12;
};

// Reads the catalogue and the settings: call it on the interface thread.
Rendering prepareRendering(const QString& templateId, const store::TextMap& values);
// Runs anywhere; a user template's document is read through the host commands.
// An HTML template is filled as HTML and wrapped; any other goes through the
// Word engine, then font forcing when the settings asked for it.
Result<QByteArray> render(const Rendering& rendering);

// The Word engine on the template's document, then font forcing when the
// settings ask for it.
Result<QByteArray> renderDocx(const QString& templateId, const WordValues& values);

// prepareRendering and render in one go, on the calling thread.
Result<QByteArray> renderByType(const QString& templateId, const store::TextMap& values);

}  // namespace casevane::documents
