// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/folder_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace editor {

FolderDialog::FolderDialog(QWidget* parent, const QString& caption, const QString& start)
    : QFileDialog(parent, caption, start) {
    setFileMode(QFileDialog::Directory);
    setAcceptMode(QFileDialog::AcceptSave);
    // Only Qt's own dialog lets the typed folder be made before it is taken.
    setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    setLabelText(QFileDialog::Accept, tr("Uložiť sem"));
}

QString FolderDialog::choose(QWidget* parent, const QString& caption, const QString& start) {
    FolderDialog dialog(parent, caption, start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void FolderDialog::accept() {
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty() && !QFileInfo::exists(chosen.first()) && !QDir().mkpath(chosen.first())) {
        QMessageBox::warning(this, windowTitle(),
                             tr("Priečinok %1 sa nedá vytvoriť (chýba právo zapisovať?).")
                                 .arg(QDir::toNativeSeparators(chosen.first())));
        return;
    }
    QFileDialog::accept();
}

} // namespace editor
