// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>

namespace editor {

// The folder chooser for saving a quiz: a folder that the teacher types and that does not
// exist yet is made, rather than refused as Qt's chooser of existing folders does.
class FolderDialog : public QFileDialog {
    Q_OBJECT
public:
    FolderDialog(QWidget* parent, const QString& caption, const QString& start);

    // The folder chosen (made when it was new), or empty when the teacher cancelled.
    static QString choose(QWidget* parent, const QString& caption, const QString& start);

protected:
    void accept() override;
};

} // namespace editor
