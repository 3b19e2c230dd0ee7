// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/quiz.h"

#include <QUndoCommand>
#include <vector>

// The quiz's edits as steps of its undo stack, one class per kind of edit. Each works on
// the quiz through its raw changes, which keep the table and the maps in step.
namespace editor {

// A new place at a row.
class AddCommand : public QUndoCommand {
public:
    AddCommand(Quiz& quiz, int at, Place place);
    void redo() override;
    void undo() override;

private:
    Quiz& quiz_;
    int at_;
    Place place_;
};

class RemoveCommand : public QUndoCommand {
public:
    RemoveCommand(Quiz& quiz, int i, const QString& text);
    void redo() override;
    void undo() override;

private:
    Quiz& quiz_;
    int index_;
    Place removed_;
};

// A place to another pixel. Nudges (the arrow keys) of the same place, one after another,
// are one step; a nudge back to where the step began leaves no step at all.
class MoveCommand : public QUndoCommand {
public:
    enum class Kind { Move, Nudge };
    MoveCommand(Quiz& quiz, int i, QPoint from, QPoint to, Kind kind);
    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    Quiz& quiz_;
    int index_;
    QPoint from_;
    QPoint to_;
    Kind kind_;
};

class RenameCommand : public QUndoCommand {
public:
    RenameCommand(Quiz& quiz, int i, std::string to);
    void redo() override;
    void undo() override;

private:
    Quiz& quiz_;
    int index_;
    std::string from_;
    std::string to_;
};

// A place and the next one change places in body.txt order.
class ReorderCommand : public QUndoCommand {
public:
    ReorderCommand(Quiz& quiz, int first, const QString& text);
    void redo() override;
    void undo() override;

private:
    Quiz& quiz_;
    int first_;
};

// The picture, its margin colour, the dots and the own full map, as one state.
class PictureCommand : public QUndoCommand {
public:
    struct State {
        QImage picture;
        QColor margin;
        bool dots;
        QImage own;
    };
    PictureCommand(Quiz& quiz, State to, const QString& text);
    void redo() override;
    void undo() override;
    // The full map opened with the folder turned out to be the names' own: neither state
    // keeps it as the teacher's.
    void forgetOwn(const QImage& opened);

private:
    Quiz& quiz_;
    State to_;
    State from_;
};

// Every place at once, with the quirks of the opened file: a mend, a fit to the frame.
class ReplaceCommand : public QUndoCommand {
public:
    ReplaceCommand(Quiz& quiz, std::vector<Place> to, BodyQuirks quirks, const QString& text);
    void redo() override;
    void undo() override;

private:
    Quiz& quiz_;
    std::vector<Place> to_;
    BodyQuirks toQuirks_;
    std::vector<Place> from_;
    BodyQuirks fromQuirks_;
};

// The names moved on the full map, as one state.
class PinCommand : public QUndoCommand {
public:
    PinCommand(Quiz& quiz, NamePins to, const QString& text);
    void redo() override;
    void undo() override;

private:
    Quiz& quiz_;
    NamePins to_;
    NamePins from_;
};

} // namespace editor
