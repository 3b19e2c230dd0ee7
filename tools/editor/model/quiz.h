// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/map_cache.h"
#include "editor/model/name_pins.h"

#include "engine/picture/full_map.h"
#include "engine/picture/picture_fit.h"
#include "engine/quiz/body_file.h"
#include "engine/quiz/check.h"

#include "atlas/tabulka_miest.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QUndoStack>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace editor {

// One place as the editor keeps it: the name bytes as body.txt holds them and its pixel.
struct Place {
    std::string name;
    QPoint pos;
};

std::vector<QPoint> pointsOf(const std::vector<Place>& places);
std::vector<std::string> namesOf(const std::vector<Place>& places);

// What an opened body.txt showed the quiz's reader beyond its records, until mended.
struct BodyQuirks {
    bool strayRecord = false;
    std::string strayName; // the stray record's line, when it is not blank
    bool byteOrderMark = false;
    decltype(engine::BodyFile::encoding) encoding{}; // UTF-8
    QByteArray original; // the file's bytes, which a mend of the encoding starts from
    // The sizes of the folder's pictures, which the quiz cuts or fills out to its frame.
    QSize blankFileSize = engine::QUIZ_FRAME;
    QSize fullFileSize = engine::QUIZ_FRAME;
    // A picture of the folder the quiz cannot load (missing, unreadable, not a BMP), as the
    // checker found it: an error until a save writes the picture anew.
    engine::PictureFile::State blankState = engine::PictureFile::State::Read;
    QString blankReason;
    engine::PictureFile::State fullState = engine::PictureFile::State::Read;
    QString fullReason;
    bool operator==(const BodyQuirks&) const = default;
};

// A quiz as it is opened: a new one on a fitted picture, or the state of a folder.
struct Opened {
    QImage picture; // 770 × 580, without the dots
    std::vector<Place> places;
    QString folder;
    bool dots = true;
    QImage ownFull; // null: the full map is made from the names
    BodyQuirks quirks;
    NamePins pins;
};

// The quiz being edited: the places in body.txt order, the fitted map picture and the
// settings that make the two maps. Every change goes through the undo stack, so undo leads
// back to the state the quiz was opened in. The table of places (PlacesTable) follows it.
class Quiz : public QObject {
    Q_OBJECT
public:
    explicit Quiz(QObject* parent = nullptr);
    ~Quiz() override;

    // Empties the undo stack; the quiz is clean afterwards.
    void reset(Opened opened);

    bool hasPicture() const { return !picture_.isNull(); }
    int count() const { return static_cast<int>(places_.size()); }
    const Place& place(int i) const { return places_[static_cast<std::size_t>(i)]; }
    const std::vector<Place>& places() const { return places_; }
    std::vector<QPoint> points() const;
    std::vector<std::string> names() const;
    // The places as the quiz's own table, for its hit test and the checker.
    const TTabulkaMiest& table() const { return table_; }
    // The first place whose click zone holds the pixel, as the quiz finds it; -1 for none.
    int placeAt(QPoint pixel) const;

    // The picture the blank map is made of (770 × 580, without the dots).
    const QImage& picture() const { return picture_; }
    bool dots() const { return dots_; }
    QColor margin() const { return margin_; }
    // A full map of the teacher's own, fitted like the picture; null when the full map is
    // made from the names.
    const QImage& ownFullMap() const { return ownFull_; }

    // The maps are made and kept by the quiz's MapCache, which follows every change.
    // The blank map as the quiz shows it: the picture and, when on, a dot over every place's
    // click zone.
    const QImage& blankMap() const { return maps_.blankMap(*this); }
    // The full map: the teacher's own picture with the dots, or the blank map with every name
    // placed by the map maker's label placement. Made when first asked for after a change.
    const QImage& fullMap() const { return maps_.fullMap(*this); }
    // Indexes of the names the label placement found no room for (with the last full map).
    const std::vector<std::size_t>& unplaced() const { return maps_.unplaced(); }
    // Where each name went on the last full map made of the names.
    const std::vector<std::optional<engine::Label>>& fullMapLabels() const {
        return maps_.labels();
    }

    // Names the teacher moved on the full map, saved in mena.txt.
    const NamePins& pins() const { return pins_; }
    // Puts the name's box there for good, or lets the placement place it again; one step.
    void pinName(const std::string& name, std::optional<engine::PinnedLabel> pin);
    bool fullMapReady() const { return maps_.fullMapReady(); }

    // What a full map the map maker drew from the shipped data shows round its places, for
    // the places and names as they are now; none for any other quiz.
    using ContextOf = std::function<engine::MapContext(const std::vector<QPoint>&,
                                                       const std::vector<std::string>&)>;
    void setContext(ContextOf context);
    const ContextOf& context() const { return context_; }

