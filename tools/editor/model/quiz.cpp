// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/quiz.h"

#include "editor/model/undo_commands.h"

#include "engine/picture/picture_fit.h"
#include "engine/quiz/repair.h"
#include "engine/text/text.h"
#include "engine/text/text_encoding.h"

#include "atlas/zistibod.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace editor {

namespace {

// The UTF-8 byte-order mark that the quiz takes into the first name.
void dropByteOrderMark(std::vector<Place>& places) {
    static const std::string bom = "\xEF\xBB\xBF";
    if (!places.empty() && places.front().name.rfind(bom, 0) == 0)
        places.front().name.erase(0, bom.size());
}

} // namespace

Quiz::Quiz(QObject* parent) : QObject(parent) {}

Quiz::~Quiz() {
    // The commands refer to this quiz; they go first.
    undo_.clear();
}

void Quiz::reset(Opened opened) {
    undo_.clear();
    picture_ = std::move(opened.picture);
    ownFull_ = std::move(opened.ownFull);
    margin_ = Qt::white;
    dots_ = opened.dots;
    folder_ = std::move(opened.folder);
    pins_ = std::move(opened.pins);
    replaceRaw(std::move(opened.places), opened.quirks);
    undo_.setClean();
    emit pictureChanged();
}

std::vector<QPoint> pointsOf(const std::vector<Place>& places) {
    std::vector<QPoint> out;
    out.reserve(places.size());
    for (const Place& p : places)
        out.push_back(p.pos);
    return out;
}

std::vector<std::string> namesOf(const std::vector<Place>& places) {
    std::vector<std::string> out;
    out.reserve(places.size());
    for (const Place& p : places)
        out.push_back(p.name);
    return out;
}

std::vector<QPoint> Quiz::points() const {
    return pointsOf(places_);
}

std::vector<std::string> Quiz::names() const {
    return namesOf(places_);
}

int Quiz::placeAt(QPoint pixel) const {
    const std::int32_t found = ZISTIBOD(table_, pixel.x(), pixel.y());
    return found == ZIADNE_MESTO ? -1 : found;
}

void Quiz::setContext(ContextOf context) {
    context_ = std::move(context);
    maps_.invalidate();
}

bool Quiz::dropOpenedFullMap(const QImage& opened) {
    if (ownFull_.isNull() || ownFull_.cacheKey() != opened.cacheKey())
        return false;
    ownFull_ = QImage();
    // Nor does a step taken before it was told bring it back as the teacher's. (The stack
    // hands its steps out as const; they are ours.)
    const auto forget = [&](const auto& self, const QUndoCommand* command) -> void {
        if (const auto* picture = dynamic_cast<const PictureCommand*>(command))
            const_cast<PictureCommand*>(picture)->forgetOwn(opened);
        for (int i = 0; i < command->childCount(); ++i)
            self(self, command->child(i));
    };
    for (int i = 0; i < undo_.count(); ++i)
        forget(forget, undo_.command(i));
    touched();
    return true;
}

std::optional<QPoint> Quiz::allowed(QPoint to) {
    if (!rule_)
        return to;
    QString why;
    const std::optional<QPoint> at = rule_(to, why);
    if (!at)
        emit refused(why);
    return at;
}

bool Quiz::addPlace(int at, const Place& place) {
    const std::optional<QPoint> pixel = allowed(place.pos);
    if (!pixel)
        return false;
    undo_.push(new AddCommand(*this, at, {place.name, *pixel}));
    return true;
}

void Quiz::removePlace(int i, const QString& text) {
    cancelDrag();
    undo_.push(new RemoveCommand(*this, i, text));
}

bool Quiz::movePlace(int i, QPoint to) {
    return pushMove(i, to, false);
}

bool Quiz::nudgePlace(int i, QPoint to) {
    return pushMove(i, to, true);
}

bool Quiz::pushMove(int i, QPoint asked, bool nudge) {
    const std::optional<QPoint> allowedAt = allowed(asked);
    if (!allowedAt) {
        cancelDrag();
        return false;
    }
    const QPoint to = *allowedAt;
    // A dragged place already stands where it was dragged; the step starts where it came from.
    QPoint from = place(i).pos;
    if (dragging_ == i) {
        from = dragFrom_;
        dragging_ = -1;
    }
    if (from == to) {
        setRaw(i, {place(i).name, to});
        return true;
    }
    undo_.push(new MoveCommand(*this, i, from, to,
                               nudge ? MoveCommand::Kind::Nudge : MoveCommand::Kind::Move));
    return true;
}

