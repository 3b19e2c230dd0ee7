// SPDX-License-Identifier: GPL-3.0-or-later
// make, second step: where each place falls on the picture, the places that cannot be on
// it, and the two maps.
#include "mapmaker/make.h"
#include "mapmaker/make_inset.h"

#include "engine/geo/atlas_context.h"
#include "engine/geo/even_odd.h"
#include "engine/geo/projection.h"
#include "engine/quiz/rules.h"
#include "engine/text/text.h"

#include "atlas/mapa.h"
#include "atlas/zistibod.h"

#include <QLineF>
#include <QPolygonF>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

namespace mapmaker {

namespace {

using engine::MapFrame;
using engine::PlaceRow;

// Pixels: a town on the border of a coarse outline still lies in its area.
constexpr double AREA_TOLERANCE = 3;

const QRectF PICTURE(0, 0, SIRKA_MAPY, VYSKA_MAPY);

// The area's rings on the picture, to tell whether a place lies in it.
class AreaOnPicture {
public:
    AreaOnPicture(const MapFrame& frame, const std::vector<engine::Segment>& rings) {
        for (const engine::Segment& s : rings) {
            QPolygonF polygon;
            for (const QPointF& p : s.points)
                polygon << frame.toPicture(p);
            box_ |= polygon.boundingRect();
            rings_.push_back(polygon);
        }
        box_.adjust(-AREA_TOLERANCE, -AREA_TOLERANCE, AREA_TOLERANCE, AREA_TOLERANCE);
    }

    bool holds(QPointF p) const {
        if (engine::insideEvenOdd(p, box_, rings_))
            return true;
        if (!box_.contains(p))
            return false;
        for (const QPolygonF& ring : rings_) {
            for (qsizetype k = 0; k < ring.size(); ++k) {
                if (nearSegment(p, ring[k], ring[(k + 1) % ring.size()]))
                    return true;
            }
        }
        return false;
    }

private:
    static bool nearSegment(QPointF p, QPointF a, QPointF b) {
        const QPointF d = b - a;
        const double length2 = QPointF::dotProduct(d, d);
        const double t =
            length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0);
        return QLineF(p, a + d * t).length() <= AREA_TOLERANCE;
    }