    // To make the full map on another thread while the teacher works on.
    using FullMapJob = editor::FullMapJob;
    using MadeFullMap = editor::MadeFullMap;
    FullMapJob fullMapJob() const { return maps_.fullMapJob(*this); }
    static MadeFullMap makeFullMap(const FullMapJob& job, std::stop_token stop = {}) {
        return editor::makeFullMap(job, std::move(stop));
    }
    // A full map made from a job; kept only when nothing changed since the job was taken.
    void setFullMap(std::uint64_t revision, MadeFullMap made) {
        maps_.setFullMap(revision, std::move(made));
    }
    // The full map the folder was opened with turned out to be the one the names make: from
    // now on the names make it. No step, as it is how the folder was; false when the own full
    // map is another by now.
    bool dropOpenedFullMap(const QImage& opened);
    QString fullMapProblem() const { return maps_.problem(); }
    // Counts the changes; a full map belongs to one revision.
    std::uint64_t revision() const { return maps_.revision(); }

    // The folder the quiz was opened from or last saved to; empty for a new quiz.
    QString folder() const { return folder_; }
    void setFolder(const QString& folder) { folder_ = folder; }
    QUndoStack* undoStack() { return &undo_; }
    bool isDirty() const { return !undo_.isClean(); }
    // After a save the folder holds the pictures at the frame's size.
    void markSaved();

    // Where a place may stand on this quiz's map: the pixel it then has (another one where the
    // map shows that position elsewhere), or nullopt with the reason. Unset: anywhere.
    using PlaceRule = std::function<std::optional<QPoint>(QPoint, QString&)>;
    void setPlaceRule(PlaceRule rule) { rule_ = std::move(rule); }

    // Edits; each is one step on the undo stack. A place put where the rule refuses is not
    // added or moved (a drag is put back), and refused() says why.
    bool addPlace(int at, const Place& place);
    void removePlace(int i, const QString& text = {});
    bool movePlace(int i, QPoint to);
    // A move by the arrow keys: nudges of one place in a row are one step.
    bool nudgePlace(int i, QPoint to);
    void renamePlace(int i, const std::string& name);
    // Swaps the place with its neighbour (delta -1 up, +1 down) in body.txt order.
    void moveInOrder(int i, int delta);
    void setDots(bool on);
    // Changing the margin colour fits the picture again, so the source is needed.
    void setPictureAndMargin(const QImage& picture, QColor margin);
    void setOwnFullMap(const QImage& fitted);
    const BodyQuirks& quirks() const { return quirks_; }
    // Mends a quirk of the opened body.txt, in one step; positions stay as they are.
    void mend(engine::Mend mend);
    // Puts pictures of another size fitted into the frame in place of the ones the quiz would
    // cut, and moves every place with its picture, in one step.
    void fitToFrame(const engine::FittedPicture& blank, const QImage& fittedOwn);
    // The records as body.txt will hold them.
    std::vector<engine::Record> records() const;
    // The checker's findings about the places and, while not mended, the opened file's quirks.
    std::vector<engine::Finding> findings() const;

    // A move shown while the dot is dragged; the drag ends with movePlace from `from`.
    void dragTo(int i, QPoint to);
    // Puts the dragged place back where the drag started. Any other change of the places
    // (an edit, undo, a reset) does so first, so that no step ever starts from a drag.
    void cancelDrag();
    int dragging() const { return dragging_; }

signals:
    // Anything that changes either map or the findings.
    void changed();
    // The picture or its settings changed (the status bar tells how it was fitted).
    void pictureChanged();
    // A drag was put back before it ended.
    void dragCancelled();
    // A place was not put where asked, for this reason.
    void refused(const QString& why);
    // The places' own changes, each announced before and told after, for a table of them.
    void placesAboutToBeReset();
    void placesReset();
    void placeAboutToBeInserted(int at);
    void placeInserted(int at);
    void placeAboutToBeRemoved(int i);
    void placeRemoved(int i);
    // Row i and row j (= i + 1) change places.
    void placesAboutToBeSwapped(int i, int j);
    void placesSwapped(int i, int j);
    void placeChanged(int i);

private:
    friend class AddCommand;
    friend class RemoveCommand;
    friend class MoveCommand;
    friend class RenameCommand;
    friend class ReorderCommand;
    friend class PictureCommand;
    friend class ReplaceCommand;
    friend class PinCommand;
    bool pushMove(int i, QPoint to, bool nudge);
    // The pixel the rule gives, or nullopt after saying why not.
    std::optional<QPoint> allowed(QPoint to);
    void replaceRaw(std::vector<Place> places, const BodyQuirks& quirks);
    void insertRaw(int at, const Place& place);
    void removeRaw(int i);
    void setRaw(int i, const Place& place);
    void swapRaw(int i, int j);
    void setPictureRaw(const QImage& picture, QColor margin, bool dots, const QImage& own);
    void putRaw(int i, const Place& place);
    void setPinsRaw(NamePins pins);
    void touched();

    std::vector<Place> places_;
    NamePins pins_;
    TTabulkaMiest table_;
    QImage picture_;
    QImage ownFull_;
    ContextOf context_;
    PlaceRule rule_;
    QColor margin_ = Qt::white;
    bool dots_ = true;
    QString folder_;
    BodyQuirks quirks_;
    QUndoStack undo_;

    int dragging_ = -1;
    QPoint dragFrom_;

    MapCache maps_;
};

// The name as the editor shows it: its text, with bytes that are not UTF-8 as \xNN.
QString displayName(const std::string& name);

} // namespace editor
