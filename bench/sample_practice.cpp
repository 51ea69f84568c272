// Writes a realistic practice for looking at the screens: about forty matters of a
// two-advocate chamber in Warangal, with hearings, deadlines, tasks, the diary,
// fees, generated documents and attachments, all dated around today so every page
// has something current to show. The same day always gives the same records.
//
//   sample_practice <data-folder>
//
// Writes <data-folder>/data.json and empty stand-ins for the documents and
// attachments the records refer to (so nothing reads as missing on disk).

#include "documents/filing.h"
#include "practice/numbering.h"
#include "store/record_json.h"
#include "store/records.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <iterator>

using namespace casevane;
using namespace casevane::store;

namespace {

// A client as plain UTF-8 text. The parts stay separate because describe() joins them into one
// sentence for the pleadings, while a case also carries the name, mobile number and address on
// their own.
struct Person {
    const char* name;
    const char* parentage;  // "S/o …", "W/o …", "D/o …"
    int age;
    const char* occupation;
    const char* address;
    const char* mobile;
};

// Clients of the chamber; the first ones are the busiest.
const Person kClients[] = {
    {"Sri Ramesh Kumar Goud", "S/o Sri Venkataiah Goud", 34, "Private Employee", "H.No. 4-12-87, Gandhi Nagar, Hanamkonda", "9848022334"},
    {"Smt. Lakshmi Devi", "W/o Sri Srinivas Reddy", 45, "Household", "H.No. 2-3-45, Ramnagar, Karimnagar", "9000134567"},
    {"Sri Mohammed Irfan", "S/o Sri Mohammed Yousuf", 41, "Business", "H.No. 9-7-33, Mandibazar, Warangal", "9963045612"},
    {"Smt. Kavitha Rani", "D/o Sri Ramachandra Rao", 29, "Teacher", "H.No. 6-3-12, Balasamudram, Hanamkonda", "9701122003"},
    {"Sri Raghavendra Rao Pendyala", "S/o Late Subba Rao", 50, "Agriculture", "H.No. 1-45, Main Road, Jangaon", "9440156789"},
    {"Sri Bandi Srinivas", "S/o Sri Bandi Mallaiah", 38, "Auto Driver", "H.No. 12-8-301, Kashibugga, Warangal", "9912340567"},
    {"Smt. Gaddam Sujatha", "W/o Sri Gaddam Ravinder", 36, "Tailor", "H.No. 3-2-76, Subedari, Hanamkonda", "8978123456"},
    {"Sri Thota Venkateshwarlu", "S/o Sri Thota Narsaiah", 62, "Retired Teacher", "H.No. 5-9-14, Vidyanagar, Hanamkonda", "9849567812"},
    {"Sri Syed Abdul Khader", "S/o Late Syed Hussain", 47, "Merchant", "H.No. 18-4-9, Chowrasta, Warangal", "9030456781"},
    {"Smt. Erra Padmaja", "W/o Sri Erra Sudhakar", 40, "Government Employee", "Flat 302, Sri Sai Residency, Naimnagar, Hanamkonda", "9866712345"},
    {"Sri Kondapalli Naresh", "S/o Sri Kondapalli Yadagiri", 27, "Student", "Kothapally Village, Hasanparthy Mandal", "7032145698"},
    {"Sri Madhu Sudhan Reddy Alla", "S/o Sri Alla Papi Reddy", 55, "Agriculture", "Elkathurthy Village and Mandal, Hanamkonda District", "9959087654"},
    {"Smt. Nallavelli Swarupa", "D/o Sri Nallavelli Komuraiah", 31, "Nurse", "H.No. 7-1-220, Rangampet, Warangal", "9182736450"},
    {"Sri Chintala Prabhakar", "S/o Sri Chintala Rajaiah", 44, "Contractor", "H.No. 1-7-56, Nakkalagutta, Hanamkonda", "9848345098"},
    {"Sri P. V. Narasimha Chary", "S/o Sri P. Venkata Chary", 58, "Goldsmith", "H.No. 10-3-8, Station Road, Warangal", "9989001234"},
    {"Smt. Boda Saritha", "W/o Sri Boda Lachiram", 33, "Agricultural Labour", "Thanda No. 3, Dharmasagar Mandal", "6301245789"},
    {"Sri Vemula Anjaneyulu", "S/o Sri Vemula Ramaiah", 49, "Lorry Owner", "H.No. 2-11-40, Kazipet, Hanamkonda", "9849771122"},
    {"Sri Mohd. Khaja Pasha", "S/o Sri Mohd. Ismail", 37, "Mechanic", "H.No. 16-10-5, Khila Warangal", "9700654321"},
    {"Smt. Jyothi Lakshmi Kandula", "W/o Sri Kandula Rajesh", 28, "Software Engineer", "Flat 5B, Vaishnavi Towers, Hanamkonda", "9010203040"},
    {"Sri Errabelli Sampath Rao", "S/o Late Errabelli Janardhan Rao", 66, "Landlord", "H.No. 1-1-1, Jangaon Road, Warangal", "9848100200"},
    {"Sri Gundeti Ravi", "S/o Sri Gundeti Komuraiah", 42, "Kirana Merchant", "H.No. 4-5-67, Narsampet Road, Warangal", "9177889900"},
    {"Smt. Pulla Anitha", "D/o Sri Pulla Yellaiah", 26, "Beautician", "H.No. 8-8-18, Shayampet, Hanamkonda", "8331022446"},
    {"Sri Dasari Krishna Murthy", "S/o Sri Dasari Veeraiah", 53, "Cloth Merchant", "H.No. 11-2-300, Kothawada, Warangal", "9866554433"},
    {"M/s Sri Sai Balaji Traders", "rep. by its Proprietor Sri A. Balaji", 45, "Business", "Shop No. 14, Beet Bazar, Warangal", "9440011223"},
    {"Sri Katkuri Mallesham", "S/o Sri Katkuri Rajam", 60, "Agriculture", "Mamnoor Village, Warangal District", "9951234876"},
    {"Smt. Sunkari Rajitha", "W/o Sri Sunkari Prasad", 39, "Anganwadi Teacher", "H.No. 2-6-90, Excise Colony, Hanamkonda", "9704567123"},
};

struct CourtInfo {
    const char* name;
    const char* address;
};

// Position matters here: courtFor() returns indexes into this table, and main() fills
// Directory::courtIds in the same order. Add a court at the end; one inserted higher up would move
// matters to another court. The entry at index 6 is listed in the directory, but courtFor() sends
// no matter to it.
const CourtInfo kCourts[] = {
    {"Principal District and Sessions Court, Hanamkonda", "District Court Complex, Hanamkonda – 506 001"},
    {"I Additional District and Sessions Court, Warangal", "Court Buildings, Station Road, Warangal – 506 002"},
    {"II Additional Judicial First Class Magistrate, Hanamkonda", "Magistrates' Court Complex, Hanamkonda"},
    {"Family Court, Warangal", "Collectorate Road, Warangal"},
    {"Principal Junior Civil Judge Court, Hanamkonda", "District Court Complex, Hanamkonda – 506 001"},
    {"Senior Civil Judge Court, Jangaon", "Court Complex, Jangaon – 506 167"},
    {"High Court for the State of Telangana, Hyderabad", "Nayapul, Hyderabad – 500 066"},
    {"Additional Junior Civil Judge Court, Narsampet", "Court Road, Narsampet"},
};

struct OtherParty {
    const char* name;
    const char* description;
};

// fillParticulars() picks opponents by fixed position: 0 for bail, 1 or 6 for complaints, 2 for
// declarations, 3 for divorces, 4 and 9 for partitions. Reordering the table would give a matter
// the wrong opponent, though name and link would still agree, as both use the same index.
const OtherParty kParties[] = {
    {"State of Telangana", "The State of Telangana, represented by the Station House Officer, through the Public Prosecutor."},
    {"Sri Prakash Goud Jakkula", "S/o Sri Ramulu Goud, aged about 38 years, Occ: Contractor, R/o H.No. 3-5-210, Nayeem Nagar, Hanamkonda."},
    {"Sri Narsimha Reddy Kotha", "S/o Late Papi Reddy, aged about 52 years, Occ: Agriculture, R/o Kothapally Village, Karimnagar Mandal."},
    {"Sri Anil Kumar Maddela", "S/o Sri Venkateshwarlu, aged about 33 years, Occ: Business, R/o H.No. 11-24-5, Kashibugga, Warangal."},
    {"Sri Suresh Rao Pendyala", "S/o Late Subba Rao, aged about 47 years, Occ: Business, R/o H.No. 1-46, Main Road, Jangaon."},
    {"The Branch Manager, State Bank of India", "Main Branch, J.P.N. Road, Warangal."},
    {"Sri Kasula Ramesh", "S/o Sri Kasula Balaiah, aged about 45 years, Occ: Real Estate, R/o Hunter Road, Hanamkonda."},
    {"Smt. Maddela Sarojana", "W/o Sri Maddela Venkateshwarlu, aged about 58 years, Occ: Household, R/o Kashibugga, Warangal."},
    {"The Tahsildar, Hasanparthy Mandal", "Office of the Tahsildar, Hasanparthy, Hanamkonda District."},
    {"Sri Pendyala Padmavathi", "D/o Late Subba Rao, aged about 44 years, Occ: Household, R/o H.No. 8-2-110, Kazipet."},
};

// Chosen by index % 7, the number of names here; the divisor has to follow if the list shrinks.
const char* const kPoliceStations[] = {"Subedari", "Hanamkonda", "Kazipet", "Mattewada", "Intezargunj", "Kakatiya University", "Hasanparthy"};

struct Offence {
    const char* section;
    const char* gist;
};

// Bail matters rotate through the five entries by index % 5. Complaints use entry 1 each time, so
// that entry has to stay an offence that suits a private complaint.
const Offence kOffences[] = {
    {"85 and 316(2) BNS (formerly 498-A and 406 IPC)", "dowry harassment"},
    {"318(4) and 316(2) BNS (formerly 420 and 406 IPC)", "cheating in a chit transaction"},
    {"118(1) and 351(2) BNS (formerly 324 and 506 IPC)", "a quarrel over a boundary wall"},
    {"303(2) BNS (formerly 379 IPC)", "theft of a motorcycle"},
    {"105 BNS (formerly 304 IPC)", "a death in a road accident"},
};

// Read with % 12, written out as a number in makeCase(). A shorter list would be read past its
// end, and entries added beyond the twelfth would not be picked until that number grows too. The
// same holds for the two lists below with their own lengths.
const char* const kHearingPurposes[] = {"Counter", "Arguments", "Evidence", "Hearing", "Orders", "Appearance",
                                        "Cross-examination of PW-1", "Interlocutory application", "Filing of documents",
                                        "Chief examination", "Reply arguments", "Mediation report"};

// Read with % 10. Starting at index * 3 makes neighbouring matters open with different lines: case
// 1 starts at entry 3, case 2 at entry 6.
const char* const kDiaryBusiness[] = {
    "Counter filed by the respondent; copy received.",
    "Heard arguments in part; the Public Prosecutor sought time.",
    "PW-1 examined in chief; cross-examination deferred at the request of the defence.",
    "Interim application allowed; status quo ordered till the next date.",
    "Matter adjourned as the Presiding Officer is on leave.",
    "Documents marked as Ex. A-1 to A-6.",
    "Notice served on the respondent; respondent called absent.",
    "Vakalat filed for the respondent; time sought for counter.",
    "Mediation failed; matter referred back to the court.",
    "Orders reserved after hearing both sides.",
};

// Read with % 12, stepping by 5 between two tasks of one matter, so the pair differs: case 1 gets
// entries 1 and 6.
const char* const kTasks[] = {
    "Collect certified copy of the remand report",
    "Prepare list of documents and get it typed",
    "Call client about surety documents",
    "Draft counter to I.A. and send to client for approval",
    "Pay court fee and take the challan",
    "Get the affidavit notarised",
    "Send legal notice by registered post",
    "Check the cause list for the transferred case",
    "Obtain encumbrance certificate from the Sub-Registrar",
    "Prepare written arguments",
    "File memo for change of address",
    "Collect the FIR copy from the police station",
};

// Source of chance and of the current date for the whole run. The seed is fixed and the date is
// taken once, so a run that passes midnight still works from one day. As in any seeded sequence,
// an extra draw shifts the values drawn after it, including the ids of later records.
class Maker {
public:
    explicit Maker(QDate today) : m_today(today), m_random(20261215u) {}

