// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>
#include <QValidator>

class QLineEdit;

namespace editor {

// A place's name is one line of body.txt: typing or pasting a line break or a Ctrl-Z into a
// name field is refused, whatever else the text holds.
class NameValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// Puts the validator on the field.
void guardNameField(QLineEdit* field);

// The list's editor of names, with the same guard as the field on the map.
class NameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

} // namespace editor
