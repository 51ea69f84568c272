#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace casevane::ui {

// The desktop program runs once per user. The first instance listens on a local
// socket named after the configuration folder (so separate test folders never
// meet); a second start tells it to come forward and then exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket name for the current configuration folder.
    static QString serverName();
    // Asks a running instance to come forward; false when none answered. A
    // program that has only just started may not listen yet: patienceMs keeps
    // trying that long.
    static bool notifyRunning(int patienceMs = 0);
    // Starts listening for later starts.
    bool listen();

Q_SIGNALS:
    void activationRequested();

private:
    QLocalServer* m_server;
};

}  // namespace casevane::ui
