// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A quiz the map maker made, opened again in the editor by its recipe kviz.txt: the blank
// map drawn again without dots (the editor adds them where the places are now, so a removed
// place leaves none behind), a place added by name put at its projected position, and the
// recipe written anew with the places as saved, so that make --from makes the same files.
// A place in an inset's box has its pixel and position through that inset's projection.
#include "editor/model/name_queue.h"
#include "editor/model/quiz.h"
#include "engine/geo/gazetteer_locator.h"
#include "mapmaker/make.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <map>
#include <memory>
#include <utility>

namespace editor {

class MadeQuiz {
public:
    // Null when the folder has no recipe, or one of a picture quiz; problem says why a recipe
    // that is there cannot be used (the quiz then opens as any): also when the folder's blank
    // map is not what the recipe draws with the folder's places (a picture changed elsewhere
    // is not drawn over).
    static std::unique_ptr<MadeQuiz> open(const QString& folder, const QImage& blank,
                                          const std::vector<Place>& places, QString& problem);

    const QImage& blankWithoutDots() const { return blank_; }
    // The pixel of a place of that name in the recipe's area; nullopt with the reason
    // (unknown, ambiguous with its candidates, off the map) in message.
    std::optional<QPoint> position(const QString& name, QString& message);
    // The places of an ambiguous name, most populous first, to choose from.
    std::vector<const engine::GeoPlace*> candidates(const QString& name) const;
    const engine::GeoStore* store() const { return input_.store.get(); }
    // The pixel of the place chosen for the name; nullopt when it is off the map.
    std::optional<QPoint> position(const QString& name, const engine::GeoPlace& chosen);
    // The same for a list of names placed at once; valid while this lives.
    NameLocator locator();
    // The recipe for these places, written into folder.
    engine::Recipe recipe(const std::vector<Place>& places, const QString& folder) const;
    QByteArray recipeFor(const std::vector<Place>& places, const QString& folder) const {
        return engine::recipeText(recipe(places, folder));
    }
    // Where a place may stand (Quiz::PlaceRule): on the main map with its dot off every box, or
    // in a box on that inset's area; a position the map shows in a box goes into the box.
    std::optional<QPoint> allowed(QPoint pixel, QString& why) const;
    // What the full map shows round these places, as make --from the recipe draws it.
    engine::MapContext context(const std::vector<QPoint>& points,
                               const std::vector<std::string>& names) const;

private:
    MadeQuiz() = default;
    // why says it when the place lies where the quiz cannot have it (under a box).
    std::optional<QPoint> locate(const std::string& name, QString& why);
    // Where a place of the quiz lies: as the recipe will say.
    QPointF lonLatOf(const std::string& name, QPoint pixel) const;
    // The pixel make gives a place at that position: in the box of the inset holding it, or on
    // the main map.
    QPoint pixelOf(QPointF lonLat) const;
    // The box a pixel lies in; null on the main map.
    const mapmaker::Inset* boxAt(QPoint pixel) const;
    // The position a pixel shows (the centre of its square), through its box's projection.
    QPointF shownAt(QPoint pixel) const;

    mapmaker::MakeRequest request_;
    mapmaker::QuizInput input_;
    std::optional<engine::MapFrame> frame_;
    std::vector<mapmaker::Inset> insets_;
    std::optional<engine::PlaceFinder> finder_; // for the reason a name is not placed
    std::optional<engine::GazetteerLocator> locator_;
    QImage blank_;
    engine::MapContext context_; // the neighbours and the scale; the ranks go with the places
    // The positions the recipe or a look-up gave, by name and pixel: kept exact on save.
    std::map<std::pair<std::string, std::pair<int, int>>, QPointF> known_;
};

} // namespace editor
