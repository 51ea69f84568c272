#pragma once

// What the page benchmarks share: just enough of a shell for one page, the
// events that follow a change before the user sees it, and the figures.

#include "ui/shell/page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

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

// The time of each keystroke, three times over: typing the text, then taking it
// back a letter at a time.
inline std::vector<double> keystrokes(QLineEdit* search, const QString& typed) {
    std::vector<double> keys;
    for (int round = 0; round < 3; ++round) {
        QStringList steps;
        for (qsizetype n = 1; n <= typed.size(); ++n) steps.append(typed.left(n));
        for (qsizetype n = typed.size() - 1; n >= 0; --n) steps.append(typed.left(n));
        for (const QString& text : std::as_const(steps)) {
            QElapsedTimer timer;
            timer.start();
            search->setText(text);
            settle();
            keys.push_back(elapsedMs(timer));
        }
    }
    return keys;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace casevane::bench
