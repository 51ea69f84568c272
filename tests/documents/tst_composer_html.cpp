// The filter every composer page passes through: what it keeps of ordinary
// document markup, what it takes out of hostile pages, and that a second pass
// changes nothing.

#include "documents/composer_html.h"

#include <QTest>

using namespace casevane::documents;

// Qt Test pairs a slot with the table function of the same name plus _data and runs it once per
// row. No fixture or member carries over from one row to the next, so a new row needs nothing but
// its input and the exact text expected.
class TstComposerHtml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sanitizes_data();
    void sanitizes();
    void keepsTheEditorsOwnPage();
    void visibleText_data();
    void visibleText();
};

// Expected text is compared character for character and is then filtered again by sanitizes(), so
// a new row must give output that is itself already in the filter's final form.
void TstComposerHtml::sanitizes_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");

    const QString png = QStringLiteral("data:image/png;base64,iVBORw0KGgo=");

    // Ordinary markup
    QTest::newRow("paragraphs and emphasis")
        << "<p>The <b>accused</b> is <i>innocent</i> and <u>ready</u>.</p>"
        << "<p>The <b>accused</b> is <i>innocent</i> and <u>ready</u>.</p>";
    QTest::newRow("headings, lists, tables")
        << "<h1 align=\"center\">Plaint</h1><ol type=\"a\" start=\"2\"><li>one</li></ol>"
           "<table border=\"1\" cellpadding=\"3\"><tr><td colspan=\"2\" valign=\"top\">x</td></tr></table>"
        << "<h1 align=\"center\">Plaint</h1><ol type=\"a\" start=\"2\"><li>one</li></ol>"
           "<table border=\"1\" cellpadding=\"3\"><tr><td colspan=\"2\" valign=\"top\">x</td></tr></table>";
    QTest::newRow("a tag with bold inside stays as typed")
        << "<p>{client<b>Name</b>}</p>" << "<p>{client<b>Name</b>}</p>";
    // Both spellings of the break come out as one lower-case closed form, which is also what a
    // second pass must leave alone.
    QTest::newRow("void elements written closed") << "<p>a<br>b<BR />c</p><hr>" << "<p>a<br/>b<br/>c</p><hr/>";
    // HTML reads <p/> as an opening tag. Honouring the slash would close the paragraph at once and
    // leave x outside it.
    QTest::newRow("self-closing slash on a container is ignored") << "<p/>x</p>" << "<p>x</p>";
    // Declarations are rewritten, not copied: the leading blank, the blank after a colon and the
    // last semicolon go, and "; " joins the rest. Property order and the quoted font name stay.
    QTest::newRow("layout styles kept, one form")
        << "<p style=\" margin-top:0px; -qt-block-indent:0; text-indent:0px;\"><span style=\" font-family:'Times "
           "New Roman'; font-size:14pt; font-weight:700; text-decoration: underline;\">T</span></p>"
        << "<p style=\"margin-top:0px; -qt-block-indent:0; text-indent:0px\"><span style=\"font-family:'Times New "
           "Roman'; font-size:14pt; font-weight:700; text-decoration:underline\">T</span></p>";
    QTest::newRow("legacy font sizes") << "<font size=\"5\" color=\"#aa0000\" face=\"Georgia\">big</font>"
                                       << "<font size=\"5\" color=\"#aa0000\" face=\"Georgia\">big</font>";
    QTest::newRow("embedded picture kept") << "<img src=\"" + png + "\" width=\"100\" alt=\"\">"
                                           << "<img src=\"" + png + "\" width=\"100\" alt=\"\"/>";
    // The &amp; in the first address must come out as &amp; once more. Encoding it without
    // decoding first would give &amp;amp; and grow with each pass.
    QTest::newRow("web, mail and in-page links kept")
        << "<a href=\"https://indiankanoon.org/?a=1&amp;b=2\">j</a><a href=\"mailto:x@y.in\">m</a><a href=\"#p\">p</a>"
        << "<a href=\"https://indiankanoon.org/?a=1&amp;b=2\">j</a><a href=\"mailto:x@y.in\">m</a><a href=\"#p\">p</a>";
    // A reference counts when its semicolon is there: &#8377; passes unchanged, while &copy
    // without one is treated as a bare ampersand and becomes &amp;copy.
    QTest::newRow("stray brackets and ampersands escaped, references kept")
        << "<p>a < b && c > d &amp; &nbsp; &#8377; &#x20B9; &copy</p>"
        << "<p>a &lt; b &amp;&amp; c &gt; d &amp; &nbsp; &#8377; &#x20B9; &amp;copy</p>";
    // The text of title and style must not leak into the page. The line break straight after the
    // body tag belongs to the content and stays, while the style on the body tag itself is lost.
    QTest::newRow("a whole document gives its body")
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\"><html><head><meta name=\"qrichtext\" content=\"1\" />"
           "<title>t</title><style type=\"text/css\">p, li { white-space: pre-wrap; }</style></head>"
           "<body style=\" font-family:'Times New Roman';\">\n<p>Body</p></body></html>"
        << "\n<p>Body</p>";

    // Hostile pages
    QTest::newRow("script and its content") << "<p>a</p><script>alert(1)</script><SCRIPT src=x></SCRIPT >b"
                                            << "<p>a</p>b";
    // The closing </p> sits inside the script's text, so it does not end the element; with no
    // </script> to be found, output stops at what came before.
    QTest::newRow("script that never ends takes the rest") << "<p>a</p><script>alert('</p>')" << "<p>a</p>";
    QTest::newRow("style element and frames") << "<style>body{background:url(http://x)}</style><iframe src=\"http://x\">"
                                                 "<p>in</p></iframe><noscript><p>n</p></noscript>ok"
                                              << "ok";
    QTest::newRow("event attributes") << "<p onclick=\"alert(1)\" ONMOUSEOVER=x style=\"color:red\">a</p>"
                                      << "<p style=\"color:red\">a</p>";
    QTest::newRow("remote picture") << "<p><img src=\"http://example.com/track.png\" width=\"1\"></p>" << "<p></p>";
    // The element goes as a whole when its source is refused, so no empty picture is left behind.
    // A drive path such as C:\x.png is refused like a file address.
    QTest::newRow("picture from the disk") << "<img src=\"file:///etc/passwd\"><img src=\"C:\\x.png\">" << "";
    QTest::newRow("picture with an error handler") << "<img src=x onerror=alert(1)>" << "";
    QTest::newRow("svg picture data") << "<img src=\"data:image/svg+xml;base64,PHN2Zz4=\">" << "";
    QTest::newRow("svg element") << "<svg onload=alert(1)><circle r=\"4\"/></svg>" << "";
    QTest::newRow("javascript link") << "<a href=\"javascript:alert(1)\">x</a>" << "<a>x</a>";
    // The scheme has to be judged after decoding, dropping white space and ignoring case. For
    // example &#0000106 is j and &#0000097 is a, zero-padded and without semicolons. The link
    // loses its href but keeps its text.
    QTest::newRow("javascript link in disguise")
        << "<a href=\" JaVa&#x09;Script:alert(1)\">a</a><a href=\"&#106;avascript:alert(1)\">b</a>"
           "<a href=\"&#0000106&#0000097vascript:x\">c</a><a href=java&NewLine;script:x>d</a>"
        << "<a>a</a><a>b</a><a>c</a><a>d</a>";
    QTest::newRow("other link schemes") << "<a href=\"data:text/html,x\">a</a><a href=\"vbscript:x\">b</a>"
                                           "<a href=\"file:///c:/x\">c</a>"
                                        << "<a>a</a><a>b</a><a>c</a>";
    // Refusal works per declaration, so color:red survives beside the others. The last one uses an
    // allowed property, but in CSS \75 is the letter u, which makes its value spell url(x).
    QTest::newRow("styles that could load or run")
        << "<p style=\"color:red; background-image:url(http://x/y.png); width:expression(alert(1)); "
           "background:url(x); behavior:url(x.htc); font-family:\\75rl(x)\">a</p>"
        << "<p style=\"color:red\">a</p>";
    // Here the tags go and their text stays, in contrast to script, style, iframe and noscript,
    // whose content is dropped with them.
    QTest::newRow("forms and unknown elements keep their text")
        << "<form action=\"http://x\"><input onfocus=alert(1) autofocus>text<button>b</button></form><blink>c</blink>"
        << "textbc";
    QTest::newRow("comments and declarations") << "a<!-- <script>x</script> -->b<!--[if gte mso 9]><xml/><![endif]-->c<?php x ?>d"
                                               << "abcd";
    QTest::newRow("tag cut off by the end of the page") << "<p>a</p><img src=\"x" << "<p>a</p>";
    QTest::newRow("quoted bracket inside an attribute") << "<p title=\"a>b\" style='color:blue'>x</p>"
                                                        << "<p style=\"color:blue\">x</p>";
    // Once the outer single quotes are read, the value itself contains double quotes. Copied into
    // a double-quoted attribute it would end early and start a new onmouseover, so the declaration
    // is refused, and a style left empty is not written.
    QTest::newRow("attribute quotes cannot break out")
        << "<p style='font-family:\"x\" onmouseover=\"alert(1)\"'>x</p>"
        << "<p>x</p>";
    // The NUL is added as a QChar because a plain C string would end there and the row would test
    // less than it shows.
    QTest::newRow("control characters dropped") << QStringLiteral("<p>a\x01") + QChar(0) + QStringLiteral("b</p>")
                                                << "<p>ab</p>";
    QTest::newRow("end tags of dropped elements") << "</script></iframe></form>x</br>" << "x";
}

