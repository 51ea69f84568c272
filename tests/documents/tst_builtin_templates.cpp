// The five built-in Word templates are hand-written package parts zipped at
// build time. The Word engine fills them by tag and the font forcing rewrites
// their defaults, so these tests pin what both rely on: every tag sits whole in
// one text run and occurs exactly as often as the catalogue expects, there is no
// stray brace that would render as a malformed tag, the pages are Legal size in
// two identical sections with empty headers and footer, and the fonts are set
// run by run over a default that carries no size. And what a filing needs of
// its layout: each paper starts its own page from its first paragraph, the back
// sheets are docket-wide, values in capital lines print in capitals, and no
// justified line is stretched in front of a long blank.

#include <QtTest>

#include <QByteArray>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QMap>
#include <QVariantMap>

#include <cstring>
#include <iterator>
#include <memory>
#include <optional>

#include <pugixml.hpp>
#include <zip.h>

namespace {

struct ZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

QString packagePath(const QString &id)
{
    return QString::fromUtf8(CASEVANE_BUILTIN_TEMPLATE_DIR) + QStringLiteral("/") + id
        + QStringLiteral(".template.docx");
}

ZipPtr openPackage(const QString &id)
{
    int error = 0;
    const QByteArray path = packagePath(id).toLocal8Bit();
    return ZipPtr(zip_open(path.constData(), ZIP_RDONLY, &error));
}

std::optional<QByteArray> readPart(zip_t *z, const QString &name)
{
    const QByteArray n = name.toUtf8();
    const zip_int64_t index = zip_name_locate(z, n.constData(), 0);
    if (index < 0)
        return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    zip_file_t *f = zip_fopen_index(z, zip_uint64_t(index), 0);
    if (!f)
        return std::nullopt;
    QByteArray bytes(qsizetype(st.size), '\0');
    zip_int64_t done = 0;
    while (done < zip_int64_t(st.size)) {
        const zip_int64_t got = zip_fread(f, bytes.data() + done, st.size - zip_uint64_t(done));
        if (got <= 0)
            break;
        done += got;
    }
    zip_fclose(f);
    if (done != zip_int64_t(st.size))
        return std::nullopt;
    return bytes;
}

bool parse(pugi::xml_document &doc, const QByteArray &bytes)
{
    return doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8);
}

// One part of a built-in's package, parsed; false when the package or the part
// is missing or not well-formed.
bool loadPart(const QString &id, const QString &part, pugi::xml_document &doc)
{
    ZipPtr z = openPackage(id);
    const std::optional<QByteArray> bytes = z ? readPart(z.get(), part) : std::nullopt;
    return bytes && parse(doc, *bytes);
}

void collect(pugi::xml_node node, const char *name, std::vector<pugi::xml_node> &out)
{
    for (pugi::xml_node child : node.children()) {
        if (std::strcmp(child.name(), name) == 0)
            out.push_back(child);
        collect(child, name, out);
    }
}

std::vector<pugi::xml_node> all(pugi::xml_node node, const char *name)
{
    std::vector<pugi::xml_node> out;
    collect(node, name, out);
    return out;
}

// The parts a rendered document's tags may live in.
const QStringList kTaggedParts = {
    QStringLiteral("word/document.xml"), QStringLiteral("word/header1.xml"), QStringLiteral("word/header2.xml"),
    QStringLiteral("word/header3.xml"), QStringLiteral("word/footer1.xml"),
};

// The text of a paragraph's own runs, tabs as "\t".
QString paragraphText(const pugi::xml_node &p)
{
    QString text;
    for (pugi::xml_node r : p.children("w:r")) {
        for (pugi::xml_node piece : r.children()) {
            if (std::strcmp(piece.name(), "w:t") == 0)
                text += QString::fromUtf8(piece.text().get());
            else if (std::strcmp(piece.name(), "w:tab") == 0)
                text += QLatin1Char('\t');
        }
    }
    return text;
}

