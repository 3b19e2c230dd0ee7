// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/geo/geo_lookup.h"
#include "engine/geo/world_regions.h"

#include "engine/geo/even_odd.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <optional>
#include <set>

namespace engine {

namespace {

// Levenshtein distance, given up once it exceeds limit (then limit + 1).
int editDistance(const QString& a, const QString& b, int limit) {
    // Every missing or extra letter costs at least one edit, so the difference in length is a
    // lower bound and settles most pairs without filling a row.
    if (std::abs(a.size() - b.size()) > limit)
        return limit + 1;
    // One row of the table is kept and overwritten: row[j] is the cost of turning the first i
    // letters of a into the first j letters of b.
    std::vector<int> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value at j - 1, which the inner loop has already overwritten by
        // the time it is needed for a substitution.
        int diagonal = row[0];
        row[0] = int(i);
        int best = row[0];
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int up = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
            best = std::min(best, row[j]);
        }
        // The smallest value of a row does not shrink in later rows, so the final distance would
        // exceed limit too.
        if (best > limit)
            return limit + 1;
    }
    // This last cell can still be above limit though the row's best was not, so callers compare
    // the result with limit themselves.
    return row[b.size()];
}

// Up to 8 letters two edits are allowed, then a third of the length: 9 letters give 3, 12 give 4.
// Callers pass the result to editDistance as its limit.
int allowedDistance(const QString& folded) {
    return std::max(2, int(folded.size()) / 3);
}

// The nearest of the keys to the folded query, best first, at most count of them; each key
// carries its display text and a weight (population) that orders equal distances.
struct Suggestion {
    int distance;
    std::int64_t weight;
    QString text;
    // Smaller distance first, then larger weight (hence the reversed comparison), then the text,
    // so that equal candidates come out in the same order on each run.
    bool operator<(const Suggestion& o) const {
        if (distance != o.distance)
            return distance < o.distance;
        if (weight != o.weight)
            return weight > o.weight;
        return text < o.text;
    }
};

// Sorting comes first so that the copy kept of a repeated text is its nearest one. count must be
// at least 1, since the size is compared with it after an append.
QStringList nearest(std::vector<Suggestion> candidates, int count) {
    std::sort(candidates.begin(), candidates.end());
    QStringList out;
    for (const Suggestion& s : candidates) {
        if (!out.contains(s.text))
            out.append(s.text);
        if (out.size() == count)
            break;
    }
    return out;
}

QString quoted(const QString& s) {
    return QStringLiteral("„%1“").arg(s);
}

QString population(std::int64_t n) {
    return QLocale(QLocale::Slovak, QLocale::Slovakia).toString(qlonglong(n));
}

// Each of the four passes cuts the polygon by one side and hands its result to the next. out ends
// up either empty or a closed ring whose last point repeats its first.
void clipRing(const std::vector<QPointF>& ring, const LonLatBox& box, std::vector<QPointF>& out) {
    // Sutherland-Hodgman against each side of the box; a filled area may run along the box.
    std::vector<QPointF> pts(ring.begin(), ring.end());
    // The closing point is dropped while clipping, because the passes join the last point to the
    // first themselves; it is added again at the end.
    if (pts.size() > 1 && pts.front() == pts.back())
        pts.pop_back();
    // A ring wholly beyond one side leaves no points, and the loop must stop there because
    // pts.back() needs at least one.
    for (int side = 0; side < 4 && !pts.empty(); ++side) {
        const auto inside = [&](QPointF p) {
            switch (side) {
            case 0:
                return p.x() >= box.west;
            case 1:
                return p.x() <= box.east;
            case 2:
                return p.y() >= box.south;
            default:
                return p.y() <= box.north;
            }
        };
        // Called just for an edge with one end inside and one outside, so the divisor is not zero.
        // With west = 10, a = (8, 4) and b = (12, 6), t is 0.5 and the cut is (10, 5).
        const auto cut = [&](QPointF a, QPointF b) {
            const double edge = side == 0   ? box.west
                                : side == 1 ? box.east
                                : side == 2 ? box.south
                                            : box.north;
            if (side < 2) {
                const double t = (edge - a.x()) / (b.x() - a.x());
                return QPointF(edge, a.y() + t * (b.y() - a.y()));
            }
            const double t = (edge - a.y()) / (b.y() - a.y());
            return QPointF(a.x() + t * (b.x() - a.x()), edge);
        };
        std::vector<QPointF> next;
        // Starting from the last point makes the closing edge the first one examined.
        QPointF prev = pts.back();
        for (const QPointF cur : pts) {
            if (inside(cur)) {
                // An edge coming in adds the cut and then its end point; one going out adds the
                // cut alone; one staying outside adds nothing.
                if (!inside(prev))
                    next.push_back(cut(prev, cur));
                next.push_back(cur);
            } else if (inside(prev)) {
                next.push_back(cut(prev, cur));
            }
            prev = cur;
        }
        pts = std::move(next);
    }
    out.clear();
    // Fewer than three points enclose no area, so the ring is dropped and out stays empty.
    if (pts.size() < 3)
        return;
    out = std::move(pts);
    out.push_back(out.front());
}

