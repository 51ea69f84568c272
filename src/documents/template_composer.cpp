/*
 * Turns what the composer holds into storable forms and back: titles into a name and category,
 * pages into drafts and template definitions, Word files into pages. A session starts from
 * composerStart, whose page is the one offeredDraft compares a stored draft with, and ends in
 * composedTemplate, which builds a definition but leaves storing it to the caller. Pages from
 * outside pass through sanitizeComposerHtml on the way in, and again when a template is composed.
 * Nothing here keeps changing state, but newTemplateId consults the user template list, so that
 * list has to be loaded first.
 */
#include "documents/template_composer.h"

#include "documents/composer_html.h"
#include "documents/document_names.h"
#include "documents/word_to_html.h"
#include "host/clock.h"
#include "host/host_commands.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace casevane::documents {

namespace {

// A chosen file larger than this is no Word document a court paper comes in;
// it is refused before it is read into memory.
constexpr qint64 kMaxWordFileBytes = 64ll * 1024 * 1024;

void writeString(rapidjson::Writer<rapidjson::StringBuffer>& writer, const QString& text) {
    // The length is counted in UTF-8 bytes, not in QString characters, and passing it lets text
    // with an embedded NUL be written whole.
    const QByteArray utf8 = text.toUtf8();
    writer.String(utf8.constData(), rapidjson::SizeType(utf8.size()));
}

QString stringMember(const rapidjson::Value& object, const char* name) {
    // A missing member and one that is not a string both read as empty, so a damaged draft still
    // parses and offeredDraft decides whether it is of use.
    const auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString()) return {};
    return QString::fromUtf8(it->value.GetString(), qsizetype(it->value.GetStringLength()));
}

}  // namespace

const QStringList& templateCategories() {
    static const QStringList categories = {QStringLiteral("Civil"), QStringLiteral("Criminal"),
                                           QStringLiteral("High Court"), QStringLiteral("Family"),
                                           QStringLiteral("Miscellaneous")};
    return categories;
}

QString blankComposerPage() { return QStringLiteral("<p><br/></p>"); }

SplitTitle splitTitle(const QString& title) {
    // The "$" makes only the last pair count: "Sale (draft) (Civil)" splits into "Sale (draft)"
    // and "Civil", while "Sale (draft) deed" does not match at all.
    static const QRegularExpression finalParenthetical(QStringLiteral("\\(([^)]*)\\)\\s*$"));
    const QRegularExpressionMatch m = finalParenthetical.match(title);
    if (!m.hasMatch()) return {title.trimmed(), std::nullopt};
    const QString inside = m.captured(1).trimmed();
    // Empty parentheses are still cut from the name but give no category: "Notice ()" becomes
    // "Notice" with none, and composerStart then keeps its default.
    return {title.left(m.capturedStart()).trimmed(), inside.isEmpty() ? std::nullopt : std::optional(inside)};
}

QString titleSlug(const QString& name) {
    QString slug;
    bool gap = false;
    for (const QChar c : name.toLower()) {
        const bool kept = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!kept) {
            gap = true;
            continue;
        }
        // A gap becomes a dash only once another kept character arrives, so runs collapse and
        // leading ones vanish: " Bail  App. 2!" gives "bail-app-2".
        if (gap && !slug.isEmpty()) slug += QLatin1Char('-');
        gap = false;
        slug += c;
    }
    slug.truncate(24);
    return slug.isEmpty() ? QStringLiteral("doc") : slug;
}

QString newTemplateId(const QString& name, qint64 msecsSinceEpoch) {
    const QString slug = titleSlug(name) + QLatin1Char('-');
    // Four base-36 digits repeat every 36^4 ms; stepping on finds a free one long
    // before that.
    for (qint64 ms = msecsSinceEpoch;; ++ms) {
        // For 1679621 ms the base-36 text is "10005", so the id ends in "0005"; if that is taken,
        // the next round tries "0006".
        const QString id = slug + QString::number(ms, 36).right(4);
        // Built-in ids are refused too: findTemplate returns the first match and built-ins come
        // first, so a user template sharing such an id could not be found.
        if (!isUserTemplate(id) && !isBuiltinTemplate(id)) return id;
    }
}

// The category goes last so that splitTitle can take it off again when the template is edited,
// even if the name itself ends in parentheses.
QString savedTemplateTitle(const QString& name, const QString& category) {
    return name.trimmed() + QStringLiteral(" (") + category + QLatin1Char(')');
}

QString customFieldName(const QString& typed) {
    QString name;
    for (const QChar c : typed) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            name += c;
    }
    // Case is kept, so "Notice Date-2" gives "NoticeDate2". Text without an ASCII letter or digit
    // gives an empty name, which the caller has to expect.
    return name;
}

