// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/quiz.h"

#include "editor/model/undo_commands.h"

#include "engine/picture/full_map.h"
#include "engine/picture/labels.h"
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

Quiz::Quiz(QObject* parent) : QAbstractTableModel(parent) {}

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

const QImage& Quiz::blankMap() const {
    if (!blankReady_) {
        blank_ = picture_.convertToFormat(QImage::Format_RGB32);
        if (dots_ && !blank_.isNull())
            engine::drawDots(blank_, points());
        blankReady_ = true;
    }
    return blank_;
}

void Quiz::setContext(ContextOf context) {
    context_ = std::move(context);
    fullReady_ = false;
}

Quiz::FullMapJob Quiz::fullMapJob() const {
    FullMapJob job{
        revision_, blankMap(), ownFull_, dots_, points(), names(), pinsFor(pins_, names()), {}};
    if (context_)
        job.context = context_(job.points, job.names);
    return job;
}

Quiz::MadeFullMap Quiz::makeFullMap(const FullMapJob& job, std::stop_token stop) {
    MadeFullMap made;
    if (!job.own.isNull()) {
        made.image = job.own.convertToFormat(QImage::Format_RGB32);
        if (job.dots)
            engine::drawDots(made.image, job.points);
    } else if (!job.blank.isNull()) {
        try {
            engine::FullMap full =
                engine::drawFullMap(job.blank, job.points, job.names, job.pins, stop, job.context);
            made.image = std::move(full.image);
            made.unplaced = std::move(full.unplaced);
            made.labels = std::move(full.labels);
        } catch (const engine::PlacementStopped&) {
            made = {};
            made.stopped = true;
        } catch (const std::exception& e) {
            made.image = job.blank;
            made.problem = QString::fromUtf8(e.what());
        }
    }
    return made;
}

void Quiz::setFullMap(std::uint64_t revision, MadeFullMap made) {
    if (revision != revision_ || made.stopped)
        return;
    full_ = std::move(made.image);
    unplaced_ = std::move(made.unplaced);
    labels_ = std::move(made.labels);
    fullProblem_ = std::move(made.problem);
    fullReady_ = true;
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

const QImage& Quiz::fullMap() const {
    if (!fullReady_) {
        MadeFullMap made = makeFullMap(fullMapJob());
        full_ = std::move(made.image);
        unplaced_ = std::move(made.unplaced);
        labels_ = std::move(made.labels);
        fullProblem_ = std::move(made.problem);
        fullReady_ = true;
    }
    return full_;
}

const std::vector<std::size_t>& Quiz::unplaced() const {
    return unplaced_;
}

void Quiz::addPlace(int at, const Place& place) {
    undo_.push(new AddCommand(*this, at, place));
}

void Quiz::removePlace(int i, const QString& text) {
    cancelDrag();
    undo_.push(new RemoveCommand(*this, i, text));
}

void Quiz::movePlace(int i, QPoint to) {
    pushMove(i, to, false);
}

void Quiz::nudgePlace(int i, QPoint to) {
    pushMove(i, to, true);
}

void Quiz::pushMove(int i, QPoint to, bool nudge) {
    // A dragged place already stands where it was dragged; the step starts where it came from.
    QPoint from = place(i).pos;
    if (dragging_ == i) {
        from = dragFrom_;
        dragging_ = -1;
    }
    if (from == to) {
        setRaw(i, {place(i).name, to});
        return;
    }
    undo_.push(new MoveCommand(*this, i, from, to,
                               nudge ? MoveCommand::Kind::Nudge : MoveCommand::Kind::Move));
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
    beginResetModel();
    places_ = std::move(places);
    quirks_ = quirks;
    UVOLNI(table_);
    for (const Place& p : places_)
        table_.push_back(std::make_unique<TMesto>(p.pos.x(), p.pos.y(), p.name, nullptr));
    endResetModel();
    touched();
}

void Quiz::insertRaw(int at, const Place& place) {
    cancelDrag();
    beginInsertRows({}, at, at);
    places_.insert(places_.begin() + at, place);
    table_.insert(table_.begin() + at,
                  std::make_unique<TMesto>(place.pos.x(), place.pos.y(), place.name, nullptr));
    endInsertRows();
    touched();
}

void Quiz::removeRaw(int i) {
    cancelDrag();
    beginRemoveRows({}, i, i);
    places_.erase(places_.begin() + i);
    table_.erase(table_.begin() + i);
    endRemoveRows();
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
    emit dataChanged(index(i, 0), index(i, ColumnCount - 1));
    touched();
}

void Quiz::swapRaw(int i, int j) {
    cancelDrag();
    // Qt counts the destination before the move: row i goes below row j.
    beginMoveRows({}, i, i, {}, j + 1);
    std::swap(places_[static_cast<std::size_t>(i)], places_[static_cast<std::size_t>(j)]);
    std::swap(table_[static_cast<std::size_t>(i)], table_[static_cast<std::size_t>(j)]);
    endMoveRows();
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
    ++revision_;
    blankReady_ = false;
    fullReady_ = false;
    emit changed();
}

int Quiz::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int Quiz::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant Quiz::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const Place& p = place(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case NameColumn:
            return displayName(p.name);
        case XColumn:
            return p.pos.x();
        case YColumn:
            return p.pos.y();
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() != NameColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant Quiz::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case NameColumn:
        return tr("Názov");
    case XColumn:
        return QStringLiteral("x");
    case YColumn:
        return QStringLiteral("y");
    default:
        return {};
    }
}

Qt::ItemFlags Quiz::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

bool Quiz::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= count())
        return false;
    const int i = index.row();
    if (index.column() == NameColumn) {
        // An unchanged display of a name with bad bytes must not rewrite those bytes.
        const QString text = value.toString();
        if (engine::breaksLine(text.toStdString()))
            return false;
        if (text != displayName(place(i).name))
            renamePlace(i, text.toUtf8().toStdString());
        return true;
    }
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!ok)
        return false;
    QPoint to = place(i).pos;
    (index.column() == XColumn ? to.rx() : to.ry()) = v;
    movePlace(i, to);
    return true;
}

QString displayName(const std::string& name) {
    return engine::printableName(name);
}

} // namespace editor
