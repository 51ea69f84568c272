#pragma once

// Filing a matter, amendments of a filed matter's identity, deleting a matter,
// and the standard filing checklists. The operations work on the case editor's
// working copy and ask their questions through a small interface the screen
// answers, so every rule runs without a window.

#include "store/records.h"
#include "store/store.h"

#include <QList>
#include <QString>

#include <optional>

namespace casevane::documents {

// What an operation asks or tells the user.
class FilingQuestions {
public:
    enum class Kind { Ok, Err, Info };
    virtual ~FilingQuestions() = default;
    // A yes/no question; true when the user agreed.
    virtual bool confirm(const QString& text) = 0;
    // A question answered with text; nothing when cancelled.
    virtual std::optional<QString> prompt(const QString& text) = 0;
    // A line in the status strip.
    virtual void show(Kind kind, const QString& text) = 0;
};

struct IdentityField {
    QString key;    // caseNo, year, docType, clientName, clientAddress, party:<name>
    QString label;
    QString value;
};

// The identity of a matter, in order; the document type by its title, then one
// row per particular of its template.
QList<IdentityField> identityFields(const store::Case& matter);
store::TextMap identityMap(const store::Case& matter);

// The checklist for a document type; every item not done.
QList<store::ChecklistItem> standardChecklist(const QString& docType);

// One matter open in the case editor: its working copy and, while an amendment
// is under way, the copy it started from.
class MatterSession {
public:
    MatterSession(store::Store& store, store::Case working);

    store::Case& working() { return m_working; }
    const store::Case& working() const { return m_working; }
    bool isAmending() const { return m_base.has_value(); }

    void markFiled(FilingQuestions& ui);
    void startAmendment();
    void cancelAmendment();
    void saveAmendment(const QString& reason, FilingQuestions& ui);
    // Asks as the filed state requires; true when the matter was deleted (the
    // editor then closes).
    bool deleteMatterConfirmed(FilingQuestions& ui);
    // A change the stored case took while the matter is open: the working copy
    // and the copy an amendment started from take it too.
    void apply(const store::CaseChange& change);
    // Offered only while the checklist is empty.
    void loadStandardChecklist();

private:
    store::Store& m_store;
    store::Case m_working;
    std::optional<store::Case> m_base;
};

}  // namespace casevane::documents