// Appends to out without clearing it, so that layersFor can gather the rings of many countries in
// one layer.
void clipAreas(const std::vector<Segment>& rings, const LonLatBox& frame,
               std::vector<Segment>& out) {
    for (const Segment& ring : rings) {
        // Each ring gets its own box, since the box of a whole country may meet the frame while a
        // distant island of it does not.
        LonLatBox box;
        for (const QPointF p : ring.points)
            box.add(p);
        if (!box.intersects(frame))
            continue;
        Segment cut{ring.name, {}, ring.line};
        clipRing(ring.points, frame, cut.points);
        if (!cut.points.empty())
            out.push_back(std::move(cut));
    }
}

// The pieces of a line inside the box (Liang-Barsky on each step).
void clipLine(const Segment& line, const LonLatBox& box, std::vector<Segment>& out) {
    Segment piece{line.name, {}, line.line};
    // Ends the current piece. A single point is no line and is thrown away; afterwards piece is
    // empty and ready for the next stretch.
    const auto flush = [&] {
        if (piece.points.size() >= 2)
            out.push_back(piece);
        piece.points.clear();
    };
    // Written as i + 1 < size because size() - 1 would wrap round for a line without points.
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
        const QPointF a = line.points[i], b = line.points[i + 1];
        double t0 = 0, t1 = 1;
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        // One entry per side, west, east, south, north: p is negative where the step heads inward
        // across that side, and q is how far a lies inside it.
        const std::array<double, 4> p{-dx, dx, -dy, dy};
        const std::array<double, 4> q{a.x() - box.west, box.east - a.x(), a.y() - box.south,
                                      box.north - a.y()};
        bool visible = true;
        for (int k = 0; k < 4 && visible; ++k) {
            // The step runs parallel to this side, so it is either wholly within it or wholly
            // beyond, and dividing by p would be impossible.
            if (p[k] == 0) {
                visible = q[k] >= 0;
            } else {
                // t is where the step meets the side, as a fraction of its length. From x = 8 to x
                // = 12 with west = 10, p is -4 and q is -2, so t0 becomes 0.5; the visible part
                // runs from t0 to t1.
                const double t = q[k] / p[k];
                if (p[k] < 0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
                visible = t0 <= t1;
            }
        }
        if (!visible) {
            flush();
            continue;
        }
        const QPointF from(a.x() + t0 * dx, a.y() + t0 * dy), to(a.x() + t1 * dx, a.y() + t1 * dy);
        // A step that begins where the last one ended continues the piece. Otherwise the line has
        // come in from outside and a new piece starts at the entry point.
        if (piece.points.empty() || piece.points.back() != from) {
            flush();
            piece.points.push_back(from);
        }
        piece.points.push_back(to);
        // The step was cut short by a side, so the line leaves the box here and whatever follows
        // belongs to another piece.
        if (t1 < 1)
            flush();
    }
    flush();
}

// Asks for ASCII because isLetter also accepts accented letters, and "šk" should be looked up as a
// name rather than as a code.
bool isCode(const QString& token) {
    return token.size() == 2 && token[0].isLetter() && token[1].isLetter() &&
           token[0].unicode() < 128 && token[1].unicode() < 128;
}

// Either lookup may give null; the label then has just the other part, or is empty when both fail.
QString regionLabel(const GeoStore& store, const GeoPlace& place) {
    const Region* region = store.region(place.country, place.region);
    const Country* country = store.country(place.country);
    QStringList parts;
    if (region)
        parts << region->displayName();
    if (country)
        parts << country->displayName();
    return parts.join(u", ");
}

