// SPDX-License-Identifier: GPL-3.0-or-later
// make, first step: the list of places and the outlines, and which of them is the area.
#include "mapmaker/make.h"

#include "engine/geo/atlas_context.h"
#include "engine/quiz/quiz_archive.h"
#include "engine/text/text.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace mapmaker {

namespace {

using engine::InputError;
using engine::Segment;

std::vector<Segment> outline(const QString& path, Problems& problems) {
    if (path.isEmpty())
        return {};
    try {
        return engine::readOutline(path);
    } catch (const InputError& e) {
        problems.errors.push_back(e.message());
        return {};
    }
}

bool named(const Segment& s, const QString& name) {
    return s.name.compare(name, Qt::CaseInsensitive) == 0;
}

// Moves the segments of the given name from one layer to the area; true when there were any.
bool take(std::vector<Segment>& from, const QString& name, std::vector<Segment>& area) {
    const auto moved = std::stable_partition(from.begin(), from.end(),
                                             [&](const Segment& s) { return !named(s, name); });
    if (moved == from.end())
        return false;
    area.insert(area.end(), moved, from.end());
    from.erase(moved, from.end());
    return true;
}

// The area by the names of its outline segments. A region of the country makes the whole
// country its home, drawn round it; a country named among the neighbours becomes the area
// and the country of the file a neighbour.
void chooseArea(const QString& names, engine::MapLayers& layers, Problems& problems) {
    std::vector<Segment> area;
    std::vector<Segment> own = layers.country;
    std::vector<Segment> regions = layers.regions;
    bool region = false;
    for (const QString& raw : names.split(QLatin1Char(','))) {
        const QString name = raw.trimmed();
        if (take(regions, name, area)) {
            region = true;
        } else if (!take(own, name, area) && !take(layers.neighbours, name, area)) {
            QStringList known;
            for (const auto* layer : {&layers.country, &layers.neighbours, &layers.regions}) {
                for (const Segment& s : *layer) {
                    if (!s.name.isEmpty() && !known.contains(s.name))
                        known << s.name;
                }
            }
            problems.errors.push_back(
                QStringLiteral("územie „%1“ sa v obrysoch nenašlo (sú v nich: %2)")
                    .arg(name, known.join(QStringLiteral(", "))));
        }
    }
    if (region)
        layers.home = std::move(layers.country);
    else
        layers.neighbours.insert(layers.neighbours.begin(), own.begin(), own.end());
    layers.country = std::move(area);
}

} // namespace

namespace {

// The rows of the list as places; a name alone is looked up in the area's gazetteer.
void takeRows(const MakeRequest& request, QuizInput& input, Problems& problems) {
    std::optional<engine::PlaceFinder> finder;
    for (engine::PlaceRow row : input.list.rows) {
        if (row.position == engine::PlaceRow::Position::NameOnly) {
            // An unknown --area is said once, not at every name of the list.
            if (!input.area && !request.area.isEmpty() && request.country.isEmpty())
                continue;
            if (!input.area) {
                input.list.addProblem(
                    row.line, QStringLiteral("miesto %1 nemá polohu (zemepisnú šírku a dĺžku); "
                                             "názov bez polohy sa hľadá v území --area")
                                  .arg(engine::inQuotes(row.name)));
                continue;
            }
            if (!finder)
                finder.emplace(*input.store, *input.area);
            const engine::Lookup found =
                finder->find(QString::fromStdString(row.name), request.largest);
            if (found.outcome != engine::Lookup::Outcome::Found) {
                input.list.addProblem(
                    row.line,
                    QStringLiteral("miesto %1: %2").arg(engine::inQuotes(row.name), found.message));
                continue;
            }
            if (!found.note.isEmpty())
                problems.notes.push_back(
                    QStringLiteral("%1:%2: %3")
                        .arg(request.places, QString::number(row.line), found.note));
            row.position = engine::PlaceRow::Position::Geographic;
            row.latitude = found.place->latitude;
            row.longitude = found.place->longitude;
            row.featureCode = found.place->featureCode.toStdString();
        } else if (input.area && row.position == engine::PlaceRow::Position::Geographic) {
            if (!finder)
                finder.emplace(*input.store, *input.area);
            row.featureCode = engine::featureCodeNear(*finder, QString::fromStdString(row.name),
                                                      {row.longitude, row.latitude});
        }
        input.places.push_back(row);
    }
}

// Leaves out of the selection the places --exclude names (by any of their names, ignoring
// case and diacritics); a name that leaves nothing out is an error, most likely a typo.
void excludePlaces(const MakeRequest& request, std::vector<const engine::GeoPlace*>& chosen,
                   Problems& problems) {
    const QStringList names = request.exclude.split(u',', Qt::SkipEmptyParts);
    for (const QString& given : names) {
        const QString name = engine::foldName(given.trimmed());
        const auto named = [&](const engine::GeoPlace* p) {
            if (engine::foldName(p->name) == name || engine::foldName(p->nameSk) == name)
                return true;
            return std::any_of(p->alternateNames.begin(), p->alternateNames.end(),
                               [&](const QString& a) { return engine::foldName(a) == name; });
        };
        const auto kept = std::remove_if(chosen.begin(), chosen.end(), named);
        if (kept == chosen.end()) {
            problems.errors.push_back(
                QStringLiteral("--exclude: %1 medzi vybranými miestami nie je")
                    .arg(engine::inQuotes(given.trimmed().toStdString())));
        }
        chosen.erase(kept, chosen.end());
    }
}

// The area in the shipped data, and the places the rules choose in it.
void readShippedArea(const MakeRequest& request, QuizInput& input, Problems& problems) {
    try {
        input.store =
            request.store
                ? request.store
                : std::make_shared<const engine::GeoStore>(engine::GeoStore::loadDefault());
        input.area = engine::resolveArea(*input.store, request.area);
        if (request.select.isEmpty() || request.recipe)
            return;
        input.list.fileName = QStringLiteral("--select");
        const engine::Selection rules = engine::parseSelection(request.select);
        std::vector<const engine::GeoPlace*> chosen =
            engine::selectPlaces(*input.store, *input.area, rules);
        excludePlaces(request, chosen, problems);
        for (const engine::GeoPlace* p : chosen) {
            engine::PlaceRow row;
            row.name = p->displayName().toStdString();
            row.position = engine::PlaceRow::Position::Geographic;
            row.latitude = p->latitude;
            row.longitude = p->longitude;
            row.featureCode = p->featureCode.toStdString();
            input.list.rows.push_back(std::move(row));
        }
        if (input.list.rows.empty()) {
            problems.errors.push_back(QStringLiteral("pravidlá --select %1 v území %2 nevybrali "
                                                     "žiadne miesto")
                                          .arg(request.select, input.area->label));
        }
    } catch (const engine::GeoError& e) {
        problems.errors.push_back(e.message());
    }
}

} // namespace

