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
    // Its places in the insets have pixels of their own projections, which the editor does
    // not know yet: moved by hand they would be saved wrong.
    if (!request->insets.isEmpty()) {
        problem = QObject::tr("kvíz má výrezy (--inset), ktoré editor zatiaľ neprekreslí");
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
    for (const engine::PlaceRow& p : request->recipe->places)
        made->known_[key(p.name, made->frame_->toPixel({p.longitude, p.latitude}))] =
            QPointF(p.longitude, p.latitude);
    // The map without places: the frame is the recipe's, so the layers are the same.
    made->request_ = *request;
    mapmaker::MakeRequest empty = *request;
    empty.recipe->places.clear();
    mapmaker::Problems problems;
    std::optional<mapmaker::QuizInput> input = mapmaker::readInput(empty, problems);
    std::optional<mapmaker::QuizMap> map;
    if (input)
        map = mapmaker::projectAndDraw(empty, *input, problems, false);
    if (!map) {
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
    made->blank_ = map->quiz.blank;
    made->input_ = std::move(*input);
    if (made->input_.area) {
        const engine::GeoStore& store = *made->input_.store;
        made->finder_.emplace(store, *made->input_.area);
        made->context_ =
            engine::atlasContext(store, *made->frame_, *made->input_.area, made->input_.layers, {},
                                 QSize(SIRKA_MAPY, VYSKA_MAPY));
        made->locator_.emplace(store, *made->input_.area, *made->frame_,
                               QSize(SIRKA_MAPY, VYSKA_MAPY));
    }
    return made;
}

std::optional<QPoint> MadeQuiz::locate(const std::string& name) {
    if (!locator_)
        return std::nullopt;
    const std::optional<QPoint> pixel = locator_->locate(name);
    // Its coordinates, so that the recipe keeps them exact.
    if (const engine::Lookup found = finder_->find(QString::fromStdString(name));
        pixel && found.place)
        known_[key(name, *pixel)] = found.place->lonLat();
    return pixel;
}

std::optional<QPoint> MadeQuiz::position(const QString& name, QString& message) {
    if (!locator_) {
        message = QObject::tr("kvíz nie je z dodaných údajov, miesta sa v ňom nehľadajú");
        return std::nullopt;
    }
    const std::optional<QPoint> pixel = locate(name.toStdString());
    if (!pixel) {
        message = finder_->find(name).message;
        if (message.isEmpty())
            message = QObject::tr("leží mimo mapy");
    }
    return pixel;
}

std::vector<const engine::GeoPlace*> MadeQuiz::candidates(const QString& name) const {
    if (!finder_)
        return {};
    return finder_->find(name).candidates;
}

std::optional<QPoint> MadeQuiz::position(const QString& name, const engine::GeoPlace& chosen) {
    const QPoint pixel = frame_->toPixel(chosen.lonLat());
    if (!QRect(0, 0, SIRKA_MAPY, VYSKA_MAPY).contains(pixel))
        return std::nullopt;
    known_[key(name.toStdString(), pixel)] = chosen.lonLat();
    return pixel;
}

NameLocator MadeQuiz::locator() {
    if (!locator_)
        return {};
    return [this](const std::string& name) { return locate(name); };
}

QPointF MadeQuiz::lonLatOf(const std::string& name, QPoint pixel) const {
    const auto known = known_.find(key(name, pixel));
    // A place moved by hand lies where the centre of its pixel shows.
    return known != known_.end() ? known->second
                                 : frame_->toLonLat(QPointF(pixel) + QPointF(0.5, 0.5));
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

QByteArray MadeQuiz::recipeFor(const std::vector<Place>& places, const QString& folder) const {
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
    return engine::recipeText(mapmaker::recipeOf(request, input, map));
}

} // namespace editor
