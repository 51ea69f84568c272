#pragma once

#include "host/result.h"
#include "ui/kit/tabbed_dialog.h"
#include "ui/shell/page.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace casevane::host {
struct AutoBackupFile;
}

namespace casevane::online {
class MakerClient;
}

namespace casevane::ui {

namespace kit {
class FormGrid;
}

// The settings: firm profile, numbering, documents, printing, the app lock,
// backup and restore, and the version with the update check. There is no Save
// button: each change is stored the moment it is made; only the firm profile
// is saved with its own button. Built afresh, on "Firm profile", each time it
// opens.
class SettingsDialog : public kit::TabbedDialog {
    Q_OBJECT
public:
    // restartInterface runs start-up again; a restore calls it once the
    // restored records are loaded.
    SettingsDialog(ShellContext& context, std::function<void()> restartInterface);

    // One second between "Restored. Reloading…" and the reload, so it is read.
    static constexpr int kReloadDelayMs = 1000;

private:
    void buildFirmTab(QWidget* page);
    void buildBillingTab(QWidget* page);
    void buildDocumentsTab(QWidget* page);
    void buildPrintingTab(QWidget* page);
    void buildSecurityTab(QWidget* page);
    void buildDataTab(QWidget* page);
    void buildAboutTab(QWidget* page);

    void saveFirm();
    void showCounterPreviews();
    void showSaveFolder();
    void showFileNameExample();
    void showLockState();
    void enableLock();
    void removeLock();
    void backUp();
    void restore();
    // The automatic backups: listed on the host worker the first time the
    // tab shows, each row's number of cases filled in after, one at a time.
    void listAutoBackups();
    void countNextAutoBackup(int row);
    void restoreAutoBackup(QWidget* row);
    // Holds the saves, runs the restore on the host worker and then reloads
    // the records and the interface (or releases the saves when it failed).
    void runRestore(QPushButton* button, std::function<Status()> job);
    void checkForUpdate();

    ShellContext& m_context;
    std::function<void()> m_restartInterface;
    online::MakerClient* m_client;

    kit::FormGrid* m_firm = nullptr;
    QString m_firmId;
    kit::FormGrid* m_billing = nullptr;
    kit::FormGrid* m_documents = nullptr;
    QLineEdit* m_saveDir = nullptr;
    QPushButton* m_resetSaveDir = nullptr;
    QWidget* m_autoBackupList = nullptr;
    bool m_autoBackupsListed = false;
    QStackedWidget* m_lockState = nullptr;
    QLineEdit* m_pin = nullptr;
    QPushButton* m_checkUpdate = nullptr;
    QLabel* m_updateMessage = nullptr;
    QPushButton* m_download = nullptr;
    QString m_downloadUrl;
};

// Opens the settings over the window, on its "Firm profile" tab.
SettingsDialog* openSettings(ShellContext& context, std::function<void()> restartInterface);

}  // namespace casevane::ui
