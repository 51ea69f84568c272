#pragma once

#include "host/desktop.h"

#include <QList>
#include <QStringList>

#include <mutex>
#include <optional>

namespace casevane::test {

// A Desktop for tests: records every call and answers with configurable results
// (success, "" for the folder chooser, notifications allowed). Install it with
// ScopedDesktop. Safe to call from the host worker while a test reads it.
class RecordingDesktop : public host::Desktop {
public:
    struct Call {
        QString service;  // "open", "reveal", "pickFolder", "pickFile", "pickSaveFile",
                          // "notificationsAllowed",
                          // "requestNotificationPermission" or "notify"
        QStringList arguments;
    };

    Status open(const QString& target) override;
    Status reveal(const QString& path) override;
    QString pickFolder() override;
    QString pickFile() override;
    QString pickSaveFile(const QString& suggested, const QString& filter) override;
    bool notificationsAllowed() override;
    bool requestNotificationPermission() override;
    Status notify(const QString& title, const QString& body) override;

    void setOpenResult(Status result);
    void setRevealResult(Status result);
    void setPickedFolder(const QString& folder);
    void setPickedFile(const QString& path);
    // What the save chooser answers ("" by default: cancelled).
    void setPickedSaveFile(const QString& path);
    void setNotificationsAllowed(bool allowed);
    // What requestNotificationPermission() answers (by default what
    // notificationsAllowed() does).
    void setPermissionGranted(bool granted);
    void setNotifyResult(Status result);

    QList<Call> calls() const;
    QStringList opened() const;    // the targets of open(), in order
    QStringList revealed() const;  // the paths of reveal(), in order
    void clear();

private:
    void record(const QString& service, const QStringList& arguments);
    QStringList argumentsOf(const QString& service) const;

    mutable std::mutex m_mutex;
    QList<Call> m_calls;
    Status m_openResult;
    Status m_revealResult;
    QString m_pickedFolder;
    QString m_pickedFile;
    QString m_pickedSaveFile;
    bool m_notificationsAllowed = true;
    std::optional<bool> m_permissionGranted;
    Status m_notifyResult;
};

}  // namespace casevane::test
