#include "toolkit/sorted_list.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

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
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { emit selectionChange(true); });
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

void* SortedList::objectAt(int r) const {
    const auto* found = static_cast<const Row*>(item(r));
    return found ? found->object() : nullptr;
}

} // namespace toolkit
