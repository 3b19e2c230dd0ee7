// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/name_field.h"

#include "engine/quiz/body_file.h"

#include <QLineEdit>

namespace editor {

QValidator::State NameValidator::validate(QString& input, int&) const {
    return engine::breaksLine(input.toStdString()) ? Invalid : Acceptable;
}

void guardNameField(QLineEdit* field) {
    field->setValidator(new NameValidator(field));
}

QWidget* NameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* field = qobject_cast<QLineEdit*>(editor))
        guardNameField(field);
    return editor;
}

} // namespace editor