// Paragraph style id -> its w:jc, and -> its left indent, from styles.xml.
struct StyleFacts {
    QMap<QString, QString> align;
    QMap<QString, int> indentLeft;
};

StyleFacts styleFacts(const pugi::xml_document &styles)
{
    StyleFacts facts;
    for (pugi::xml_node style : styles.child("w:styles").children("w:style")) {
        const QString id = QString::fromUtf8(style.attribute("w:styleId").value());
        const pugi::xml_node pPr = style.child("w:pPr");
        facts.align[id] = QString::fromUtf8(pPr.child("w:jc").attribute("w:val").value());
        facts.indentLeft[id] = pPr.child("w:ind").attribute("w:left").as_int();
    }
    return facts;
}

QVariantMap counts(std::initializer_list<std::pair<const char *, int>> list)
{
    QVariantMap m;
    for (const auto &[name, n] : list)
        m.insert(QString::fromLatin1(name), n);
    return m;
}

} // namespace

class TestBuiltinTemplates : public QObject
{
    Q_OBJECT

private:
    // One row per built-in: the tags and how often each occurs, the margins
    // (top, right, bottom, left in twips), the document default font and the
    // fonts body runs may name.
    static void templateRows()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QVariantMap>("tags");
        QTest::addColumn<QList<int>>("margins");
        QTest::addColumn<QString>("defaultFont");
        QTest::addColumn<QStringList>("runFonts");

        const QStringList antiqua = {QStringLiteral("Book Antiqua")};
        const QString tnr = QStringLiteral("Times New Roman");
        const auto schedule = [](QVariantMap m) {
            for (const char *f : {"surveyNo", "extent", "totalExtent", "village", "district", "north", "south",
                                  "east", "west"})
                m.insert(QString::fromLatin1(f), 3);
            return m;
        };

        QTest::newRow("bail") << QStringLiteral("bail")
            << counts({{"caseNo", 1}, {"caseYear", 1}, {"crimeNo", 5}, {"policeStation", 3},
                       {"petitionerName", 2}, {"respondentName", 2}, {"dateOfOffence", 1}, {"dateOfArrest", 1},
                       {"offenceSection", 2}, {"remandCourt", 1}, {"arrestDate", 1}, {"magistrate", 1},
                       {"remandDate", 1}, {"crimeDate", 1}, {"firmName", 2}})
            << QList<int>{1440, 1800, 1440, 2880} << tnr << antiqua;
        QTest::newRow("declaration") << QStringLiteral("declaration")
            << schedule(counts({{"caseNo", 27}, {"caseYear", 27}, {"plaintiffName", 11}, {"defendantName", 16},
                                {"firmName", 9}, {"briefFacts", 1}}))
            << QList<int>{1440, 1800, 1440, 1800} << tnr << antiqua;
        QTest::newRow("partition") << QStringLiteral("partition")
            << schedule(counts({{"caseNo", 27}, {"caseYear", 27}, {"plaintiffName", 2}, {"defendantName", 7},
                                {"firmName", 9}, {"briefFacts", 1}}))
            << QList<int>{1440, 1800, 1440, 1800} << tnr << antiqua;
        QTest::newRow("divorce") << QStringLiteral("divorce")
            << counts({{"caseNo", 4}, {"caseYear", 4}, {"petitionerName", 5}, {"respondentName", 8},
                       {"marriageDate", 1}, {"marriagePlace", 1}, {"causeOfActionDate", 1}, {"firmName", 6}})
            << QList<int>{1440, 1440, 1440, 1440} << QStringLiteral("Calibri") << antiqua;
        QTest::newRow("complaint") << QStringLiteral("complaint")
            << counts({{"caseNo", 5}, {"caseYear", 5}, {"complainantName", 8}, {"accusedName", 8},
                       {"offenceSection", 1}, {"firmName", 7}, {"noticeDate", 1}, {"accusedOffice", 1},
                       {"policeStation", 2}})
            << QList<int>{1699, 1800, 1440, 1800} << tnr
            << QStringList{QStringLiteral("Book Antiqua"), QStringLiteral("Arial"), QStringLiteral("Tahoma")};
    }