    // Gives 0 to n - 1. For n of 0 or less it returns 0 without drawing, so such a call leaves the
    // sequence where it was.
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(m_random.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }
    QString id() {
        static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
        // A "c" and 11 characters, 12 in total. The ids written out by hand for the tidied matter
        // have the same shape.
        QString out = QStringLiteral("c");
        for (int i = 0; i < 11; ++i) out.append(QLatin1Char(digits[below(36)]));
        return out;
    }
    QDate today() const { return m_today; }
    // Year first and zero-padded, so comparing two such texts compares the dates. The billing code
    // in makeCase() relies on this.
    static QString day(QDate d) { return d.toString(Qt::ISODate); }
    // A timestamp on a given local day, during office hours, as UTC text.
    QString stamp(QDate d) {
        // Hours run from 9 to 17, so the latest possible time is 17:59:59.999. The day is local:
        // at five and a half hours ahead of UTC, 09:00 is written as 03:30 on the same date.
        const QDateTime local(d, QTime(9 + below(9), below(60), below(60), below(1000)));
        // The width is fixed down to the milliseconds and the zone is the same throughout, so text
        // order is time order. The history sort at the end of makeCase() depends on that.
        return local.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
    }
    // Whole hundreds of rupees, as fees are quoted.
    double rupees(int lowHundreds, int highHundreds) { return 100.0 * (lowHundreds + below(highHundreds - lowHundreds + 1)); }

private:
    QDate m_today;
    QRandomGenerator m_random;
};

// Gives "name, parentage, aged about N years, Occ: …, R/o address." as one line. The arg() call
// applies to its own literal alone, before the table texts are joined on, so a percent sign in a
// name or address could not be taken for a placeholder.
QString describe(const Person& p) {
    return QString::fromUtf8(p.name) + QStringLiteral(", ") + QString::fromUtf8(p.parentage) +
           QStringLiteral(", aged about %1 years, Occ: ").arg(p.age) + QString::fromUtf8(p.occupation) +
           QStringLiteral(", R/o ") + QString::fromUtf8(p.address) + QLatin1Char('.');
}

// Ids of the directory records, in the order of kClients, kCourts and kParties. An index into one
// of those tables is therefore also the index of its id here. main() must fill it before the first
// makeCase() call.
struct Directory {
    QList<QString> clientIds;
    QList<QString> courtIds;
    QList<QString> partyIds;
    QString leadAdvocate;
    QString juniorAdvocate;
};

// What kind of matter each of the forty is, in the order they were opened (oldest first).
const char* const kKinds[] = {
    "bail",      "declaration", "complaint", "divorce",  "partition", "bail",      "complaint", "declaration",
    "bail",      "divorce",     "partition", "bail",     "complaint", "declaration", "bail",    "divorce",
    "partition", "bail",        "complaint", "bail",     "declaration", "divorce", "bail",      "partition",
    "complaint", "bail",        "declaration", "bail",   "divorce",   "complaint", "bail",      "partition",
    "declaration", "bail",      "complaint", "divorce",  "bail",      "declaration", "bail",    "complaint",
};
// Follows the table, so adding a kind adds a matter. It also shifts the ages and the choice of
// drafts, which are counted back from the end.
constexpr int kCaseCount = int(sizeof(kKinds) / sizeof(kKinds[0]));

// The filed matter whose folder was tidied by hand, and the documents gone from it.
constexpr int kTidiedCase = 3;
// Shared by makeCase(), which adds documents under these names to one matter, and placeFiles(),
// which creates no file for a document so named. The order counts as well: the first is given a
// soft copy, the second is not.
const QStringList kDeletedByHand{QStringLiteral("Earlier draft.docx"),
                                 QStringLiteral("Legal notice to the opposite party.docx")};

// Returns an index into kCourts. The last line serves the remaining kind, declarations: case 20
// goes to 7 and case 1 to 4. Partition suits alternate between 5 and 4 by even and odd index.
int courtFor(const QString& kind, int index) {
    if (kind == QLatin1String("bail")) return index % 3 == 0 ? 1 : 0;
    if (kind == QLatin1String("complaint")) return 2;
    if (kind == QLatin1String("divorce")) return 3;
    if (kind == QLatin1String("partition")) return index % 2 == 0 ? 5 : 4;
    return index % 4 == 0 ? 7 : 4;
}

// Fills the party fields that fit the kind of matter, plus links from a field to the directory
// party it was copied from. It reads c.docType, so that must be set first. Dates are written
// dd/MM/yyyy here, as pleading text, unlike the ISO dates in the rest of the record.
void fillParticulars(Maker& m, Case& c, const Person& client, int index, const Directory& dir, QDate opened) {
    const QString kind = c.docType;
    TextMap links;
    if (kind == QLatin1String("bail")) {
        const Offence& offence = kOffences[index % 5];
        const QString station = QString::fromUtf8(kPoliceStations[index % 7]);
        // Between 4 and 23 days before the matter was opened. Arrest follows one day later and
        // remand two, so even the latest remand date falls two days before the opening.
        const QDate crime = opened.addDays(-4 - m.below(20));
        c.parties.set(QStringLiteral("petitionerName"), describe(client));
        c.parties.set(QStringLiteral("respondentName"),
                      QStringLiteral("The State of Telangana, represented by the Station House Officer, ") + station +
                          QStringLiteral(" Police Station, through the Public Prosecutor."));
        // Links to the State's directory entry, although the text above is composed here to name
        // the police station of this matter.
        links.set(QStringLiteral("respondentName"), dir.partyIds.at(0));
        // Case 5 gives 135, followed by the year of the offence rather than the year the matter
        // was opened.
        c.parties.set(QStringLiteral("crimeNo"), QStringLiteral("%1/%2").arg(100 + index * 7).arg(crime.year()));
        c.parties.set(QStringLiteral("crimeDate"), crime.toString(QStringLiteral("dd/MM/yyyy")));
        c.parties.set(QStringLiteral("policeStation"), station);
        c.parties.set(QStringLiteral("offenceSection"), QString::fromUtf8(offence.section));
        c.parties.set(QStringLiteral("remandCourt"), QStringLiteral("II Additional Judicial First Class Magistrate, Hanamkonda"));
        c.parties.set(QStringLiteral("arrestDate"), crime.addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
        c.parties.set(QStringLiteral("magistrate"), QStringLiteral("Hanamkonda"));
        c.parties.set(QStringLiteral("remandDate"), crime.addDays(2).toString(QStringLiteral("dd/MM/yyyy")));
        c.parties.set(QStringLiteral("dateOfOffence"), crime.toString(QStringLiteral("dd/MM/yyyy")));
        c.parties.set(QStringLiteral("dateOfArrest"), crime.addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
    } else if (kind == QLatin1String("complaint")) {
        const Offence& offence = kOffences[1];
        c.parties.set(QStringLiteral("complainantName"), describe(client));
        // Even matters take party 1, odd ones party 6. The link below repeats the same choice, and
        // the two must stay equal or the name and its directory entry would part.
        const OtherParty& accused = kParties[index % 2 == 0 ? 1 : 6];
        c.parties.set(QStringLiteral("accusedName"), QString::fromUtf8(accused.name) + QStringLiteral(", ") +
                                                         QString::fromUtf8(accused.description));
        links.set(QStringLiteral("accusedName"), dir.partyIds.at(index % 2 == 0 ? 1 : 6));
        c.parties.set(QStringLiteral("offenceSection"), QString::fromUtf8(offence.section));
        c.parties.set(QStringLiteral("policeStation"), QString::fromUtf8(kPoliceStations[index % 7]));
        c.parties.set(QStringLiteral("noticeDate"), m.today().addDays(-40 - index).toString(QStringLiteral("dd/MM/yyyy")));
        c.parties.set(QStringLiteral("accusedOffice"), QStringLiteral("Nayeem Nagar, Hanamkonda"));
    } else if (kind == QLatin1String("divorce")) {
        c.parties.set(QStringLiteral("petitionerName"), describe(client));
        c.parties.set(QStringLiteral("respondentName"), QString::fromUtf8(kParties[3].name) + QStringLiteral(", ") +
                                                            QString::fromUtf8(kParties[3].description));
        links.set(QStringLiteral("respondentName"), dir.partyIds.at(3));
        // Adds 0 to 5 to 15, so the years run from 2015 to 2020; case 3 gives 14/02/2018.
        c.parties.set(QStringLiteral("marriageDate"), QStringLiteral("14/02/20%1").arg(15 + index % 6));
        c.parties.set(QStringLiteral("marriagePlace"), QStringLiteral("Sri Venkateswara Kalyana Mandapam, Hanamkonda"));
        c.parties.set(QStringLiteral("causeOfActionDate"), m.today().addDays(-90 - index).toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        c.parties.set(QStringLiteral("plaintiffName"), describe(client));
        // The party that the link names: 4 for a partition, 2 for a declaration.
        const int other = kind == QLatin1String("partition") ? 4 : 2;
        if (kind == QLatin1String("partition")) {
            // A partition has two defendants in one field, numbered and on separate lines. The
            // link further down holds one id, that of the first.
            c.parties.set(QStringLiteral("defendantName"),
                          QStringLiteral("1. ") + QString::fromUtf8(kParties[4].name) + QStringLiteral(", ") +
                              QString::fromUtf8(kParties[4].description) + QStringLiteral("\n2. ") +
                              QString::fromUtf8(kParties[9].name) + QStringLiteral(", ") +
                              QString::fromUtf8(kParties[9].description));
        } else {
            c.parties.set(QStringLiteral("defendantName"), QString::fromUtf8(kParties[other].name) + QStringLiteral(", ") +
                                                               QString::fromUtf8(kParties[other].description));
        }
        links.set(QStringLiteral("defendantName"), dir.partyIds.at(other));
        c.parties.set(QStringLiteral("briefFacts"),
                      kind == QLatin1String("partition")
                          ? QStringLiteral("the suit schedule property is the joint family property of the plaintiff and the "
                                           "defendants, left by their late father, and the defendants refuse to divide it")
                          : QStringLiteral("the plaintiff is the absolute owner and possessor of the suit schedule property "
                                           "under a registered sale deed, and the defendant is denying the plaintiff's title"));
        // Case 4 gives 52/B: 40 + 12, then the second of the letters A to C.
        c.parties.set(QStringLiteral("surveyNo"), QStringLiteral("%1/%2").arg(40 + index * 3).arg(QChar(u'A' + index % 3)));
        c.parties.set(QStringLiteral("extent"), QStringLiteral("%1 Sq. Yards").arg(150 + index * 10));
        // Two numbers around a point: case 4 gives 1.14. The second part stays at two digits for
        // the forty matters, from 10 to 49.
        c.parties.set(QStringLiteral("totalExtent"), QStringLiteral("%1.%2").arg(1 + index % 4).arg(10 + index, 2, 10, QLatin1Char('0')));
        c.parties.set(QStringLiteral("village"), index % 2 == 0 ? QStringLiteral("Kothapally") : QStringLiteral("Pembarthi"));
        c.parties.set(QStringLiteral("district"), index % 2 == 0 ? QStringLiteral("Hanamkonda") : QStringLiteral("Jangaon"));
        c.parties.set(QStringLiteral("north"), QStringLiteral("Plot No. %1").arg(index + 6));
        c.parties.set(QStringLiteral("south"), QStringLiteral("30 ft. Road"));
        c.parties.set(QStringLiteral("east"), QStringLiteral("House of Sri K. Ramaiah"));
        c.parties.set(QStringLiteral("west"), QStringLiteral("Plot No. %1").arg(index + 8));
    }
    c.parties.set(QStringLiteral("firmName"), QStringLiteral("Rao & Reddy Associates, Advocates"));
    // Stored as a whole at the end, so a matter carries links for its own kind of parties and no
    // others.
    c.partyLinks = links;
}

// Builds one complete matter. Most choices come from remainders of index, which spreads the
// variations evenly and lets them be worked out by hand; Maker adds the scatter in dates, times
// and fees. Bill and receipt numbers are taken from counters, which the caller passes from one
// matter to the next. File paths are left empty here for placeFiles() to fill.
Case makeCase(Maker& m, int index, const Directory& dir, Counters& counters) {
    const QDate today = m.today();
    const QString kind = QString::fromUtf8(kKinds[index]);
    // With 26 clients and 40 matters the table wraps round once, so the first 14 clients have two
    // matters and the rest have one.
    const int clientIndex = index % int(std::size(kClients));
    const Person& client = kClients[clientIndex];
    const int courtIndex = courtFor(kind, index);
    // Matters were opened over the last eight months; the newest ones last.
    const int ageDays = (kCaseCount - index) * 6 + m.below(5);
    // Case 0 is 240 to 244 days old and case 39 is 6 to 10. The scatter of at most 4 days is less
    // than the step of 6, so a later index is a later opening date.
    const QDate opened = today.addDays(-ageDays);
    // The eight newest matters and two older ones are drafts not yet filed.
    const bool filed = index < kCaseCount - 8 && index != 11 && index != 23;

    Case c;
    c.id = m.id();
    c.year = QString::number(opened.year());
    c.docType = kind;
    c.court = QString::fromUtf8(kCourts[courtIndex].name);
    c.courtId = dir.courtIds.at(courtIndex);
    c.clientId = dir.clientIds.at(clientIndex);
    c.clientName = QString::fromUtf8(client.name);
    // Cases 4, 13, 22 and 31 have no number, to show how a page looks without one.
    c.clientMobile = index % 9 == 4 ? QString() : QString::fromUtf8(client.mobile);
    c.clientEmail = index % 3 == 0 ? QStringLiteral("client%1@gmail.com").arg(index + 11) : QString();
    c.clientAddress = QString::fromUtf8(client.address);
    c.advocateId = index % 5 == 3 ? dir.juniorAdvocate : dir.leadAdvocate;
    // A draft keeps an empty case number, and placeFiles() uses that to put its documents in the
    // common drafts folder.
    if (filed) {
        // The bases are far enough apart that filed matters do not share a number: divorces end at
        // 144, civil suits run from 203 to 293, complaints from 386 to 467 and bail from 1400. The
        // folder name is made from number and year, so an overlap could put two matters in one
        // folder.
        const int base = kind == QLatin1String("bail") ? 1400 : kind == QLatin1String("complaint") ? 380 : kind == QLatin1String("divorce") ? 60 : 200;
        c.caseNo = QString::number(base + index * 3);
    }
    // Needs docType, set above, and must come before the filing snapshot and the generated
    // document, which both take up what it writes.
    fillParticulars(m, c, client, index, dir, opened);
    c.createdAt = m.stamp(opened);
    c.updatedAt = m.stamp(opened);

    static const char* const statuses[] = {"Open", "Pending", "Open", "Pending", "Reserved for Orders", "Open",
                                           "Pending", "Appeal", "Open", "Disposed", "Pending", "Closed"};
    // Filed cases 9 and 21 come out as Disposed.
    c.status = filed ? QString::fromUtf8(statuses[index % 12]) : QStringLiteral("Open");
    // Decides whether a future hearing and a bail follow-up are added. Drafts count as live, but
    // both uses also ask for a filed matter.
    const bool live = c.status != QLatin1String("Disposed") && c.status != QLatin1String("Closed");

    // The bounds are in hundreds and both can be reached: 15,000 to 30,000 rupees for bail, 30,000
    // to 90,000 for the other kinds.
    c.feeAgreed = kind == QLatin1String("bail") ? m.rupees(150, 300) : m.rupees(300, 900);
    if (index % 13 == 5) c.feeAgreed.reset();

    // The filing checklist, partly done on filed matters.
    c.checklist = documents::standardChecklist(kind);
    // Drafts have their first two items ticked, so the page shows a list in progress.
    for (int i = 0; i < c.checklist.size(); ++i) c.checklist[i].done = filed || i < 2;

    QList<HistoryEntry> history;  // oldest first here, reversed at the end
    history.append({c.createdAt, QStringLiteral("Case created")});

    if (filed) {
        // Three to eight days after opening. The youngest filed matter is at least 54 days old, so
        // this lies in the past.
        const QDate filedOn = opened.addDays(3 + m.below(6));
        c.filedAt = m.stamp(filedOn);
        // Takes the case as it stands at this point, so the case number, parties and court have to
        // be set before it.
        c.filedSnapshot = documents::identityMap(c);
        history.append({*c.filedAt, QStringLiteral("Case FILED — number recorded: ") + c.caseNo});

        // Listed about every three weeks since filing; the next date ahead for live matters.
        QDate d = filedOn.addDays(14 + m.below(10));
        int n = 0;
        // Stops short of today, so past hearings get a diary entry and a hearing listed for today
        // does not. Here n counts the hearings so far and moves the purpose and business texts
        // along.
        while (d < today) {
            const QString purpose = QString::fromUtf8(kHearingPurposes[(index + n) % 12]);
            c.hearings.append({Maker::day(d), purpose, std::nullopt});
            DiaryEntry entry;
            entry.id = m.id();
            entry.date = Maker::day(d);
            entry.business = QString::fromUtf8(kDiaryBusiness[(index * 3 + n) % 10]);
            // 18 to 31 days on. The same date goes into this diary entry and, through d, into the
            // next hearing, so the diary and the list of hearings agree while the dates are past.
            const QDate next = d.addDays(18 + m.below(14));
            entry.nextDate = Maker::day(next);
            // One step ahead of the current purpose. After ++n the next hearing computes the same
            // entry: for case 0 the first diary entry announces "Arguments", and the second
            // hearing is for arguments.
            entry.nextPurpose = QString::fromUtf8(kHearingPurposes[(index + n + 1) % 12]);
            c.diary.append(entry);
            d = next;
            ++n;
        }
        // Closed matters end with their last past hearing.
        if (live) {
            // A handful of matters are listed today, for the cause list.
            const QDate next = index % 7 == 2 ? today : today.addDays(1 + (index * 5) % 40);
            // n has already moved on, so this is the purpose that the last diary entry announced.
            c.hearings.append({Maker::day(next), QString::fromUtf8(kHearingPurposes[(index + n) % 12]), std::nullopt});
        }
    }

    // Deadlines and follow-ups.
    if (kind == QLatin1String("bail") && filed && live) {
        // From two days overdue to six days ahead: case 0 is due two days ago but ticked off, case
        // 5 is due in three days and open.
        c.reminders.append({Maker::day(today.addDays(-2 + index % 9)), QStringLiteral("followup"),
                            QStringLiteral("Check whether the surety documents are verified"), index % 4 == 0});
    }
    if (kind == QLatin1String("declaration") || kind == QLatin1String("partition")) {
        // The older the matter, the sooner the date: case 1 is due in 11 days, case 20 in 30.
        c.reminders.append({Maker::day(today.addDays(10 + index)), QStringLiteral("limitation"),
                            QStringLiteral("Written statement — 30 days (O.8 R.1 CPC)"), false});
    }
    if (kind == QLatin1String("complaint") && index % 2 == 0) {
        // One to three days overdue and still open, so that missed deadlines show up: case 2 is
        // three days late, case 6 one.
        c.reminders.append({Maker::day(today.addDays(-1 - index % 3)), QStringLiteral("limitation"),
                            QStringLiteral("Complaint u/s 138 NI Act — 1 month from cause of action"), false});
    }
    if (index % 6 == 1) {
        // Three to seven days ahead; case 7 gives five.
        c.reminders.append({Maker::day(today.addDays(3 + index % 5)), QStringLiteral("hearing"),
                            QStringLiteral("Remind client to bring original sale deed"), false});
    }

    // Tasks: one or two per matter, a few overdue, a few done.
    const int taskCount = 1 + index % 2;
    for (int t = 0; t < taskCount; ++t) {
        Task task;
        task.id = m.id();
        task.title = QString::fromUtf8(kTasks[(index + t * 5) % 12]);
        // Runs from -6 to 18 days from today. Case 1 gives 1 for its first task and 12 for its
        // second.
        const int offset = (index * 7 + t * 11) % 25 - 6;
        // Cases 7, 17, 27 and 37 have a first task without a due date, for which an empty text
        // stands.
        task.due = index % 10 == 7 && t == 0 ? QString() : Maker::day(today.addDays(offset));
        // Tasks more than three days late count as done, so an open one is at most three days
        // overdue. The second test ticks off some others whatever their date.
        task.done = offset < -3 || (index + t) % 5 == 0;
        c.tasks.append(task);
    }

    // Money: expenses as the matter went on, bills for some, receipts against them.
    if (filed) {
        // Dated before the bill on day 10, so it can be charged on it. The travel below, on day
        // 20, and the recent copies come too late for that.
        c.expenses.append({m.id(), Maker::day(opened.addDays(4)), kind == QLatin1String("bail") ? 100.0 : 1250.0,
                           QStringLiteral("Court fee"), QStringLiteral("Court fee stamps"), std::nullopt});
        // The place is what follows the last comma of the court's name, trimmed of its leading
        // space: case 0 gives "To Warangal".
        if (index % 3 != 2)
            c.expenses.append({m.id(), Maker::day(opened.addDays(20)), 350.0, QStringLiteral("Travel"),
                               QStringLiteral("To ") + QString::fromUtf8(kCourts[courtIndex].name).section(QLatin1Char(','), -1).trimmed(),
                               std::nullopt});
        if (index % 4 == 1)
            c.expenses.append({m.id(), Maker::day(today.addDays(-5)), 180.0, QStringLiteral("Certified copies"),
                               QStringLiteral("Copy of order sheet"), std::nullopt});
    }
    const bool billed = filed && index % 3 != 1;
    if (billed) {
        Bill bill;
        bill.id = m.id();
        // Takes the current number and leaves the next one in the counter, so numbers rise in the
        // order the matters are built and none is used twice.
        bill.no = practice::formatNumber(practice::CounterKind::Bill, counters.bill++);
        bill.date = Maker::day(opened.addDays(10));
        bill.items.append({QStringLiteral("Professional fee — drafting and filing"), *c.feeAgreed * 0.6, std::nullopt});
        // By reference, since the expense itself is marked with the bill's id below.
        for (auto& e : c.expenses) {
            // ISO texts, so this compares dates: expenses made after the bill stay unbilled.
            if (e.date > bill.date) continue;
            // The link runs both ways: the item keeps the expense's id and the expense keeps the
            // bill's. Setting one side alone would leave the two records disagreeing about what
            // was charged.
            bill.items.append({e.head + QStringLiteral(" — ") + e.note, e.amount, e.id});
            e.billId = bill.id;
        }
        double total = 0;
        for (const auto& item : bill.items) total += item.amount;
        // Summed from the items, so the amount on the bill equals its lines even when expenses
        // were added.
        bill.amount = total;
        bill.note = index % 4 == 0 ? QStringLiteral("Kindly pay by UPI to raoreddy@sbi or by cheque in favour of Rao & Reddy Associates.")
                                   : QString();
        c.bills.prepend(bill);
        history.append({m.stamp(opened.addDays(10)), QStringLiteral("Bill ") + bill.no + QStringLiteral(" generated: ₹") +
                                                        QString::number(total, 'f', 0)});
        // Paid in full, in part, or not yet.
        const int plan = index % 4;
        if (plan != 3) {
            Receipt r;
            r.id = m.id();
            r.no = practice::formatNumber(practice::CounterKind::Receipt, counters.receipt++);
            // Five to fourteen days after the bill, and held at today so that no payment is dated
            // ahead.
            r.date = Maker::day(std::min(opened.addDays(15 + m.below(10)), today));
            // A part payment is half the bill, rounded to whole hundreds: for a total of 19,350,
            // 96.75 rounds to 97 and gives 9,700.
            r.amount = plan == 0 ? total : 100.0 * qRound(total / 200.0);
            static const char* const modes[] = {"Cash", "UPI", "Cheque", "Bank Transfer"};
            r.mode = QString::fromUtf8(modes[index % 4]);
            // The index is padded to two digits, which keeps the cheque number at six: case 2
            // gives 441102.
            r.note = r.mode == QLatin1String("Cheque") ? QStringLiteral("SBI cheque no. 4411%1").arg(index, 2, 10, QLatin1Char('0'))
                                                        : QString();
            r.billId = bill.id;
            c.receipts.append(r);
            // The day is read back from the receipt, so the history entry falls on the date
            // recorded there.
            history.append({m.stamp(QDate::fromString(r.date, Qt::ISODate)),
                            QStringLiteral("Payment ") + *r.no + QStringLiteral(" received: ₹") + QString::number(r.amount, 'f', 0)});
        }
    }
    // These receipts have no bill id, which is what sets money paid in advance apart from a
    // payment against a bill.
    if (filed && index % 5 == 2) {
        // An advance for work to come.
        Receipt r;
        r.id = m.id();
        r.no = practice::formatNumber(practice::CounterKind::Receipt, counters.receipt++);
        // Up to 19 days ago: case 22 gives two days, case 7 gives seven.
        r.date = Maker::day(today.addDays(-(index % 20)));
        r.amount = 5000;
        r.mode = QStringLiteral("UPI");
        r.note = QStringLiteral("Advance towards appeal");
        c.receipts.append(r);
    }

    // Generated documents and scanned papers on the older matters.
    if (filed || index % 2 == 0) {
        DocumentEntry d;
        d.docType = kind;
        d.createdAt = m.stamp(opened.addDays(1));
        const QString who = c.clientName;
        const QString type = kind == QLatin1String("bail") ? QStringLiteral("Bail Petition")
                             : kind == QLatin1String("complaint") ? QStringLiteral("Private Complaint")
                             : kind == QLatin1String("divorce") ? QStringLiteral("Divorce Petition")
                             : kind == QLatin1String("partition") ? QStringLiteral("Suit for Partition")
                                                                  : QStringLiteral("Suit for Declaration");
        // A filed document carries number and year, a draft does not have them yet. Both arms are
        // wrapped in QString so that they have one type even where joining with + yields Qt's lazy
        // builder types.
        d.name = filed ? QString(type + QStringLiteral(" - ") + c.caseNo + QStringLiteral(" of ") + c.year + QStringLiteral(".docx"))
                       : QString(QStringLiteral("draft - ") + type + QStringLiteral(".docx"));
        d.docId = m.id();
        // The values the document was made from, copied from the case, so the particulars have to
        // be filled in by now.
        d.data = c.parties;
        c.documents.prepend(d);
        history.append({d.createdAt, QStringLiteral("Generated ") + d.name});
    }
    // Filed matters with an index divisible by 3 get one scanned paper; the file itself is left to
    // placeFiles().
    if (filed && index % 3 == 0) {
        Attachment a;
        a.id = m.id();
        a.name = kind == QLatin1String("bail") ? QStringLiteral("FIR copy.pdf") : QStringLiteral("Sale deed (scanned).pdf");
        a.addedAt = m.stamp(opened.addDays(2));
        c.attachments.prepend(a);
        history.append({a.addedAt, QStringLiteral("Attached ") + a.name});
    }

    // One filed matter's folder was tidied by hand: an earlier draft deleted (its
    // soft copy remains) and a quick notice moved away (it never had one).
    if (index == kTidiedCase) {
        // Written out without Maker, as are the ids below, so the special matter makes no draws
        // and the records after it keep their values.
        const QString at = QDateTime(opened, QTime(11, 20)).toUTC().toString(Qt::ISODateWithMs);
        // Added at the end, behind the generated document. It has values and a docId, so
        // placeFiles() makes its soft copy while the document itself stays missing.
        c.documents.append({kDeletedByHand[0], QString(), kind, at, c.parties, {}, QStringLiteral("csoftcopy001"), {}});
        // No values and no docId: neither a document nor a soft copy will exist on disk.
        c.documents.append({kDeletedByHand[1], QString(), kind, at, {}, {}, {}, {}});
        c.attachments.append({QStringLiteral("cattachsmp01"), QStringLiteral("Surety affidavit (signed).pdf"), QString(),
                              QString(), at});
    }

    // Two filed matters were corrected after filing.
    if (filed && (index == 4 || index == 9)) {
        Amendment amendment;
        amendment.at = m.stamp(opened.addDays(12));
        amendment.reason = index == 4 ? QStringLiteral("Spelling of the plaintiff's father's name corrected as per Aadhaar")
                                      : QStringLiteral("Court transferred by administrative order");
        // Field key, label, old value and new value. The new value is read from the case, so the
        // last step of the amendment matches what the record now says.
        amendment.changes.append({index == 4 ? QStringLiteral("clientAddress") : QStringLiteral("court"),
                                  index == 4 ? QStringLiteral("Client address") : QStringLiteral("Court"),
                                  index == 4 ? QStringLiteral("H.No. 1-45, Jangaon") : QStringLiteral("Principal Junior Civil Judge Court, Hanamkonda"),
                                  index == 4 ? c.clientAddress : c.court});
        c.amendments = QList<Amendment>{amendment};
        history.append({amendment.at, QStringLiteral("Amended — ") + amendment.reason});
    }

    if (index % 8 == 3) c.notes = QStringLiteral("Client prefers calls after 6 pm. Original documents kept in the chamber almirah, file rack B.");

    // Entries were added by topic, not by time: the document from day 1 comes after the filing
    // from day 3 or later. Sorting the fixed-width timestamps as text puts the newest first.
    std::sort(history.begin(), history.end(), [](const HistoryEntry& a, const HistoryEntry& b) { return a.at > b.at; });
    c.history = history;
    // The latest event sets the time of the last change, so this has to follow the sort.
    if (!history.isEmpty()) c.updatedAt = history.first().at;
    return c;
}

// Gives every document and attachment a path under the data folder and leaves an
// empty file there (none for the documents deleted by hand), and every generated
// document its soft copy.
bool placeFiles(RecordSet& records, const QString& dataFolder) {
    // Changes the records as well as the disk, so it must run before they are written as JSON. It
    // returns false at the first file it cannot open; what was created by then stays. Opening for
    // writing empties a file of the same name that is already there, so the data folder should not
    // be one in use.
    QDir root(dataFolder);
    // Opening a file does not create its folder, which is why folders are made first.
    root.mkpath(QStringLiteral("snapshots"));
    for (Case& c : records.cases) {
        // Filed matters have a folder each, such as "212 of" and the year for case 4; drafts share
        // one.
        const QString folderName = c.caseNo.isEmpty() ? QStringLiteral("Drafts") : c.caseNo + QStringLiteral(" of ") + c.year;
        for (DocumentEntry& d : c.documents) {
            root.mkpath(folderName);
            // Set before the check for deleted documents, so those keep a path that leads to
            // nothing, as after a deletion by hand. The stored form uses the system's separators.
            d.path = QDir::toNativeSeparators(root.filePath(folderName + QLatin1Char('/') + d.name));
            if (d.docId) {
                const QString snapshot = root.filePath(QStringLiteral("snapshots/") + *d.docId + QStringLiteral(".docx"));
                d.snapshotPath = QDir::toNativeSeparators(snapshot);
                // The file object lives for this statement alone, so the empty file is closed at
                // once. It also comes before the skip below: a deleted document keeps its soft
                // copy.
                if (QFile file(snapshot); !file.open(QIODevice::WriteOnly)) return false;
            }
            if (kDeletedByHand.contains(d.name)) continue;
            QFile file(root.filePath(folderName + QLatin1Char('/') + d.name));
            if (!file.open(QIODevice::WriteOnly)) return false;
        }
        for (Attachment& a : c.attachments) {
            // Sorted by case id rather than number, so drafts have a place of their own and equal
            // names in different matters do not meet.
            const QString sub = QStringLiteral("files/") + c.id;
            root.mkpath(sub);
            a.path = QDir::toNativeSeparators(root.filePath(sub + QLatin1Char('/') + a.name));
            QFile file(root.filePath(sub + QLatin1Char('/') + a.name));
            if (!file.open(QIODevice::WriteOnly)) return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name is the first argument, so one folder makes two. Wrong usage exits
    // with 2, a failed write with 1.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: sample_practice <data-folder>\n");
        return 2;
    }
    const QString dataFolder = args.at(1);
    // The one Maker of the run. Advocates, clients, courts and parties draw their ids before the
    // matters do, so a new directory entry changes the matters too.
    Maker m(QDate::currentDate());

    RecordSet records;
    Directory dir;
    Advocate lead{m.id(), QStringLiteral("Sri Arjun Rao"), QStringLiteral("Rao & Reddy Associates"),
                  QStringLiteral("TS/1187/2009"),
                  QStringLiteral("Chamber No. 14, Advocates' Block\nDistrict Court Complex, Hanamkonda – 506 001"),
                  QStringLiteral("9849012345"), QStringLiteral("arjun.rao@raoreddy.in"), true};
    Advocate junior{m.id(), QStringLiteral("Smt. K. Swapna Reddy"), QStringLiteral("Rao & Reddy Associates"),
                    QStringLiteral("TS/2231/2014"),
                    QStringLiteral("Chamber No. 14, Advocates' Block\nDistrict Court Complex, Hanamkonda – 506 001"),
                    QStringLiteral("9849054321"), QStringLiteral("swapna.reddy@raoreddy.in"), std::nullopt};
    records.advocates = {lead, junior};
    dir.leadAdvocate = lead.id;
    dir.juniorAdvocate = junior.id;
    // Ids are collected in table order, which is what lets makeCase() use one index for a table
    // entry and its record.
    for (const Person& p : kClients) {
        Client c{m.id(), QString::fromUtf8(p.name), QString::fromUtf8(p.mobile), QString(), QString::fromUtf8(p.address), QString()};
        dir.clientIds.append(c.id);
        records.clients.append(c);
    }
    for (const CourtInfo& info : kCourts) {
        Court c{m.id(), QString::fromUtf8(info.name), QString::fromUtf8(info.address), QString()};
        dir.courtIds.append(c.id);
        records.courts.append(c);
    }
    for (const OtherParty& p : kParties) {
        Party party{m.id(), QString::fromUtf8(p.name), QString::fromUtf8(p.description), QString(), QString(), QString()};
        dir.partyIds.append(party.id);
        records.parties.append(party);
    }

    // The first bill and the first receipt both take number 1.
    Counters counters{1, 1};
    // Built from the oldest to the newest so that bill and receipt numbers grow with the age
    // order, but put in front each time, so the newest matter is first in the list.
    for (int i = 0; i < kCaseCount; ++i) records.cases.prepend(makeCase(m, i, dir, counters));
    // Copied after the last matter, when the counters hold the next unused numbers; a bill or
    // receipt made later carries on from there.
    records.counters = counters;

    // The folder has to exist before files go into it; if it cannot be made, placing them is not
    // tried.
    if (!QDir().mkpath(dataFolder) || !placeFiles(records, dataFolder)) {
        std::fprintf(stderr, "sample_practice: cannot write under %s\n", qPrintable(dataFolder));
        return 1;
    }
    // Written last, when the paths are filled in. If placing the files failed, data.json has not
    // been touched.
    QFile out(QDir(dataFolder).filePath(QStringLiteral("data.json")));
    if (!out.open(QIODevice::WriteOnly) || out.write(recordSetToJson(records)) < 0) {
        std::fprintf(stderr, "sample_practice: cannot write data.json\n");
        return 1;
    }
    return 0;
}
