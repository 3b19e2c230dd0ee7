// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/sorted_list.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QMouseEvent>
#include <utility>

namespace toolkit {

namespace {

const QCollator& slovakCollator() {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Slovak, QLocale::Slovakia));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// A row with its collation key made once, so sorting compares keys instead of strings.
class Row : public QListWidgetItem {
public:
    Row(const QString& text, void* object)
        : QListWidgetItem(text), object_(object), key_(slovakCollator().sortKey(text)) {}

    bool operator<(const QListWidgetItem& other) const override {
        return key_.compare(static_cast<const Row&>(other).key_) < 0;
    }

    void* object() const { return object_; }

private:
    void* object_;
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
    addItem(new Row(text, object));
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
