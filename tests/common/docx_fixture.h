/*
 * Works entirely in memory. makeDocx wraps the body, puts it behind a content types part, appends
 * the caller's parts and passes the list to makePackage, while readPart opens the finished bytes
 * again. A failure to build ends the test program, but a failure to read comes back as marker
 * text.
 */
#pragma once

// Small Word packages built in the tests: a document part made of the given body
// XML, optional styles, headers and footers, zipped with the program's own zip
// code, and helpers to read parts back.

#include "documents/zip_package.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtTest>

#include <utility>

namespace casevane::test {

// Each root element needs this declaration, or the w: prefix used in the body would be unbound.
inline const char* wordNamespace() {
    return "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
}

inline QByteArray documentXml(const QByteArray& body) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document ") +
           wordNamespace() + "><w:body>" + body + "</w:body></w:document>";
}

// root is the full element name with its prefix. It is written into both the opening and the
// closing tag, so it cannot carry attributes.
inline QByteArray partXml(const char* root, const QByteArray& body) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<") + root + ' ' +
           wordNamespace() + '>' + body + "</" + root + '>';
}

inline QByteArray makePackage(const QList<std::pair<QString, QByteArray>>& parts) {
    auto zip = documents::ZipPackage::create();
    // The Qt Test macros return without a value and so cannot be used in a function that returns
    // bytes; qFatal stops the program instead.
    if (!zip) qFatal("cannot create a zip package");
    for (const auto& [name, data] : parts)
        if (!zip.value().writePart(name, data)) qFatal("cannot add a zip part");
    auto bytes = zip.value().finish();
    if (!bytes) qFatal("cannot finish a zip package");
    return bytes.value();
}

inline QByteArray makeDocx(const QByteArray& body, const QList<std::pair<QString, QByteArray>>& more = {}) {
    QList<std::pair<QString, QByteArray>> parts{
        {QStringLiteral("[Content_Types].xml"),
         "<?xml version=\"1.0\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {QStringLiteral("word/document.xml"), documentXml(body)}};
    parts += more;
    return makePackage(parts);
}

inline QByteArray readPart(const QByteArray& docx, const QString& name) {
    auto zip = documents::ZipPackage::open(docx);
    // The marker reaches the test's comparison, so the failure message shows why nothing was read.
    if (!zip) return QByteArray("<not a package: ") + zip.error().toUtf8() + '>';
    auto part = zip.value().readPart(name);
    return part ? part.value() : QByteArray("<missing part>");
}

}  // namespace casevane::test