void Quiz::renamePlace(int i, const std::string& name) {
    cancelDrag();
    if (place(i).name == name)
        return;
    // A name moved on the full map stays where it was put under its new spelling.
    const auto pin = pins_.find(place(i).name);
    if (pin == pins_.end() || pins_.count(name)) {
        undo_.push(new RenameCommand(*this, i, name));
        return;
    }
    NamePins pins = pins_;
    pins[name] = pin->second;
    undo_.beginMacro(tr("Premenovať miesto"));
    undo_.push(new RenameCommand(*this, i, name));
    undo_.push(new PinCommand(*this, std::move(pins), {}));
    undo_.endMacro();
}

void Quiz::pinName(const std::string& name, std::optional<engine::PinnedLabel> pin) {
    NamePins pins = pins_;
    const auto now = pins.find(name);
    if (pin && now != pins.end() && now->second == *pin)
        return;
    if (!pin && now == pins.end())
        return;
    if (pin)
        pins[name] = *pin;
    else
        pins.erase(name);
    undo_.push(new PinCommand(*this, std::move(pins),
                              pin ? tr("Presunúť názov na plnej mape")
                                  : tr("Umiestniť názov automaticky")));
}

void Quiz::mend(engine::Mend mend) {
    cancelDrag();
    std::vector<Place> places = places_;
    BodyQuirks quirks = quirks_;
    QString text;
    switch (mend) {
    case engine::Mend::None:
        return;
    case engine::Mend::DropStrayRecord:
        quirks.strayRecord = false;
        text = tr("Odstrániť prázdny záznam na konci");
        break;
    case engine::Mend::DropByteOrderMark: {
        dropByteOrderMark(places);
        quirks.byteOrderMark = false;
        text = tr("Odstrániť značku BOM");
        break;
    }
    case engine::Mend::ConvertToUtf8: {
        const bool utf16 = quirks.encoding == engine::TextEncoding::Utf16LE ||
                           quirks.encoding == engine::TextEncoding::Utf16BE;
        if (utf16) {
            // The quiz read the file byte by byte, so the records as opened are nonsense: the
            // file gives them anew. What was added or changed since opening stays, after them.
            const std::vector<engine::Record> opened = engine::readBody(quirks.original).records;
            const engine::BodyFile repaired =
                engine::readBody(engine::repairBody(quirks.original).bytes);
            std::vector<Place> mended;
            for (const engine::Record& r : repaired.records)
                mended.push_back({r.name, {r.x, r.y}});
            for (const Place& p : places) {
                const engine::Record asRead{p.name, p.pos.x(), p.pos.y()};
                if (std::find(opened.begin(), opened.end(), asRead) == opened.end())
                    mended.push_back(p);
            }
            places = std::move(mended);
            quirks.strayRecord = quirks.strayRecord && repaired.strayRecord;
        } else {
            // Names in Windows-1250: each name as it is now, so that every edit stays; a
            // byte-order mark before them is no letter.
            if (quirks.byteOrderMark)
                dropByteOrderMark(places);
            for (Place& p : places) {
                if (!engine::isValidUtf8(p.name))
                    p.name = engine::windows1250ToUtf8(p.name);
            }
        }
        quirks.encoding = {};
        quirks.byteOrderMark = false;
        text = tr("Previesť názvy do UTF-8");
        break;
    }
    }
    undo_.push(new ReplaceCommand(*this, std::move(places), std::move(quirks), text));
}

void Quiz::markSaved() {
    quirks_.blankFileSize = engine::QUIZ_FRAME;
    quirks_.fullFileSize = engine::QUIZ_FRAME;
    quirks_.blankState = quirks_.fullState = engine::PictureFile::State::Read;
    quirks_.blankReason.clear();
    quirks_.fullReason.clear();
    undo_.setClean();
    emit changed(); // the findings about the pictures' sizes go
}

void Quiz::fitToFrame(const engine::FittedPicture& blank, const QImage& fittedOwn) {
    cancelDrag();
    std::vector<Place> places = places_;
    for (Place& p : places)
        p.pos = blank.toFrame(p.pos);
    BodyQuirks quirks = quirks_;
    quirks.blankFileSize = engine::QUIZ_FRAME;
    quirks.fullFileSize = engine::QUIZ_FRAME;
    undo_.beginMacro(tr("Prispôsobiť obrázok rámu"));
    undo_.push(new PictureCommand(*this, {blank.image, margin_, dots_, fittedOwn}, {}));
    undo_.push(new ReplaceCommand(*this, std::move(places), std::move(quirks), {}));
    undo_.endMacro();
}

std::vector<engine::Record> Quiz::records() const {
    std::vector<engine::Record> out;
    out.reserve(places_.size());
    for (const Place& p : places_)
        out.push_back({p.name, p.pos.x(), p.pos.y()});
    return out;
}

