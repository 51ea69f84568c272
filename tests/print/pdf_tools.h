#pragma once

// Reading back the PDFs the print tests produce, through poppler's command-line
// tools (pdfinfo, pdftotext).

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace casevane::test {

inline QString runTool(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first page's size in points; empty when pdfinfo cannot read the file.
inline QSizeF pdfPageSize(const QString& path) {
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto match = size.match(runTool(QStringLiteral("pdfinfo"), {path}));
    if (!match.hasMatch()) return {};
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

inline int pdfPageCount(const QString& path) {
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(runTool(QStringLiteral("pdfinfo"), {path})).captured(1).toInt();
}

// Within a point: the engine rounds A4 to whole hundredths of its own units.
inline bool sameSize(const QSizeF& a, const QSizeF& b) {
    return qAbs(a.width() - b.width()) < 1.0 && qAbs(a.height() - b.height()) < 1.0;
}

// The text, laid out as on the page (-layout keeps lines and their order).
inline QString pdfText(const QString& path) {
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// The text of one horizontal band of the first page (points from the top).
inline QString pdfTextInBand(const QString& path, const QSizeF& page, int top, int height) {
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                    QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"), QString::number(top),
                    QStringLiteral("-W"), QString::number(int(page.width()) + 1), QStringLiteral("-H"),
                    QString::number(height), path, QStringLiteral("-")});
}

}  // namespace casevane::test
