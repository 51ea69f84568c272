#pragma once

#include <QString>
#include <QWidget>

namespace casevane::store {
class Store;
}

namespace casevane::ui {

// The four tabs of the case editor.
enum class CaseTab { Details, Diary, Fees, Documents };

// What a page or dialog hosted by the shell may use: the record store, the
// widget in-window dialogs are drawn over, and the shell's ways of moving on.
class ShellContext {
public:
    virtual ~ShellContext() = default;

    virtual store::Store& store() = 0;
    virtual QWidget* dialogHost() = 0;
    // Makes a page current (built afresh).
    virtual void navigate(const QString& pageId) = 0;
    // The one way to open a case, from every page, card and the palette: the
    // case editor on that case and tab. Whatever the editor saves reaches the
    // open page through the store's change notification.
    virtual void openCase(const QString& caseId, CaseTab tab = CaseTab::Details) = 0;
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
