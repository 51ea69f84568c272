// open_doc, open_url, reveal_file and pick_folder: the host commands that reach
// the desktop, through the Desktop services in use.
#include "host/desktop.h"
#include "host/host_commands.h"

namespace casevane::host {

Status openDoc(const QString& path) {
    if (!fileExists(path)) {
        return Status::failure(QStringLiteral("File not found on disk. It may have been moved or deleted."));
    }
    return Desktop::current().open(path);
}

Status openUrl(const QString& url) { return Desktop::current().open(url); }

Status revealFile(const QString& path) { return Desktop::current().reveal(path); }

QString pickFolder() { return Desktop::current().pickFolder(); }

}  // namespace casevane::host
