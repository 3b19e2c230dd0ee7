// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/sorted_list.h"

#include "toolkit/slovak_order.h"

#include <QCollatorSortKey>
#include <QMouseEvent>
#include <utility>

namespace toolkit {

namespace {

// A row with its collation key made once, so sorting compares keys instead of strings. Rows
// that collate equal keep the order they were added in, whatever the sort does with ties.
class Row : public QListWidgetItem {
public:
    Row(const QString& text, void* object, qint64 serial)
        : QListWidgetItem(text), object_(object), serial_(serial),
          key_(slovakCollator().sortKey(text)) {}

    bool operator<(const QListWidgetItem& other) const override {
        const auto& row = static_cast<const Row&>(other);
        const int order = key_.compare(row.key_);
        return order != 0 ? order < 0 : serial_ < row.serial_;
    }

    void* object() const { return object_; }

private:
    void* object_;
    qint64 serial_;
    QCollatorSortKey key_;
};

} // namespace

SortedList::SortedList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row is one line of text in the list's font, so the view measures one row instead
    // of laying out all of them before the first paint (a second, not milliseconds, at
    // 100,000 rows). A name wider than the list ends in an ellipsis.
    setUniformItemSizes(true);
    setSortingEnabled(true);
    connect(this, &QListWidget::itemSelectionChanged, this,
            [this] { emit selectionChange(!byProgram_); });
}

void SortedList::addRow(const QString& text, void* object) {
    addItem(new Row(text, object, added_++));
}

void SortedList::beginUpdate() {
    if (updating_++ == 0)
        setSortingEnabled(false);
}

void SortedList::endUpdate() {
    if (updating_ > 0 && --updating_ == 0) {
        setSortingEnabled(true);
        sortItems(Qt::AscendingOrder); // all rows at once
    }
}

int SortedList::itemIndex() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void SortedList::clearPick() {
    if (handlingEvents_ > 0)
        clearPending_ = true;
    else
        clearNow();
}

void SortedList::clearNow() {
    clearPending_ = false;
    const bool before = std::exchange(byProgram_, true);
    clearSelection();
    byProgram_ = before;
    clearedInPress_ = pressedRow_ >= 0;
}

template <typename F> bool SortedList::handling(F&& handle) {
    ++handlingEvents_;
    const bool handled = handle();
    if (--handlingEvents_ == 0 && clearPending_)
        clearNow();
    return handled;
}

bool SortedList::event(QEvent* e) {
    return handling([&] { return QListWidget::event(e); });
}

bool SortedList::viewportEvent(QEvent* e) {
    return handling([&] { return QListWidget::viewportEvent(e); });
}

void SortedList::mousePressEvent(QMouseEvent* e) {
    pressedRow_ = indexAt(e->position().toPoint()).row();
    clearedInPress_ = false;
    QListWidget::mousePressEvent(e);
}

void SortedList::mouseMoveEvent(QMouseEvent* e) {
    if (clearedInPress_ && e->buttons() != Qt::NoButton) {
        if (indexAt(e->position().toPoint()).row() == pressedRow_)
            return;
        clearedInPress_ = false; // on another row: dragging picks as it always did
    }
    QListWidget::mouseMoveEvent(e);
}

void SortedList::mouseReleaseEvent(QMouseEvent* e) {
    if (e->buttons() == Qt::NoButton)
        pressedRow_ = -1;
    QListWidget::mouseReleaseEvent(e);
}

void* SortedList::objectAt(int r) const {
    const auto* found = static_cast<const Row*>(item(r));
    return found ? found->object() : nullptr;
}

} // namespace toolkit
