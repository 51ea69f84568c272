// The Document Templates dialog and the composer on a whole window: the list
// and its chips, uploading and editing (hostile files and pages among them),
// deleting, and the composer's drafts, saving, custom fields and export.
#include "connection_counter.h"
#include "docx_fixture.h"
#include "shell_harness.h"

#include "documents/template_catalogue.h"
#include "documents/template_composer.h"
#include "documents/user_templates.h"
#include "store/preferences.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/status_strip.h"
#include "ui/templates/composer.h"
#include "ui/templates/template_manager.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>

using namespace casevane;
using ui::Composer;
using ui::TemplateManager;
using ui::kit::StatusStrip;

namespace {

// Runs the template dialog and its composer in a whole shell window, with a fresh shell and an
// empty user template list for each test. An upload, an edit or a blank start in the manager leads
// to a composer, which on saving puts its page into the shared user template list; other tests
// create a composer directly on the window. Drafts take a separate path, through a preference
// whose key is made from the template id, so tests store one before a composer opens or read it
// afterwards. The hostile documents feed one test that inspects both the live page and the saved
// template.
const QString kWordFixture = QStringLiteral(CASEVANE_FIXTURES_DIR "/documents/demand_notice.docx");

// Shared by the broken file and the zip bomb, which must be reported in the same words.
const QString kUnreadable = QStringLiteral("Could not read that .docx. Make sure it's a valid Word file.");

// A Word file that reaches for the outside: an image and a link kept outside
// the package (a remote picture, a javascript: address), markup typed as text,
// and an HTML chunk with a script and a remote picture of its own.
QByteArray hostileDocx(const QString& remote) {
    // @REL and @REMOTE are place marks filled in by the loop below. The ids rImg, rLink and rChunk
    // must match those used in the body, or the outside targets would not be reached from the
    // document at all.
    QByteArray rels =
        "<?xml version=\"1.0\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rImg\" Type=\"@REL/image\" Target=\"@REMOTE/track.png\" TargetMode=\"External\"/>"
        "<Relationship Id=\"rLink\" Type=\"@REL/hyperlink\" Target=\"javascript:alert(1)\" "
        "TargetMode=\"External\"/>"
        "<Relationship Id=\"rChunk\" Type=\"@REL/aFChunk\" Target=\"chunk.html\"/></Relationships>";
    // The first paragraph is harmless and shows later that the content came through. The second is
    // escaped, so reading the XML yields the plain characters <script>x</script> and not an
    // element.
    QByteArray body =
        "<w:p><w:r><w:t>Visible clause</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>&lt;script&gt;x&lt;/script&gt;</w:t></w:r></w:p>"
        "<w:p><w:hyperlink xmlns:r=\"@REL\" r:id=\"rLink\">"
        "<w:r><w:t>Click here</w:t></w:r></w:hyperlink></w:p>"
        "<w:p><w:r><w:drawing><a:blip xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        "xmlns:r=\"@REL\" r:embed=\"rImg\"/></w:drawing></w:r></w:p>"
        "<w:altChunk xmlns:r=\"@REL\" r:id=\"rChunk\"/>";
    QByteArray chunk = "<html><body><script>alert(1)</script><img src=\"@REMOTE/chunk.png\"></body></html>";
    // Goes over pointers so that the three arrays themselves are changed; a loop over values would
    // edit copies. Neither mark is contained in the other, so the order of the two replacements
    // does not matter.
    for (QByteArray* part : {&rels, &body, &chunk}) {
        part->replace("@REL", "http://schemas.openxmlformats.org/officeDocument/2006/relationships");
        part->replace("@REMOTE", remote.toUtf8());
    }
    // The chunk's target is relative to the folder of the document part, so "chunk.html" in the
    // relationships has to be stored as word/chunk.html.
    return test::makeDocx(body, {{QStringLiteral("word/_rels/document.xml.rels"), rels},
                                 {QStringLiteral("word/chunk.html"), chunk}});
}

// A page with everything the composer must never keep.
QString hostileHtml(const QString& remote) {
    // The script's own text holds SCRIPT RAN, so a cleaner that drops the tag but leaves its
    // content behind is noticed too. Anything new added here needs a matching word in the banned
    // list of hostilePagesAreCleaned(), or the test will not look for it.
    return QStringLiteral(
               "<p onclick=\"alert(1)\">Visible clause</p>"
               "<script>document.title='SCRIPT RAN'</script>"
               "<p><img src=\"%1/track.png\" onerror=\"alert(2)\"></p>"
               "<p><a href=\"javascript:alert(3)\">Click here</a></p>")
        .arg(remote);
}

// The category is part of the title, in brackets at its end: "Rent Deed (Civil)" belongs to Civil.
// With html false the page stays unset, which makes it a Word template whose document has to come
// from elsewhere.
documents::TemplateDef userTemplate(const QString& id, const QString& title, bool html = true) {
    documents::TemplateDef def;
    def.id = id;
    def.title = title;
    def.fields = {{QStringLiteral("clientName"), QStringLiteral("Client Name"), false}};
    if (html) def.html = QStringLiteral("<p>For {clientName}</p>");
    return def;
}

}  // namespace