std::vector<engine::Finding> Quiz::findings() const {
    engine::QuizFolder folder;
    folder.body.records = records();
    folder.body.strayRecord = quirks_.strayRecord;
    folder.body.strayName = quirks_.strayName;
    folder.body.byteOrderMark = quirks_.byteOrderMark;
    folder.body.encoding = quirks_.encoding;
    folder.blank = engine::PictureFile::inMemory(quirks_.blankFileSize);
    folder.blank.state = quirks_.blankState;
    folder.blank.reason = quirks_.blankReason;
    folder.full = engine::PictureFile::inMemory(quirks_.fullFileSize);
    folder.full.state = quirks_.fullState;
    folder.full.reason = quirks_.fullReason;
    // The teacher's own full map is read for its names against the picture beneath the dots.
    if (!ownFull_.isNull() && !picture_.isNull()) {
        folder.blank.image = picture_;
        folder.full.image = ownFull_;
    }
    return engine::checkQuiz(folder);
}

void Quiz::moveInOrder(int i, int delta) {
    const int first = delta < 0 ? i - 1 : i;
    if (first < 0 || first + 1 >= count())
        return;
    undo_.push(
        new ReorderCommand(*this, first, delta < 0 ? tr("Posunúť vyššie") : tr("Posunúť nižšie")));
}

void Quiz::setDots(bool on) {
    if (on == dots_)
        return;
    undo_.push(new PictureCommand(*this, {picture_, margin_, on, ownFull_},
                                  on ? tr("Zapnúť body") : tr("Vypnúť body")));
}

void Quiz::setPictureAndMargin(const QImage& picture, QColor margin) {
    undo_.push(
        new PictureCommand(*this, {picture, margin, dots_, ownFull_}, tr("Zmeniť farbu okrajov")));
}

void Quiz::setOwnFullMap(const QImage& fitted) {
    undo_.push(
        new PictureCommand(*this, {picture_, margin_, dots_, fitted},
                           fitted.isNull() ? tr("Plná mapa z názvov") : tr("Vlastná plná mapa")));
}

void Quiz::dragTo(int i, QPoint to) {
    if (dragging_ != i) {
        cancelDrag();
        dragging_ = i;
        dragFrom_ = place(i).pos;
    }
    Place moved = place(i);
    moved.pos = to;
    putRaw(i, moved);
}

void Quiz::cancelDrag() {
    const int i = std::exchange(dragging_, -1);
    if (i < 0 || i >= count())
        return;
    Place back = place(i);
    back.pos = dragFrom_;
    putRaw(i, back);
    emit dragCancelled();
}

void Quiz::replaceRaw(std::vector<Place> places, const BodyQuirks& quirks) {
    cancelDrag();
    emit placesAboutToBeReset();
    places_ = std::move(places);
    quirks_ = quirks;
    UVOLNI(table_);
    for (const Place& p : places_)
        table_.push_back(std::make_unique<TMesto>(p.pos.x(), p.pos.y(), p.name, nullptr));
    emit placesReset();
    touched();
}

void Quiz::insertRaw(int at, const Place& place) {
    cancelDrag();
    emit placeAboutToBeInserted(at);
    places_.insert(places_.begin() + at, place);
    table_.insert(table_.begin() + at,
                  std::make_unique<TMesto>(place.pos.x(), place.pos.y(), place.name, nullptr));
    emit placeInserted(at);
    touched();
}

void Quiz::removeRaw(int i) {
    cancelDrag();
    emit placeAboutToBeRemoved(i);
    places_.erase(places_.begin() + i);
    table_.erase(table_.begin() + i);
    emit placeRemoved(i);
    touched();
}

void Quiz::setRaw(int i, const Place& place) {
    cancelDrag();
    putRaw(i, place);
}

void Quiz::putRaw(int i, const Place& place) {
    places_[static_cast<std::size_t>(i)] = place;
    TMesto& m = *table_[static_cast<std::size_t>(i)];
    m.X = place.pos.x();
    m.Y = place.pos.y();
    m.NAZOV = place.name;
    emit placeChanged(i);
    touched();
}

void Quiz::swapRaw(int i, int j) {
    cancelDrag();
    emit placesAboutToBeSwapped(i, j);
    std::swap(places_[static_cast<std::size_t>(i)], places_[static_cast<std::size_t>(j)]);
    std::swap(table_[static_cast<std::size_t>(i)], table_[static_cast<std::size_t>(j)]);
    emit placesSwapped(i, j);
    touched();
}

void Quiz::setPictureRaw(const QImage& picture, QColor margin, bool dots, const QImage& own) {
    cancelDrag();
    picture_ = picture;
    margin_ = margin;
    dots_ = dots;
    ownFull_ = own;
    touched();
    emit pictureChanged();
}

void Quiz::setPinsRaw(NamePins pins) {
    pins_ = std::move(pins);
    touched();
}

void Quiz::touched() {
    maps_.invalidate();
    emit changed();
}

QString displayName(const std::string& name) {
    return engine::printableName(name);
}

} // namespace editor
