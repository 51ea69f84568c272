// Measures a long pleading taken into the template composer, in a private
// temporary profile. The pleadings are the largest built-in template rendered
// with its sample values, and that one with the second largest appended (the
// body of one after the other), written out as .docx files. For each: the
// Document Templates dialog's upload, from the chosen file until the composer
// is open and painted (Word-to-HTML and its cleaning on the host worker, the
// page built and laid out), with the conversion alone beside it; then 49
// characters typed into the middle of the page, each keystroke until painted;
// then how long the window stalls for the one draft written 500 ms after the
// last keystroke. The page count is the page as laid out in the composer cut
// into A4 pages with 1-inch margins.
//   bench_composer [runs]      (default 5)
// Runs offscreen.

#include "interface_timing.h"
#include "private_home.h"
#include "rendered_builtins.h"

#include "documents/template_composer.h"
#include "documents/zip_package.h"
#include "store/preferences.h"
#include "ui/kit/theme.h"
#include "ui/templates/composer.h"
#include "ui/templates/template_manager.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QPageSize>
#include <QPair>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace casevane;

namespace {

QByteArray documentXml(const QByteArray& docx) {
    auto package = documents::ZipPackage::open(docx);
    if (!package) return {};
    const auto xml = package.value().readPart(QStringLiteral("word/document.xml"));
    return xml ? xml.value() : QByteArray();
}

// `first` with the body of `second` appended before its closing section
// properties; styles and numbering stay those of `first`.
QByteArray appended(const QByteArray& first, const QByteArray& second) {
    const QByteArray xml = documentXml(first);
    const QByteArray other = documentXml(second);
    const qsizetype bodyStart = other.indexOf("<w:body>") + 8;
    const qsizetype bodyEnd = other.lastIndexOf("<w:sectPr");
    const qsizetype at = xml.lastIndexOf("<w:sectPr");
    if (bodyStart < 8 || bodyEnd < bodyStart || at < 0) return {};
    QByteArray joined = xml;
    joined.insert(at, other.mid(bodyStart, bodyEnd - bodyStart));
    auto package = documents::ZipPackage::open(first);
    if (!package || !package.value().writePart(QStringLiteral("word/document.xml"), joined)) return {};
    const auto bytes = package.value().finish();
    return bytes ? bytes.value() : QByteArray();
}

// The page cut into A4 pages with 1-inch margins, at the composer's own
// font and line height.
int pageCount(const QTextDocument& page) {
    QScopedPointer<QTextDocument> copy(page.clone());
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch);
    const qreal dpi =
        copy->documentLayout()->paintDevice() ? copy->documentLayout()->paintDevice()->logicalDpiY() : 96;
    copy->setPageSize(QSizeF((a4.width() - 2) * dpi, (a4.height() - 2) * dpi));
    return copy->pageCount();
}

struct Figures {
    std::vector<double> convert;
    std::vector<double> open;
    std::vector<double> keys;
    std::vector<double> draft;
    int pages = 0;
};

Figures measure(QWidget& window, const QString& path, const QByteArray& docx, int runs) {
    Figures f;
    const QString draftKey = documents::composerDraftKey(QString());
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!documents::composerPageFromWord(docx)) return {};
        f.convert.push_back(bench::elapsedMs(timer));

        auto* manager = new ui::TemplateManager(&window, ui::TemplateManagerMode::Build);
        manager->open();
        bench::settle();
        timer.start();
        manager->upload(path);
        while (!manager->composer()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ui::Composer* composer = manager->composer();
        bench::settle();
        composer->repaint();
        f.open.push_back(bench::elapsedMs(timer));

        // Typing in the middle of the page: everything after it flows on.
        auto* page = composer->findChild<QTextEdit*>(QStringLiteral("composerPage"));
        f.pages = pageCount(*page->document());
        QTextCursor middle(page->document());
        middle.setPosition(page->document()->characterCount() / 2);
        middle.movePosition(QTextCursor::EndOfBlock);
        page->setTextCursor(middle);
        page->ensureCursorVisible();
        page->setFocus();
        bench::settle();
        const QString typed = QStringLiteral("The petitioner has deposited the amount in court ");
        for (const QChar letter : typed) {
            timer.start();
            QTest::keyClick(page, letter.toLatin1());
            bench::settle();
            f.keys.push_back(bench::elapsedMs(timer));
        }
        f.draft.push_back(
            bench::stallsUntil([&] { return store::Preferences::value(draftKey).has_value(); }).closing);
        composer->discardDraft();
        composer->finish(false);
        manager->finish(false);
        bench::settle();
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir home;
    bench::usePrivateHome(home);
    QApplication app(argc, argv);
    ui::kit::applyStyle(app);

    // The two largest built-ins, rendered with their samples.
    auto builtins = bench::renderedBuiltins();
    if (!builtins) {
        std::fprintf(stderr, "%s\n", qPrintable(builtins.error()));
        return 1;
    }
    bench::NamedDocuments& rendered = builtins.value();
    std::sort(rendered.begin(), rendered.end(), [](const auto& a, const auto& b) {
        return documentXml(a.second).size() > documentXml(b.second).size();
    });
    const bench::NamedDocuments pleadings{rendered[0],
                                          {rendered[0].first + QStringLiteral(" + ") + rendered[1].first,
                                           appended(rendered[0].second, rendered[1].second)}};

    QWidget window;
    window.resize(1040, 760);
    window.show();
    bench::settle();
    for (const auto& [name, docx] : pleadings) {
        const QString path = home.path() + QLatin1Char('/') + name + QStringLiteral(".docx");
        QFile file(path);
        if (docx.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(docx) != docx.size()) return 1;
        file.close();
        const Figures f = measure(window, path, docx, runs);
        if (f.open.empty()) {
            std::fprintf(stderr, "%s: not converted\n", qPrintable(name));
            return 1;
        }
        char title[96];
        std::snprintf(title, sizeof title, "%s, about %d pages, %lld KB", qPrintable(name), f.pages,
                      static_cast<long long>(docx.size() / 1024));
        bench::printRangeHeader(title);
        bench::printRange("  Word-to-HTML and cleaning alone", f.convert, "");
        bench::printRange("  upload until the composer is painted", f.open, "1000 ms");
        bench::printRange("  a keystroke in the middle of the page", f.keys, "16 ms");
        bench::printRange("  the draft written 500 ms later: its stall", f.draft, "(once)");
        std::printf("\n");
    }
    return 0;
}