class TestTemplateManager : public QObject {
    Q_OBJECT
private:
    // Made anew by init() and dropped by cleanup(). Widgets found through it belong to its window,
    // so pointers to them must not outlive the test.
    std::unique_ptr<test::ShellHarness> h;

    // The dialog is looked up by name after opening. The result can be null, which most callers do
    // not check.
    TemplateManager* openManager(ui::TemplateManagerMode mode = ui::TemplateManagerMode::List) {
        ui::openTemplateManager(h->shell, mode);
        return h->find<TemplateManager>(QStringLiteral("templateManager"));
    }
    // Looks for a visible composer, since a closed one may still be among the window's children.
    // Null means that none is open, which tests use both to wait for one and to show that none
    // appeared.
    Composer* composer() {
        for (Composer* c : h->window.findChildren<Composer*>(QStringLiteral("composer")))
            if (c->isVisible()) return c;
        return nullptr;
    }
    // The manager and the composer each have a strip of this name, so the dialog passed in decides
    // whose message is read.
    StatusStrip* status(QWidget* dialog) { return dialog->findChild<StatusStrip*>(QStringLiteral("editorStatus")); }
    QTextEdit* page(Composer* c) { return c->findChild<QTextEdit*>(QStringLiteral("composerPage")); }
    QLineEdit* name(Composer* c) { return c->findChild<QLineEdit*>(QStringLiteral("composerName")); }
    // Also false while the composer itself is not shown, so open it before asking.
    bool bannerShown(Composer* c) { return c->findChild<QWidget*>(QStringLiteral("draftBanner"))->isVisible(); }
    // Needs a confirmation on screen. If there is none, the check fails the test and leaves this
    // helper without a click, but the calling test goes on.
    void answer(bool yes) {
        ui::kit::ConfirmDialog* dialog = nullptr;
        for (auto* d : h->window.findChildren<ui::kit::ConfirmDialog*>(QStringLiteral("confirmDialog")))
            if (d->isVisible()) dialog = d;
        QVERIFY(dialog);
        dialog->findChild<QPushButton*>(yes ? QStringLiteral("confirmYes") : QStringLiteral("confirmNo"))->click();
    }
    // Types at the end of the page as the user would.
    void typeOnPage(Composer* c, const QString& text) {
        // The cursor is moved to the end first, which also drops a selection that the typed text
        // would replace. Real key events are used so that the page reacts as it does to a user.
        page(c)->setFocus();
        page(c)->moveCursor(QTextCursor::End);
        QTest::keyClicks(page(c), text);
    }
    // Gives the labels in child order, which the tests compare as it stands. Buttons without an
    // object name are passed over even when marked as category chips.
    QStringList chipLabels(TemplateManager* m) {
        QStringList labels;
        for (QPushButton* b : m->findChildren<QPushButton*>())
            if (b->property("categoryChip").toBool() && !b->objectName().isEmpty()) labels.append(b->text());
        return labels;
    }
    QString labelText(QWidget* in, const QString& objectName) {
        auto* label = in->findChild<QLabel*>(objectName);
        return label ? label->text() : QStringLiteral("<missing>");
    }
    // Saves the composer and waits for it to close.
    bool saveAndWait(Composer* c) {
        // Closing may delete the composer, so the guarded pointer is tested before isVisible() is
        // called on it. After a successful return the caller's own pointer may be dangling; fetch
        // the composer again. A refused save, such as one without a name, keeps it open and ends
        // in false after the timeout.
        QPointer<Composer> open(c);
        c->saveAsTemplate();
        return QTest::qWaitFor([&] { return !open || !open->isVisible(); });
    }
    // An empty id gives the key for a document not yet saved as a template. A missing preference
    // and an empty one both read as an empty string.
    QString draft(const QString& templateId = QString()) {
        return store::Preferences::value(documents::composerDraftKey(templateId)).value_or(QString());
    }

private Q_SLOTS:
    void init() {
        h = std::make_unique<test::ShellHarness>();
        QVERIFY(h->start());
        // The list belongs to the process and not to the shell, so a new shell alone would not
        // remove templates set by an earlier test.
        documents::setUserTemplates({});
    }
    void cleanup() {
        documents::setUserTemplates({});
        h.reset();
    }

