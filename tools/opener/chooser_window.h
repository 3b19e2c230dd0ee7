// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "opener/launch.h"
#include "opener/shelf.h"

#include <QWidget>
#include <functional>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QLabel;

namespace opener {

// The quiz chooser: the shelf's quizzes with a small picture of each map, the quizzes opened
// lately, "Otvoriť kvíz…" and a file dropped on the window. Enter or a double click starts
// the chosen quiz in its folder; the chooser then closes.
class ChooserWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChooserWindow(const std::vector<ShelfQuiz>& shelf, const QStringList& recent,
                           QWidget* parent = nullptr);

    // Opens the quiz (a file or a folder) as the opener does; false and a message when not.
    bool open(const QString& path, bool remember);

    // What the window asks and tells; tests answer.
    std::function<void(const QString& text)> tell;
    std::function<QString()> chooseQuiz;

    QListWidget* shelfList() const { return shelf_; }
    QListWidget* recentList() const { return recent_; }
    const Started& lastStarted() const { return started_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void startItem(QListWidgetItem* item);
    void startSelected();

    QListWidget* shelf_ = nullptr;
    QListWidget* recent_ = nullptr;
    QLabel* recentTitle_ = nullptr;
    QPushButton* start_ = nullptr;
    Started started_;
};

// The small picture of a quiz's blank map, as the chooser shows it.
QImage quizThumbnail(const QString& folder);

} // namespace opener