ComposerStart composerStart(const TemplateDef* edited, const QString& givenHtml, const QString& givenTitle) {
    // The preset category stays unless the title carries one. A category found there is not
    // checked against templateCategories(): "Sale (Urgent)" starts with "Urgent".
    ComposerStart start{{}, templateCategories().first(), {}};
    const QString title = !givenTitle.isEmpty() ? givenTitle : edited ? edited->title : QString();
    if (!title.isEmpty()) {
        const SplitTitle split = splitTitle(title);
        start.name = split.name;
        if (split.category) start.category = *split.category;
    }
    // Title and page are chosen independently, so a given title can go with the edited template's
    // page. An empty given string counts as not given, and `edited` may be null.
    const QString page = !givenHtml.isEmpty()                 ? givenHtml
                         : edited && edited->html.has_value() ? *edited->html
                                                              : QString();
    // A stored page is sanitised again here, so it may differ from the template's own html.
    // offeredDraft compares exact text and therefore needs this result, not the raw page.
    start.html = page.isEmpty() ? blankComposerPage() : sanitizeComposerHtml(page);
    return start;
}

QString composerDraftKey(const QString& templateId) {
    return QStringLiteral("composer.draft.") + (templateId.isEmpty() ? QStringLiteral("new") : templateId);
}

QString composerDraftJson(const ComposerDraft& draft) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    // The three keys must match those parseComposerDraft reads; under a changed key, drafts
    // already stored would come back with that part empty.
    writer.Key("title");
    writeString(writer, draft.title);
    writer.Key("cat");
    writeString(writer, draft.cat);
    writer.Key("html");
    writeString(writer, draft.html);
    writer.EndObject();
    return QString::fromUtf8(buffer.GetString(), qsizetype(buffer.GetSize()));
}

std::optional<ComposerDraft> parseComposerDraft(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    rapidjson::Document doc;
    doc.Parse(utf8.constData(), size_t(utf8.size()));
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
    return ComposerDraft{stringMember(doc, "title"), stringMember(doc, "cat"), stringMember(doc, "html")};
}

std::optional<ComposerDraft> offeredDraft(const std::optional<QString>& stored, const QString& startHtml) {
    if (!stored) return std::nullopt;
    std::optional<ComposerDraft> draft = parseComposerDraft(*stored);
    if (!draft || draft->html.isEmpty() || draft->html == startHtml || !hasVisibleText(draft->html))
        return std::nullopt;
    return draft;
}

Result<TemplateDef> composedTemplate(const QString& editedId, const QString& name, const QString& category,
                                     const QString& html) {
    if (name.trimmed().isEmpty()) return Result<TemplateDef>::failure(QString::fromUtf8(kNameMissing));
    TemplateDef def;
    // Keeping the edited id makes saveUserTemplate replace the old entry instead of adding a
    // second one.
    def.id = !editedId.isEmpty() ? editedId : newTemplateId(name, Clock::nowUtc().toMSecsSinceEpoch());
    def.title = savedTemplateTitle(name, category.trimmed().isEmpty() ? templateCategories().first() : category);
    def.html = sanitizeComposerHtml(html);
    // Fields come from the sanitised page, not the raw input, so they match the tags that are
    // actually stored.
    for (const QString& field : extractFieldNames(*def.html)) def.fields.append({field, fieldLabel(field), false});
    return def;
}

bool isWordFileName(const QString& fileName) {
    return fileName.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive);
}

QString wordFileTitle(const QString& path) {
    QString name = lastPathSegment(path, QString());
    // Five is the length of ".docx"; the test keeps a name with another ending whole.
    if (isWordFileName(name)) name.chop(5);
    return name;
}

Result<QString> composerPageFromWord(const QByteArray& docx) {
    const Result<QString> html = wordToHtml(docx);
    if (!html) return html;
    if (html.value().trimmed().isEmpty()) return blankComposerPage();
    return sanitizeComposerHtml(html.value());
}

Result<QString> composerPageFromWordFile(const QString& path) {
    if (!isWordFileName(path)) return Result<QString>::failure(QString::fromUtf8(kNotAWordFile));
    const auto unreadable = [] { return Result<QString>::failure(QString::fromUtf8(kUnreadableWordFile)); };
    // A missing file reports size 0 and passes this test; the failure then comes from readFile. A
    // file of exactly 64 MiB is still accepted.
    if (QFileInfo(path).size() > kMaxWordFileBytes) return unreadable();
    const Result<QByteArray> bytes = host::readFile(path);
    if (!bytes) return unreadable();
    const Result<QString> page = composerPageFromWord(bytes.value());
    // The conversion's own error is dropped here, so whatever went wrong the user sees the one
    // text.
    return page ? page : unreadable();
}

}  // namespace casevane::documents