    void listShowsChipsRowsAndBuiltins() {
        // One title ends in (Civil), one in (Family) and one has no category. The chips must
        // therefore read All, Civil (1), Family (1) and Other (1), with none for a category that
        // has no template.
        documents::TemplateDef library = userTemplate(QStringLiteral("lib-1"), QStringLiteral("Rent Deed (Civil)"));
        library.source = QStringLiteral("library");
        documents::setUserTemplates({library, userTemplate(QStringLiteral("plain-1"), QStringLiteral("Plain Letter")),
                                     userTemplate(QStringLiteral("fam-1"), QStringLiteral("Custody Petition (Family)"))});
        TemplateManager* m = openManager();
        QVERIFY(m && m->isVisible());
        QVERIFY(m->findChild<QWidget*>(QStringLiteral("templateListView"))->isVisible());
        QCOMPARE(chipLabels(m), (QStringList{QStringLiteral("All"), QStringLiteral("Civil (1)"),
                                             QStringLiteral("Family (1)"), QStringLiteral("Other (1)")}));
        QCOMPARE(labelText(m, QStringLiteral("myTemplatesHeading")), QStringLiteral("My templates (3)"));
        QVERIFY(labelText(m, QStringLiteral("builtinHeading")).startsWith(QStringLiteral("Built-in templates (")));
        QWidget* row = m->findChild<QWidget*>(QStringLiteral("templateRow_lib-1"));
        QVERIFY(row);
        QCOMPARE(labelText(row, QStringLiteral("templateDetail")), QStringLiteral("Civil · 1 fields · editor"));
        // Without a category the detail line begins with the field count instead of an empty first
        // part.
        QCOMPARE(labelText(m->findChild<QWidget*>(QStringLiteral("templateRow_plain-1")), QStringLiteral("templateDetail")),
                 QStringLiteral("1 fields · editor"));

        // A chip filters the rows and hides the built-ins; the counts stay.
        m->findChild<QPushButton*>(QStringLiteral("chip_Other"))->click();
        QCOMPARE(labelText(m, QStringLiteral("myTemplatesHeading")), QStringLiteral("My templates (1)"));
        // The heading is gone from the dialog and not just hidden, so looking it up gives null.
        QVERIFY(!m->findChild<QWidget*>(QStringLiteral("builtinHeading")));
        m->findChild<QLineEdit*>(QStringLiteral("templateSearch"))->setText(QStringLiteral("nothing like it"));
        // Still All, Civil, Family and Other although the search leaves no row: the chips are
        // counted from the whole list and not from what is filtered.
        QCOMPARE(chipLabels(m).size(), 4);
        QCOMPARE(labelText(m, QStringLiteral("myTemplatesEmpty")), QStringLiteral("No custom templates match your search."));
    }

    void uploadTakesDocxInAnyCase() {
        TemplateManager* m = openManager(ui::TemplateManagerMode::Build);
        QVERIFY(m->findChild<QWidget*>(QStringLiteral("templateAddView"))->isVisible());

        // The file need not exist: the name alone decides, and the message is there when upload()
        // returns. It differs from the one for a .docx that cannot be read.
        m->upload(QStringLiteral("/somewhere/Old Brief.doc"));
        QCOMPARE(status(m)->text(), QStringLiteral("Please choose a Word .docx file."));
        QCOMPARE(status(m)->kind(), StatusStrip::Kind::Err);
        QVERIFY(!composer());

        // Copied under an upper-case ending to show that letter case does not matter. The
        // composer's name is then the file name without that ending, "Demand Notice".
        const QString upper = h->home.root() + QStringLiteral("/Demand Notice.DOCX");
        QVERIFY(QFile::copy(kWordFixture, upper));
        m->upload(upper);
        // Seen as soon as upload() returns, while the composer is waited for: the file is read
        // after the call and not within it.
        QCOMPARE(status(m)->text(), QStringLiteral("Opening editor…"));
        QTRY_VERIFY(composer());
        QCOMPARE(name(composer())->text(), QStringLiteral("Demand Notice"));
        QVERIFY(!page(composer())->toPlainText().trimmed().isEmpty());
        QVERIFY(!status(m)->isVisible());
        QCOMPARE(labelText(composer(), QStringLiteral("dialogTitle")), QStringLiteral("Compose document"));
    }