void TstComposerHtml::sanitizes() {
    QFETCH(QString, html);
    QFETCH(QString, expected);
    const QString once = sanitizeComposerHtml(html);
    QCOMPARE(once, expected);
    // This catches output that the filter would change again, such as an ampersand escaped twice.
    QCOMPARE(sanitizeComposerHtml(once), once);
}

void TstComposerHtml::keepsTheEditorsOwnPage() {
    // The shape the rich-text editor writes a page in comes back unchanged apart
    // from the document wrapper, so a page saved and opened again stays the same.
    const QString body = QStringLiteral(
        "<p align=\"center\" style=\"margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
        "-qt-block-indent:0; text-indent:0px\"><span style=\"font-weight:700\">IN THE COURT OF {court}</span></p>\n"
        "<ul style=\"margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-list-indent:1\">"
        "<li style=\"margin-top:12px\">first</li></ul>\n"
        "<p style=\"-qt-paragraph-type:empty; margin-top:0px\"><br/></p>");
    // Comparing whole strings makes attribute order, declaration order and the line breaks between
    // blocks part of the contract, along with the {court} placeholder.
    QCOMPARE(sanitizeComposerHtml(QStringLiteral("<html><head><style>p{}</style></head><body>") + body +
                                  QStringLiteral("</body></html>")),
             body);
}

void TstComposerHtml::visibleText_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("visible");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank page") << "<p><br/></p>" << false;
    QTest::newRow("markup and blanks") << "<p> </p>\n<ul><li>\t</li></ul>" << false;
    // Both references stand for U+00A0, so they must be decoded and then counted as blank.
    QTest::newRow("non-breaking spaces") << "<p>&nbsp;&#160;</p>" << false;
    QTest::newRow("a picture only") << "<p><img src=\"data:image/png;base64,AA==\"/></p>" << false;
    QTest::newRow("a word") << "<p><b>Bail</b></p>" << true;
    QTest::newRow("a tag") << "<p>{court}</p>" << true;
    // Tags have to be removed before references are decoded; the other way round, the decoded <
    // could be taken for the start of a tag and lost.
    QTest::newRow("an escaped bracket") << "<p>&lt;</p>" << true;
}

void TstComposerHtml::visibleText() {
    QFETCH(QString, html);
    QFETCH(bool, visible);
    QCOMPARE(hasVisibleText(html), visible);
}

QTEST_GUILESS_MAIN(TstComposerHtml)
#include "tst_composer_html.moc"
