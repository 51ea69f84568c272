#pragma once

// The typed API of the host commands: one function per command of the host
// command table. Each resolves its paths afresh, keeps nothing in memory and
// returns its result or the error text of its first failing step.
//
// Upper layers call these through the serial host executor (postHost, or onHost
// where something must wait) so that they run in arrival order with the store's
// saves and never overlap.

#include "host/host_executor.h"
#include "host/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <filesystem>

namespace casevane::host {

Result<QString> readStore();
Status writeStore(const QString& contents);
// The same as bytes, for the store itself: a large store file goes to the
// parser and comes from the writer without a UTF-16 copy of the whole file.
// The bytes read are checked to be UTF-8, as readStore() checks them.
Result<QByteArray> readStoreBytes();
Status writeStoreBytes(const QByteArray& contents);
Result<QString> readTemplates();
Status writeTemplates(const QString& contents);
Status saveTemplateDoc(const QString& id, const QByteArray& data);
Result<QByteArray> readTemplateDoc(const QString& id);
Status deleteTemplateDoc(const QString& id);

Status autoBackup(const QString& contents);
Status autoBackupBytes(const QByteArray& contents);
// Whether the newest automatic backup holds exactly these bytes (same size,
// then same hash). False when there is none or it cannot be read.
bool newestAutoBackupHolds(const QByteArray& contents);
// The same for bytes known by their size and hash (hashBytes) alone.
bool newestAutoBackupMatches(qint64 size, quint64 hash);

// One automatic backup as the list of them shows it.
struct AutoBackupFile {
    QString name;     // as it stands in the backups folder: "data-1767225600.json"
    qint64 size = 0;  // bytes
    QDateTime taken;  // UTC: the seconds in the name, else the file's time
};
// The automatic backups, newest first (the order the rotation keeps, reversed):
// the files of the backups folder named *.json; folders and links leading out
// of the folder are left out. None when there is no backups folder yet.
Result<QList<AutoBackupFile>> listAutoBackups();
// The file of the automatic backup of that name. Only a plain name of a file
// directly in the backups folder is taken (no separators, "..", absolute paths
// or links leading out of the folder); anything else fails with a text that
// says so.
Result<std::filesystem::path> autoBackupFile(const QString& name);
// Copies the store file, as it is, into the backups folder as an automatic
// backup of its own, under a name no other backup has; then keeps the ten
// newest as auto_backup does, except that the backup named `spare` is never
// removed. Nothing to copy without a store file, and nothing to do when the
// newest backup holds the same bytes already.
Status keepStoreAsAutoBackup(const QString& spare);
Result<QString> backupTo(const QString& dest, const QString& name);
// The name "Back up now" gives its folder: "Casevane Backup " and the UTC date
// and time as YYYY-MM-DD-HH-MM-SS.
QString backupFolderName(const QDateTime& instant);
Status restoreFrom(const QString& src);
Result<QString> saveSnapshot(const QString& docId, const QByteArray& data);

Result<QString> saveFile(const QString& dir, const QString& subfolder, const QString& name,
                         const QByteArray& data);
Result<QString> saveDoc(const QString& name, const QByteArray& data);
Result<QString> saveAttachment(const QString& caseId, const QString& name, const QByteArray& data);
// Copies a file of any size into the case's attachments under a free name, streaming.
Result<QString> copyAttachment(const QString& caseId, const QString& sourcePath);
void deleteAttachment(const QString& path);  // never fails
Result<QByteArray> readFile(const QString& path);
bool fileExists(const QString& path);  // never fails
Status openDoc(const QString& path);
Status openUrl(const QString& url);
Status revealFile(const QString& path);
QString pickFolder();  // "" when cancelled; needs the GUI thread, so not run on the executor

// Posts a host call to the serial executor. Screens continue on their own thread
// with the future's .then(this, …); nothing waits.
template <typename F>
auto postHost(F&& job) {
    return HostExecutor::instance().post(std::forward<F>(job));
}

// Runs a host call on the serial executor and waits for it: only for what must
// wait (start-up, casevane-cli, the flush at quit).
template <typename F>
auto onHost(F&& job) {
    return HostExecutor::instance().run(std::forward<F>(job));
}

}  // namespace casevane::host