    void unreadableWordFilesAreReported() {
        TemplateManager* m = openManager(ui::TemplateManagerMode::Build);
        const QString notZip = h->home.root() + QStringLiteral("/broken.docx");
        QFile file(notZip);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is not a zip");
        // Closing writes the buffered bytes to disk; an upload before that could find an empty
        // file and test something else.
        file.close();
        m->upload(notZip);
        QTRY_COMPARE(status(m)->text(), kUnreadable);
        QVERIFY(!composer());

        // A Word template whose document the host does not have.
        documents::setUserTemplates({userTemplate(QStringLiteral("word-1"), QStringLiteral("Lease (Civil)"), false)});
        m->showList();
        m->edit(QStringLiteral("word-1"));
        // Editing has its own message, different from that of an upload, though it appears in the
        // same strip.
        QTRY_COMPARE(status(m)->text(), QStringLiteral("Could not open this template for editing."));
        QVERIFY(!composer());
    }

    // A zip bomb: a small file whose document part inflates past what any real
    // document needs. It is refused with the usual words, and the dialog goes on.
    void zipBombIsRefused() {
        // One byte past the limit before makeDocx() adds its own wrapping, so the document part is
        // over it by the smallest useful margin.
        const QByteArray bomb = test::makeDocx(QByteArray(documents::ZipPackage::kMaxPartSize + 1, ' '));
        // Repeated spaces compress very well, so the file stays below 1 MiB. This guards the test
        // itself: a large file could be refused for its size on disk instead.
        QVERIFY(bomb.size() < 1024 * 1024);
        const QString path = h->home.root() + QStringLiteral("/Bail Petition.docx");
        test::writeAll(path, bomb);
        TemplateManager* m = openManager(ui::TemplateManagerMode::Build);
        m->upload(path);
        QTRY_COMPARE(status(m)->text(), kUnreadable);
        QCOMPARE(status(m)->kind(), StatusStrip::Kind::Err);
        QVERIFY(!composer());
        // The refusal must give the upload button back, and the good file that follows shows that
        // nothing of the failed attempt is left in the way.
        QVERIFY(m->findChild<QPushButton*>(QStringLiteral("uploadTile"))->isEnabled());

        m->upload(kWordFixture);
        QTRY_VERIFY(composer());
    }

