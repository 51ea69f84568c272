/*
 * Stands in for the desktop services: each call logs its name and arguments and returns the answer
 * a setter stored, without touching the real desktop. The log and the answers share one mutex,
 * held for the whole of each public call, so a logged call and its answer belong together. Tests
 * set the answers first, run the code, then read the log back as copies.
 */
#include "recording_desktop.h"

namespace casevane::test {

// The caller must already hold m_mutex. Locking it here as well would deadlock, since std::mutex
// is not recursive.
void RecordingDesktop::record(const QString& service, const QStringList& arguments) {
    m_calls.append({service, arguments});
}

Status RecordingDesktop::open(const QString& target) {
    std::lock_guard lock(m_mutex);
    record(QStringLiteral("open"), {target});
    // The result is copied before the lock is released, so a setter on another thread cannot
    // change it halfway.
    return m_openResult;
}

Status RecordingDesktop::reveal(const QString& path) {
    std::lock_guard lock(m_mutex);
    record(QStringLiteral("reveal"), {path});
    return m_revealResult;
}

QString RecordingDesktop::pickFolder() {
    std::lock_guard lock(m_mutex);
    record(QStringLiteral("pickFolder"), {});
    return m_pickedFolder;
}

QString RecordingDesktop::pickFile() {
    std::lock_guard lock(m_mutex);
    record(QStringLiteral("pickFile"), {});
    return m_pickedFile;
}

QString RecordingDesktop::pickSaveFile(const QString& suggested, const QString& filter) {
    std::lock_guard lock(m_mutex);
    record(QStringLiteral("pickSaveFile"), {suggested, filter});
    return m_pickedSaveFile;
}

bool RecordingDesktop::notificationsAllowed() {
    std::lock_guard lock(m_mutex);
    record(QStringLiteral("notificationsAllowed"), {});
    return m_notificationsAllowed;
}

bool RecordingDesktop::requestNotificationPermission() {
    std::lock_guard lock(m_mutex);
    record(QStringLiteral("requestNotificationPermission"), {});
    // Until setPermissionGranted() is called, this follows m_notificationsAllowed. With allowed
    // false and granted true, a test can play a user who agrees when asked. The answer does not
    // change what notificationsAllowed() returns afterwards.
    return m_permissionGranted.value_or(m_notificationsAllowed);
}

Status RecordingDesktop::notify(const QString& title, const QString& body) {
    std::lock_guard lock(m_mutex);
    record(QStringLiteral("notify"), {title, body});
    return m_notifyResult;
}

void RecordingDesktop::setOpenResult(Status result) {
    std::lock_guard lock(m_mutex);
    m_openResult = std::move(result);
}

void RecordingDesktop::setRevealResult(Status result) {
    std::lock_guard lock(m_mutex);
    m_revealResult = std::move(result);
}

void RecordingDesktop::setPickedFile(const QString& path) {
    std::lock_guard lock(m_mutex);
    m_pickedFile = path;
}

void RecordingDesktop::setPickedSaveFile(const QString& path) {
    std::lock_guard lock(m_mutex);
    m_pickedSaveFile = path;
}

void RecordingDesktop::setPickedFolder(const QString& folder) {
    std::lock_guard lock(m_mutex);
    m_pickedFolder = folder;
}

void RecordingDesktop::setNotificationsAllowed(bool allowed) {
    std::lock_guard lock(m_mutex);
    m_notificationsAllowed = allowed;
}

void RecordingDesktop::setPermissionGranted(bool granted) {
    std::lock_guard lock(m_mutex);
    m_permissionGranted = granted;
}

void RecordingDesktop::setNotifyResult(Status result) {
    std::lock_guard lock(m_mutex);
    m_notifyResult = std::move(result);
}

QList<RecordingDesktop::Call> RecordingDesktop::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

// Collects just the first argument of each matching call, in call order. Calls logged without
// arguments, such as pickFolder, add nothing.
QStringList RecordingDesktop::argumentsOf(const QString& service) const {
    std::lock_guard lock(m_mutex);
    QStringList out;
    for (const Call& call : m_calls) {
        if (call.service == service && !call.arguments.isEmpty()) out.append(call.arguments.first());
    }
    return out;
}

// Takes no lock of its own, because argumentsOf() does.
QStringList RecordingDesktop::opened() const { return argumentsOf(QStringLiteral("open")); }

QStringList RecordingDesktop::revealed() const { return argumentsOf(QStringLiteral("reveal")); }

// Forgets the calls but keeps the configured answers, so a test can check its next step on its
// own.
void RecordingDesktop::clear() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

}  // namespace casevane::test
