// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/places_table.h"

#include "editor/model/quiz.h"

#include "engine/quiz/body_file.h"

namespace editor {

PlacesTable::PlacesTable(Quiz& quiz, QObject* parent) : QAbstractTableModel(parent), quiz_(quiz) {
    connect(&quiz_, &Quiz::placesAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&quiz_, &Quiz::placesReset, this, [this] { endResetModel(); });
    connect(&quiz_, &Quiz::placeAboutToBeInserted, this,
            [this](int at) { beginInsertRows({}, at, at); });
    connect(&quiz_, &Quiz::placeInserted, this, [this] { endInsertRows(); });
    connect(&quiz_, &Quiz::placeAboutToBeRemoved, this,
            [this](int i) { beginRemoveRows({}, i, i); });
    connect(&quiz_, &Quiz::placeRemoved, this, [this] { endRemoveRows(); });
    // Qt counts the destination before the move: row i goes below row j.
    connect(&quiz_, &Quiz::placesAboutToBeSwapped, this,
            [this](int i, int j) { beginMoveRows({}, i, i, {}, j + 1); });
    connect(&quiz_, &Quiz::placesSwapped, this, [this] { endMoveRows(); });
    connect(&quiz_, &Quiz::placeChanged, this,
            [this](int i) { emit dataChanged(index(i, 0), index(i, ColumnCount - 1)); });
}

int PlacesTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : quiz_.count();
}

int PlacesTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PlacesTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= quiz_.count())
        return {};
    const Place& p = quiz_.place(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case NameColumn:
            return displayName(p.name);
        case XColumn:
            return p.pos.x();
        case YColumn:
            return p.pos.y();
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() != NameColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant PlacesTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case NameColumn:
        return tr("Názov");
    case XColumn:
        return QStringLiteral("x");
    case YColumn:
        return QStringLiteral("y");
    default:
        return {};
    }
}

Qt::ItemFlags PlacesTable::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

bool PlacesTable::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= quiz_.count())
        return false;
    const int i = index.row();
    if (index.column() == NameColumn) {
        // An unchanged display of a name with bad bytes must not rewrite those bytes.
        const QString text = value.toString();
        if (engine::breaksLine(text.toStdString()))
            return false;
        if (text != displayName(quiz_.place(i).name))
            quiz_.renamePlace(i, text.toUtf8().toStdString());
        return true;
    }
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!ok)
        return false;
    QPoint to = quiz_.place(i).pos;
    (index.column() == XColumn ? to.rx() : to.ry()) = v;
    quiz_.movePlace(i, to);
    return true;
}

} // namespace editor
