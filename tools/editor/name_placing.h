// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/name_queue.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMainWindow;
class QShortcut;

namespace editor {

class MapView;
class Quiz;

// The editor's "Vložiť zoznam názvov…": the window asks for one name after another, on the
// map and in the status bar, and each click on the map places the name asked for, one undo
// step each. Backspace goes one name back (the place made for it goes), Esc stops, and an
// undo steps back with the places it takes away.
class NamePlacing : public QObject {
    Q_OBJECT
public:
    NamePlacing(Quiz& quiz, MapView& map, QMainWindow& window);

    // The names the teacher types or pastes into the dialog; empty is cancel.
    std::function<QString()> enterNames;
    // Names it finds are placed at once; only the rest are asked for.
    void setLocator(NameLocator locator) { locator_ = std::move(locator); }

    // Starts asking for the names of the text; false when it holds none to ask for.
    bool start(const QString& text);
    void stop();
    bool active() const { return queue_.has_value(); }
    const NameQueue* queue() const { return queue_ ? &*queue_ : nullptr; }
    // The prompt as the map shows it.
    QLabel* banner() const { return banner_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(QPoint pixel);
    void goBack();
    void undone(int index);
    void ask();
    void finish(const QString& message);

    Quiz& quiz_;
    MapView& map_;
    QMainWindow& window_;
    NameLocator locator_;
    std::optional<NameQueue> queue_;
    // The undo stack's index right after each click's step, so that an undo is seen.
    std::vector<int> steps_;
    // Clicks undone while asking, latest last, with their rows: a redo takes them back.
    std::vector<std::pair<int, int>> undoneSteps_;
    QString note_;
    QAction* fromDialog_;
    QAction* fromClipboard_;
    QShortcut* back_;
    QShortcut* escape_;
    QLabel* banner_;
    QLabel* status_;
};

} // namespace editor
