// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/quiz_file_dialogs.h"

#include "engine/quiz/dropped_path.h"
#include "engine/quiz/quiz_archive.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QWidget>

namespace editor {

namespace {

class DropOpener : public QObject {
public:
    DropOpener(QObject* parent, std::function<void(const QString&)> open)
        : QObject(parent), open_(std::move(open)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!engine::droppedPath(drag->mimeData()).isEmpty()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = engine::droppedPath(drop->mimeData());
            if (!path.isEmpty()) {
                drop->acceptProposedAction();
                open_(path);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QString&)> open_;
};

QString quizFilter() {
    return QObject::tr("Súbor kvízu Kolvara (*.%1)").arg(engine::QUIZ_FILE_SUFFIX);
}

} // namespace

QString chooseQuizFileToSave(QWidget* parent) {
    QFileDialog dialog(parent, QObject::tr("Uložiť ako súbor kvízu"), QDir::homePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(quizFilter());
    // The editor asks itself before it replaces a quiz file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().constFirst();
    if (!engine::isQuizFile(path))
        path += QLatin1Char('.') + engine::QUIZ_FILE_SUFFIX;
    return path;
}

QString chooseQuizToOpen(QWidget* parent) {
    const QString path = QFileDialog::getOpenFileName(
        parent, QObject::tr("Otvoriť kvíz"), QDir::homePath(),
        QObject::tr("Kvíz (*.%1 body.txt);;Všetky súbory (*)").arg(engine::QUIZ_FILE_SUFFIX));
    return path;
}

void acceptDroppedFiles(QWidget* window, std::function<void(const QString&)> open) {
    window->setAcceptDrops(true);
    window->installEventFilter(new DropOpener(window, std::move(open)));
}

} // namespace editor
