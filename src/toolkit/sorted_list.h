// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

namespace toolkit {

// A list box that keeps its rows in Slovak alphabetical order (case-insensitive, through
// the system's collation; toolkit::slovakOrder gives the same order without a list), each
// row carrying a reference to an object it does not own.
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
    // Leaves no row selected, so that the next click on any row, the one selected before
    // included, is a pick. Called while the list reports a pick, it clears once the key or
    // mouse event that made the pick is handled: Qt may select the row again on its way out.
    // Reported as a change made by the program.
    void clearPick();
    void* objectAt(int row) const;

signals:
    // The selection moved: user is true for the mouse and the keyboard, false for clearPick.
    void selectionChange(bool user);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Runs one input event and then a clearing asked for meanwhile.
    template <typename F> bool handling(F&& handle);
    void clearNow();

    qint64 added_ = 0; // rows added so far, the tie-break of their order
    int updating_ = 0;
    int handlingEvents_ = 0;
    bool clearPending_ = false;
    bool byProgram_ = false;
    // The row of the press the button is still held for, and whether its pick was cleared:
    // moves over that row would otherwise select it again, a second pick of one click.
    int pressedRow_ = -1;
    bool clearedInPress_ = false;
};

} // namespace toolkit