private Q_SLOTS:
    void tagsAreWholeAndCounted_data() { templateRows(); }
    void tagsAreWholeAndCounted()
    {
        QFETCH(QString, id);
        QFETCH(QVariantMap, tags);

        ZipPtr z = openPackage(id);
        QVERIFY2(z, qPrintable(QStringLiteral("cannot open ") + packagePath(id)));

        static const QRegularExpression tagRe(QStringLiteral("\\{([A-Za-z][A-Za-z0-9_]*)\\}"));
        QVariantMap found;
        for (const QString &part : kTaggedParts) {
            const std::optional<QByteArray> bytes = readPart(z.get(), part);
            QVERIFY2(bytes, qPrintable(part + QStringLiteral(" is missing")));
            pugi::xml_document doc;
            QVERIFY2(parse(doc, *bytes), qPrintable(part + QStringLiteral(" is not well-formed")));

            int tagsInPart = 0;
            for (pugi::xml_node t : all(doc, "w:t")) {
                const QString text = QString::fromUtf8(t.text().get());
                QRegularExpressionMatchIterator it = tagRe.globalMatch(text);
                while (it.hasNext()) {
                    const QString name = it.next().captured(1);
                    found[name] = found.value(name).toInt() + 1;
                    ++tagsInPart;
                }
                // What is left of a run's text must hold no brace: a brace here is a
                // tag split over runs, a section tag or a stray brace.
                const QString rest = QString(text).remove(tagRe);
                QVERIFY2(!rest.contains(u'{') && !rest.contains(u'}'),
                         qPrintable(part + QStringLiteral(": brace outside a whole tag in \"") + text
                                    + QStringLiteral("\"")));
            }
            // And none anywhere else in the part (other elements, attributes).
            QCOMPARE(int(bytes->count('{')), tagsInPart);
            QCOMPARE(int(bytes->count('}')), tagsInPart);
        }

        for (auto it = tags.cbegin(); it != tags.cend(); ++it)
            QVERIFY2(found.value(it.key()).toInt() == it.value().toInt(),
                     qPrintable(QStringLiteral("{%1}: found %2, expected %3")
                                    .arg(it.key()).arg(found.value(it.key()).toInt()).arg(it.value().toInt())));
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            QVERIFY2(tags.contains(it.key()), qPrintable(QStringLiteral("unexpected tag {%1}").arg(it.key())));
    }

    void pageSetupIsLegalInTwoSections_data() { templateRows(); }
    void pageSetupIsLegalInTwoSections()
    {
        QFETCH(QString, id);
        QFETCH(QList<int>, margins);

        ZipPtr z = openPackage(id);
        QVERIFY(z);
        const std::optional<QByteArray> docBytes = readPart(z.get(), QStringLiteral("word/document.xml"));
        const std::optional<QByteArray> relBytes = readPart(z.get(), QStringLiteral("word/_rels/document.xml.rels"));
        QVERIFY(docBytes && relBytes);
        pugi::xml_document doc, rels;
        QVERIFY(parse(doc, *docBytes) && parse(rels, *relBytes));

        const pugi::xml_node body = doc.child("w:document").child("w:body");
        QVERIFY(body);
        const std::vector<pugi::xml_node> sections = all(body, "w:sectPr");
        QCOMPARE(int(sections.size()), 2);
        // Section one ends in a paragraph; section two closes the body.
        QCOMPARE(QString::fromUtf8(sections[0].parent().parent().name()), QStringLiteral("w:p"));
        QVERIFY(sections[1].parent() == body && body.last_child() == sections[1]);

        for (const pugi::xml_node &sect : sections) {
            const pugi::xml_node size = sect.child("w:pgSz");
            QCOMPARE(size.attribute("w:w").as_int(), 12240);
            QCOMPARE(size.attribute("w:h").as_int(), 20160);
            QVERIFY(!size.attribute("w:orient") || QByteArray(size.attribute("w:orient").value()) == "portrait");
            const pugi::xml_node mar = sect.child("w:pgMar");
            QCOMPARE((QList<int>{mar.attribute("w:top").as_int(), mar.attribute("w:right").as_int(),
                                 mar.attribute("w:bottom").as_int(), mar.attribute("w:left").as_int()}),
                     margins);

            // Default, even and first-page headers and a default footer, each an
            // existing part holding one empty paragraph.
            QStringList kinds;
            for (pugi::xml_node ref : sect.children()) {
                const QByteArray name = ref.name();
                if (name != "w:headerReference" && name != "w:footerReference")
                    continue;
                const QString kind = QString::fromUtf8(name.mid(2, 6)) + QStringLiteral(":")
                    + QString::fromUtf8(ref.attribute("w:type").value());
                kinds << kind;
                const pugi::xml_node rel = rels.child("Relationships")
                                               .find_child_by_attribute("Relationship", "Id",
                                                                        ref.attribute("r:id").value());
                QVERIFY2(rel, qPrintable(kind + QStringLiteral(" has no relationship")));
                const QString target = QStringLiteral("word/") + QString::fromUtf8(rel.attribute("Target").value());
                const std::optional<QByteArray> part = readPart(z.get(), target);
                QVERIFY2(part, qPrintable(target + QStringLiteral(" is missing")));
                pugi::xml_document hf;
                QVERIFY(parse(hf, *part));
                const pugi::xml_node root = hf.first_child();
                QCOMPARE(int(std::distance(root.children().begin(), root.children().end())), 1);
                QCOMPARE(QString::fromUtf8(root.first_child().name()), QStringLiteral("w:p"));
                QVERIFY2(all(root, "w:t").empty() && all(root, "w:r").empty(),
                         qPrintable(target + QStringLiteral(" is not empty")));
            }
            kinds.sort();
            QCOMPARE(kinds, (QStringList{QStringLiteral("footer:default"), QStringLiteral("header:default"),
                                         QStringLiteral("header:even"), QStringLiteral("header:first")}));
        }
    }

    void fontsAreSetRunByRun_data() { templateRows(); }
    void fontsAreSetRunByRun()
    {
        QFETCH(QString, id);
        QFETCH(QString, defaultFont);
        QFETCH(QStringList, runFonts);

        pugi::xml_document styles, doc;
        QVERIFY(loadPart(id, QStringLiteral("word/styles.xml"), styles)
                && loadPart(id, QStringLiteral("word/document.xml"), doc));

        // The font forcing puts its own size first in these run properties, so
        // they must carry a font and no size of their own.
        const pugi::xml_node rPr = styles.child("w:styles").child("w:docDefaults").child("w:rPrDefault").child("w:rPr");
        QVERIFY(rPr);
        QCOMPARE(QString::fromUtf8(rPr.child("w:rFonts").attribute("w:ascii").value()), defaultFont);
        QVERIFY(!rPr.child("w:sz") && !rPr.child("w:szCs"));

        // Every run that carries text names its font; the forcing removes exactly
        // these self-closing elements, so they must be childless.
        QSet<QString> used;
        for (pugi::xml_node t : all(doc, "w:t")) {
            const pugi::xml_node fonts = t.parent().child("w:rPr").child("w:rFonts");
            QVERIFY2(fonts && !fonts.first_child(),
                     qPrintable(QStringLiteral("run without its own font: ") + QString::fromUtf8(t.text().get())));
            const QString ascii = QString::fromUtf8(fonts.attribute("w:ascii").value());
            QCOMPARE(QString::fromUtf8(fonts.attribute("w:hAnsi").value()), ascii);
            QVERIFY2(runFonts.contains(ascii), qPrintable(QStringLiteral("unexpected run font ") + ascii));
            used.insert(ascii);
        }
        for (const QString &f : runFonts)
            QVERIFY2(used.contains(f), qPrintable(f + QStringLiteral(" is never used")));
    }

    void papersStartOnTheirFirstParagraph_data() { templateRows(); }
    void papersStartOnTheirFirstParagraph()
    {
        QFETCH(QString, id);
        pugi::xml_document doc;
        QVERIFY(loadPart(id, QStringLiteral("word/document.xml"), doc));
        // A page break in a run lands wherever the text before it ends, and a
        // paragraph holding only a break can spill over and leave a blank sheet;
        // a paper's first paragraph starting the page cannot.
        for (pugi::xml_node br : all(doc, "w:br"))
            QVERIFY2(QByteArray(br.attribute("w:type").value()) != "page", qPrintable(id));
        int papers = 0;
        for (pugi::xml_node pbb : all(doc, "w:pageBreakBefore")) {
            QCOMPARE(QString::fromUtf8(pbb.parent().name()), QStringLiteral("w:pPr"));
            QVERIFY(!pbb.attribute("w:val"));
            ++papers;
        }
        QVERIFY2(papers >= 2, qPrintable(id));
    }

    void layoutForFiling_data() { templateRows(); }
    void layoutForFiling()
    {
        QFETCH(QString, id);
        pugi::xml_document styles, doc;
        QVERIFY(loadPart(id, QStringLiteral("word/styles.xml"), styles)
                && loadPart(id, QStringLiteral("word/document.xml"), doc));
        const StyleFacts facts = styleFacts(styles);

        // The back sheet's column is at least the usual 3.5 in of a docket.
        const pugi::xml_node sect = all(doc, "w:sectPr").front();
        const int textWidth = sect.child("w:pgSz").attribute("w:w").as_int()
            - sect.child("w:pgMar").attribute("w:left").as_int() - sect.child("w:pgMar").attribute("w:right").as_int();
        QVERIFY2(textWidth - facts.indentLeft.value(QStringLiteral("Docket")) >= 5040,
                 qPrintable(QStringLiteral("docket column %1 twips").arg(textWidth - facts.indentLeft.value(QStringLiteral("Docket")))));

        static const QRegularExpression tag(QStringLiteral("\\{[A-Za-z][A-Za-z0-9_]*\\}"));
        static const QRegularExpression longBlank(QStringLiteral("_{15,}"));
        int capitalLines = 0;
        for (pugi::xml_node p : all(doc.child("w:document").child("w:body"), "w:p")) {
            const QString text = paragraphText(p);
            const pugi::xml_node pPr = p.child("w:pPr");
            const QString style = QString::fromUtf8(pPr.child("w:pStyle").attribute("w:val").value());

            // A value typed in mixed case must not break a line set in capitals.
            const QString fixed = QString(text).remove(tag);
            if (text.contains(tag) && fixed.contains(QRegularExpression(QStringLiteral("[A-Z]")))
                && fixed == fixed.toUpper()) {
                ++capitalLines;
                for (pugi::xml_node r : p.children("w:r")) {
                    const QString runText = QString::fromUtf8(r.child("w:t").text().get());
                    if (!tag.match(runText).hasMatch())
                        continue;
                    QVERIFY2(r.child("w:rPr").child("w:caps"), qPrintable(id + QStringLiteral(": ") + text));
                }
            }

            // Justified text would stretch the line before a long blank that wraps.
            const QString direct = QString::fromUtf8(pPr.child("w:jc").attribute("w:val").value());
            const QString align = direct.isEmpty() ? facts.align.value(style) : direct;
            if (align == QLatin1String("both"))
                QVERIFY2(!text.contains(longBlank), qPrintable(id + QStringLiteral(": ") + text));
        }
        QVERIFY(capitalLines > 0);
    }
};

QTEST_GUILESS_MAIN(TestBuiltinTemplates)
#include "tst_builtin_templates.moc"
