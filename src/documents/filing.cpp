/*
 * Takes a matter from draft to filed case, through later amendments, and to its deletion. A
 * MatterSession edits its own working copy; the store changes when an operation writes the case or
 * its directory records, or deletes the case, and then saves. Filing and amending share the
 * identity rows built from the case and its template: filing keeps them as a snapshot, an
 * amendment compares them before and after. m_base holds the earlier copy from startAmendment
 * until the amendment is saved or cancelled.
 */
#include "documents/filing.h"

#include "documents/template_catalogue.h"
#include "host/clock.h"
#include "practice/case_linking.h"
#include "practice/cases.h"
#include "practice/directories.h"

#include <QRegularExpression>

namespace casevane::documents {

namespace {

QString countText(qsizetype n, const char* what) {
    return QString::number(n) + QString::fromUtf8(what);
}

// "2 bill(s), 1 document(s)": the non-zero counts only.
QString deletionSummary(const store::Case& c) {
    QStringList parts;
    if (!c.bills.isEmpty()) parts.append(countText(c.bills.size(), " bill(s)"));
    if (!c.receipts.isEmpty()) parts.append(countText(c.receipts.size(), " payment(s)"));
    if (!c.documents.isEmpty()) parts.append(countText(c.documents.size(), " document(s)"));
    return parts.join(QStringLiteral(", "));
}

// Keeps the text before the first comma or line break: "Test Party, 12 Main Road" becomes "Test
// Party".
QString partyShortName(const QString& value) {
    static const QRegularExpression cut(QStringLiteral("[,\\n]"));
    return value.section(cut, 0, 0).trimmed();
}

}  // namespace

QList<IdentityField> identityFields(const store::Case& matter) {
    const TemplateDef& def = findTemplate(matter.docType);
    QList<IdentityField> fields{
        {QStringLiteral("caseNo"), QStringLiteral("Case No."), matter.caseNo},
        {QStringLiteral("year"), QStringLiteral("Year"), matter.year},
        {QStringLiteral("docType"), QStringLiteral("Document type"), def.title},
        {QStringLiteral("clientName"), QStringLiteral("Client name"), matter.clientName},
        {QStringLiteral("clientAddress"), QStringLiteral("Client address"), matter.clientAddress},
    };
    // The prefix keeps template field names apart from the fixed keys: a particular named "year"
    // becomes "party:year" and cannot overwrite the case year in identityMap.
    for (const TemplateField& f : particularFields(def))
        fields.append({QStringLiteral("party:") + f.name, f.label, matter.parties.value(f.name)});
    return fields;
}

store::TextMap identityMap(const store::Case& matter) {
    store::TextMap map;
    for (const IdentityField& f : identityFields(matter)) map.set(f.key, f.value);
    return map;
}

QList<store::ChecklistItem> standardChecklist(const QString& docType) {
    QStringList labels;
    if (docType == QLatin1String("bail")) {
        labels = {QStringLiteral("Vakalatnama signed"), QStringLiteral("Court fee paid"),
                  QStringLiteral("Affidavit of surety"), QStringLiteral("Memo of grounds"),
                  QStringLiteral("Copy of FIR"), QStringLiteral("Copies for prosecution")};
    } else if (docType == QLatin1String("complaint")) {
        labels = {QStringLiteral("Vakalatnama signed"), QStringLiteral("Court fee paid"),
                  QStringLiteral("List of witnesses"), QStringLiteral("List of documents"),
                  QStringLiteral("Affidavit u/s 200"), QStringLiteral("Sufficient copies")};
    } else {
        // Any other type, an empty one included, gets this general list.
        labels = {QStringLiteral("Vakalatnama signed"), QStringLiteral("Court fee paid"),
                  QStringLiteral("Affidavit notarised"), QStringLiteral("Annexures attached"),
                  QStringLiteral("Index & list of documents"), QStringLiteral("Sufficient copies for service")};
    }
    QList<store::ChecklistItem> items;
    for (const QString& label : labels) items.append({label, false});
    return items;
}

// The store is kept by reference and must outlive the session, while the case is the session's own
// copy.
MatterSession::MatterSession(store::Store& store, store::Case working)
    : m_store(store), m_working(std::move(working)) {}

void MatterSession::markFiled(FilingQuestions& ui) {
    const QString caseNo = m_working.caseNo;
    // Trimming serves this test only; the number is recorded as it was typed.
    if (caseNo.trimmed().isEmpty()) {
        ui.show(FilingQuestions::Kind::Err, QStringLiteral("Enter the court case number first."));
        return;
    }
    // The question about a shared number comes up only when there is a duplicate. A refusal here
    // or at the next question returns before anything has changed.
    if (practice::isDuplicateNumber(m_store, caseNo, m_working.year, m_working.id) &&
        !ui.confirm(QStringLiteral("Another case already has number ") + caseNo + QLatin1Char('/') +
                    m_working.year + QStringLiteral(". File this one with the same number anyway?")))
        return;
    if (!ui.confirm(QStringLiteral("Record this case number and mark the case as FILED?\n\n"
                                   "The identity (number, year, type, parties) will be LOCKED. Later "
                                   "corrections require an amendment with a reason.")))
        return;
    store::Case filed = m_working;
    // Linking comes before the snapshot, so whatever it changes in the case is already there when
    // identityMap reads it. The work is done on a copy, and m_working is replaced once the case
    // has been stored.
    practice::linkCaseToDirectories(m_store, filed);
    // One time stamp serves both filedAt and the history entry, so the two agree.
    const QString now = nowIso();
    filed.filedAt = now;
    filed.filedSnapshot = identityMap(filed);
    filed.history.prepend({now, QStringLiteral("Case FILED — number recorded: ") + caseNo});
    m_working = practice::upsertCase(m_store, filed);
    static_cast<void>(m_store.save());
    ui.show(FilingQuestions::Kind::Ok, QStringLiteral("Case filed. Identity is now locked."));
}

void MatterSession::startAmendment() {
    // A second call during an amendment would replace the starting copy, and the edits made so far
    // would then count as the original.
    m_base = m_working;
}

void MatterSession::cancelAmendment() {
    // Without a running amendment there is nothing to go back to, and the working copy stays as it
    // is.
    if (m_base) m_working = *m_base;
    m_base.reset();
}

void MatterSession::saveAmendment(const QString& reason, FilingQuestions& ui) {
    const QString why = reason.trimmed();
    // A missing reason leaves m_base set, so the amendment stays open and can be saved again with
    // one.
    if (why.isEmpty()) {
        ui.show(FilingQuestions::Kind::Err, QStringLiteral("Describe the correction (reason) for this amendment."));
        return;
    }
    // Without a running amendment the working copy is compared with itself, which ends in the "no
    // fields changed" branch.
    const store::TextMap before = identityMap(m_base ? *m_base : m_working);
    QList<store::Change> changes;
    for (const IdentityField& f : identityFields(m_working)) {
        const QString from = before.value(f.key);
        // Each differing row keeps its old and new value: a year corrected from 2025 to 2026 is
        // recorded as year, Year, 2025, 2026.
        if (from != f.value) changes.append({f.key, f.label, from, f.value});
    }
    if (changes.isEmpty()) {
        // The amendment ends here without a record. Edits outside the identity stay in the working
        // copy, but this branch does not store them.
        m_base.reset();
        ui.show(FilingQuestions::Kind::Info, QStringLiteral("No identity fields changed."));
        return;
    }

    // The linked directory records follow the corrected identity.
    const store::TextMap links = m_working.partyLinks.value_or(store::TextMap());
    for (const TemplateField& f : particularFields(findTemplate(m_working.docType))) {
        const QString partyId = links.value(f.name);
        const QString value = m_working.parties.value(f.name);
        // Unlinked parties are passed over, and a blank value must not wipe the name in the
        // directory.
        if (partyId.isEmpty() || value.trimmed().isEmpty()) continue;
        if (const store::Party* party = practice::findParty(m_store, partyId)) {
            // The lookup gives a read-only record, so a copy is changed and written back; its
            // other fields keep their values.
            store::Party updated = *party;
            updated.name = partyShortName(value);
            updated.description = value;
            practice::upsertParty(m_store, updated);
        }
    }
    if (m_working.clientId && !m_working.clientId->isEmpty()) {
        if (const store::Client* client = practice::findClient(m_store, *m_working.clientId)) {
            store::Client updated = *client;
            const QString name = m_working.clientName.trimmed();
            // An emptied name or address in the case leaves the client record's own value in
            // place.
            if (!name.isEmpty()) updated.name = name;
            if (!m_working.clientAddress.isEmpty()) updated.address = m_working.clientAddress;
            practice::upsertClient(m_store, updated);
        }
    }

    const QString now = nowIso();
    store::Case amended = m_working;
    // The list is absent until the first amendment, so an empty one is used then. New entries go
    // to the front, as in the history.
    QList<store::Amendment> amendments = amended.amendments.value_or(QList<store::Amendment>());
    amendments.prepend({now, why, changes});
    amended.amendments = amendments;
    QStringList labels;
    for (const store::Change& c : changes) labels.append(c.label);
    amended.history.prepend({now, QStringLiteral("Amended (") + labels.join(QStringLiteral(", ")) +
                                      QStringLiteral("): ") + why});
    m_working = practice::upsertCase(m_store, amended);
    static_cast<void>(m_store.save());
    // Dropping the starting copy ends the amendment, and isAmending turns false.
    m_base.reset();
    ui.show(FilingQuestions::Kind::Ok, QStringLiteral("Amendment recorded."));
}

// A filed case must be confirmed by typing its number, a draft by a plain yes. Both questions name
// the linked bills, payments and documents when there are any.
bool MatterSession::deleteMatterConfirmed(FilingQuestions& ui) {
    const QString summary = deletionSummary(m_working);
    if (practice::isFiled(m_working)) {
        QString question = QStringLiteral("This is a FILED case (court record)");
        if (!summary.isEmpty()) question += QStringLiteral(", with ") + summary;
        question += QStringLiteral(". Deleting it is permanent and removes everything linked.\n\nType the case number \"") +
                    m_working.caseNo + QStringLiteral("\" to confirm:");
        const std::optional<QString> answer = ui.prompt(question);
        // Cancelling the prompt ends quietly, whereas a wrong number is reported.
        if (!answer) return false;
        // Blanks around either number are ignored, but letters must match in case.
        if (answer->trimmed() != m_working.caseNo.trimmed()) {
            ui.show(FilingQuestions::Kind::Err, QStringLiteral("Case number did not match — deletion cancelled."));
            return false;
        }
    } else {
        QString question = QStringLiteral("Delete this draft case permanently?");
        if (!summary.isEmpty()) question += QStringLiteral("\n\nIt has ") + summary + QLatin1Char('.');
        if (!ui.confirm(question)) return false;
    }
    // The session's working copy still holds the matter after this, so it must not be stored
    // again.
    practice::deleteCase(m_store, m_working.id);
    static_cast<void>(m_store.save());
    return true;
}

// During an amendment the change runs on both copies. If m_base missed it, cancelling would lose
// it, and a change to an identity field would be recorded as part of the amendment. It is
// therefore called twice and must not depend on running once.
void MatterSession::apply(const store::CaseChange& change) {
    change(m_working);
    if (m_base) change(*m_base);
}

void MatterSession::loadStandardChecklist() {
    // A list that already has items is left alone, so ticks are not lost.
    if (m_working.checklist.isEmpty()) m_working.checklist = standardChecklist(m_working.docType);
}

}  // namespace casevane::documents
