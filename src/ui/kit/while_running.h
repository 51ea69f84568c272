#pragma once

#include "ui/kit/status_strip.h"

#include <QAbstractButton>
#include <QFuture>
#include <QFutureWatcher>
#include <QPointer>

#include <type_traits>
#include <utility>

namespace casevane::ui::kit {

// How a screen runs host work: the button that started it is disabled and the
// status strip says what runs (an info line) until the work's future finishes;
// then the button comes back and `done` gets the result on the context's
// thread, to put the outcome in the strip. When the context is gone by then
// (the dialog closed), nothing more happens.
//
// Prefer this to a bare future.then(this, …): Qt 6.4 requires a continuation's
// context to outlive the work (it asserts otherwise), while a screen may well
// close first. Here the wait is a watcher owned by the context.
//
//   kit::whileRunning(this, m_generate, status(), QStringLiteral("Generating…"),
//                     documents::generateFromMatter(store, matter, id, values),
//                     [this](const Result<documents::Generated>& generated) { … });
template <typename T, typename Done>
void whileRunning(QObject* context, QAbstractButton* button, StatusStrip* status, const QString& doing,
                  QFuture<T> work, Done&& done) {
    QPointer<QAbstractButton> starter(button);
    if (starter) starter->setEnabled(false);
    if (status) status->showMessage(StatusStrip::Kind::Info, doing);
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, starter, done = std::forward<Done>(done)]() mutable {
                         watcher->deleteLater();
                         if (starter) starter->setEnabled(true);
                         if constexpr (std::is_void_v<T>) {
                             done();
                         } else {
                             done(watcher->future().result());
                         }
                     });
    watcher->setFuture(work);
}

}  // namespace casevane::ui::kit
