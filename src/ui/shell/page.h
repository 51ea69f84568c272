#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace casevane::store {
class Store;
}

namespace casevane::ui {

// What a page or dialog hosted by the shell may use: the record store, the widget
// in-window dialogs are drawn over, and the shell's two ways of moving on.
struct ShellContext {
    store::Store& store;
    QWidget* dialogHost;
    std::function<void(const QString& pageId)> navigate;
    std::function<void(const QString& caseId)> openCase;
};

// A page of the main view. The shell builds a page afresh when it becomes
// current and calls refresh() on every change notification of the store.
class Page : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void refresh() {}
};

}  // namespace casevane::ui
