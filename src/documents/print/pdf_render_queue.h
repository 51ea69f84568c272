#pragma once

#include "host/result.h"

#include <QByteArray>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

class QWebEnginePage;

namespace casevane::documents {

// Turns whole HTML documents into PDF bytes, one document at a time and in the
// order they were asked for. The browser engine prints asynchronously; two
// documents printing at once, or a wait for one inside another's callback,
// brought the program down. So every printed paper goes through this one
// queue and nobody waits inside it: each caller is called back with its bytes.
//
// One queue lives for the run, owned by the application; it needs a
// QApplication created with Qt::AA_ShareOpenGLContexts.
class PdfRenderQueue : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const Result<QByteArray>& pdf)>;

    static PdfRenderQueue& instance();
    ~PdfRenderQueue() override;

    // Queues the document. Once its turn came and the engine answered (or
    // `timeoutMs` passed from the start of its turn), `done` runs on this
    // thread, from the event loop; never when `context` is gone by then.
    void render(const QString& html, const QPageLayout& pageLayout, QObject* context, Done done,
                int timeoutMs = 60000);

    // Documents waiting, counting the one rendering now.
    int waiting() const { return int(m_jobs.size()); }

private:
    struct Job {
        QString html;
        QPageLayout pageLayout;
        QPointer<QObject> context;
        Done done;
        int timeoutMs = 0;
    };

    PdfRenderQueue();
    void startNext();
    void finish(quint64 serial, const Result<QByteArray>& pdf);

    std::deque<Job> m_jobs;  // the front one renders while m_page exists
    QPointer<QWebEnginePage> m_page;
    QTimer m_timeout;
    quint64 m_serial = 0;  // tells a late answer for an abandoned job apart
};

}  // namespace casevane::documents
