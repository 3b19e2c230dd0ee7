// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/undo_commands.h"

#include <utility>

namespace editor {

AddCommand::AddCommand(Quiz& quiz, int at, Place place)
    : QUndoCommand(Quiz::tr("Pridať miesto")), quiz_(quiz), at_(at), place_(std::move(place)) {}

void AddCommand::redo() {
    quiz_.insertRaw(at_, place_);
}

void AddCommand::undo() {
    quiz_.removeRaw(at_);
}

RemoveCommand::RemoveCommand(Quiz& quiz, int i, const QString& text)
    : QUndoCommand(text.isEmpty() ? Quiz::tr("Odstrániť miesto") : text), quiz_(quiz), index_(i),
      removed_(quiz.place(i)) {}

void RemoveCommand::redo() {
    quiz_.removeRaw(index_);
}

void RemoveCommand::undo() {
    quiz_.insertRaw(index_, removed_);
}

MoveCommand::MoveCommand(Quiz& quiz, int i, QPoint from, QPoint to, Kind kind)
    : QUndoCommand(Quiz::tr("Presunúť miesto")), quiz_(quiz), index_(i), from_(from), to_(to),
      kind_(kind) {}

void MoveCommand::redo() {
    quiz_.setRaw(index_, {quiz_.place(index_).name, to_});
}

void MoveCommand::undo() {
    quiz_.setRaw(index_, {quiz_.place(index_).name, from_});
}

int MoveCommand::id() const {
    return 1;
}

bool MoveCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const MoveCommand*>(other);
    if (kind_ != Kind::Nudge || next->kind_ != Kind::Nudge || next->index_ != index_)
        return false;
    to_ = next->to_;
    setObsolete(to_ == from_);
    return true;
}

RenameCommand::RenameCommand(Quiz& quiz, int i, std::string to)
    : QUndoCommand(Quiz::tr("Premenovať miesto")), quiz_(quiz), index_(i),
      from_(quiz.place(i).name), to_(std::move(to)) {}

void RenameCommand::redo() {
    quiz_.setRaw(index_, {to_, quiz_.place(index_).pos});
}

void RenameCommand::undo() {
    quiz_.setRaw(index_, {from_, quiz_.place(index_).pos});
}

ReorderCommand::ReorderCommand(Quiz& quiz, int first, const QString& text)
    : QUndoCommand(text), quiz_(quiz), first_(first) {}

void ReorderCommand::redo() {
    quiz_.swapRaw(first_, first_ + 1);
}

void ReorderCommand::undo() {
    quiz_.swapRaw(first_, first_ + 1); // a swap undoes itself
}

PictureCommand::PictureCommand(Quiz& quiz, State to, const QString& text)
    : QUndoCommand(text), quiz_(quiz),
      to_(std::move(to)), from_{quiz.picture(), quiz.margin(), quiz.dots(), quiz.ownFullMap()} {}

void PictureCommand::redo() {
    quiz_.setPictureRaw(to_.picture, to_.margin, to_.dots, to_.own);
}

void PictureCommand::undo() {
    quiz_.setPictureRaw(from_.picture, from_.margin, from_.dots, from_.own);
}

void PictureCommand::forgetOwn(const QImage& opened) {
    for (State* state : {&to_, &from_}) {
        if (!state->own.isNull() && state->own.cacheKey() == opened.cacheKey())
            state->own = QImage();
    }
}

ReplaceCommand::ReplaceCommand(Quiz& quiz, std::vector<Place> to, BodyQuirks quirks,
                               const QString& text)
    : QUndoCommand(text), quiz_(quiz), to_(std::move(to)), toQuirks_(std::move(quirks)),
      from_(quiz.places()), fromQuirks_(quiz.quirks()) {}

void ReplaceCommand::redo() {
    quiz_.replaceRaw(to_, toQuirks_);
}

void ReplaceCommand::undo() {
    quiz_.replaceRaw(from_, fromQuirks_);
}

PinCommand::PinCommand(Quiz& quiz, NamePins to, const QString& text)
    : QUndoCommand(text), quiz_(quiz), to_(std::move(to)), from_(quiz.pins()) {}

void PinCommand::redo() {
    quiz_.setPinsRaw(to_);
}

void PinCommand::undo() {
    quiz_.setPinsRaw(from_);
}

} // namespace editor
