// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

namespace editor {

class Quiz;

// The quiz's places as a table of name, x and y, in body.txt order. It follows the quiz's
// signals; an edit in a cell is an edit of the quiz, one step on its undo stack.
class PlacesTable : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, XColumn, YColumn, ColumnCount };

    // The quiz outlives the table.
    explicit PlacesTable(Quiz& quiz, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    Quiz& quiz_;
};

} // namespace editor
