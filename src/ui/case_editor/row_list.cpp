#include "ui/case_editor/row_list.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextDocumentFragment>

namespace casevane::ui {

namespace {

// Space above and below each row.
constexpr int kGap = 3;

// A row spans the list's whole width: the gap is kept between rows only, so
// the rows line up with the lists of widgets beside them.
QRect rowRect(const QRect& item) { return item.adjusted(-kGap, 0, kGap, 0); }

// A field read as "name: value" when it has a name, else as its value.
QString named(const QWidget* field, const QString& value) {
    const QString name = field->accessibleName();
    return name.isEmpty() ? value : name + QStringLiteral(": ") + value;
}

// What one widget of a row shows, or "" for nothing worth reading (empty fields,
// plain buttons, which an open row offers by themselves).
QString shownText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->pixmap().isNull() && !label->text().isEmpty())
            return label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text())
                       ? label->text()
                       : QTextDocumentFragment::fromHtml(label->text()).toPlainText();
        return {};
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        return field->text().isEmpty() ? QString() : named(field, field->text());
    }
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(widget))
        return area->toPlainText().isEmpty() ? QString() : named(area, area->toPlainText());
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return box->currentText().isEmpty() ? QString() : named(box, box->currentText());
    // The rows' only ticks mark an item done; a tick with words reads them and its state.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && button->isCheckable()) {
        if (button->text().isEmpty()) return button->isChecked() ? QStringLiteral("done") : QString();
        return button->text() + (button->isChecked() ? QStringLiteral(": yes") : QStringLiteral(": no"));
    }
    return {};
}

}  // namespace

// Rows are only counted: their values are in the working copy, read as they are drawn.
class RowList::Model : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    explicit Model(RowList* list) : QAbstractListModel(list), m_list(list) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_count; }
    // Only a screen reader asks: the rows draw themselves.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::AccessibleTextRole || !index.isValid()) return {};
        return m_list->rowText(index.row());
    }
    void setCount(int count) {
        beginResetModel();
        m_count = count;
        endResetModel();
    }

private:
    RowList* m_list;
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

QString RowList::rowText(int index) const {
    if (index < 0 || index >= count()) return {};
    // An open row is read as it stands (it may hold what is being typed); a
    // drawn one from its kind's off-screen row filled with its values.
    QWidget* row = openedRow(index);
    if (!row) {
        row = stamp(kindOf(index));
        m_fill(row, index);
    }
    QStringList parts;
    for (const QWidget* widget : row->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(row) || qobject_cast<const QComboBox*>(widget->parentWidget())) continue;
        if (const QString text = shownText(widget).simplified(); !text.isEmpty()) parts.append(text);
    }
    return parts.join(QStringLiteral(", "));
}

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

// Tab runs through an open row's fields and then on into the next row, which
// opens for it, as if every row had its fields; Shift+Tab runs back the same
// way. Past the first or last row the focus leaves the list as usual.
bool RowList::focusNextPrevChild(bool next) {
    QWidget* focus = QApplication::focusWidget();
    for (int row : std::as_const(m_open)) {
        QWidget* widgets = openedRow(row);
        if (!widgets || !focus || !widgets->isAncestorOf(focus)) continue;
        const QList<QWidget*> stops = tabStops(widgets);
        const int onward = next ? row + 1 : row - 1;
        if (stops.isEmpty() || focus != (next ? stops.last() : stops.first()) || onward < 0 || onward >= count())
            break;
        QWidget* into = openRow(onward);
        const QList<QWidget*> there = into ? tabStops(into) : QList<QWidget*>();
        if (there.isEmpty()) break;
        QWidget* target = next ? there.first() : there.last();
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        for (QWidget* up = parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up)) {
                area->ensureWidgetVisible(target);
                break;
            }
        return true;
    }
    return QListView::focusNextPrevChild(next);
}

QList<QWidget*> RowList::tabStops(QWidget* row) {
    QList<QWidget*> stops;
    for (QWidget* w = row->nextInFocusChain(); w != row && row->isAncestorOf(w); w = w->nextInFocusChain())
        if (w->isVisibleTo(row) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops.append(w);
    return stops;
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