// Letters that decompose into no base letter, and dashes and apostrophes of one kind.
constexpr std::pair<char16_t, const char*> SPECIAL[] = {
    {u'ł', "l"},  {u'ø', "o"},  {u'đ', "d"},  {u'ħ', "h"}, {u'ı', "i"}, {u'ß', "ss"},
    {u'æ', "ae"}, {u'œ', "oe"}, {u'þ', "th"}, {u'‐', "-"}, {u'‑', "-"}, {u'–', "-"},
    {u'—', "-"},  {u'’', "'"},  {u'ʼ', "'"},  {u'`', "'"}};

} // namespace

// Brings spellings of a name to one key: "  Łódź " becomes "lodz" and "Prešovský   Kraj" becomes
// "presovsky kraj". Both sides of a comparison must be folded, the stored name as well as the
// query.
QString foldName(const QString& name) {
    // Most names are plain ASCII, which needs no decomposition.
    const bool ascii =
        std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    // Decomposition splits an accented letter into its base and a combining mark, which the loop
    // drops. Case goes here too, so SPECIAL needs small letters alone.
    const QString decomposed =
        ascii ? name.toLower() : name.normalized(QString::NormalizationForm_KD).toCaseFolded();
    QString out;
    out.reserve(decomposed.size());
    bool blank = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.isSpace()) {
            // A blank is remembered and written when the next letter arrives. Leading and trailing
            // blanks thus vanish and a run of them becomes one space.
            blank = !out.isEmpty();
            continue;
        }
        if (blank) {
            out.append(u' ');
            blank = false;
        }
        // The backtick is the one ASCII character in SPECIAL, so other ASCII characters skip the
        // search.
        const auto special =
            c.unicode() < 0x80 && c != u'`'
                ? std::end(SPECIAL)
                : std::find_if(std::begin(SPECIAL), std::end(SPECIAL),
                               [&](const auto& e) { return e.first == c.unicode(); });
        if (special != std::end(SPECIAL))
            out.append(QLatin1StringView(special->second));
        else
            out.append(c);
    }
    return out;
}

// A smaller number means a more important place. PlaceFinder::find sorts by it before population,
// so a small seat comes before a larger ordinary town.
int GeoPlace::rank() const {
    if (featureCode == u"PPLC")
        return 0;
    if (featureCode == u"PPLA")
        return 1;
    // Catches the longer codes such as PPLA2; plain PPLA shares the prefix and has to be tested
    // before.
    if (featureCode.startsWith(u"PPLA"))
        return 2;
    if (featureCode == u"PPLX")
        return 4;
    if (featureCode == u"PPLH" || featureCode == u"PPLQ" || featureCode == u"PPLW" ||
        featureCode == u"PPLCH")
        return 5;
    return 3;
}

bool Area::holds(const GeoPlace& place) const {
    if (!countries.contains(place.country))
        return false;
    if (!region)
        return true;
    // Comparing codes is the cheap way. The outline is tested when areaOfName found that no place
    // can be matched by the region's code.
    if (!byOutline)
        return place.region == region->code;
    return insideEvenOdd(place.lonLat(), box, outline);
}

