// Where things land on the printed page, read back from the PDF with poppler's
// word boxes: the role label of a cause title stays on one line at the top of
// its row however long the party's description, and the printable view of a
// Word pleading keeps its alignment and starts each paper on a new page.

#include "documents/html_style.h"
#include "documents/papers.h"
#include "documents/print/pdf_renderer.h"
#include "documents/print_documents.h"
#include "documents/word_to_html.h"
#include "store/settings.h"
#include "pdf_tools.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace casevane;
using namespace casevane::documents;

namespace {

struct Word {
    int page;  // from 1
    QRectF box;
    QString text;
};

// Every word of the PDF with its box, in reading order (pdftotext -bbox).
QList<Word> pdfWords(const QString& path) {
    static const QRegularExpression page(QStringLiteral("<page "));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>|<page "));
    QList<Word> words;
    int pageNo = 0;
    const QString xml = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pageNo;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        // Zero-width spaces mark where a blank line may break; they are not text.
        words.append({pageNo, QRectF(topLeft, bottomRight), m.captured(5).remove(QChar(0x200B))});
    }
    return words;
}

const Word* find(const QList<Word>& words, const QString& text, int from = 0) {
    for (qsizetype i = from; i < words.size(); ++i) {
        if (words.at(i).text == text) return &words.at(i);
    }
    return nullptr;
}

QString renderToFile(const QTemporaryDir& dir, const QString& title, const QString& body, const QString& extraCss,
                     const store::Settings& settings) {
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    const Status rendered = renderPdfToFile(htmlDocument(title, body, extraCss, settings), printPageLayout(settings), path);
    return rendered.ok() ? path : QString();
}

}  // namespace

class TstPrintedLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roleLabelStaysOnOneLine();
    void wordPleadingKeepsAlignmentAndPages();
};

void TstPrintedLayout::roleLabelStaysOnOneLine() {
    PaperContext context;
    context.advocate.name = QStringLiteral("Asha Rao");
    context.today = QStringLiteral("05 March 2026");
    context.typeTitle = [](const QString&) { return QStringLiteral("Bail Petition"); };
    store::Case matter;
    matter.caseNo = QStringLiteral("412");
    matter.year = QStringLiteral("2026");
    matter.clientName = QStringLiteral("Meera Iyer");
    // Long enough to fill the row's width and wrap over several lines.
    matter.parties.set(QStringLiteral("petitionerName"),
                       QStringLiteral("Sri Ramesh Kumar Goud, S/o Sri Venkataiah Goud, aged about 34 years, Occ: Private "
                                      "Employee, R/o H.No. 4-12-87, Gandhi Nagar, Hanamkonda, Warangal District."));
    matter.parties.set(QStringLiteral("respondentName"), QStringLiteral("The State of Telangana"));

    QTemporaryDir dir;
    const Paper paper = vakalatnamaHtml(matter, context);
    const QString path = renderToFile(dir, paper.title, paper.body, {}, context.settings);
    QVERIFY(!path.isEmpty());
    const QList<Word> words = pdfWords(path);
    const Word* ellipsis = find(words, QStringLiteral("…"));
    const Word* label = find(words, QStringLiteral("Petitioners"));
    const Word* first = find(words, QStringLiteral("1."));
    QVERIFY(ellipsis && label && first);
    // "… Petitioners" on one line, level with the first line of the party it labels.
    QVERIFY2(qAbs(label->box.top() - ellipsis->box.top()) < 1, qPrintable(QStringLiteral("%1 / %2").arg(label->box.top()).arg(ellipsis->box.top())));
    QVERIFY(label->box.left() > ellipsis->box.right());
    QVERIFY2(qAbs(label->box.top() - first->box.top()) < 1, qPrintable(QStringLiteral("%1 / %2").arg(label->box.top()).arg(first->box.top())));
    // The description wraps beside it rather than pushing it off the line.
    const Word* district = find(words, QStringLiteral("District."));
    QVERIFY(district && district->box.top() > label->box.bottom());
    QVERIFY(district->box.right() < ellipsis->box.left());
}

void TstPrintedLayout::wordPleadingKeepsAlignmentAndPages() {
    QFile file(QStringLiteral(CASEVANE_BUILTIN_TEMPLATE_DIR "/bail.template.docx"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName() + QStringLiteral(" is not packaged")));
    const auto html = wordToHtml(file.readAll());
    QVERIFY2(html.ok(), qPrintable(html.error()));

    store::Settings settings;
    settings.pageSize = QStringLiteral("Legal");
    QTemporaryDir dir;
    const QString path = renderToFile(dir, QStringLiteral("Document"), html.value(), convertedWordCss(), settings);
    QVERIFY(!path.isEmpty());
    const QList<Word> words = pdfWords(path);
    const double middle = 612.0 / 2;

    // The cause title is centred on the page (its tags set in capitals, as the
    // line is); the party label ends at the right margin.
    const Word* crl = find(words, QStringLiteral("CRL.M.P."));
    QVERIFY(crl);
    const Word* year = find(words, QStringLiteral("{CASEYEAR}"));
    QVERIFY(year && year->box.top() == crl->box.top());
    QVERIFY2(qAbs((crl->box.left() + year->box.right()) / 2 - middle) < 6,
             qPrintable(QStringLiteral("%1 … %2").arg(crl->box.left()).arg(year->box.right())));
    const Word* accused = find(words, QStringLiteral("ACCUSED"));
    QVERIFY(accused && accused->box.right() > 612 - 100);
    // Paragraph 5 ends in a blank drawn as a leader tab: it prints as a line to
    // write on, running on from "save:" rather than dropping whole to the next line.
    const Word* save = find(words, QStringLiteral("save:"));
    QVERIFY(save);
    const Word& blank = words.at(int(save - words.constData()) + 1);
    QVERIFY2(blank.text.startsWith(QStringLiteral("_____")), qPrintable(blank.text));
    QVERIFY(qAbs(blank.box.top() - save->box.top()) < 1);

    // Each paper starts a page of its own: the petition, its back sheet, the memo
    // of appearance and its back sheet, each opening with its court line.
    QList<int> paperPages;
    for (qsizetype i = 0; i + 2 < words.size(); ++i) {
        if (words.at(i).text == QLatin1String("IN") && words.at(i + 1).text == QLatin1String("THE") &&
            words.at(i + 2).text == QLatin1String("COURT")) {
            paperPages.append(words.at(i).page);
            const auto firstOnPage = std::find_if(words.cbegin(), words.cend(),
                                                  [&](const Word& w) { return w.page == words.at(i).page; });
            QVERIFY2(&*firstOnPage == &words.at(i), qPrintable(QStringLiteral("page %1").arg(words.at(i).page)));
        }
    }
    QCOMPARE(paperPages.size(), 4);
    QCOMPARE(paperPages.first(), 1);
    for (qsizetype i = 1; i < paperPages.size(); ++i) QVERIFY(paperPages.at(i) > paperPages.at(i - 1));
}

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstPrintedLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printed_layout.moc"
