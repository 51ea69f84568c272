#pragma once

#include <QListView>

#include <functional>
#include <memory>
#include <vector>

namespace casevane::ui {

// A long list of editable rows as a model and a view. Every row is drawn from
// one off-screen row of its kind filled with that row's values, so it looks
// exactly like the row the user types in; only the row under the mouse, the
// row holding the focus and the current row have widgets of their own. So a
// list of hundreds of rows opens at once, and a change repaints rows instead of
// rebuilding them.
//
// The list is as tall as its rows (the page around it scrolls) and paints only
// the rows in sight.
class RowList : public QListView {
    Q_OBJECT
public:
    // Makes the widgets of a row of a kind; `fill` shows row `index` in them
    // (again whenever the row is refreshed, so it keeps what is typed when the
    // values already read the same).
    using Make = std::function<QWidget*(int kind, QWidget* parent)>;
    using Fill = std::function<void(QWidget* row, int index)>;
    using KindOf = std::function<int(int index)>;

    RowList(const QString& objectName, Make make, Fill fill, QWidget* parent, KindOf kindOf = {});
    ~RowList() override;

    // Shows `count` rows afresh; every open row closes.
    void setCount(int count);
    int count() const;
    // Draws every row again from the values, and refills the open ones.
    void refresh();
    void refreshRow(int index);
    // Gives a row widgets of its own and makes it the current row; returns them.
    QWidget* openRow(int index);
    // The open widgets of a row, or null.
    QWidget* openedRow(int index) const;
    // What row `index` shows, as one line for a screen reader: the drawn rows
    // have no widgets of their own to be read.
    QString rowText(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateEditorGeometries() override;
    bool focusNextPrevChild(bool next) override;

private:
    class Model;
    class Delegate;
    friend class Delegate;

    QWidget* stamp(int kind) const;
    // The widgets of an open row that Tab stops at, in the order it does.
    static QList<QWidget*> tabStops(QWidget* row);
    int kindOf(int index) const;
    int rowHeight() const;
    // Closes the open rows that are neither hovered, current nor holding the focus.
    void closeIdleRows();
    void open(int index);

    Make m_make;
    Fill m_fill;
    KindOf m_kindOf;
    Model* m_model;
    // One hidden row per kind to draw from; outside the window's widgets.
    mutable std::vector<std::unique_ptr<QWidget>> m_stamps;
    QList<int> m_open;
    int m_hovered = -1;
    int m_current = -1;
};

}  // namespace casevane::ui