namespace {

// One or more countries by their ISO codes.
Area areaOfCodes(const GeoStore& store, const QStringList& tokens) {
    Area area;
    QStringList unknown, labels;
    for (const QString& token : tokens) {
        const Country* c = store.country(token);
        // Unknown codes are collected instead of throwing at the first, so that one message names
        // them all.
        if (!c) {
            unknown << token.toUpper();
            continue;
        }
        // For "SK,SK" the rings must not enter the outline twice: read even-odd, the two copies
        // would cancel each other. The store's code is compared, not the token as typed.
        if (area.countries.contains(c->code))
            continue;
        area.countries << c->code;
        labels << c->displayName();
        area.outline.insert(area.outline.end(), c->rings.begin(), c->rings.end());
        area.box.add(c->box);
    }
    if (!unknown.isEmpty()) {
        throw GeoError(QStringLiteral("neznámy kód krajiny: %1 (kódy sú podľa ISO 3166-1, "
                                      "napr. SK, CZ, AT, HU, PL, DE, UA)")
                           .arg(unknown.join(u", ")));
    }
    area.label = labels.join(u", ");
    return area;
}

// A country or a region by its name, folded; nothing when no area has it.
std::optional<Area> areaOfName(const GeoStore& store, const QString& text, const QString& folded) {
    Area area;
    // Countries are tried first, then world regions, then regions, and the first kind that matches
    // wins. A region sharing its name with a country is therefore not reached by name.
    for (const Country& c : store.countries()) {
        if (foldName(c.name) == folded || (!c.nameSk.isEmpty() && foldName(c.nameSk) == folded)) {
            area.countries << c.code;
            area.label = c.displayName();
            area.outline = c.rings;
            area.box = c.box;
            return area;
        }
    }
    if (const WorldRegion* w = findWorldRegion(text))
        return worldRegionArea(store, *w);
    std::vector<const Region*> hits;
    // All regions are gone through, without stopping at the first hit, because a name held by two
    // of them has to be reported as ambiguous.
    for (const Region& r : store.regions()) {
        bool match =
            foldName(r.name) == folded || (!r.nameSk.isEmpty() && foldName(r.nameSk) == folded);
        for (const QString& alt : r.alternateNames)
            match = match || foldName(alt) == folded;
        if (match)
            hits.push_back(&r);
    }
    if (hits.size() > 1) {
        QStringList list;
        for (const Region* r : hits) {
            const Country* c = store.country(r->country);
            // Falls back to the bare country code when the store has no such country.
            list << QStringLiteral("%1 (%2)").arg(r->displayName(),
                                                  c ? c->displayName() : r->country);
        }
        throw GeoError(
            QStringLiteral("územie %1 je nejednoznačné: %2").arg(quoted(text), list.join(u"; ")));
    }
    if (hits.empty())
        return std::nullopt;
    const Region* r = hits.front();
    area.countries << r->country;
    // Points into the store, as does the list of hits, so the store has to live as long as the
    // Area.
    area.region = r;
    area.label = r->displayName();
    area.outline = r->rings;
    area.box = r->box;
    // With no code, or a code that no place of the country carries, comparing codes would leave
    // the area without places; Area::holds then goes by the outline.
    area.byOutline =
        r->code.isEmpty() ||
        std::none_of(store.places().begin(), store.places().end(), [&](const GeoPlace& p) {
            return p.country == r->country && p.region == r->code;
        });
    return area;
}

// What to say of an unknown area: the names of countries and regions spelt nearest.
QString unknownArea(const GeoStore& store, const QString& text, const QString& folded) {
    const int limit = allowedDistance(folded);
    std::vector<Suggestion> candidates;
    // A country or region is tried under both its names but shown by one, and nearest() drops the
    // repeat. The weight is 0, so equal distances are ordered by text.
    const auto consider = [&](const QString& name, const QString& shown) {
        const int d = editDistance(folded, foldName(name), limit);
        if (d <= limit)
            candidates.push_back({d, 0, shown});
    };
    for (const Country& c : store.countries()) {
        consider(c.name, c.displayName());
        if (!c.nameSk.isEmpty())
            consider(c.nameSk, c.displayName());
    }
    for (const Region& r : store.regions()) {
        consider(r.name, r.displayName());
        if (!r.nameSk.isEmpty())
            consider(r.nameSk, r.displayName());
    }
    for (const WorldRegion& w : worldRegions())
        consider(w.name, w.name);
    const QStringList near = nearest(std::move(candidates), 5);
    QString message = QStringLiteral("neznáme územie %1").arg(quoted(text));
    if (!near.isEmpty())
        message += QStringLiteral("; podobné: %1").arg(near.join(u", "));
    message += QStringLiteral(" (napíšte kód krajiny podľa ISO 3166-1, napr. SK alebo "
                              "AT,CZ,HU, alebo názov kraja, napr. Prešovský kraj)");
    return message;
}

} // namespace