    std::vector<QPolygonF> rings_;
    QRectF box_; // round every ring, grown by the tolerance
};

bool onPicture(QPointF p) {
    // Pixel x covers x..x+1, so the right and bottom edges are off the picture.
    return p.x() >= 0 && p.x() < PICTURE.width() && p.y() >= 0 && p.y() < PICTURE.height();
}

QString named(const PlaceRow& p) {
    return QStringLiteral("miesto %1 (%2, %3)")
        .arg(engine::inQuotes(p.name))
        .arg(p.latitude)
        .arg(p.longitude);
}

bool fitsOn(const MapFrame& frame, const AreaOnPicture& area, QPointF lonLat) {
    const QPointF p = frame.toPicture(lonLat);
    return onPicture(p) && area.holds(p);
}

// Places that cannot be on this map: off the picture or off the area.
void refuseOffTheMap(const MapFrame& frame, QuizInput& input) {
    const AreaOnPicture area(frame, input.layers.country);
    const auto fits = [&](QPointF lonLat) { return fitsOn(frame, area, lonLat); };
    for (const PlaceRow& p : input.places) {
        const QPointF at = frame.toPicture({p.longitude, p.latitude});
        // Latitude and longitude the other way round is the usual slip of a copied list.
        const bool swapped = std::abs(p.longitude) <= 90 && fits({p.latitude, p.longitude});
        QString hint = swapped ? engine::swappedColumnsHint() +
                                     QStringLiteral(" (najprv zemepisná šírka, potom dĺžka)")
                               : QStringLiteral("mimo územia?");
        if (!swapped && area.holds(at))
            hint = QStringLiteral("mapa ukazuje hlavnú časť územia; --fit places zaberie všetky "
                                  "miesta");
        if (!onPicture(at)) {
            input.list.addProblem(p.line,
                                  QStringLiteral("%1 leží mimo mapy; %2").arg(named(p), hint));
        } else if (!area.holds(at)) {
            input.list.addProblem(
                p.line, QStringLiteral("%1 leží mimo územia mapy%2")
                            .arg(named(p), swapped ? QStringLiteral("; ") + hint : QString()));
        }
    }
}

// Places given in pixels of the teacher's picture: on the picture, and where it shows them.
std::vector<QPoint> pointsOnPicture(const engine::FittedPicture& picture, QuizInput& input) {
    const QSize original(qRound(picture.placed.width() / picture.scaleX),
                         qRound(picture.placed.height() / picture.scaleY));
    std::vector<QPoint> points;
    for (const PlaceRow& p : input.places) {
        const QPoint pixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
        if (!QRect(QPoint(0, 0), original).contains(pixel)) {
            input.list.addProblem(
                p.line, QStringLiteral("miesto %1: bod (%2, %3) leží mimo "
                                       "obrázka (%4 × %5)%6")
                            .arg(engine::inQuotes(p.name))
                            .arg(p.x)
                            .arg(p.y)
                            .arg(original.width())
                            .arg(original.height())
                            .arg(QRect(QPoint(0, 0), original).contains(pixel.y(), pixel.x())
                                     ? QStringLiteral("; zamenené stĺpce?")
                                     : QString()));
        }
        points.push_back(picture.toFrame(pixel));
    }
    return points;
}

// Longitudes across, latitudes down: x west to east, y south to north.
QRectF boxOf(const engine::Segment& s) {
    engine::LonLatBox box;
    for (const QPointF& p : s.points)
        box.add(p);
    return QRectF(QPointF(box.west, box.south), QPointF(box.east, box.north));
}

// The rings that frame a map of the area: of each country (the rings of one name) its largest
// and those within a quarter of its size from it. Far-off parts (French Guiana, Réunion, the
// Azores, Svalbard) would shrink the country to a speck; a quiz about them frames its places with
// --fit places.
std::vector<engine::Segment> mainPart(const std::vector<engine::Segment>& rings) {
    std::map<QString, QRectF> largest;
    std::map<QString, double> largestSize;
    for (const engine::Segment& s : rings) {
        const QRectF box = boxOf(s);
        const double size =
            box.width() * box.height() * std::cos(box.center().y() * engine::RADIAN);
        if (size > largestSize[s.name] || !largest.count(s.name)) {
            largestSize[s.name] = size;
            largest[s.name] = box;
        }
    }
    std::vector<engine::Segment> out;
    for (const engine::Segment& s : rings) {
        const QRectF main = largest[s.name];
        const QRectF near = main.adjusted(-main.width() / 4, -main.height() / 4, main.width() / 4,
                                          main.height() / 4);
        if (near.intersects(boxOf(s)) || near.contains(boxOf(s)))
            out.push_back(s);
    }
    return out;
}

// The points that frame the area: its countries' main parts, within a continent's main part.
std::vector<QPointF> mainPoints(const std::vector<engine::Segment>& area,
                                const std::optional<engine::LonLatBox>& main) {
    std::vector<QPointF> points = engine::pointsOf(mainPart(area));
    if (main)
        std::erase_if(points, [&](QPointF p) { return !main->contains(p); });
    return points;
}

std::vector<QPointF> placesOf(const std::vector<PlaceRow>& places) {
    std::vector<QPointF> out;
    for (const PlaceRow& p : places)
        out.emplace_back(p.longitude, p.latitude);
    return out;
}

// Where each place lies on the quiz's picture; the frame of a map drawn from outlines.
struct Projected {
    std::vector<QPoint> points;
    std::optional<MapFrame> frame;
    std::vector<engine::InsetPicture> insets;
    QStringList insetTexts;
    std::vector<QRect> enlarged; // frames round the insets' areas on the main map
};

// Waters too small to read at the map's scale: rivers shorter than this on the picture (all
// parts of one name together), lakes smaller than this many square pixels.
constexpr double LEAST_RIVER = 60;
constexpr double LEAST_LAKE = 30;

double lengthOn(const MapFrame& frame, const engine::Segment& s) {
    double length = 0;
    for (std::size_t k = 1; k < s.points.size(); ++k)
        length += QLineF(frame.toPicture(s.points[k - 1]), frame.toPicture(s.points[k])).length();
    return length;
}

double areaOn(const MapFrame& frame, const engine::Segment& s) {
    double twice = 0;
    for (std::size_t k = 0; k < s.points.size(); ++k) {
        const QPointF a = frame.toPicture(s.points[k]);
        const QPointF b = frame.toPicture(s.points[(k + 1) % s.points.size()]);
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

// The shipped rivers are named by their level (1 the major rivers, 4 the minor ones of WDBII;
// 5 OpenStreetMap's rivers WDBII lacks from 50 km, 6 those from 20 km); a map shows the
// minor levels only at a scale where they do not tangle: kilometres per pixel.
constexpr double EARTH_RADIUS_KM = 6371;
constexpr std::array LEVEL_SCALE = {0.0, 1e9, 1e9, 3.0, 1.6, 1.3, 0.8};

int riverLevel(const engine::Segment& s) {
    bool number = false;
    const int level = s.name.toInt(&number);
    return number ? level : 0;
}

void dropSmallWaters(const MapFrame& frame, engine::MapLayers& layers) {
    const double kmPerPixel = EARTH_RADIUS_KM / frame.scale();
    std::erase_if(layers.rivers, [&](const engine::Segment& s) {
        const int level = riverLevel(s);
        return level >= int(LEVEL_SCALE.size()) ||
               (level > 0 && kmPerPixel > LEVEL_SCALE[std::size_t(level)]);
    });
    // A river of an outline file is one name in many parts; a shipped one is one line.
    std::map<QString, double> riverLength;
    for (const engine::Segment& s : layers.rivers) {
        if (!s.name.isEmpty() && riverLevel(s) == 0)
            riverLength[s.name] += lengthOn(frame, s);
    }
    std::erase_if(layers.rivers, [&](const engine::Segment& s) {
        const bool whole = s.name.isEmpty() || riverLevel(s) > 0;
        return (whole ? lengthOn(frame, s) : riverLength[s.name]) < LEAST_RIVER;
    });
    std::erase_if(layers.lakes,
                  [&](const engine::Segment& s) { return areaOn(frame, s) < LEAST_LAKE; });
}

// The shipped data's layers that reach into the picture. The regions' borders only where
// the area is one country or one region: on a map of many countries they hide the borders
// between the countries.
engine::MapLayers shippedLayers(const QuizInput& input, const MapFrame& frame) {
    const QRectF shown = frame.shownExtent();
    engine::LonLatBox box;
    box.add(shown.topLeft());
    box.add(shown.bottomRight());
    engine::AreaLayers cut = engine::layersFor(*input.store, *input.area, box);
    engine::MapLayers layers{std::move(cut.area),       std::move(cut.rest),
                             std::move(cut.neighbours), std::move(cut.regions),
                             std::move(cut.lakes),      std::move(cut.rivers)};
    if (input.area->countries.size() > 1)
        layers.regions.clear();
    dropSmallWaters(frame, layers);
    return layers;
}

// A continent's selection takes only what its map shows: the capitals of far-off islands
// (Saint Helena, the Kerguelens) are left out and named, not refused.
void leaveOutOffTheMap(const MapFrame& frame, QuizInput& input, Problems& problems) {
    const AreaOnPicture area(frame, input.layers.country);
    QStringList left;
    std::erase_if(input.places, [&](const PlaceRow& p) {
        const QPointF at = frame.toPicture({p.longitude, p.latitude});
        const bool off = !onPicture(at) || !area.holds(at);
        if (off)
            left << QString::fromStdString(p.name);
        return off;
    });
    if (!left.isEmpty()) {
        problems.notes.push_back(QStringLiteral("mimo hlavnej časti územia %1, vynechané: %2")
                                     .arg(input.area->label, left.join(QStringLiteral(", "))));
    }
}

// A selection gives the more populous place first; one that falls into its click zone
// could never be clicked (Brazzaville across the river from Kinshasa), so it is left out.
void leaveOutCrowded(QuizInput& input, std::vector<QPoint>& points, Problems& problems) {
    std::vector<PlaceRow> places;
    std::vector<QPoint> kept;
    QStringList left;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto near = std::find_if(kept.begin(), kept.end(), [&](QPoint k) {
            return std::abs(k.x() - points[i].x()) <= DOSAH_KLIKU &&
                   std::abs(k.y() - points[i].y()) <= DOSAH_KLIKU;
        });
        if (near == kept.end()) {
            places.push_back(input.places[i]);
            kept.push_back(points[i]);
        } else {
            left << QStringLiteral("%1 (pri %2)")
                        .arg(QString::fromStdString(input.places[i].name),
                             QString::fromStdString(places[near - kept.begin()].name));
        }
    }
    if (!left.isEmpty()) {
        problems.notes.push_back(
            QStringLiteral("tak blízko iného miesta, že sa nedá kliknúť, vynechané: %1")
                .arg(left.join(QStringLiteral(", "))));
    }
    input.places = std::move(places);
    points = std::move(kept);
}

bool sameRow(const PlaceRow& a, const PlaceRow& b) {
    return a.line == b.line && a.name == b.name && a.latitude == b.latitude &&
           a.longitude == b.longitude;
}

Projected projectMain(const MakeRequest& request, QuizInput& input, Problems& problems);

// The frames round the areas the insets enlarge, as atlases mark them: only for an area that
// lies wholly on the main map and off every box; a far-off part (Iceland) has none.
std::vector<QRect> enlargedAreas(const std::vector<Inset>& insets, const MapFrame& main) {
    std::vector<QRect> out;
    for (const Inset& inset : insets) {
        const QRectF area = inset.extentOn(main);
        const QRect frame = engine::enlargedFrame(area);
        const bool shown = PICTURE.contains(area) && PICTURE.toRect().contains(frame);
        const bool free = std::none_of(insets.begin(), insets.end(), [&](const Inset& other) {
            return other.box().intersects(frame.adjusted(-1, -1, 1, 1));
        });
        if (shown && free)
            out.push_back(frame);
    }
    return out;
}

// The places of the insets on their boxes, the others on the main map and never under a box;
// the list's order kept.
Projected project(const MakeRequest& request, QuizInput& input, Problems& problems) {
    const std::vector<Inset> insets =
        input.picture ? std::vector<Inset>() : planInsets(request, input, problems);
    if (insets.empty()) {
        Projected projected = projectMain(request, input, problems);
        if (!request.select.isEmpty())
            leaveOutCrowded(input, projected.points, problems);
        return projected;
    }
    const std::vector<PlaceRow> all = std::move(input.places);
    std::vector<int> home(all.size(), -1);
    input.places.clear();
    for (std::size_t i = 0; i < all.size(); ++i) {
        home[i] = insetHolding(insets, {all[i].longitude, all[i].latitude});
        if (home[i] < 0)
            input.places.push_back(all[i]);
    }
    Projected main = projectMain(request, input, problems);
    Projected projected{{}, main.frame, {}, {}, {}};
    std::vector<PlaceRow> kept;
    std::size_t next = 0; // in the main places left
    for (std::size_t i = 0; i < all.size(); ++i) {
        const PlaceRow& p = all[i];
        if (home[i] >= 0) {
            kept.push_back(p);
            projected.points.push_back(
                insets[std::size_t(home[i])].pixel({p.longitude, p.latitude}));
            continue;
        }
        if (next >= input.places.size() || !sameRow(input.places[next], p))
            continue; // left out of the main map
        const QPoint at = main.points[next++];
        if (const Inset* over = boxOver(insets, at))
            input.list.addProblem(p.line, underBoxMessage(named(p), *over));
        kept.push_back(p);
        projected.points.push_back(at);
    }
    input.places = std::move(kept);
    if (!request.select.isEmpty())
        leaveOutCrowded(input, projected.points, problems);
    if (main.frame) {
        for (const Inset& inset : insets) {
            projected.insets.push_back(
                {inset.box(), inset.frame(), shippedLayers(input, inset.frame())});
            projected.insetTexts << insetText(inset.spec());
        }
        projected.enlarged = enlargedAreas(insets, *main.frame);
    }
    return projected;
}

Projected projectMain(const MakeRequest& request, QuizInput& input, Problems& problems) {
    if (input.picture)
        return {pointsOnPicture(*input.picture, input), std::nullopt, {}, {}, {}};
    const std::vector<engine::Segment>& area =
        input.area ? input.area->outline : input.layers.country;
    const MapFrame frame =
        request.recipe && request.recipe->frame ? MapFrame(*request.recipe->frame)
        : request.fit == Fit::Places
            ? MapFrame(placesOf(input.places), SIRKA_MAPY, VYSKA_MAPY, request.margin)
            : MapFrame(mainPoints(area, input.area ? input.area->main : std::nullopt), SIRKA_MAPY,
                       VYSKA_MAPY, request.margin);
    if (input.area)
        input.layers = shippedLayers(input, frame);
    if (input.area && input.area->main && !request.select.isEmpty())
        leaveOutOffTheMap(frame, input, problems);
    refuseOffTheMap(frame, input);
    std::vector<QPoint> points;
    for (const PlaceRow& p : input.places)
        points.push_back(frame.toPixel({p.longitude, p.latitude}));
    return {points, frame, {}, {}, {}};
}

// What the full map shows round the places when it is drawn from the shipped data: the ranks,
// the neighbouring countries (and regions) by their Slovak names, the scale at the centre.
engine::MapContext contextOf(const QuizInput& input, const std::optional<MapFrame>& frame) {
    if (!frame || !input.area)
        return {};
    std::vector<engine::PlaceRank> ranks;
    for (const PlaceRow& p : input.places)
        ranks.push_back(engine::rankOf(p.featureCode));
    return engine::atlasContext(*input.store, *frame, *input.area, input.layers, std::move(ranks),
                                PICTURE.size().toSize());
}

} // namespace

bool onTheArea(const MapFrame& frame, const QuizInput& input, QPointF lonLat) {
    return fitsOn(frame, AreaOnPicture(frame, input.layers.country), lonLat);
}

// The insets asked for, each in its corner; those that cannot be drawn are errors.
std::vector<Inset> planInsets(const MakeRequest& request, const QuizInput& input,
                              Problems& problems) {
    std::vector<Inset> insets;
    std::vector<QRect> boxes;
    for (const QString& text : request.insets) {
        QString why;
        const std::optional<InsetSpec> spec = parseInset(text, why);
        if (!spec || !input.store || !input.area) {
            problems.errors.push_back(
                spec ? QStringLiteral("--inset kreslí z dodaných údajov: chce --area") : why);
            continue;
        }
        if (spec->degrees) {
            const QRectF& d = *spec->degrees;
            const engine::Segment ring{
                QStringLiteral("výrez"),
                {d.topLeft(), d.topRight(), d.bottomRight(), d.bottomLeft(), d.topLeft()},
                0};
            insets.emplace_back(*spec, spec->area, std::vector{ring}, boxes,
                                PICTURE.size().toSize());
            boxes.push_back(insets.back().box());
            continue;
        }
        try {
            engine::Area area = engine::resolveArea(*input.store, spec->area);
            const bool within =
                std::all_of(area.countries.begin(), area.countries.end(), [&](const QString& code) {
                    return input.area->countries.contains(code);
                });
            if (!within) {
                problems.errors.push_back(
                    QStringLiteral("--inset „%1“: %2 nie je časť územia mapy (%3)")
                        .arg(text, area.label, input.area->label));
                continue;
            }
            insets.emplace_back(*spec, area.label, area.outline, boxes, PICTURE.size().toSize());
            boxes.push_back(insets.back().box());
        } catch (const engine::GeoError& e) {
            problems.errors.push_back(QStringLiteral("--inset „%1“: %2").arg(text, e.message()));
        }
    }
    return insets;
}

std::optional<QuizMap> projectAndDraw(const MakeRequest& request, QuizInput& input,
                                      Problems& problems, bool withFullMap) {
    Projected projected = project(request, input, problems);
    if (!input.list.ok()) {
        for (const QString& message : input.list.messages())
            problems.errors.push_back(message);
        problems.errorsNotListed = input.list.problemsLeftOut;
        return std::nullopt;
    }

    QuizMap map;
    map.points = std::move(projected.points);
    if (projected.frame)
        map.frame = projected.frame->parameters();
    map.insets = projected.insetTexts;
    std::vector<QRect> boxes;
    for (const engine::InsetPicture& inset : projected.insets)
        boxes.push_back(inset.box);
    QImage& blank = map.quiz.blank;
    if (projected.frame) {
        blank = engine::drawBlankMap(*projected.frame, input.layers, map.points,
                                     PICTURE.size().toSize(), projected.insets);
    } else {
        blank = input.picture->image;
        engine::drawDots(blank, map.points);
    }
    map.context = contextOf(input, projected.frame);
    map.context.insets = boxes;
    map.context.enlarged = projected.enlarged;
    if (!withFullMap)
        return map;
    std::vector<std::string> names;
    for (const PlaceRow& p : input.places)
        names.push_back(p.name);
    engine::FullMap full;
    try {
        full = engine::drawFullMap(blank, map.points, names, {}, {}, map.context);
    } catch (const std::runtime_error& e) {
        problems.errors.push_back(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
    map.quiz.full = std::move(full.image);
    for (std::size_t i : full.unplaced) {
        const PlaceRow& p = input.places[i];
        // A place of a selection has no line of a file to point to.
        const QString where =
            p.line > 0 ? QStringLiteral("%1:%2: ").arg(request.places).arg(p.line) : QString();
        const QString text =
            where + QStringLiteral("názov %1 sa na plnú mapu nezmestil (bod %2, %3)")
                        .arg(engine::inQuotes(p.name))
                        .arg(map.points[i].x())
                        .arg(map.points[i].y());
        (request.allowUnplaced ? problems.notes : problems.errors).push_back(text);
    }
    if (!full.unplaced.empty() && !request.allowUnplaced) {
        problems.errors.push_back(
            QStringLiteral("%1 bez miesta na plnej mape; vynechajte niektoré miesta, alebo s "
                           "--allow-unplaced to nie je chyba")
                .arg(engine::countOf(static_cast<qsizetype>(full.unplaced.size()), "názov", "názvy",
                                     "názvov")));
        return std::nullopt;
    }
    for (std::size_t i = 0; i < input.places.size(); ++i)
        map.quiz.records.push_back({input.places[i].name, map.points[i].x(), map.points[i].y()});
    return map;
}

} // namespace mapmaker