    // However a hostile page comes in (an uploaded Word file, a template edited,
    // a draft restored), the page and the template saved from it carry no
    // script, no event attribute, no remote picture and no javascript: link,
    // and nothing is ever fetched: a local server sees no connection.
    void hostilePagesAreCleaned_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("uploaded Word file") << "upload";
        QTest::newRow("edited template") << "edit";
        QTest::newRow("restored draft") << "draft";
    }
    void hostilePagesAreCleaned() {
        QFETCH(QString, way);
        test::ConnectionCounter connections;
        // If the counter were not listening, its count of 0 at the end would prove nothing.
        QVERIFY(connections.listening());
        const QString remote = connections.url();

        TemplateManager* m = openManager(ui::TemplateManagerMode::Build);
        // Each branch ends with a composer open on the hostile page. Only the upload has to wait
        // for it; the edit and the draft have theirs when the call returns.
        if (way == QLatin1String("upload")) {
            const QString path = h->home.root() + QStringLiteral("/Notice.docx");
            test::writeAll(path, hostileDocx(remote));
            m->upload(path);
            QTRY_VERIFY(composer());
        } else if (way == QLatin1String("edit")) {
            documents::TemplateDef def =
                userTemplate(QStringLiteral("notice-1"), QStringLiteral("Notice (Civil)"));
            def.html = hostileHtml(remote);
            documents::setUserTemplates({def});
            m->showList();
            m->edit(def.id);
        } else {
            // Has to be stored before startBlank(), as the composer offers a draft when it opens.
            // The empty id is the key a blank document uses.
            QVERIFY(store::Preferences::setValue(
                documents::composerDraftKey(QString()),
                documents::composerDraftJson(
                    {QStringLiteral("Notice"), QStringLiteral("Civil"), hostileHtml(remote)})));
            m->startBlank();
            // The composer is tested first because bannerShown() uses the pointer unchecked.
            QVERIFY(composer() && bannerShown(composer()));
            composer()->findChild<QPushButton*>(QStringLiteral("restoreDraft"))->click();
        }
        Composer* c = composer();
        QVERIFY(c);
        // Without this an empty page would pass the checks that follow.
        QVERIFY(page(c)->toPlainText().contains(QStringLiteral("Visible clause")));
        QVERIFY(!page(c)->toPlainText().contains(QStringLiteral("SCRIPT RAN")));
        // Markup typed in Word is text on the page, never a tag.
        if (way == QLatin1String("upload"))
            QVERIFY(page(c)->toPlainText().contains(QStringLiteral("<script>x</script>")));

        // The script typed as text in the Word file does not trip the first entry, since HTML
        // writes it as &lt;script. The server's address is banned as well, which catches a
        // leftover picture whatever its tag looks like.
        const QStringList banned{QStringLiteral("<script"),     QStringLiteral("alert("),
                                 QStringLiteral("onclick"),     QStringLiteral("onerror"),
                                 QStringLiteral("javascript:"), QStringLiteral("SCRIPT RAN"),
                                 remote};
        // Returns the first banned word together with the HTML instead of a bool, so a failed
        // comparison prints what got through. An empty string means none was found. Letter case is
        // ignored because tag and attribute names may be written either way.
        const auto clean = [&banned](const QString& html) -> QString {
            for (const QString& word : banned)
                if (html.contains(word, Qt::CaseInsensitive)) return word + QStringLiteral(" in ") + html;
            return QString();
        };
        // What the page itself holds, and so what printing or exporting it would show.
        QCOMPARE(clean(page(c)->toHtml()), QString());

        // Replaces the different names the three ways start with, so one expected title serves
        // them all.
        name(c)->setText(QStringLiteral("Hostile Notice"));
        QVERIFY(saveAndWait(c));
        // A saved template goes to the end of the list, so back() is the one just written.
        const documents::TemplateDef saved = documents::userTemplates().back();
        QCOMPARE(saved.title, QStringLiteral("Hostile Notice (Civil)"));
        // The page is optional; a missing one turns into an empty string, which fails here and
        // does not slip through the next check.
        QVERIFY(saved.html.value_or(QString()).contains(QStringLiteral("Visible clause")));
        QCOMPARE(clean(saved.html.value_or(QString())), QString());
        // Counted last, so that loading, showing and saving the page are covered together.
        QCOMPARE(connections.count(), 0);
    }

    void deleteAsksFirst() {
        documents::setUserTemplates({userTemplate(QStringLiteral("gone-1"), QStringLiteral("Old Format"))});
        TemplateManager* m = openManager();
        // Deleting is tried twice: No must leave the template in place, and the second click must
        // ask again.
        m->findChild<QPushButton*>(QStringLiteral("delete_gone-1"))->click();
        QCOMPARE(labelText(h->find<QWidget>(QStringLiteral("confirmDialog")), QStringLiteral("confirmText")),
                 QStringLiteral("Delete this template?"));
        answer(false);
        QVERIFY(documents::isUserTemplate(QStringLiteral("gone-1")));
        m->findChild<QPushButton*>(QStringLiteral("delete_gone-1"))->click();
        answer(true);
        // The removal ends some time after the answer, in the list of templates as well as in the
        // rows, so both are waited for.
        QTRY_VERIFY(!documents::isUserTemplate(QStringLiteral("gone-1")));
        QTRY_VERIFY(!m->findChild<QWidget*>(QStringLiteral("templateRow_gone-1")));
        QVERIFY(m->changed());
        // Set up just before closing, so it records that one signal. Its argument must be true,
        // which tells whoever opened the dialog that templates have changed.
        QSignalSpy finished(m, &ui::kit::OverlayDialog::finished);
        m->requestClose();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.front().front().toBool(), true);
    }

    void savingNamesTheTemplateAndKeepsItsId() {
        TemplateManager* m = openManager(ui::TemplateManagerMode::Build);
        m->startBlank();
        Composer* c = composer();
        QVERIFY(c);
        c->saveAsTemplate();
        QCOMPARE(status(c)->text(), QStringLiteral("Give the template a name."));
        // Spaces alone count as no name, and the composer stays open for another try.
        name(c)->setText(QStringLiteral("   "));
        c->saveAsTemplate();
        QCOMPARE(status(c)->text(), QStringLiteral("Give the template a name."));

        name(c)->setText(QStringLiteral("Rent Agreement"));
        c->findChild<QComboBox*>(QStringLiteral("composerCategory"))->setCurrentText(QStringLiteral("Family"));
        // The field is inserted at the cursor, so the page reads "Landlord {clientName}" and
        // yields exactly one field.
        typeOnPage(c, QStringLiteral("Landlord "));
        c->insertField(QStringLiteral("clientName"));
        QVERIFY(saveAndWait(c));
        QCOMPARE(documents::userTemplates().size(), 1);
        const documents::TemplateDef first = documents::userTemplates().front();
        QCOMPARE(first.title, QStringLiteral("Rent Agreement (Family)"));
        QVERIFY(first.id.startsWith(QStringLiteral("rent-agreement-")));
        // The id is the name in lower case with hyphens, followed by four more characters: 15 for
        // "rent-agreement-" and 4 after it make 19.
        QCOMPARE(first.id.size(), QStringLiteral("rent-agreement-").size() + 4);
        QCOMPARE(first.fields.size(), 1);
        QCOMPARE(first.fields.front().name, QStringLiteral("clientName"));
        // Back on the list, which shows it.
        QVERIFY(m->findChild<QWidget*>(QStringLiteral("templateListView"))->isVisible());
        QVERIFY(m->findChild<QWidget*>(QStringLiteral("templateRow_") + first.id));
        // Saving must also remove the draft, or the next blank composer would offer text that is
        // already a template.
        QVERIFY(draft().isEmpty());

        // Saved again while editing: the same id, now at the end of the list.
        documents::setUserTemplates({first, userTemplate(QStringLiteral("other-1"), QStringLiteral("Other One"))});
        // The template was put in front of another one, so that its move to the end by saving can
        // be seen. Opening it splits the title again into the name and the category in brackets.
        m->edit(first.id);
        c = composer();
        QVERIFY(c);
        QCOMPARE(labelText(c, QStringLiteral("dialogTitle")), QStringLiteral("Edit document (editor)"));
        QCOMPARE(name(c)->text(), QStringLiteral("Rent Agreement"));
        QCOMPARE(c->findChild<QComboBox*>(QStringLiteral("composerCategory"))->currentText(), QStringLiteral("Family"));
        typeOnPage(c, QStringLiteral(" and tenant"));
        QVERIFY(saveAndWait(c));
        // Still two: saving replaced the entry with this id and did not add a third.
        QCOMPARE(documents::userTemplates().size(), 2);
        QCOMPARE(documents::userTemplates().back().id, first.id);
        QVERIFY(documents::userTemplates().back().html->contains(QStringLiteral("and tenant")));
    }

    // A category of the template's own, beyond the five of the list, is shown
    // and kept when the template is edited and saved again.
    void ownCategoryIsKept() {
        documents::TemplateDef appeal = userTemplate(QStringLiteral("land-appeal-1"), QStringLiteral("Land Appeal (Revenue)"));
        documents::setUserTemplates({appeal});
        TemplateManager* m = openManager(ui::TemplateManagerMode::Build);
        m->edit(appeal.id);
        Composer* c = composer();
        QVERIFY(c);
        auto* category = c->findChild<QComboBox*>(QStringLiteral("composerCategory"));
        QCOMPARE(category->currentText(), QStringLiteral("Revenue"));
        // The box holds the usual categories plus one entry for Revenue. Without that entry it
        // could not show the category, and saving would put another one into the title.
        QVERIFY(category->count() == int(documents::templateCategories().size()) + 1);
        typeOnPage(c, QStringLiteral(" under the Land Revenue Code"));
        QVERIFY(saveAndWait(c));
        QCOMPARE(documents::userTemplates().size(), 1);
        QCOMPARE(documents::userTemplates().front().title, QStringLiteral("Land Appeal (Revenue)"));
    }

    void onlyPlainTagsAreFields() {
        // Created without a manager and without a template id, so it works as a blank document and
        // uses the blank draft key. The window owns it as its parent.
        auto* c = new Composer(&h->window);
        c->open();
        name(c)->setText(QStringLiteral("Tags"));
        // A tag with part of its name in bold is not a field.
        page(c)->setHtml(QStringLiteral("<p>{client<b>Name</b>} and {court}</p>"));
        // A custom field keeps ASCII letters and digits; one starting with a
        // digit goes in braces but is no field.
        auto* custom = c->findChild<QLineEdit*>(QStringLiteral("customField"));
        custom->setFocus();
        // The space and the hyphen are dropped while typing, which leaves "9livesok".
        QTest::keyClicks(custom, QStringLiteral("9 lives-ok"));
        QCOMPARE(custom->text(), QStringLiteral("9livesok"));
        // Puts the tag after the existing text, so it cannot land inside {court} and break that
        // field.
        page(c)->moveCursor(QTextCursor::End);
        c->findChild<QPushButton*>(QStringLiteral("insertCustomField"))->click();
        QVERIFY(custom->text().isEmpty());
        QVERIFY(page(c)->toPlainText().contains(QStringLiteral("{9livesok}")));
        // An empty input inserts nothing.
        const QString before = page(c)->toPlainText();
        c->findChild<QPushButton*>(QStringLiteral("insertCustomField"))->click();
        QCOMPARE(page(c)->toPlainText(), before);
        // A chip inserts its tag and says so in its hint.
        auto* chip = c->findChild<QPushButton*>(QStringLiteral("chip_clientName"));
        QCOMPARE(chip->toolTip(), QStringLiteral("Insert {clientName}"));

        QVERIFY(saveAndWait(c));
        // The page now holds three things in braces. {clientName} is partly bold and {9livesok}
        // starts with a digit, so court alone is left as a field.
        const documents::TemplateDef saved = documents::userTemplates().back();
        QStringList names;
        for (const documents::TemplateField& f : saved.fields) names.append(f.name);
        QCOMPARE(names, QStringList{QStringLiteral("court")});
    }

    void untouchedComposerClosesSilently() {
        // A stored draft with nothing in it must neither raise the banner nor survive the closing.
        QVERIFY(store::Preferences::setValue(documents::composerDraftKey(QString()), QStringLiteral("{}")));
        auto* c = new Composer(&h->window);
        c->open();
        QVERIFY(!bannerShown(c));
        QSignalSpy finished(c, &ui::kit::OverlayDialog::finished);
        // An unedited composer closes within the call: one finished signal and no question.
        c->requestClose();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!h->find<QWidget>(QStringLiteral("confirmDialog")));
        QVERIFY(draft().isEmpty());
    }

    void editsLeaveADraftAndAskBeforeClosing() {
        auto* c = new Composer(&h->window);
        c->open();
        typeOnPage(c, QStringLiteral("Memo of appearance"));
        QVERIFY(c->isDirty());
        // The draft is written some time after the typing, so it is waited for before closing is
        // tried.
        QTRY_VERIFY(draft().contains(QStringLiteral("Memo of appearance")));
        c->requestClose();
        QCOMPARE(labelText(h->find<QWidget>(QStringLiteral("confirmDialog")), QStringLiteral("confirmText")),
                 Composer::kCloseQuestion);
        answer(false);
        QVERIFY(c->isVisible());
        QVERIFY(!draft().isEmpty());

        // The program ending keeps it: the next composer offers it back.
        delete c;
        // The second composer also has no template id, so it looks under the same key and finds
        // what the first one left.
        auto* next = new Composer(&h->window);
        next->open();
        QVERIFY(bannerShown(next));
        next->restoreDraft();
        QVERIFY(!bannerShown(next));
        QVERIFY(page(next)->toPlainText().contains(QStringLiteral("Memo of appearance")));
        // A restored draft counts as unsaved work, so closing has to ask again. Yes then throws
        // the draft away, where No kept it before.
        QVERIFY(next->isDirty());
        QSignalSpy finished(next, &ui::kit::OverlayDialog::finished);
        next->requestClose();
        answer(true);
        QCOMPARE(finished.size(), 1);
        QVERIFY(draft().isEmpty());
    }

    void draftsWorthNoBanner_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("banner");
        // Name and category are the same in each row built with this, so the page alone decides
        // about the banner.
        const auto json = [](const QString& html) {
            return documents::composerDraftJson({QStringLiteral("Name"), QStringLiteral("Civil"), html});
        };
        QTest::newRow("identical to the start") << json(documents::blankComposerPage()) << false;
        // Without its tags and spaces this page has no text left, so there is nothing worth
        // restoring.
        QTest::newRow("markup only") << json(QStringLiteral("<p><b> </b><br/></p>")) << false;
        // Stored raw and not through the helper: a damaged draft must be passed over and must not
        // keep the composer from opening.
        QTest::newRow("unparsable") << QStringLiteral("{not json") << false;
        QTest::newRow("with text") << json(QStringLiteral("<p>Draft text</p>")) << true;
    }
    void draftsWorthNoBanner() {
        QFETCH(QString, stored);
        QFETCH(bool, banner);
        QVERIFY(store::Preferences::setValue(documents::composerDraftKey(QString()), stored));
        auto* c = new Composer(&h->window);
        c->open();
        QCOMPARE(bannerShown(c), banner);
        if (banner) {
            // Discarding has to clear the stored draft as well as the banner, or the same offer
            // would return with the next composer.
            c->discardDraft();
            QVERIFY(!bannerShown(c));
            QVERIFY(draft().isEmpty());
        }
        c->requestClose();
    }

    void toolbarFormatsTheSelection() {
        auto* c = new Composer(&h->window);
        c->open();
        page(c)->setHtml(QStringLiteral("<p>Prayer</p><p>Second</p>"));
        // A new cursor stands at the start of the document; moving it to the end of the block
        // while keeping the anchor selects "Prayer" and leaves the second paragraph out.
        QTextCursor cursor(page(c)->document());
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        page(c)->setTextCursor(cursor);
        // No toolbar control takes the focus, so the selection stays.
        for (const QString& name : {QStringLiteral("toolBold"), QStringLiteral("toolHeading1"),
                                    QStringLiteral("toolSize"), QStringLiteral("chip_clientName")})
            QCOMPARE(c->findChild<QWidget*>(name)->focusPolicy(), Qt::NoFocus);

        c->findChild<QAbstractButton*>(QStringLiteral("toolBold"))->click();
        // The selection must outlast the click, because the tools that follow work on the same
        // text.
        QVERIFY(page(c)->textCursor().hasSelection());
        QCOMPARE(page(c)->textCursor().charFormat().fontWeight(), int(QFont::Bold));
        auto* size = c->findChild<QComboBox*>(QStringLiteral("toolSize"));
        size->setCurrentIndex(3);
        // Setting the index from code does not send activated(), which Qt keeps for a choice by
        // the user, so the test sends it itself. Afterwards the box shows its "Size" label again
        // and not the chosen entry.
        Q_EMIT size->activated(3);
        QCOMPARE(size->currentText(), QStringLiteral("Size"));
        // Sizes are stored as a step relative to the normal size and not in points; the entry at
        // index 3 is one step up.
        QCOMPARE(page(c)->textCursor().charFormat().property(QTextFormat::FontSizeAdjustment).toInt(), 1);
        c->findChild<QAbstractButton*>(QStringLiteral("toolHeading2"))->click();
        QCOMPARE(page(c)->textCursor().blockFormat().headingLevel(), 2);
        c->findChild<QAbstractButton*>(QStringLiteral("toolNumberedList"))->click();
        QVERIFY(page(c)->textCursor().currentList());
        // The same button takes the paragraph out of the list again, after which the cursor has no
        // current list.
        c->findChild<QAbstractButton*>(QStringLiteral("toolNumberedList"))->click();
        QVERIFY(!page(c)->textCursor().currentList());
        c->findChild<QAbstractButton*>(QStringLiteral("toolAlignCentre"))->click();
        QCOMPARE(page(c)->alignment(), Qt::AlignHCenter);
        // The tag is matched without its closing bracket because it may carry attributes, such as
        // the alignment set just before.
        QVERIFY(c->pageHtml().contains(QStringLiteral("<h2")));
        QVERIFY(c->isDirty());
    }

    void exportWithoutNameWritesDocDocx() {
        auto* c = new Composer(&h->window);
        c->open();
        typeOnPage(c, QStringLiteral("A one-off letter"));
        // No name was given, so the file falls back to "doc" with the .docx ending.
        c->exportDocx();
        // Export finishes after the call returns. The strip then carries the full path behind
        // "Saved: ", and the test takes it from there.
        QTRY_VERIFY(status(c)->text().startsWith(QStringLiteral("Saved: ")));
        const QString path = status(c)->text().mid(QStringLiteral("Saved: ").size());
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("doc.docx"));
        QVERIFY(QFileInfo::exists(path));
        // The file must be handed to the desktop once: a second opening would make the list longer
        // than the one path expected.
        QTRY_COMPARE(h->desktop.opened(), QStringList{path});
    }
};

// Runs the private slots in the order they are declared, with init() before and cleanup() after
// each data row as well as each plain test.
QTEST_MAIN(TestTemplateManager)
#include "tst_template_manager.moc"
