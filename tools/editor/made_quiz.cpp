// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/made_quiz.h"

#include "editor/new_map_dialog.h"

#include "engine/geo/atlas_context.h"
#include "engine/picture/full_map.h"
#include "engine/quiz/quiz_writer.h"

#include "atlas/mapa.h"

#include <QDir>
#include <QFileInfo>

namespace editor {

namespace {

std::pair<std::string, std::pair<int, int>> key(const std::string& name, QPoint pixel) {
    return {name, {pixel.x(), pixel.y()}};
}

} // namespace

std::unique_ptr<MadeQuiz> MadeQuiz::open(const QString& folder, const QImage& blank,
                                         const std::vector<Place>& places, QString& problem) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(engine::RECIPE_FILE));
    if (!QFileInfo::exists(path))
        return nullptr;
    std::vector<QString> errors;
    std::optional<mapmaker::MakeRequest> request =
        mapmaker::requestFromRecipe(path, folder, true, errors);
    if (!request) {
        QStringList lines(errors.begin(), errors.end());
        problem = lines.join(QLatin1Char('\n'));
        return nullptr;
    }
    if (!request->recipe->frame) {
        problem = QObject::tr("je to kvíz na vlastnom obrázku");
        return nullptr;
    }
    std::unique_ptr<MadeQuiz> made(new MadeQuiz);
    try {
        if (!request->area.isEmpty() && request->country.isEmpty())
            request->store = shippedStore();
    } catch (const engine::GeoError& e) {
        problem = e.message();
        return nullptr;
    }
    made->frame_.emplace(*request->recipe->frame);
    // The map without places: the frame is the recipe's, so the layers are the same.
    made->request_ = *request;
    mapmaker::MakeRequest empty = *request;
    empty.recipe->places.clear();
    mapmaker::Problems problems;
    std::optional<mapmaker::QuizInput> input = mapmaker::readInput(empty, problems);
    std::optional<mapmaker::QuizMap> map;
    if (input)
        map = mapmaker::projectAndDraw(empty, *input, problems, false);
    if (map)
        made->insets_ = mapmaker::planInsets(empty, *input, problems);
    if (!map || !problems.errors.empty()) {
        QStringList lines(problems.errors.begin(), problems.errors.end());
        problem = lines.join(QLatin1Char('\n'));
        return nullptr;
    }
    QImage drawn = map->quiz.blank;
    engine::drawDots(drawn, pointsOf(places));
    if (blank.isNull() || drawn.convertToFormat(QImage::Format_RGB32) !=
                              blank.convertToFormat(QImage::Format_RGB32)) {
        problem =
            QObject::tr("%1 nie je to, čo recept nakreslí (zmenená inde?)").arg(SUBOR_SLEPA_MAPA);
        return nullptr;
    }
    for (const engine::PlaceRow& p : request->recipe->places)
        made->known_[key(p.name, made->pixelOf({p.longitude, p.latitude}))] =
            QPointF(p.longitude, p.latitude);
    made->blank_ = map->quiz.blank;
    made->input_ = std::move(*input);
    if (made->input_.area) {
        const engine::GeoStore& store = *made->input_.store;
        made->finder_.emplace(store, *made->input_.area);
        made->context_ =
            engine::atlasContext(store, *made->frame_, *made->input_.area, made->input_.layers, {},
                                 QSize(SIRKA_MAPY, VYSKA_MAPY));
        made->context_.insets = map->context.insets;
        made->context_.enlarged = map->context.enlarged;
        made->locator_.emplace(store, *made->input_.area, *made->frame_,
                               QSize(SIRKA_MAPY, VYSKA_MAPY));
    }
    return made;
}

std::optional<QPoint> MadeQuiz::locate(const std::string& name, QString& why) {
    if (!locator_)
        return std::nullopt;
    const engine::Lookup found = finder_->find(QString::fromStdString(name));
    const bool inset = found.place && mapmaker::insetHolding(insets_, found.place->lonLat()) >= 0;
    const std::optional<QPoint> pixel =
        inset ? pixelOf(found.place->lonLat()) : locator_->locate(name);
    // Under a box it waits to be placed by hand.
    if (!pixel || !allowed(*pixel, why))
        return std::nullopt;
    // Its coordinates, so that the recipe keeps them exact.
    if (found.place)
        known_[key(name, *pixel)] = found.place->lonLat();
    return pixel;
}

std::optional<QPoint> MadeQuiz::position(const QString& name, QString& message) {
    if (!locator_) {
        message = QObject::tr("kvíz nie je z dodaných údajov, miesta sa v ňom nehľadajú");
        return std::nullopt;
    }
    QString why;
    const std::optional<QPoint> pixel = locate(name.toStdString(), why);
    if (!pixel) {
        message = finder_->find(name).message;
        if (message.isEmpty())
            message = why.isEmpty() ? QObject::tr("leží mimo mapy") : why;
    }
    return pixel;
}

