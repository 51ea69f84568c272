#pragma once

// What a directory page shows: one row per record, in store order, with the
// cases that use it, counted in one pass over the cases.

#include "store/records.h"

#include <QList>
#include <QString>

namespace casevane::practice {

// The four directories of the "Masters" menu.
enum class DirectoryKind { Clients, Parties, Courts, Advocates };

// A case a party is on, as the party's card lists it.
struct LinkedCase {
    QString caseId;
    QString caseNo;
    QString role;      // partyRoleInCase
    QString typeWord;  // of the case's template
    friend bool operator==(const LinkedCase&, const LinkedCase&) = default;
};

struct DirectoryRow {
    QString id;
    qsizetype index = 0;      // the record's position in its list
    QString searchText;       // the searched fields joined by single blanks, lower-cased
    int usage = 0;            // the cases that use the record (the rules of directories.h and advocates.h)
    QList<LinkedCase> cases;  // parties: those cases, in list order
    bool isDefault = false;   // advocates: the one that stands for the firm, flagged or not
    friend bool operator==(const DirectoryRow&, const DirectoryRow&) = default;
};

// The rows of one directory. Clients are searched by name, mobile and email;
// parties by name, description and mobile; courts by name and address;
// advocates by name, firm and enrolment number.
QList<DirectoryRow> directoryRows(const store::RecordSet& records, DirectoryKind kind);

}  // namespace casevane::practice
