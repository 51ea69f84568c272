#include "ui/case_editor/row_list.h"

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace casevane::ui {

namespace {

// Space above and below each row.
constexpr int kGap = 3;

// A row spans the list's whole width: the gap is kept between rows only, so
// the rows line up with the lists of widgets beside them.
QRect rowRect(const QRect& item) { return item.adjusted(-kGap, 0, kGap, 0); }

}  // namespace

// Rows are only counted: their values are in the working copy, read as they are drawn.
class RowList::Model : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_count; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    void setCount(int count) {
        beginResetModel();
        m_count = count;
        endResetModel();
    }

private:
    int m_count = 0;
};

class RowList::Delegate : public QAbstractItemDelegate {
public:
    explicit Delegate(RowList* list) : QAbstractItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // An open row draws itself.
        if (m_list->m_open.contains(index.row())) return;
        const QRect rect = rowRect(option.rect);
        QWidget* row = m_list->stamp(m_list->kindOf(index.row()));
        m_list->m_fill(row, index.row());
        row->resize(rect.size());
        if (row->layout()) row->layout()->activate();
        // Drawn through a picture of its own: the off-screen row then paints
        // as it does on screen, over the list's own background.
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap picture(rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        row->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        painter->drawPixmap(rect.topLeft(), picture);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {1, m_list->rowHeight()};
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        return m_list->m_make(m_list->kindOf(index.row()), parent);
    }
    void destroyEditor(QWidget* editor, const QModelIndex&) const override {
        // A row is often closed from its own button's click: it leaves the
        // window at once and is deleted once that is over.
        editor->setParent(nullptr);
        editor->deleteLater();
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override { m_list->m_fill(editor, index.row()); }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
        editor->setGeometry(rowRect(option.rect));
    }

private:
    RowList* m_list;
};

RowList::RowList(const QString& objectName, Make make, Fill fill, QWidget* parent, KindOf kindOf)
    : QListView(parent), m_make(std::move(make)), m_fill(std::move(fill)), m_kindOf(std::move(kindOf)),
      m_model(new Model(this)) {
    setObjectName(objectName);
    setModel(m_model);
    setItemDelegate(new Delegate(this));
    setUniformItemSizes(true);
    setSpacing(kGap);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // The row holding the focus stays open; a row the focus left closes when idle.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (int row : std::as_const(m_open))
            if (QWidget* widgets = openedRow(row); widgets && now && widgets->isAncestorOf(now)) {
                m_current = row;
                break;
            }
        closeIdleRows();
    });
}

RowList::~RowList() = default;

void RowList::setCount(int count) {
    m_open.clear();
    m_hovered = -1;
    m_current = -1;
    m_model->setCount(count);
    updateGeometry();
}

int RowList::count() const { return m_model->rowCount(); }

void RowList::refresh() {
    for (int row : std::as_const(m_open))
        if (QWidget* widgets = openedRow(row)) m_fill(widgets, row);
    viewport()->update();
}

void RowList::refreshRow(int index) {
    if (QWidget* widgets = openedRow(index)) m_fill(widgets, index);
    viewport()->update(visualRect(m_model->index(index)));
}

QWidget* RowList::openRow(int index) {
    if (index < 0 || index >= count()) return nullptr;
    setCurrentIndex(m_model->index(index));
    open(index);
    return openedRow(index);
}

QWidget* RowList::openedRow(int index) const { return indexWidget(m_model->index(index)); }

QSize RowList::sizeHint() const { return {QListView::sizeHint().width(), count() * (rowHeight() + 2 * kGap)}; }

QSize RowList::minimumSizeHint() const { return {0, sizeHint().height()}; }

void RowList::mouseMoveEvent(QMouseEvent* event) {
    const int row = indexAt(event->position().toPoint()).row();
    if (row != m_hovered) {
        m_hovered = row;
        if (row >= 0) open(row);
        closeIdleRows();
    }
    QListView::mouseMoveEvent(event);
}

void RowList::leaveEvent(QEvent* event) {
    m_hovered = -1;
    closeIdleRows();
    QListView::leaveEvent(event);
}

void RowList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    m_current = current.row();
    if (current.isValid()) open(current.row());
    closeIdleRows();
}

void RowList::updateEditorGeometries() {
    QListView::updateEditorGeometries();
    // A row opened before the list was first laid out (a row added as the tab
    // opens) is shown all the same; the layout then puts it in its place.
    for (int row : std::as_const(m_open))
        if (QWidget* widgets = openedRow(row)) widgets->show();
}

QWidget* RowList::stamp(int kind) const {
    if (kind >= int(m_stamps.size())) m_stamps.resize(kind + 1);
    if (!m_stamps[kind]) {
        m_stamps[kind].reset(m_make(kind, nullptr));
        m_stamps[kind]->setAttribute(Qt::WA_DontShowOnScreen);
    }
    return m_stamps[kind].get();
}

int RowList::kindOf(int index) const { return m_kindOf ? m_kindOf(index) : 0; }

int RowList::rowHeight() const { return stamp(0)->sizeHint().height(); }

void RowList::closeIdleRows() {
    QWidget* focus = QApplication::focusWidget();
    for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
        const int row = m_open.at(i);
        if (row == m_hovered || row == m_current) continue;
        QWidget* widgets = openedRow(row);
        if (widgets && focus && widgets->isAncestorOf(focus)) continue;
        m_open.removeAt(i);
        closePersistentEditor(m_model->index(row));
        viewport()->update(visualRect(m_model->index(row)));
    }
}

void RowList::open(int index) {
    if (m_open.contains(index)) return;
    m_open.append(index);
    openPersistentEditor(m_model->index(index));
}

}  // namespace casevane::ui
