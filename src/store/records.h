#pragma once

// The record set and every record kind. Lists are QList, so copying a record set
// is cheap (implicit sharing): a save snapshots the set on the UI thread and the
// host worker serialises the snapshot while the UI goes on editing its own copy.
//
// Optional members (std::optional) are absent when they have no value and are
// left out when written. Calendar dates stay "YYYY-MM-DD" text ("" when unset),
// timestamps stay ISO text; money is a plain double of rupees.

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace casevane::store {

// A JSON object of text values that keeps its members in order (a case's
// particulars, party links, a document's values, the filing snapshot).
class TextMap {
public:
    using Entry = std::pair<QString, QString>;

    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    bool contains(const QString& key) const { return indexOf(key) >= 0; }
    // The value of a key, or "" when it is not there.
    QString value(const QString& key) const;
    std::optional<QString> find(const QString& key) const;
    // Replaces the value in place, or appends the key at the end.
    void set(const QString& key, const QString& value);
    void remove(const QString& key);
    QStringList keys() const;
    const QList<Entry>& entries() const { return m_entries; }
    QList<Entry>::const_iterator begin() const { return m_entries.begin(); }
    QList<Entry>::const_iterator end() const { return m_entries.end(); }

    friend bool operator==(const TextMap&, const TextMap&) = default;

private:
    qsizetype indexOf(const QString& key) const;
    QList<Entry> m_entries;
};

struct Hearing {
    QString date;
    QString purpose;
    std::optional<QString> note;
    friend bool operator==(const Hearing&, const Hearing&) = default;
};

struct Reminder {
    QString date;
    QString kind = QStringLiteral("hearing");
    QString note;
    std::optional<bool> done;
    bool isDone() const { return done.value_or(false); }
    friend bool operator==(const Reminder&, const Reminder&) = default;
};

struct Receipt {
    QString id;
    std::optional<QString> no;
    QString date;
    double amount = 0;
    QString mode;
    QString note;
    std::optional<QString> billId;
    friend bool operator==(const Receipt&, const Receipt&) = default;
};

struct Expense {
    QString id;
    QString date;
    double amount = 0;
    QString head;
    QString note;
    std::optional<QString> billId;
    friend bool operator==(const Expense&, const Expense&) = default;
};

struct BillItem {
    QString desc;
    double amount = 0;
    std::optional<QString> expenseId;
    friend bool operator==(const BillItem&, const BillItem&) = default;
};

struct Bill {
    QString id;
    QString no;
    QString date;
    QList<BillItem> items;
    double amount = 0;
    QString note;
    friend bool operator==(const Bill&, const Bill&) = default;
};

struct DiaryEntry {
    QString id;
    QString date;
    QString business;
    std::optional<QString> nextDate;
    std::optional<QString> nextPurpose;
    friend bool operator==(const DiaryEntry&, const DiaryEntry&) = default;
};

struct Task {
    QString id;
    QString title;
    QString due;
    std::optional<bool> done;
    bool isDone() const { return done.value_or(false); }
    friend bool operator==(const Task&, const Task&) = default;
};

struct ChecklistItem {
    QString label;
    bool done = false;
    friend bool operator==(const ChecklistItem&, const ChecklistItem&) = default;
};

struct DocumentEntry {
    QString name;
    QString path;
    QString docType;
    QString createdAt;
    std::optional<TextMap> data;
    std::optional<QString> renderedHtml;
    std::optional<QString> docId;
    std::optional<QString> snapshotPath;
    friend bool operator==(const DocumentEntry&, const DocumentEntry&) = default;
};

struct Attachment {
    QString id;
    QString name;
    QString path;
    QString note;
    QString addedAt;
    friend bool operator==(const Attachment&, const Attachment&) = default;
};

struct HistoryEntry {
    QString at;
    QString text;
    friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

struct Change {
    QString field;
    QString label;
    QString from;
    QString to;
    friend bool operator==(const Change&, const Change&) = default;
};

struct Amendment {
    QString at;
    QString reason;
    QList<Change> changes;
    friend bool operator==(const Amendment&, const Amendment&) = default;
};

struct Case {
    QString id;
    QString caseNo;
    QString year;
    QString docType = QStringLiteral("bail");
    QString court;
    std::optional<QString> courtId;
    QString status = QStringLiteral("Open");
    std::optional<QString> clientId;
    QString clientName;
    QString clientMobile;
    QString clientEmail;
    QString clientAddress;
    std::optional<QString> advocateId;
    TextMap parties;
    std::optional<TextMap> partyLinks;
    QString notes;
    std::optional<double> feeAgreed;
    QList<ChecklistItem> checklist;
    QList<Hearing> hearings;
    QList<Reminder> reminders;
    QList<Receipt> receipts;
    QList<Expense> expenses;
    QList<Bill> bills;          // newest first
    QList<DiaryEntry> diary;
    QList<Task> tasks;
    QList<DocumentEntry> documents;  // newest first
    QList<Attachment> attachments;   // newest first
    QList<HistoryEntry> history;     // newest first
    std::optional<QString> filedAt;
    std::optional<TextMap> filedSnapshot;
    std::optional<QList<Amendment>> amendments;  // newest first
    QString createdAt;
    QString updatedAt;
    friend bool operator==(const Case&, const Case&) = default;
};

struct Client {
    QString id, name, mobile, email, address, notes;
    friend bool operator==(const Client&, const Client&) = default;
};

struct Party {
    QString id, name, description, mobile, address, notes;
    friend bool operator==(const Party&, const Party&) = default;
};

struct Court {
    QString id, name, address, notes;
    friend bool operator==(const Court&, const Court&) = default;
};

struct Advocate {
    QString id, name, firm, enrollmentNo, address, mobile, email;
    std::optional<bool> isDefault;
    bool isDefaultAdvocate() const { return isDefault.value_or(false); }
    friend bool operator==(const Advocate&, const Advocate&) = default;
};

// The next receipt and bill numbers; whole numbers, at least 1.
struct Counters {
    qint64 receipt = 1;
    qint64 bill = 1;
    friend bool operator==(const Counters&, const Counters&) = default;
};

struct RecordSet {
    QList<Case> cases;  // newest first
    QList<Client> clients;
    QList<Party> parties;
    QList<Court> courts;
    QList<Advocate> advocates;
    Counters counters;
    friend bool operator==(const RecordSet&, const RecordSet&) = default;
};

// "c" + seven base-36 digits of a random fraction + the last four base-36 digits
// of the current time in milliseconds; normally 12 characters.
QString newId();

}  // namespace casevane::store
