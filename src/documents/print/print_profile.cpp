/*
 * Builds the web engine pages that papers are loaded into and limits what those pages may request.
 * One shared profile carries a request interceptor; pages are made in that profile and then filled
 * either inline or from a temporary file. A load from a file works only because its path is put on
 * the interceptor's list beforehand, and the path comes off again when the file object is
 * destroyed.
 */
#include "documents/print/print_profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSet>
#include <QTemporaryFile>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

namespace casevane::documents {

namespace {

// setHtml() hands the document over as a data address, which Chromium caps at
// 2 MB; papers with embedded images can be larger.
constexpr qsizetype kInlineLimit = 1'500'000;

class LocalOnlyInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    // Returning early lets a request through; whatever reaches the end is blocked, including web
    // addresses and files that are not listed. A file must match a listed path exactly.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme();
        if (scheme == QLatin1String("data") || scheme == QLatin1String("about")) return;
        if (scheme == QLatin1String("file")) {
            QMutexLocker lock(&m_mutex);
            if (m_allowed.contains(url.toLocalFile())) return;
        }
        info.block(true);
    }

    void allow(const QString& path) {
        QMutexLocker lock(&m_mutex);
        m_allowed.insert(path);
    }
    void forget(const QString& path) {
        QMutexLocker lock(&m_mutex);
        m_allowed.remove(path);
    }

private:
    // Guards m_allowed, so a lookup during a request cannot meet a half-done insert or removal.
    QMutex m_mutex;
    QSet<QString> m_allowed;
};

// Set while the print profile exists and null otherwise. Its users test it first, since a
// temporary file may be destroyed after the profile.
LocalOnlyInterceptor* g_interceptor = nullptr;

}  // namespace

QWebEngineProfile* printProfile() {
    static QPointer<QWebEngineProfile> profile;
    // The QPointer turns null when the application deletes the profile, so a stale pointer is not
    // handed out.
    if (!profile) {
        // Parented to the application so it goes before the engine shuts down.
        profile = new QWebEngineProfile(QCoreApplication::instance());
        g_interceptor = new LocalOnlyInterceptor(profile);
        QObject::connect(g_interceptor, &QObject::destroyed, [] { g_interceptor = nullptr; });
        profile->setUrlRequestInterceptor(g_interceptor);
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        auto* settings = profile->settings();
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    }
    return profile;
}

QWebEnginePage* newPrintPage(QObject* parent) {
    auto* page = new QWebEnginePage(printProfile(), parent);
    auto* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    return page;
}

void loadPrintDocument(QWebEnginePage* page, const QString& html, QObject* owner) {
    const QByteArray bytes = html.toUtf8();
    // Counts UTF-8 bytes, not characters: 600,000 Devanagari letters at three bytes each make
    // 1,800,000 and go through a file.
    if (bytes.size() < kInlineLimit) {
        page->setContent(bytes, QStringLiteral("text/html;charset=UTF-8"), QUrl(QStringLiteral("about:blank")));
        return;
    }
    auto* file = new QTemporaryFile(QDir::tempPath() + QStringLiteral("/casevane-print-XXXXXX.html"), owner);
    // The engine reads the file by its path, so the bytes must be flushed out of this object's
    // buffer before the load starts.
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush()) {
        // Nothing sensible to show; an empty page prints as an empty page.
        page->setContent(QByteArray(), QStringLiteral("text/html;charset=UTF-8"));
        return;
    }
    const QString path = file->fileName();
    // Must come before load(), or the interceptor would block the document itself.
    if (g_interceptor) g_interceptor->allow(path);
    // Captures the path by value, because the file object is already being destroyed when this
    // runs.
    QObject::connect(file, &QObject::destroyed, [path] {
        if (g_interceptor) g_interceptor->forget(path);
    });
    page->load(QUrl::fromLocalFile(path));
}

}  // namespace casevane::documents
