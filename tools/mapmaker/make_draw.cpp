// make, second step: where each place falls on the picture, the places that cannot be on
// it, and the two maps.
#include "mapmaker/make.h"

#include "engine/projection.h"
#include "engine/text.h"

#include "atlas/mapa.h"

#include <QLineF>
#include <QPolygonF>
#include <cmath>
#include <stdexcept>

namespace mapmaker {

namespace {

using engine::MapFrame;
using engine::Place;

constexpr int MARGIN = 20;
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
            rings_.push_back(polygon);
        }
    }

    bool holds(QPointF p) const {
        bool inside = false;
        for (const QPolygonF& ring : rings_) {
            for (qsizetype k = 0; k < ring.size(); ++k) {
                const QPointF a = ring[k];
                const QPointF b = ring[(k + 1) % ring.size()];
                if (nearSegment(p, a, b))
                    return true;
                if ((a.y() > p.y()) != (b.y() > p.y()) &&
                    p.x() < a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y()))
                    inside = !inside;
            }
        }
        return inside;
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
};

bool onPicture(QPointF p) {
    // Pixel x covers x..x+1, so the right and bottom edges are off the picture.
    return p.x() >= 0 && p.x() < PICTURE.width() && p.y() >= 0 && p.y() < PICTURE.height();
}

QString where(const QString& path, const Place& p) {
    return QStringLiteral("%1:%2: miesto %3 (%4, %5)")
        .arg(path)
        .arg(p.line)
        .arg(engine::inQuotes(p.name))
        .arg(p.latitude)
        .arg(p.longitude);
}

// Places that cannot be on this map: off the picture, off the area, or a line given twice.
void refuseMisplaced(const MakeRequest& request, const MapFrame& frame, const QuizInput& input,
                     Problems& problems) {
    const AreaOnPicture area(frame, input.layers.country);
    const auto fits = [&](QPointF lonLat) {
        const QPointF p = frame.toPicture(lonLat);
        return onPicture(p) && area.holds(p);
    };
    const std::vector<Place>& places = input.places;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Place& p = places[i];
        const QPointF at = frame.toPicture({p.longitude, p.latitude});
        // Latitude and longitude the other way round is the usual slip of a copied list.
        const bool swapped = std::abs(p.longitude) <= 90 && fits({p.latitude, p.longitude});
        const QString hint = swapped ? QStringLiteral("zamenené stĺpce? (najprv zemepisná šírka, "
                                                      "potom dĺžka)")
                                     : QStringLiteral("mimo územia?");
        if (!onPicture(at)) {
            problems.errors.push_back(
                QStringLiteral("%1 leží mimo mapy; %2").arg(where(request.places, p), hint));
        } else if (!area.holds(at)) {
            problems.errors.push_back(QStringLiteral("%1 leží mimo územia mapy%2")
                                          .arg(where(request.places, p),
                                               swapped ? QStringLiteral("; ") + hint : QString()));
        }
        for (std::size_t j = 0; j < i; ++j) {
            const Place& q = places[j];
            if (q.name == p.name && q.latitude == p.latitude && q.longitude == p.longitude) {
                problems.errors.push_back(QStringLiteral("%1:%2: miesto %3 je v zozname už na "
                                                         "riadku %4")
                                              .arg(request.places)
                                              .arg(p.line)
                                              .arg(engine::inQuotes(p.name))
                                              .arg(q.line));
                break;
            }
        }
    }
}

std::vector<QPointF> placesOf(const std::vector<Place>& places) {
    std::vector<QPointF> out;
    for (const Place& p : places)
        out.emplace_back(p.longitude, p.latitude);
    return out;
}

} // namespace

std::optional<QuizMap> projectAndDraw(const MakeRequest& request, const QuizInput& input,
                                      Problems& problems) {
    const MapFrame frame = request.fit == Fit::Places
                               ? MapFrame(placesOf(input.places), SIRKA_MAPY, VYSKA_MAPY, MARGIN)
                               : MapFrame(input.layers.country, SIRKA_MAPY, VYSKA_MAPY, MARGIN);
    const std::size_t before = problems.errors.size();
    refuseMisplaced(request, frame, input, problems);
    if (problems.errors.size() != before)
        return std::nullopt;

    QuizMap map;
    std::vector<std::string> names;
    for (const Place& p : input.places) {
        map.points.push_back(frame.toPixel({p.longitude, p.latitude}));
        names.push_back(p.name);
    }
    map.blank = engine::drawBlankMap(frame, input.layers, map.points, PICTURE.size().toSize());
    engine::FullMap full;
    try {
        full = engine::drawFullMap(map.blank, map.points, names);
    } catch (const std::runtime_error& e) {
        problems.errors.push_back(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
    map.full = std::move(full.image);
    for (std::size_t i : full.unplaced) {
        const Place& p = input.places[i];
        const QString text =
            QStringLiteral("%1:%2: názov %3 sa na plnú mapu nezmestil (bod %4, %5)")
                .arg(request.places)
                .arg(p.line)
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
    for (std::size_t i = 0; i < input.places.size(); ++i) {
        map.body += QByteArray::fromStdString(input.places[i].name) + '\n';
        map.body += QByteArray::number(map.points[i].x()) + ' ' +
                    QByteArray::number(map.points[i].y()) + '\n';
    }
    return map;
}

} // namespace mapmaker
