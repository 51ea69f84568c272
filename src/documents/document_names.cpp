/*
 * Builds the folder and file names that documents are saved under. Case numbers, client names and
 * template labels pass through sanitizeName before they are joined, so a slash inside one of them
 * cannot add a folder level. The two functions ending in For take the mode as an argument, while
 * documentFolder and documentFileName fetch it from the current settings and delegate to them.
 */
#include "documents/document_names.h"

#include "documents/template_catalogue.h"
#include "host/file_names.h"
#include "practice/template_titles.h"
#include "store/settings.h"

namespace casevane::documents {

QString sanitizeName(const QString& text) {
    QString out;
    out.reserve(text.size());
    // A blank is held back until another character follows it, so white space at either end never
    // reaches the result: "  a   b " becomes "a b".
    bool inSpace = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            inSpace = true;
            continue;
        }
        if (inSpace && !out.isEmpty()) out += QLatin1Char(' ');
        inSpace = false;
        out += host::isForbiddenInFileName(c) ? QLatin1Char('_') : c;
    }
    // Cut at 80 characters, never between the halves of a surrogate pair.
    qsizetype units = 0;
    // chars counts whole characters and units counts UTF-16 units, so 80 characters that are all
    // surrogate pairs keep 160 units.
    for (int chars = 0; units < out.size() && chars < 80; ++chars)
        units += out.at(units).isHighSurrogate() && units + 1 < out.size() ? 2 : 1;
    out.truncate(units);
    return out;
}

QString documentLabel(const QString& templateId) {
    return practice::shortTitle(findTemplate(templateId).title);
}

QString documentFolderFor(const QString& folderMode, const QString& caseNo, const QString& year,
                          const QString& clientName) {
    QString caseFolder = sanitizeName(caseNo);
    // The fallback goes in before the year is added, so an empty number with year 2026 gives "Case
    // of 2026".
    if (caseFolder.isEmpty()) caseFolder = QStringLiteral("Case");
    if (!year.isEmpty()) caseFolder += QStringLiteral(" of ") + year;
    QString clientFolder = sanitizeName(clientName);
    if (clientFolder.isEmpty()) clientFolder = QStringLiteral("Unknown Client");
    if (folderMode == QLatin1String("case")) return caseFolder;
    if (folderMode == QLatin1String("client")) return clientFolder;
    if (folderMode == QLatin1String("client-case")) return clientFolder + QLatin1Char('/') + caseFolder;
    return QString();
}

QString documentFolder(const QString& caseNo, const QString& year, const QString& clientName) {
    return documentFolderFor(store::readSettings().folderMode, caseNo, year, clientName);
}

QString documentFileNameFor(const QString& fileNaming, const QString& caseNo, const QString& clientName,
                            const QString& templateId) {
    QString base = sanitizeName(caseNo);
    if (base.isEmpty()) base = QStringLiteral("draft");
    const QString label = sanitizeName(documentLabel(templateId));
    // A client name made of blanks alone counts as missing, else the file name would have a gap
    // where the client belongs.
    if (fileNaming == QLatin1String("clientAndCase") && !clientName.trimmed().isEmpty())
        return base + QLatin1Char(' ') + sanitizeName(clientName) + QStringLiteral(" - ") + label +
               QStringLiteral(".docx");
    return base + QStringLiteral(" - ") + label + QStringLiteral(".docx");
}

QString documentFileName(const QString& caseNo, const QString& clientName, const QString& templateId) {
    return documentFileNameFor(store::readSettings().fileNaming, caseNo, clientName, templateId);
}

QString lastPathSegment(const QString& path, const QString& fallback) {
    // lastIndexOf gives -1 for a separator that is absent, so a path with neither kind is taken
    // whole from position 0. A path ending in a separator leaves an empty segment and yields the
    // fallback.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString segment = path.mid(cut + 1);
    return segment.isEmpty() ? fallback : segment;
}

}  // namespace casevane::documents