Area resolveArea(const GeoStore& store, const QString& spec) {
    const QString text = spec.trimmed();
    if (text.isEmpty())
        throw GeoError(QStringLiteral("územie nie je zadané; napíšte kód krajiny (napr. SK "
                                      "alebo AT,CZ,HU) alebo názov kraja"));
    const QStringList tokens =
        text.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
    // Text made up wholly of two-letter tokens is read as codes and not tried as a name, so
    // "AT,CZ,HU" gives three countries. One longer word is enough to make the whole text a name.
    if (std::all_of(tokens.begin(), tokens.end(), isCode))
        return areaOfCodes(store, tokens);
    // The whole text is folded, not its tokens, since names may contain blanks and commas.
    const QString folded = foldName(text);
    if (std::optional<Area> area = areaOfName(store, text, folded))
        return std::move(*area);
    throw GeoError(unknownArea(store, text, folded));
}

// Sorts the outlines into layers by their relation to the area. Boxes are compared before any
// clipping, so that shapes far from the frame cost almost nothing.
AreaLayers layersFor(const GeoStore& store, const Area& area, const LonLatBox& frame) {
    AreaLayers layers;
    // The area's own outline is passed on whole; the other layers are clipped to the frame.
    layers.area = area.outline;
    for (const Country& c : store.countries()) {
        if (!c.box.intersects(frame))
            continue;
        if (!area.countries.contains(c.code))
            clipAreas(c.rings, frame, layers.neighbours);
        else if (area.region)
            clipAreas(c.rings, frame, layers.rest);
    }
    for (const Region& r : store.regions()) {
        // Goes by country, so for an area of one region its sister regions are included as well.
        if (area.countries.contains(r.country) && r.box.intersects(frame))
            clipAreas(r.rings, frame, layers.regions);
    }
    for (const Water& w : store.lakes()) {
        if (w.box.intersects(frame))
            clipAreas(w.parts, frame, layers.lakes);
    }
    for (const Water& w : store.rivers()) {
        if (!w.box.intersects(frame))
            continue;
        // Rivers are open lines; clipRing would close them along the side of the box.
        for (const Segment& part : w.parts)
            clipLine(part, frame, layers.rivers);
    }
    return layers;
}

struct PlaceFinder::Impl {
    const GeoStore* store = nullptr;
    QString areaLabel;
    // The int in an entry is an index into this list, whose pointers lead into the store.
    std::vector<const GeoPlace*> places;
    // Each name leads to the last of its entries; an entry is a place and the entry before it
    // of the same name (or -1). Fewer allocations than a list per name.
    QHash<QString, int> exact;
    QHash<QString, int> folded;
    std::vector<std::pair<int, int>> entries;

    // If places 0 and 5 share a name, entries gets (0, -1) and then (5, 0), and the index moves
    // from entry 0 to entry 1. Following the chain from there gives place 5, then place 0.
    void add(QHash<QString, int>& index, const QString& key, int place) {
        const auto it = index.find(key);
        if (it == index.end()) {
            index.insert(key, int(entries.size()));
            entries.emplace_back(place, -1);
        } else if (entries[std::size_t(*it)].first != place) {
            // Reached when the newest entry belongs to another place. A place whose names fold
            // alike, such as "Košice" and "Kosice", is entered once, which works because the
            // constructor adds all names of a place together.
            entries.emplace_back(place, *it);
            *it = int(entries.size()) - 1;
        }
    }

    // Walks the chain back to -1, so the places come in reverse order of entry and find() has to
    // sort them.
    std::vector<const GeoPlace*> placesFrom(int entry) const {
        std::vector<const GeoPlace*> out;
        for (; entry >= 0; entry = entries[std::size_t(entry)].second) {
            const GeoPlace* p = places[std::size_t(entries[std::size_t(entry)].first)];
            if (std::find(out.begin(), out.end(), p) == out.end())
                out.push_back(p);
        }
        return out;
    }
};

// Indexes the places of the area under each of their names, as spelt and folded. It keeps pointers
// to the store and its places, so the store must stay alive and unchanged while the finder is
// used.
PlaceFinder::PlaceFinder(const GeoStore& store, const Area& area) {
    auto impl = std::make_shared<Impl>();
    impl->store = &store;
    impl->areaLabel = area.label;
    impl->exact.reserve(qsizetype(store.places().size()));
    impl->folded.reserve(qsizetype(store.places().size()));
    for (const GeoPlace& p : store.places()) {
        if (!area.holds(p))
            continue;
        // Taken before the push, so that it is the index the place is about to get.
        const int i = int(impl->places.size());
        impl->places.push_back(&p);
        QStringList names{p.name};
        if (!p.nameSk.isEmpty())
            names << p.nameSk;
        names << p.alternateNames;
        for (const QString& n : names) {
            impl->add(impl->exact, n, i);
            impl->add(impl->folded, foldName(n), i);
        }
    }
    impl_ = std::move(impl);
}

