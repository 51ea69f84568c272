/*
 * Keeps the advocate list in the store and answers who acts for a case or for the firm. Changes go
 * through upsertAdvocate and deleteAdvocate, which edit the store's list in place, restore the
 * default mark and then schedule a save. The lookups return pointers into that list, so a caller
 * should not hold one across a change to it. The naming functions at the end build on the default
 * advocate.
 */
#include "practice/advocates.h"

#include "practice/directory_list.h"

namespace casevane::practice {

namespace {

// Only adds a missing mark and never removes a surplus one; upsertAdvocate clears the other marks
// itself before it calls this. Saving the only advocate unmarked therefore marks it again.
void ensureOneDefault(QList<store::Advocate>& list) {
    for (const auto& a : list) {
        if (a.isDefaultAdvocate()) return;
    }
    if (!list.isEmpty()) list.first().isDefault = true;
}

}  // namespace

store::Advocate newAdvocate() {
    store::Advocate a;
    a.id = store::newId();
    return a;
}

void upsertAdvocate(store::Store& store, const store::Advocate& advocate) {
    auto& list = store.recordSet().advocates;
    if (advocate.isDefaultAdvocate()) {
        for (auto& a : list) {
            if (a.id != advocate.id) a.isDefault = false;
        }
    }
    detail::replaceOrPrepend(list, advocate);
    ensureOneDefault(list);
    store.scheduleSave();
}

int advocateUsage(const store::Store& store, const QString& advocateId) {
    // An id that no advocate has counts as unused, even if a case still names it; deleteAdvocate
    // then fails at its removal step instead.
    if (!findAdvocate(store, advocateId)) return 0;
    return int(casesOfAdvocate(store, advocateId).size());
}

QList<store::Case> casesOfAdvocate(const store::Store& store, const QString& advocateId) {
    QList<store::Case> found;
    for (const auto& c : store.recordSet().cases) {
        if (c.advocateId && *c.advocateId == advocateId) found.append(c);
    }
    return found;
}

bool deleteAdvocate(store::Store& store, const QString& advocateId) {
    auto& list = store.recordSet().advocates;
    // The usage test must stay first: removeById runs only when no case names the advocate, and a
    // refusal returns before any save is scheduled.
    if (advocateUsage(store, advocateId) > 0 || !detail::removeById(list, advocateId)) return false;
    ensureOneDefault(list);
    store.scheduleSave();
    return true;
}

const store::Advocate* defaultAdvocate(const store::Store& store) { return defaultAdvocate(store.recordSet().advocates); }

const store::Advocate* defaultAdvocate(const QList<store::Advocate>& list) {
    for (const auto& a : list) {
        if (a.isDefaultAdvocate()) return &a;
    }
    return list.isEmpty() ? nullptr : &list.first();
}

const store::Advocate* findAdvocate(const store::Store& store, const QString& advocateId) {
    return detail::findById(store.recordSet().advocates, advocateId);
}

const store::Advocate* advocateOf(const store::Store& store, const store::Case& c) {
    if (c.advocateId) {
        // A case can name an advocate who is no longer in the list; the search then finds nothing
        // and control falls through to the default.
        if (const auto* a = findAdvocate(store, *c.advocateId)) return a;
    }
    return defaultAdvocate(store);
}

QString firmName(const store::Store& store) {
    const auto* a = defaultAdvocate(store);
    if (a && !a->firm.isEmpty()) return a->firm;
    if (a && !a->name.isEmpty()) return a->name;
    return QStringLiteral("Advocate");
}

QString signatoryName(const store::Store& store) {
    const auto* a = defaultAdvocate(store);
    if (a && !a->name.isEmpty()) return a->name;
    if (a && !a->firm.isEmpty()) return a->firm;
    return QStringLiteral("Advocate");
}

}  // namespace casevane::practice
