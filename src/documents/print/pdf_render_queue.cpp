#include "documents/print/pdf_render_queue.h"

#include "documents/print/print_profile.h"

#include <QCoreApplication>
#include <QWebEnginePage>

namespace casevane::documents {

PdfRenderQueue& PdfRenderQueue::instance() {
    static QPointer<PdfRenderQueue> queue;
    if (!queue) queue = new PdfRenderQueue;
    return *queue;
}

PdfRenderQueue::PdfRenderQueue() : QObject(QCoreApplication::instance()) {
    // The queue's pages must go before the profile they were made in. Both
    // belong to the application, which deletes its children in the order they
    // came; making the profile only now puts it after the queue.
    printProfile();
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this,
            [this] { finish(m_serial, Result<QByteArray>::failure(QStringLiteral("Printing timed out."))); });
}

PdfRenderQueue::~PdfRenderQueue() { delete m_page.data(); }

void PdfRenderQueue::render(const QString& html, const QPageLayout& pageLayout, QObject* context, Done done,
                            int timeoutMs) {
    m_jobs.push_back({html, pageLayout, context, std::move(done), timeoutMs});
    QMetaObject::invokeMethod(this, &PdfRenderQueue::startNext, Qt::QueuedConnection);
}

// Documents start from the event loop, never from inside the engine's
// callback or a caller's.
void PdfRenderQueue::startNext() {
    if (m_page) return;
    // Requests whose owner went away while they waited are dropped unrendered.
    while (!m_jobs.empty() && !m_jobs.front().context) m_jobs.pop_front();
    if (m_jobs.empty()) return;

    const Job& job = m_jobs.front();
    const quint64 serial = ++m_serial;
    QWebEnginePage* page = newPrintPage(this);
    m_page = page;
    QPointer<PdfRenderQueue> self(this);
    const QPageLayout layout = job.pageLayout;
    connect(page, &QWebEnginePage::loadFinished, this, [this, self, page, serial, layout](bool ok) {
        // A document with frames may report more than one finished load.
        if (serial != m_serial || page->property("casevanePrinting").toBool()) return;
        if (!ok) {
            finish(serial, Result<QByteArray>::failure(QStringLiteral("Could not load the document for printing.")));
            return;
        }
        page->setProperty("casevanePrinting", true);
        page->printToPdf(
            [self, serial](const QByteArray& bytes) {
                if (!self) return;
                if (bytes.isEmpty())
                    self->finish(serial, Result<QByteArray>::failure(QStringLiteral("Could not render the PDF.")));
                else
                    self->finish(serial, bytes);
            },
            layout);
    });
    m_timeout.start(job.timeoutMs);
    loadPrintDocument(page, job.html, page);
}

void PdfRenderQueue::finish(quint64 serial, const Result<QByteArray>& pdf) {
    // An answer for a job that already timed out, or a second answer.
    if (serial != m_serial || !m_page) return;
    m_timeout.stop();
    m_page->deleteLater();
    m_page = nullptr;
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    QMetaObject::invokeMethod(this, &PdfRenderQueue::startNext, Qt::QueuedConnection);
    if (job.context) job.done(pdf);
}

}  // namespace casevane::documents