Lookup PlaceFinder::find(const QString& name, bool largest) const {
    const Impl& d = *impl_;
    const QString text = name.simplified();
    Lookup result;
    const QString folded = foldName(text);
    // An exact spelling wins over a folded one: with both "Lehota" and "Lehôta" in the area, each
    // finds its own places. The folded index is used when the exact one has nothing, and -1 means
    // neither has.
    const int entry = d.exact.value(text, d.folded.value(folded, -1));
    if (entry >= 0) {
        std::vector<const GeoPlace*> found = d.placesFrom(entry);
        std::sort(found.begin(), found.end(), [](const GeoPlace* a, const GeoPlace* b) {
            if (a->rank() != b->rank())
                return a->rank() < b->rank();
            if (a->population != b->population)
                return a->population > b->population;
            // The id settles full ties, so the choice does not depend on the order of entry.
            return a->id < b->id;
        });
        // A part of a city is no rival to a town of the name; a capital or a regional seat
        // is the place before any lower one (a district seat and a town are alike).
        if (!found.front()->partOrFormer()) {
            // Erases from the first such place to the end, which relies on the sort having put
            // them behind the others. The front one stays, so found is not left empty.
            found.erase(std::find_if(found.begin(), found.end(),
                                     [](const GeoPlace* p) { return p->partOrFormer(); }),
                        found.end());
        }
        // Ranks 0 and 3 give the capital, while ranks 2 and 3, or two places of rank 1, stay
        // ambiguous unless largest is set. found[1] is read just when there are at least two.
        if (found.size() == 1 || largest ||
            (found[0]->rank() <= 1 && found[0]->rank() < found[1]->rank())) {
            result.outcome = Lookup::Outcome::Found;
            result.place = found.front();
            QStringList elsewhere;
            for (const GeoPlace* p : found) {
                // The note names at most three namesakes, and just those abroad; others in the
                // same country are passed over silently.
                if (p->country != result.place->country && elsewhere.size() < 3)
                    elsewhere << QStringLiteral("%1 (%2)").arg(p->displayName(),
                                                               regionLabel(*d.store, *p));
            }
            if (!elsewhere.isEmpty()) {
                result.note = QStringLiteral("%1: vzaté %2 (%3); rovnaký názov má v inej krajine "
                                             "aj %4")
                                  .arg(quoted(text), result.place->displayName(),
                                       regionLabel(*d.store, *result.place), elsewhere.join(u", "));
            }
            return result;
        }
        result.outcome = Lookup::Outcome::Ambiguous;
        result.candidates = found;
        QStringList list;
        for (const GeoPlace* p : found) {
            // The message lists eight places and then the total, while candidates holds them all.
            if (list.size() == 8) {
                list << QStringLiteral("a ďalšie (%1 spolu)").arg(found.size());
                break;
            }
            list << QStringLiteral("%1 (%2, %3 obyvateľov)")
                        .arg(p->displayName(), regionLabel(*d.store, *p),
                             population(p->population));
        }
        result.message = QStringLiteral("%1 je viac miest: %2; napíšte súradnice alebo použite "
                                        "--largest (vezme najvýznamnejšie, z rovnako "
                                        "významných najľudnatejšie)")
                             .arg(quoted(text), list.join(u"; "));
        return result;
    }

    const int limit = allowedDistance(folded);
    std::vector<Suggestion> candidates;
    // A linear scan over all folded names, run just when nothing matched; editDistance giving up
    // early keeps it bearable.
    for (auto it = d.folded.cbegin(); it != d.folded.cend(); ++it) {
        const int dist = editDistance(folded, it.key(), limit);
        if (dist > limit)
            continue;
        // The key may be an alternate name, but the suggestion shows the display name. Several
        // keys can therefore yield the same text, which nearest() reduces to one.
        for (const GeoPlace* p : d.placesFrom(it.value()))
            candidates.push_back({dist, p->population, p->displayName()});
    }
    result.suggestions = nearest(std::move(candidates), 5);
    result.message =
        QStringLiteral("neznáme miesto %1 (územie: %2)").arg(quoted(text), d.areaLabel);
    if (!result.suggestions.isEmpty())
        result.message += QStringLiteral("; podobné: %1").arg(result.suggestions.join(u", "));
    result.message += QStringLiteral("; pridajte za názov zemepisnú šírku a dĺžku");
    return result;
}

