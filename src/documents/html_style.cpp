/*
 * Builds the CSS and the HTML shell that turn a paper's body markup into a printable page. Fixed
 * rules come from one style sheet, while paper size, padding, minimum height and font are worked
 * out from the settings; htmlDocument joins both with the caller's extra rules in a single style
 * element. The printer's layout is derived separately from the same settings, so the two must be
 * kept in step.
 */
#include "documents/html_style.h"

#include "documents/html_escape.h"

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

namespace casevane::documents {

QString documentStyleSheet() {
    // Class rules such as .right, .center and td.num outrank the plain "th,td" rule whatever their
    // order, which is how a single cell overrides the left alignment.
    return QStringLiteral(
        "*{box-sizing:border-box}"
        "body{color:#111;line-height:1.55;margin:0;display:flex;flex-direction:column}"
        "h1,h2,h3{margin:0 0 8px}"
        "h1{font-size:17pt;text-align:center;text-transform:uppercase;letter-spacing:.5px}"
        "h2{font-size:14pt}"
        ".center{text-align:center}"
        ".right{text-align:right}"
        ".muted{color:#555}"
        ".rule{border:0;border-top:1.5px solid #000;margin:10px 0 16px}"
        ".row{display:flex;justify-content:space-between;gap:16px}"
        ".mt{margin-top:18px}"
        ".mb{margin-bottom:18px}"
        ".small{font-size:11pt}"
        "table{width:100%;border-collapse:collapse;margin:10px 0}"
        "th,td{border:1px solid #444;padding:6px 9px;text-align:left;vertical-align:top;font-size:12pt}"
        "th{background:#f0f0f0}"
        "td.num,th.num{text-align:right;white-space:nowrap}"
        ".sign{margin-top:auto;padding-top:22px}"
        ".grow{flex-grow:1}"
        ".field{margin:4px 0}"
        ".label{display:inline-block;min-width:130px;font-weight:bold}");
}

QString documentFontFamily(const QString& docFont) {
    QString font = docFont;
    // The name ends up inside a quoted CSS string within a style element, where a quote or
    // backslash would break the string and an angle bracket could form a closing tag. A name left
    // blank after this falls back to Times New Roman.
    font.remove(QLatin1Char('"')).remove(QLatin1Char('\\')).remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    if (font.trimmed().isEmpty()) font = QStringLiteral("Times New Roman");
    return QLatin1Char('"') + font + QLatin1String("\",\"Times New Roman\",Georgia,serif");
}

QString pageTopMargin(const store::Settings& settings) {
    return settings.narrowMargins() ? QStringLiteral("16mm") : QStringLiteral("26mm");
}

QString pageStyle(const store::Settings& settings) {
    const bool legal = settings.isLegal();
    const QString size = legal ? QStringLiteral("8.5in 14in") : QStringLiteral("A4");
    const QString padding = pageTopMargin(settings) + (settings.narrowMargins() ? QStringLiteral(" 16mm") : QStringLiteral(" 20mm"));
    // Both heights are a little under the sheet (Legal is 355.6 mm, A4 is 297 mm). The style
    // sheet's border-box sizing counts the padding inside them, so a short paper stays on one
    // page.
    const QString minHeight = legal ? QStringLiteral("352mm") : QStringLiteral("295mm");
    return QLatin1String("@page{size:") + size + QLatin1String(";margin:0}") +
           QLatin1String("body{padding:") + padding + QLatin1String(";min-height:") + minHeight +
           QLatin1String(";font-family:") + documentFontFamily(settings.docFont) +
           QLatin1String(";font-size:") + QString::number(settings.effectiveFontSize()) + QLatin1String("pt}");
}

// Branches on isLegal() just as pageStyle does; a new paper size has to be added in both, with its
// own minimum height.
QPageLayout printPageLayout(const store::Settings& settings) {
    const QPageSize size = settings.isLegal()
                               ? QPageSize(QSizeF(8.5, 14), QPageSize::Inch, QStringLiteral("Legal"),
                                           QPageSize::ExactMatch)
                               : QPageSize(QPageSize::A4);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

QString htmlDocument(const QString& title, const QString& bodyHtml, const QString& extraCss,
                     const store::Settings& settings) {
    // The order in the style element matters: at equal specificity the later rule wins, so
    // extraCss can override the page style and the shared sheet. Only the title is escaped here;
    // bodyHtml and extraCss go in as they are.
    return QLatin1String("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") +
           escapeAttribute(title) + QLatin1String("</title><style>") + documentStyleSheet() +
           pageStyle(settings) + extraCss + QLatin1String("</style></head><body>") + bodyHtml +
           QLatin1String("</body></html>");
}

}  // namespace casevane::documents