std::vector<const engine::GeoPlace*> MadeQuiz::candidates(const QString& name) const {
    if (!finder_)
        return {};
    return finder_->find(name).candidates;
}

std::optional<QPoint> MadeQuiz::position(const QString& name, const engine::GeoPlace& chosen) {
    const QPoint pixel = pixelOf(chosen.lonLat());
    if (!QRect(0, 0, SIRKA_MAPY, VYSKA_MAPY).contains(pixel))
        return std::nullopt;
    known_[key(name.toStdString(), pixel)] = chosen.lonLat();
    return pixel;
}

NameLocator MadeQuiz::locator() {
    if (!locator_)
        return {};
    return [this](const std::string& name) {
        QString why;
        return locate(name, why);
    };
}

QPointF MadeQuiz::lonLatOf(const std::string& name, QPoint pixel) const {
    const auto known = known_.find(key(name, pixel));
    // A place moved by hand lies where the centre of its pixel shows.
    return known != known_.end() ? known->second : shownAt(pixel);
}

QPoint MadeQuiz::pixelOf(QPointF lonLat) const {
    const int inset = mapmaker::insetHolding(insets_, lonLat);
    return inset >= 0 ? insets_[std::size_t(inset)].pixel(lonLat) : frame_->toPixel(lonLat);
}

const mapmaker::Inset* MadeQuiz::boxAt(QPoint pixel) const {
    for (const mapmaker::Inset& inset : insets_) {
        if (inset.box().contains(pixel))
            return &inset;
    }
    return nullptr;
}

QPointF MadeQuiz::shownAt(QPoint pixel) const {
    const mapmaker::Inset* box = boxAt(pixel);
    const QPointF centre = QPointF(pixel) + QPointF(0.5, 0.5);
    return box ? box->frame().toLonLat(centre - QPointF(box->box().topLeft()))
               : frame_->toLonLat(centre);
}

std::optional<QPoint> MadeQuiz::allowed(QPoint pixel, QString& why) const {
    const QPointF lonLat = shownAt(pixel);
    // Off the area the recipe could not make the quiz again, as make refuses such a place.
    const auto offTheArea = [&] {
        if (mapmaker::onTheArea(*frame_, input_, lonLat))
            return false;
        why = input_.area ? QObject::tr("Miesto sa sem nedá dať: leží mimo územia mapy (%1).")
                                .arg(input_.area->label)
                          : QObject::tr("Miesto sa sem nedá dať: leží mimo územia mapy.");
        return true;
    };
    if (insets_.empty())
        return offTheArea() ? std::nullopt : std::optional<QPoint>(pixel);
    const QPoint home = pixelOf(lonLat);
    if (const mapmaker::Inset* box = boxAt(pixel)) {
        // Off the inset's area the position would be drawn on the main map, not here.
        if (home != pixel) {
            why = QObject::tr("Vo výreze „%1“ môže miesto ležať len na jeho území.")
                      .arg(box->label());
            return std::nullopt;
        }
        return pixel;
    }
    // The main map shows a place of an inset's area too; the quiz has it in the box.
    if (home != pixel)
        return home;
    if (const mapmaker::Inset* over = mapmaker::boxOver(insets_, pixel)) {
        why = QObject::tr("Miesto sa sem nedá dať: jeho bod by bol pod výrezom „%1“.")
                  .arg(over->label());
        return std::nullopt;
    }
    return offTheArea() ? std::nullopt : std::optional<QPoint>(pixel);
}

engine::MapContext MadeQuiz::context(const std::vector<QPoint>& points,
                                     const std::vector<std::string>& names) const {
    if (!finder_)
        return {};
    engine::MapContext context = context_;
    for (std::size_t i = 0; i < points.size() && i < names.size(); ++i) {
        context.ranks.push_back(engine::rankOf(engine::featureCodeNear(
            *finder_, QString::fromStdString(names[i]), lonLatOf(names[i], points[i]))));
    }
    return context;
}

engine::Recipe MadeQuiz::recipe(const std::vector<Place>& places, const QString& folder) const {
    mapmaker::MakeRequest request = request_;
    request.out = folder;
    mapmaker::QuizInput input;
    input.area = input_.area;
    for (const Place& p : places) {
        engine::PlaceRow row;
        row.name = p.name;
        row.position = engine::PlaceRow::Position::Geographic;
        const QPointF lonLat = lonLatOf(p.name, p.pos);
        row.longitude = lonLat.x();
        row.latitude = lonLat.y();
        input.places.push_back(std::move(row));
    }
    mapmaker::QuizMap map;
    map.frame = frame_->parameters();
    map.insets = request_.insets;
    return mapmaker::recipeOf(request, input, map);
}

} // namespace editor
