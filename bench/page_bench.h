#pragma once

// What the page benchmarks share: just enough of a shell for one page, the
// events that follow a change before the user sees it, and the figures.

#include "ui/shell/page.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace casevane::bench {

class BenchContext : public ui::ShellContext {
public:
    BenchContext(store::Store& store, QWidget* host) : m_store(store), m_host(host) {}
    store::Store& store() override { return m_store; }
    QWidget* dialogHost() override { return m_host; }
    void navigate(const QString&) override {}
    void openCase(const QString&, ui::CaseTab) override {}

private:
    store::Store& m_store;
    QWidget* m_host;
};

// Lets the page do what follows a change before the user sees it: layout
// requests, then the paint of what is on screen.
inline void settle() {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
}

inline double elapsedMs(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace casevane::bench
