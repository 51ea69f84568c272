#pragma once

// Every built-in template rendered with its sample values: the Word documents
// the benchmarks convert and open.

#include "documents/docx_rendering.h"
#include "documents/template_catalogue.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace casevane::bench {

// (name, .docx bytes) per document.
using NamedDocuments = QList<QPair<QString, QByteArray>>;

// Each built-in under its id; the error names the template that failed.
inline Result<NamedDocuments> renderedBuiltins() {
    NamedDocuments rendered;
    for (const auto& def : documents::builtinTemplates()) {
        const auto docx = documents::renderByType(def.id, def.sample);
        if (!docx.ok()) return Result<NamedDocuments>::failure(def.id + QStringLiteral(": ") + docx.error());
        rendered.append({def.id, docx.value()});
    }
    return rendered;
}

}  // namespace casevane::bench
