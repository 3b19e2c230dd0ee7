#pragma once

#include <QListWidget>

namespace toolkit {

// A list box that keeps its rows in Slovak alphabetical order (case-insensitive, through
// the system's collation), each row carrying a reference to an object it does not own.
class SortedList : public QListWidget {
    Q_OBJECT
public:
    explicit SortedList(QWidget* parent = nullptr);

    // Adds one row; with many rows, wrap the additions in beginUpdate and endUpdate so the
    // list is sorted once instead of on every insertion.
    void addRow(const QString& text, void* object);
    void beginUpdate();
    void endUpdate();

    // The selected row, or -1 when nothing is selected.
    int itemIndex() const;
    void* objectAt(int row) const;

signals:
    // The selection moved, by mouse, keyboard or program.
    void selectionChange(bool user);

private:
    int updating_ = 0;
};

} // namespace toolkit