Selection parseSelection(const QString& rules) {
    Selection s;
    // Blanks separate rules too, so "population >= 20000" falls into three tokens and is refused;
    // it has to be written without them.
    const QStringList tokens =
        rules.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
    if (tokens.isEmpty())
        throw GeoError(QStringLiteral("výber nie je zadaný; možné pravidlá: capitals, "
                                      "regional-seats, district-seats, population>=POČET"));
    // At most 12 digits, so the number fits into 64 bits and toLongLong cannot overflow.
    static const QRegularExpression populationRule(QStringLiteral("^population>=(\\d{1,12})$"));
    for (const QString& token : tokens) {
        const QString t = token.toLower();
        if (t == u"capitals") {
            s.capitals = true;
        } else if (t == u"regional-seats") {
            s.regionalSeats = true;
        } else if (t == u"district-seats") {
            s.districtSeats = true;
        } else if (const auto m = populationRule.match(t); m.hasMatch()) {
            // Of several population rules the strictest holds: 5000 and 20000 together give 20000.
            s.minPopulation = std::max<std::int64_t>(s.minPopulation, m.captured(1).toLongLong());
        } else {
            throw GeoError(QStringLiteral("neznáme pravidlo výberu %1; možné sú: capitals, "
                                          "regional-seats, district-seats, population>=POČET "
                                          "(napr. population>=20000), oddelené čiarkou")
                               .arg(quoted(token)));
        }
    }
    return s;
}

std::vector<const GeoPlace*> selectPlaces(const GeoStore& store, const Area& area,
                                          const Selection& selection) {
    std::vector<const GeoPlace*> held;
    for (const GeoPlace& p : store.places()) {
        if (area.holds(p) && !p.partOrFormer())
            held.push_back(&p);
    }
    // One seat per region: its most populous PPLA, or the capital where it has none (GeoNames
    // gives two for a region whose offices are split).
    std::set<const GeoPlace*> seats;
    if (selection.regionalSeats || selection.districtSeats) {
        QHash<QString, const GeoPlace*> seatOf;
        for (const GeoPlace* p : held) {
            if (p->featureCode != u"PPLA")
                continue;
            // A reference into the hash: a region seen for the first time gets a null pointer,
            // which the next lines replace. Equal populations keep the earlier place.
            const GeoPlace*& seat = seatOf[p->country + u'.' + p->region];
            if (!seat || p->population > seat->population)
                seat = p;
        }
        // Needs the finished first pass, since a capital stands in just for a region where no PPLA
        // was found.
        for (const GeoPlace* p : held) {
            if (p->featureCode == u"PPLC" && !seatOf.contains(p->country + u'.' + p->region))
                seatOf[p->country + u'.' + p->region] = p;
        }
        for (const GeoPlace* p : std::as_const(seatOf))
            seats.insert(p);
    }
    const bool anyKind = selection.capitals || selection.regionalSeats || selection.districtSeats;
    std::vector<const GeoPlace*> out;
    for (const GeoPlace* p : held) {
        // The minimum applies on top of the kinds, whereas the kinds add up: "capitals,
        // regional-seats, population>=20000" takes either kind, but from 20000 people.
        if (p->population < selection.minPopulation)
            continue;
        const QString& code = p->featureCode;
        const bool kind = (selection.capitals && code == u"PPLC") ||
                          (selection.regionalSeats && seats.count(p)) ||
                          (selection.districtSeats && (code == u"PPLA2" || code == u"PPLA" ||
                                                       code == u"PPLC" || seats.count(p)));
        // With no kind named, the population alone decides.
        if (anyKind && !kind)
            continue;
        out.push_back(p);
    }
    // Most populous first, with the displayed name settling ties; unlike in find(), the rank plays
    // no part here.
    std::sort(out.begin(), out.end(), [](const GeoPlace* a, const GeoPlace* b) {
        if (a->population != b->population)
            return a->population > b->population;
        return a->displayName() < b->displayName();
    });
    return out;
}

} // namespace engine