std::optional<QuizInput> readInput(const MakeRequest& request, Problems& problems) {
    QuizInput input;
    const std::size_t before = problems.errors.size();
    const bool shipped = !request.area.isEmpty() && request.country.isEmpty();
    if (request.recipe) {
        input.list.fileName = request.places;
        input.list.rows = request.recipe->places;
    } else if (!request.places.isEmpty()) {
        input.list = engine::readPlaceFile(request.places, request.picture.isEmpty()
                                                               ? engine::PlaceCells::Degrees
                                                               : engine::PlaceCells::Pixels);
    }
    for (const QString& note : input.list.notes)
        problems.notes.push_back(QStringLiteral("%1: %2").arg(request.places, note));
    if (shipped)
        readShippedArea(request, input, problems);
    takeRows(request, input, problems);
    if (!request.picture.isEmpty()) {
        const engine::PictureRead read = engine::readPicture(request.picture);
        if (read.image.isNull())
            problems.errors.push_back(read.error);
        else
            input.picture = engine::fitPicture(read.image);
    }
    engine::MapLayers& layers = input.layers;
    layers.country = outline(request.country, problems);
    layers.neighbours = outline(request.neighbours, problems);
    layers.regions = outline(request.regions, problems);
    layers.rivers = outline(request.rivers, problems);
    layers.lakes = outline(request.lakes, problems);
    const auto failed = [&] {
        // The list's own problems first, as they come before those of the outlines.
        const QStringList messages = input.list.messages();
        problems.errorsNotListed = input.list.problemsLeftOut;
        problems.errors.insert(problems.errors.begin() + static_cast<std::ptrdiff_t>(before),
                               messages.begin(), messages.end());
        return std::nullopt;
    };
    if (problems.errors.size() != before)
        return failed();
    if (!request.area.isEmpty() && !shipped)
        chooseArea(request.area, layers, problems);
    if (!input.picture && !input.area && layers.country.empty() &&
        problems.errors.size() == before) {
        problems.errors.push_back(
            request.area.isEmpty()
                ? QStringLiteral("%1: súbor neobsahuje obrys").arg(request.country)
                : QStringLiteral("územie %1 nemá obrys").arg(request.area));
    }
    if (problems.errors.size() != before)
        return failed();
    return input;
}

void refuseOverwrite(const MakeRequest& request, Problems& problems) {
    const QDir out(request.out);
    const QFileInfo folder(request.out);
    if (engine::isQuizFile(request.out)) {
        if (folder.isDir())
            problems.errors.push_back(
                QStringLiteral("%1 je priečinok, nie súbor kvízu; zvoľte iný --out")
                    .arg(request.out));
        else if (folder.exists() && !request.force)
            problems.errors.push_back(
                QStringLiteral("súbor %1 už existuje; prepíše sa len s --force").arg(request.out));
        return;
    }
    if (folder.exists() && !folder.isDir()) {
        problems.errors.push_back(
            QStringLiteral("%1 je súbor, nie priečinok; zvoľte iný --out").arg(request.out));
        return;
    }
    if (request.force)
        return;
    QStringList present;
    for (const QString& name : {QString::fromStdString(SUBOR_BODY), QString(SUBOR_SLEPA_MAPA),
                                QString(SUBOR_CELA_MAPA)}) {
        if (QFileInfo::exists(out.filePath(name)))
            present << name;
    }
    if (!present.isEmpty()) {
        problems.errors.push_back(
            QStringLiteral("priečinok %1 už obsahuje kvíz (%2); prepíše sa len s --force")
                .arg(request.out, present.join(QStringLiteral(", "))));
    }
}

} // namespace mapmaker
