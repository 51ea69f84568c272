/*
 * Holds the catalogue of document templates: a fixed set of built-in ones and a list of the user's
 * own that can be replaced while the program runs. Each built-in template pairs the fields its
 * form asks for with sample values under the same names. Lookups go through the built-in templates
 * first and then the user's list, so a built-in one wins when ids collide. The rest deals with
 * field names: which are filled in automatically, what label a name gets, and which names appear
 * as tags in a template's HTML. The tables are built on first use, and only the user list changes
 * afterwards.
 */
#include "documents/template_catalogue.h"

#include "practice/template_titles.h"

#include <QRegularExpression>

namespace casevane::documents {

namespace {

// Labels are read as UTF-8 because some hold an em dash. Passing true for multiline marks fields
// that take longer text, such as a party's full description.
TemplateField field(const char* name, const char* label, bool multiline = false) {
    return TemplateField{QString::fromUtf8(name), QString::fromUtf8(label), multiline};
}

// The names should be those of the template's fields; nothing here checks them, so a misspelt one
// would simply sit in the map unused by any field.
store::TextMap sampleOf(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    store::TextMap map;
    for (const auto& [name, value] : pairs) map.set(QString::fromUtf8(name), QString::fromUtf8(value));
    return map;
}

// Fields and sample are taken by value and moved in, so the temporary lists built in makeBuiltins
// are not copied again.
TemplateDef builtin(const char* id, const char* title, QList<TemplateField> fields,
                    store::TextMap sample) {
    TemplateDef def;
    def.id = QString::fromUtf8(id);
    def.title = QString::fromUtf8(title);
    def.fields = std::move(fields);
    def.sample = std::move(sample);
    return def;
}

// Shared by the declaration and partition suits, so a change here alters both forms, and both
// samples must then be brought into line.
QList<TemplateField> suitFields() {
    return {
        field("caseNo", "O.S. No."),
        field("caseYear", "Year"),
        field("plaintiffName", "Plaintiff (name, parentage, age, address)", true),
        field("defendantName", "Defendant(s)", true),
        field("briefFacts", "Brief facts of the case", true),
        field("surveyNo", "Schedule — Survey No."),
        field("extent", "Schedule — admeasuring"),
        field("totalExtent", "Schedule — total extent (Ac.)"),
        field("village", "Schedule — Village"),
        field("district", "Schedule — District"),
        field("north", "Boundary — North"),
        field("south", "Boundary — South"),
        field("east", "Boundary — East"),
        field("west", "Boundary — West"),
        field("firmName", "Advocate firm (M/s)"),
    };
}

// The order matters: the first template, bail, is what findTemplate gives for an unknown id, and
// allTemplates lists them in this order. Each sample has a value for every field of its template,
// so a field added here needs a sample value as well.
QList<TemplateDef> makeBuiltins() {
    QList<TemplateDef> list;
    // Some facts are asked for twice under different names: arrestDate and dateOfArrest are
    // separate fields, the second labelled for the header, and nothing links their values. The
    // samples give both 16/04/2026.
    list.append(builtin(
        "bail", "Bail Petition (u/s 439 Cr.P.C.)",
        {
            field("caseNo", "CRL.M.P. No."),
            field("caseYear", "Year"),
            field("petitionerName", "Petitioner / Accused (name, parentage, age, occupation, address)", true),
            field("respondentName", "Respondent / Complainant", true),
            field("crimeNo", "Crime No."),
            field("crimeDate", "Crime date"),
            field("policeStation", "Police Station"),
            field("offenceSection", "Offence under Section"),
            field("remandCourt", "Remanding Court"),
            field("arrestDate", "Date of arrest"),
            field("magistrate", "JFCM / Magistrate at"),
            field("remandDate", "Date of remand"),
            field("dateOfOffence", "Date of Offence"),
            field("dateOfArrest", "Date of Arrest (header)"),
            field("firmName", "Advocate firm (M/s)"),
        },
        sampleOf({
            {"caseNo", "1234"},
            {"caseYear", "2026"},
            {"petitionerName",
             "Sri Ramesh Kumar Goud, S/o Sri Venkataiah Goud, aged about 34 years, Occ: Private "
             "Employee, R/o H.No. 4-12-87, Gandhi Nagar, Hanamkonda, Warangal District."},
            {"respondentName",
             "The State of Telangana, represented by the Station House Officer, Subedari Police "
             "Station, Hanamkonda, through the Public Prosecutor."},
            {"crimeNo", "321/2026"},
            {"crimeDate", "15/04/2026"},
            {"policeStation", "Subedari"},
            {"offenceSection", "85 and 316(2) BNS (formerly 498-A and 406 IPC)"},
            {"remandCourt", "II Additional Judicial First Class Magistrate, Hanamkonda"},
            {"arrestDate", "16/04/2026"},
            {"magistrate", "Hanamkonda"},
            {"remandDate", "17/04/2026"},
            {"dateOfOffence", "15/04/2026"},
            {"dateOfArrest", "16/04/2026"},
            {"firmName", "Rao & Reddy Associates, Advocates"},
        })));
    // The sample for briefFacts starts in lower case and has no full stop, so it reads as part of
    // a longer sentence and not as one of its own.
    list.append(builtin(
        "declaration", "Suit for Declaration (Plaint, O.7 R.1 CPC)", suitFields(),
        sampleOf({
            {"caseNo", "256"},
            {"caseYear", "2026"},
            {"plaintiffName",
             "Smt. Lakshmi Devi, W/o Sri Srinivas Reddy, aged about 45 years, Occ: Household, R/o "
             "H.No. 2-3-45, Ramnagar, Karimnagar."},
            {"defendantName",
             "Sri Narsimha Reddy, S/o Late Papi Reddy, aged about 52 years, Occ: Agriculture, R/o "
             "Kothapally Village, Karimnagar Mandal and District."},
            {"briefFacts",
             "the plaintiff is the absolute owner and possessor of the suit schedule property, having "
             "purchased it under a registered sale deed dated 12/06/2015, and the defendant without "
             "any right is denying her title"},
            {"surveyNo", "142/A"},
            {"extent", "200 Sq. Yards"},
            {"totalExtent", "2.20"},
            {"village", "Kothapally"},
            {"district", "Karimnagar"},
            {"north", "Plot No. 7"},
            {"south", "30 ft. Road"},
            {"east", "House of Sri K. Ramaiah"},
            {"west", "Plot No. 9"},
            {"firmName", "Rao & Reddy Associates, Advocates"},
        })));
    // The defendants' sample holds two numbered people parted by a newline, which is why that
    // field is multiline: one value carries all the parties on that side.
    list.append(builtin(
        "partition", "Suit for Partition (Plaint, O.7 R.1 CPC)", suitFields(),
        sampleOf({
            {"caseNo", "301"},
            {"caseYear", "2026"},
            {"plaintiffName",
             "Sri Raghavendra Rao, S/o Late Subba Rao, aged about 50 years, Occ: Agriculture, R/o "
             "H.No. 1-45, Main Road, Jangaon."},
            {"defendantName",
             "1. Sri Suresh Rao, S/o Late Subba Rao, aged about 47 years, Occ: Business, R/o H.No. "
             "1-46, Main Road, Jangaon.\n2. Smt. Padmavathi, D/o Late Subba Rao, aged about 44 "
             "years, Occ: Household, R/o H.No. 8-2-110, Kazipet, Hanamkonda."},
            {"briefFacts",
             "the suit schedule property is the joint family property of the plaintiff and the "
             "defendants, left by their late father, and the defendants refuse to divide it by metes "
             "and bounds"},
            {"surveyNo", "88/B"},
            {"extent", "450 Sq. Yards"},
            {"totalExtent", "3.15"},
            {"village", "Pembarthi"},
            {"district", "Jangaon"},
            {"north", "Land of Sri M. Yadagiri"},
            {"south", "30 ft. Road"},
            {"east", "Plot No. 12"},
            {"west", "Village Cart Track"},
            {"firmName", "Rao & Reddy Associates, Advocates"},
        })));
    // The caption fields keep the names caseNo and caseYear here too, although the label reads
    // O.P. No.; the shared names let autoFields recognise them in each template.
    list.append(builtin(
        "divorce", "Divorce Petition — Cruelty (O.P., HMA s.13)",
        {
            field("caseNo", "O.P. No."),
            field("caseYear", "Year"),
            field("petitionerName", "Petitioner (name, parentage, age, address)", true),
            field("respondentName", "Respondent", true),
            field("marriageDate", "Date of marriage"),
            field("marriagePlace", "Place of marriage"),
            field("causeOfActionDate", "Cause of action — date"),
            field("firmName", "Advocate firm (M/s)"),
        },
        sampleOf({
            {"caseNo", "77"},
            {"caseYear", "2026"},
            {"petitionerName",
             "Smt. Kavitha, D/o Sri Ramachandra Rao, aged about 29 years, Occ: Teacher, R/o H.No. "
             "6-3-12, Balasamudram, Hanamkonda."},
            {"respondentName",
             "Sri Anil Kumar, S/o Sri Venkateshwarlu, aged about 33 years, Occ: Business, R/o H.No. "
             "11-24-5, Kashibugga, Warangal."},
            {"marriageDate", "14/02/2019"},
            {"marriagePlace", "Sri Venkateswara Kalyana Mandapam, Hanamkonda"},
            {"causeOfActionDate", "10/01/2026"},
            {"firmName", "Rao & Reddy Associates, Advocates"},
        })));
    // The parties are called complainantName and accusedName here, the third pair in partyFields
    // beside petitioner and respondent, and plaintiff and defendant.
    list.append(builtin(
        "complaint", "Private Complaint (u/s 200 Cr.P.C.)",
        {
            field("caseNo", "C.C. No."),
            field("caseYear", "Year"),
            field("complainantName", "Complainant (name, parentage, age, address)", true),
            field("accusedName", "Accused", true),
            field("offenceSection", "Nature of Offence — under Sec."),
            field("policeStation", "Police Station"),
            field("noticeDate", "Legal notice date"),
            field("accusedOffice", "Office of the accused (location)"),
            field("firmName", "Advocate firm (M/s)"),
        },
        sampleOf({
            {"caseNo", "415"},
            {"caseYear", "2026"},
            {"complainantName",
             "Sri Mohammed Irfan, S/o Sri Mohammed Yousuf, aged about 41 years, Occ: Business, R/o "
             "H.No. 9-7-33, Mandibazar, Warangal."},
            {"accusedName",
             "Sri Prakash Goud, S/o Sri Ramulu Goud, aged about 38 years, Occ: Contractor, R/o H.No. "
             "3-5-210, Nayeem Nagar, Hanamkonda."},
            {"offenceSection", "318(4) and 316(2) BNS (formerly 420 and 406 IPC)"},
            {"policeStation", "Hanamkonda"},
            {"noticeDate", "02/03/2026"},
            {"accusedOffice", "Nayeem Nagar, Hanamkonda"},
            {"firmName", "Rao & Reddy Associates, Advocates"},
        })));
    return list;
}

// The one list that isUserTemplate, findTemplate, allTemplates and the title lookup read and
// setUserTemplates replaces. Being a local static, it exists from the first call on, whatever the
// order in which other statics are set up.
QList<TemplateDef>& userList() {
    static QList<TemplateDef> list;
    return list;
}

}  // namespace

// The known field names with their labels and groups, built once on the first call and then shared
// by reference.
const QList<DictionaryField>& fieldDictionary() {
    static const QList<DictionaryField> dictionary = [] {
        const std::pair<const char*, const char*> entries[] = {
            {"clientName", "Client Name"},         {"caseNo", "Case Number"},
            {"caseYear", "Year"},                  {"court", "Court"},
            {"clientMobile", "Client Mobile"},     {"clientAddress", "Client Address"},
            {"status", "Case Status"},             {"today", "Today's Date"},
            {"petitionerName", "Petitioner"},      {"respondentName", "Respondent"},
            {"plaintiffName", "Plaintiff"},        {"defendantName", "Defendant"},
            {"complainantName", "Complainant"},    {"accusedName", "Accused"},
            {"advocateName", "Advocate Name"},     {"firmName", "Firm Name"},
            {"enrollmentNo", "Enrolment No."},     {"advocateAddress", "Advocate Address"},
            {"advocateMobile", "Advocate Mobile"}, {"advocateEmail", "Advocate Email"},
        };
        QList<DictionaryField> list;
        int index = 0;
        for (const auto& [name, label] : entries) {
            // The group follows from the position in the table: entries 0 to 7 are case, 8 to 13
            // party, and the rest advocate. So today at 7 is a case field and petitionerName at 8
            // a party field. Adding or moving an entry above these borders shifts the others into
            // the wrong group unless the numbers change with it.
            const char* group = index < 8 ? "case" : index < 14 ? "party" : "advocate";
            list.append({QString::fromUtf8(name), QString::fromUtf8(label), QString::fromUtf8(group)});
            ++index;
        }
        return list;
    }();
    return dictionary;
}

// Names that particularFields leaves out of a form. The list is separate from the dictionary and
// not the same: clientEmail is here but has no dictionary entry, while the party names are in the
// dictionary but not here.
const QStringList& autoFields() {
    static const QStringList names = {
        QStringLiteral("clientName"),      QStringLiteral("caseNo"),
        QStringLiteral("caseYear"),        QStringLiteral("court"),
        QStringLiteral("clientMobile"),    QStringLiteral("clientEmail"),
        QStringLiteral("clientAddress"),   QStringLiteral("status"),
        QStringLiteral("today"),           QStringLiteral("advocateName"),
        QStringLiteral("firmName"),        QStringLiteral("enrollmentNo"),
        QStringLiteral("advocateAddress"), QStringLiteral("advocateMobile"),
        QStringLiteral("advocateEmail"),
    };
    return names;
}

// The same six names that form the party group of the dictionary; the two lists are kept by hand
// and must be changed together.
const QStringList& partyFields() {
    static const QStringList names = {
        QStringLiteral("petitionerName"),  QStringLiteral("respondentName"),
        QStringLiteral("plaintiffName"),   QStringLiteral("defendantName"),
        QStringLiteral("complainantName"), QStringLiteral("accusedName"),
    };
    return names;
}

// Built once and never changed, so references to its templates stay good until the program ends.
const QList<TemplateDef>& builtinTemplates() {
    static const QList<TemplateDef> list = makeBuiltins();
    return list;
}

// The comparison is exact, including case.
bool isBuiltinTemplate(const QString& id) {
    for (const TemplateDef& def : builtinTemplates())
        if (def.id == id) return true;
    return false;
}

// Returns a new list, built-in templates first, so it does not follow later calls of
// setUserTemplates.
QList<TemplateDef> allTemplates() {
    return builtinTemplates() + userList();
}

// Refers to the live list, so what a holder sees changes with the next setUserTemplates. Take a
// copy to keep the present state.
const QList<TemplateDef>& userTemplates() {
    return userList();
}

// Replaces the whole list and adds nothing to the old one. References to earlier user templates,
// such as one from findTemplate, must not be used after this. Ids are not compared with the
// built-in ones here.
void setUserTemplates(QList<TemplateDef> templates) {
    userList() = std::move(templates);
}

// Looks only at the user's list, so an id that is also built in gives true both here and in
// isBuiltinTemplate, though findTemplate would return the built-in one.
bool isUserTemplate(const QString& id) {
    for (const TemplateDef& def : userList())
        if (def.id == id) return true;
    return false;
}

// Never fails: an unknown id gives the first built-in template, so a caller that must notice an
// unknown id has to ask isBuiltinTemplate or isUserTemplate first. A reference to a user template
// holds only until that list is changed.
const TemplateDef& findTemplate(const QString& id) {
    for (const TemplateDef& def : builtinTemplates())
        if (def.id == id) return def;
    for (const TemplateDef& def : userList())
        if (def.id == id) return def;
    // Relies on the built-in list not being empty, since front on an empty list is undefined.
    return builtinTemplates().front();
}

// Gives the practice code a callback for titles, so it can look them up without depending on this
// catalogue. It has to run before the first title is asked for through it.
void installTemplateTitleLookup() {
    // Searches both lists itself and does not use findTemplate, whose fallback would give an
    // unknown id the title of the bail petition; here the caller gets no value instead. The lists
    // are read at each call, so user templates set later are found without installing the lookup
    // again.
    practice::setTemplateTitleLookup([](const QString& id) -> std::optional<QString> {
        for (const TemplateDef& def : builtinTemplates())
            if (def.id == id) return def.title;
        for (const TemplateDef& def : userList())
            if (def.id == id) return def.title;
        return std::nullopt;
    });
}

// The fields left for the user to fill in, in the template's order. For the divorce petition
// caseNo, caseYear and firmName drop out, and five of its eight fields remain. Party names stay,
// since they are not in autoFields.
QList<TemplateField> particularFields(const TemplateDef& def) {
    QList<TemplateField> result;
    for (const TemplateField& f : def.fields)
        if (!autoFields().contains(f.name)) result.append(f);
    return result;
}

// Uses the dictionary's label when there is one and otherwise makes one from the name, so fields
// that a user invents in a template get a readable label too.
QString fieldLabel(const QString& name) {
    for (const DictionaryField& f : fieldDictionary())
        if (f.name == name) return f.label;
    QString spaced;
    // Room for up to eight added spaces; a name with more capitals still works and only costs
    // another allocation.
    spaced.reserve(name.size() + 8);
    for (const QChar c : name) {
        // Each capital gets a space before it: clientEmail, which the dictionary lacks, becomes
        // "client Email" and then "Client Email". Capitals in a row are split as well, so FIRNo
        // gives "F I R No".
        if (c.isUpper()) spaced += QLatin1Char(' ');
        spaced += c;
    }
    // The check keeps an empty name from being indexed. A name that starts with a capital has a
    // space at this position, which upper-casing leaves alone and the trim below removes.
    if (!spaced.isEmpty()) spaced[0] = spaced[0].toUpper();
    return spaced.trimmed();
}

// Gives each name once, in the order of first appearance: "{caseNo} of {caseYear}, {caseNo}" gives
// caseNo and caseYear.
QStringList extractFieldNames(const QString& html) {
    // A name starts with a letter and goes on with letters, digits or underscores, directly
    // between the braces. Text such as "{ caseNo }" or "{1st}" is not a tag, and neither is a name
    // with markup inside it, like "{case<b>No</b>}".
    static const QRegularExpression tag(QStringLiteral("\\{([A-Za-z][A-Za-z0-9_]*)\\}"));
    QStringList names;
    auto it = tag.globalMatch(html);
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        // Names that differ only in case count as different and are both kept.
        if (!names.contains(name)) names.append(name);
    }
    return names;
}

}  // namespace casevane::documents
