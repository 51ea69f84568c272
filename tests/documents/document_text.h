#pragma once

// The visible text of a generated Word document, for assertions.

#include "docx_fixture.h"

#include <pugixml.hpp>

#include <cstring>

namespace casevane::test {

// Every w:t of the part in document order; paragraphs end with "\n", breaks are "[br]".
inline QString partText(const QByteArray& xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default | pugi::parse_ws_pcdata))
        return QStringLiteral("<broken xml>");
    QString text;
    struct Walker : pugi::xml_tree_walker {
        QString* out;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() != pugi::node_element) return true;
            if (std::strcmp(node.name(), "w:t") == 0) *out += QString::fromUtf8(node.text().get());
            else if (std::strcmp(node.name(), "w:br") == 0) *out += QStringLiteral("[br]");
            else if (std::strcmp(node.name(), "w:p") == 0 && !out->isEmpty() && !out->endsWith(QLatin1Char('\n')))
                *out += QLatin1Char('\n');
            return true;
        }
    } walker;
    walker.out = &text;
    doc.traverse(walker);
    return text;
}

inline QString documentText(const QByteArray& docx) {
    return partText(readPart(docx, QStringLiteral("word/document.xml")));
}

}  // namespace casevane::test
