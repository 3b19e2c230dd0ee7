// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/quiz/check.h"

#include "engine/picture/labels.h"
#include "engine/quiz/half_saved.h"
#include "engine/quiz/name_clearance.h"
#include "engine/quiz/name_ink.h"
#include "engine/quiz/rules.h"
#include "engine/text/text.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"
#include "atlas/mesto.h"
#include "atlas/zistibod.h"
#include "toolkit/bitmap.h"
#include "toolkit/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <numeric>
#include <optional>
#include <span>
#include <utility>

namespace engine {

namespace {

using Severity = Finding::Severity;

class Findings {
public:
    explicit Findings(std::size_t listed = FINDINGS_PER_KIND) : perKind(listed) {}
    void error(const QString& text, std::vector<std::size_t> places = {}, Mend mend = Mend::None) {
        list.push_back({Severity::Error, text, std::move(places), mend});
    }
    void warning(const QString& text, std::vector<std::size_t> places = {}) {
        list.push_back({Severity::Warning, text, std::move(places)});
    }
    std::size_t perKind;
    std::vector<Finding> list;
};

// "… a ďalších 312 chýb: what", the closing line of a kind of finding cut short.
QString moreOf(std::size_t n, Severity severity, const char* what) {
    const bool error = severity == Severity::Error;
    const auto count = static_cast<qsizetype>(n);
    const QString more =
        n == 1 ? (error ? QStringLiteral("ďalšia chyba") : QStringLiteral("ďalšie varovanie"))
               : QStringLiteral("%1 %2").arg(
                     n <= 4 ? QStringLiteral("ďalšie") : QStringLiteral("ďalších"),
                     error ? countOf(count, "chyba", "chyby", "chýb")
                           : countOf(count, "varovanie", "varovania", "varovaní"));
    return QStringLiteral("… a %1: %2").arg(more, QString::fromUtf8(what));
}

// The findings of one kind: the first ones listed, the rest only counted and told in one
// closing line, so that a list of a million places gives a page and not millions of lines.
class Kind {
public:
    Kind(Findings& out, Severity severity, const char* what)
        : out_(out), severity_(severity), what_(what) {}
    Kind(const Kind&) = delete;
    Kind& operator=(const Kind&) = delete;
    // The closing line, when some were not listed.
    void finish() {
        if (more_ > 0)
            out_.list.push_back(
                {severity_, moreOf(more_, severity_, what_), {}, Mend::None, more_});
        more_ = 0;
    }

    bool roomLeft() const { return shown_ < out_.perKind; }
    // Whether as many of all as can be listed are.
    bool listedOf(std::size_t all) const { return shown_ >= std::min(out_.perKind, all); }
    std::size_t room() const { return out_.perKind - shown_; }

    // One finding: listed while there is room (its text made only then), else counted.
    template <typename Text>
    void add(const Text& text, std::initializer_list<std::size_t> places, Mend mend = Mend::None) {
        if (!roomLeft()) {
            ++more_;
            return;
        }
        out_.list.push_back({severity_, text(), std::vector<std::size_t>(places), mend});
        ++shown_;
    }
    // Those not listed of all, when they are counted apart.
    void total(std::size_t all) { more_ = all - shown_; }

private:
    Findings& out_;
    Severity severity_;
    const char* what_;
    std::size_t shown_ = 0;
    std::size_t more_ = 0;
};

// A file beside the missing one that was probably meant: another case (files from
// Windows), a second extension (Windows hides the first) or another format.
QString besideMissing(const QDir& dir, const QString& name) {
    const QString stem = QFileInfo(name).baseName();
    const QStringList all = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QString doubled;
    QString otherFormat;
    for (const QString& entry : all) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
        if (QFileInfo(entry).baseName().compare(stem, Qt::CaseInsensitive) != 0)
            continue;
        if (entry.startsWith(name + QLatin1Char('.'), Qt::CaseInsensitive)) {
            if (doubled.isEmpty())
                doubled = entry;
        } else if (otherFormat.isEmpty()) {
            otherFormat = entry;
        }
    }
    return doubled.isEmpty() ? otherFormat : doubled;
}

QString missing(const QString& name, const QString& what, const QString& other) {
    QString text = QStringLiteral("súbor %1 (%2) chýba").arg(name, what);
    if (other.isEmpty())
        return text;
    if (other.compare(name, Qt::CaseInsensitive) == 0) {
        text += QStringLiteral(" (je tu %1; názov musí byť presne %2, malými písmenami)")
                    .arg(other, name);
    } else if (other.startsWith(name + QLatin1Char('.'), Qt::CaseInsensitive)) {
        text += QStringLiteral(" (je tu %1; hra ho nenájde, premenujte ho na %2)").arg(other, name);
    } else if (name.endsWith(QLatin1String(".bmp"))) {
        text += QStringLiteral(" (je tu %1, hra však číta len obrázky BMP; uložte ho vo formáte "
                               "BMP ako %2)")
                    .arg(other, name);
    } else {
        text += QStringLiteral(" (je tu %1; uložte ho ako obyčajný text v kódovaní UTF-8 s "
                               "názvom %2)")
                    .arg(other, name);
    }
    return text;
}

QString city(const std::vector<Record>& records, std::size_t i) {
    return QStringLiteral("mesto %1 (záznam %2)").arg(inQuotes(records[i].name)).arg(i + 1);
}

QString point(const Record& m) {
    return QStringLiteral("(%1, %2)").arg(m.x).arg(m.y);
}

bool inside(const Record& m) {
    return m.x >= 0 && m.x < SIRKA_MAPY && m.y >= 0 && m.y < VYSKA_MAPY;
}

// For each record, the first record of the same name (itself when it is the first).
std::vector<std::uint32_t> firstOfEachName(const std::vector<Record>& records) {
    std::vector<std::uint32_t> byName(records.size());
    std::iota(byName.begin(), byName.end(), std::uint32_t{0});
    std::stable_sort(byName.begin(), byName.end(), [&](std::uint32_t a, std::uint32_t b) {
        return records[a].name < records[b].name;
    });
    std::vector<std::uint32_t> first(records.size());
    for (std::size_t k = 0; k < byName.size(); ++k) {
        const bool same = k > 0 && records[byName[k]].name == records[byName[k - 1]].name;
        first[byName[k]] = same ? first[byName[k - 1]] : byName[k];
    }
    return first;
}

void checkNames(Findings& out, const std::vector<Record>& records) {
    Kind notUtf8(out, Severity::Error, "názov nie je v kódovaní UTF-8");
    Kind empty(out, Severity::Error, "prázdny názov");
    Kind blank(out, Severity::Warning, "medzera na začiatku alebo na konci názvu");
    Kind same(out, Severity::Warning, "rovnaký názov ako skorší záznam");
    const std::vector<std::uint32_t> first = firstOfEachName(records);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& name = records[i].name;
        if (!isValidUtf8(name)) {
            notUtf8.add(
                [&] {
                    return QStringLiteral("%1: názov nie je v kódovaní UTF-8 a hra ho zobrazí "
                                          "pokazene; uložte body.txt ako UTF-8")
                        .arg(city(records, i));
                },
                {i}, Mend::ConvertToUtf8);
        }
        if (breaksLine(name)) {
            out.error(QStringLiteral("%1: názov obsahuje koniec riadka, ktorý by ho v body.txt "
                                     "rozdelil; napíšte ho na jeden riadok")
                          .arg(city(records, i)),
                      {i});
        }
        if (name.empty()) {
            empty.add([&] { return QStringLiteral("záznam %1 má prázdny názov").arg(i + 1); }, {i});
        } else if (name.front() == ' ' || name.back() == ' ' || name.front() == '\t' ||
                   name.back() == '\t') {
            blank.add(
                [&] {
                    return QStringLiteral("%1: názov má na začiatku alebo na konci medzeru, "
                                          "ktorá ostane jeho súčasťou")
                        .arg(city(records, i));
                },
                {i});
        }
        if (first[i] != i && !name.empty()) {
            same.add(
                [&] {
                    return QStringLiteral("%1 má rovnaký názov ako záznam %2; hráč ich nerozlíši")
                        .arg(city(records, i))
                        .arg(first[i] + 1);
                },
                {i, first[i]});
        }
    }
    for (Kind* kind : {&notUtf8, &empty, &blank, &same})
        kind->finish();
}

constexpr std::uint32_t NO_RECORD = std::numeric_limits<std::uint32_t>::max();

// The points on the picture and within a click's reach round it, grouped by pixel, each
// pixel's records in table order. The hit test's answer at a pixel is then the first record
// of the pixels round it, and the points near one are found without looking at any other:
// however dense the list, a check costs the list's length and the picture's size.
class PointGrid {
public:
    explicit PointGrid(const std::vector<Record>& records)
        : start_(tables().start), order_(tables().order), onPicture_(tables().onPicture) {
        start_.assign(static_cast<std::size_t>(WIDTH) * HEIGHT + 1, 0);
        // Its first row and column stay 0.
        if (onPicture_.size() != static_cast<std::size_t>(SIRKA_MAPY + 1) * (VYSKA_MAPY + 1))
            onPicture_.assign(static_cast<std::size_t>(SIRKA_MAPY + 1) * (VYSKA_MAPY + 1), 0);
        // A counting sort by pixel, filled from the back so that each pixel's records stay in
        // table order and start_ ends up at each pixel's first.
        for (const Record& r : records) {
            if (const auto cell = cellOf(r.x, r.y))
                ++start_[*cell];
        }
        std::partial_sum(start_.begin(), start_.end(), start_.begin());
        order_.resize(start_.back());
        for (std::size_t i = records.size(); i-- > 0;) {
            if (const auto cell = cellOf(records[i].x, records[i].y))
                order_[--start_[*cell]] = static_cast<std::uint32_t>(i);
        }
        // The points on the picture counted over each rectangle from its top left corner.
        for (int y = 0; y < VYSKA_MAPY; ++y) {
            const std::uint32_t* here = &start_[*cellOf(0, y)];
            const std::uint32_t* above = &onPicture_[sumAt(1, y)];
            std::uint32_t* sum = &onPicture_[sumAt(1, y + 1)];
            std::uint32_t row = 0;
            for (int x = 0; x < SIRKA_MAPY; ++x) {
                row += here[x + 1] - here[x];
                sum[x] = above[x] + row;
            }
        }
    }

    // The records at the pixel, in table order; none off the grid.
    std::span<const std::uint32_t> at(std::int64_t x, std::int64_t y) const {
        const auto cell = cellOf(x, y);
        if (!cell)
            return {};
        return std::span<const std::uint32_t>(order_).subspan(start_[*cell],
                                                              start_[*cell + 1] - start_[*cell]);
    }

    std::uint32_t firstAt(std::int64_t x, std::int64_t y) const {
        const auto here = at(x, y);
        return here.empty() ? NO_RECORD : here.front();
    }

    // What the quiz's hit test finds over the whole table at a pixel of the picture: the
    // first record within reach on both axes, or NO_RECORD.
    std::uint32_t hit(std::int32_t x, std::int32_t y) const {
        std::uint32_t found = NO_RECORD;
        for (std::int64_t v = y - DOSAH_KLIKU; v <= y + DOSAH_KLIKU; ++v) {
            for (std::int64_t u = x - DOSAH_KLIKU; u <= x + DOSAH_KLIKU; ++u)
                found = std::min(found, firstAt(u, v));
        }
        return found;
    }

    // The points on the picture at most reach pixels from the pixel on both axes.
    std::size_t onPictureNear(std::int32_t x, std::int32_t y, std::int32_t reach) const {
        const int left = std::max(0, x - reach);
        const int top = std::max(0, y - reach);
        const int right = std::min(SIRKA_MAPY, x + reach + 1);
        const int bottom = std::min(VYSKA_MAPY, y + reach + 1);
        return onPicture_[sumAt(right, bottom)] - onPicture_[sumAt(left, bottom)] -
               onPicture_[sumAt(right, top)] + onPicture_[sumAt(left, top)];
    }

private:
    // Points off the picture by this much can still be found by a click on its edge.
    static constexpr int MARGIN = DOSAH_KLIKU;
    static constexpr int WIDTH = SIRKA_MAPY + 2 * MARGIN;
    static constexpr int HEIGHT = VYSKA_MAPY + 2 * MARGIN;

    static std::optional<std::size_t> cellOf(std::int64_t x, std::int64_t y) {
        if (x < -MARGIN || x >= SIRKA_MAPY + MARGIN || y < -MARGIN || y >= VYSKA_MAPY + MARGIN)
            return std::nullopt;
        return static_cast<std::size_t>((y + MARGIN) * WIDTH + x + MARGIN);
    }
    static std::size_t sumAt(int x, int y) {
        return static_cast<std::size_t>(y) * (SIRKA_MAPY + 1) + static_cast<std::size_t>(x);
    }

    // The tables, kept between the checks of a thread: the editor checks after every edit,
    // and megabytes fresh from the system would cost more in page faults than the check.
    struct Tables {
        std::vector<std::uint32_t> start; // per pixel, where its records start in order
        std::vector<std::uint32_t> order;
        std::vector<std::uint32_t> onPicture;
    };
    static Tables& tables() {
        static thread_local Tables kept;
        return kept;
    }

    std::vector<std::uint32_t>& start_;
    std::vector<std::uint32_t>& order_;
    std::vector<std::uint32_t>& onPicture_;
};

void checkFrame(Findings& out, const std::vector<Record>& records) {
    Kind outside(out, Severity::Error, "bod mimo obrázka");
    Kind edge(out, Severity::Warning, "značka pri okraji obrázka");
    const QRect frame(0, 0, SIRKA_MAPY, VYSKA_MAPY);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& m = records[i];
        if (!inside(m)) {
            outside.add(
                [&] {
                    return QStringLiteral("%1: bod %2 leží mimo obrázka %3 × %4 a nedá sa naň "
                                          "kliknúť")
                        .arg(city(records, i), point(m))
                        .arg(SIRKA_MAPY)
                        .arg(VYSKA_MAPY);
                },
                {i});
        } else if (!frame.contains(markerSquare({m.x, m.y}))) {
            edge.add(
                [&] {
                    return QStringLiteral("%1: bod %2 je pri okraji obrázka, jeho značka sa "
                                          "nezmestí celá")
                        .arg(city(records, i), point(m));
                },
                {i});
        }
    }
    for (Kind* kind : {&outside, &edge})
        kind->finish();
}

// How near two points on the picture are: a later one in the earlier one's click zone is lost
// (told by the hit pass), click zones that share pixels, markers that share pixels.
constexpr std::int32_t LOST = DOSAH_KLIKU;
constexpr std::int32_t ZONES = 2 * DOSAH_KLIKU;
constexpr std::int32_t MARKERS = ZNACKA_MESTA - 1;

// The pairs of points whose zones or markers overlap, each pair once, by its later point and
// then its earlier one. They are counted from the grid's sums; only those listed are looked
// up one by one.
void pairPass(Findings& out, const std::vector<Record>& records, const PointGrid& grid) {
    std::size_t zonePairs = 0;
    std::size_t markerPairs = 0;
    for (const Record& r : records) {
        if (!inside(r))
            continue;
        const std::size_t lost = grid.onPictureNear(r.x, r.y, LOST);
        const std::size_t zones = grid.onPictureNear(r.x, r.y, ZONES);
        zonePairs += zones - lost;
        markerPairs += grid.onPictureNear(r.x, r.y, MARKERS) - zones;
    }
    zonePairs /= 2; // each pair was counted from both its points
    markerPairs /= 2;
    Kind zones(out, Severity::Warning, "prekrývajúce sa klikacie zóny");
    Kind markers(out, Severity::Warning, "prekrývajúce sa značky");
    struct Earlier {
        std::uint32_t i;
        bool zones;
    };
    std::vector<Earlier> earlier;
    for (std::size_t j = 0; j < records.size(); ++j) {
        if (zones.listedOf(zonePairs) && markers.listedOf(markerPairs))
            break;
        const Record& later = records[j];
        if (!inside(later) || grid.onPictureNear(later.x, later.y, MARKERS) ==
                                  grid.onPictureNear(later.x, later.y, LOST))
            continue;
        earlier.clear();
        for (int y = std::max(0, later.y - MARKERS);
             y <= std::min(VYSKA_MAPY - 1, later.y + MARKERS); ++y) {
            for (int x = std::max(0, later.x - MARKERS);
                 x <= std::min(SIRKA_MAPY - 1, later.x + MARKERS); ++x) {
                const std::int32_t dx = std::abs(x - later.x);
                const std::int32_t dy = std::abs(y - later.y);
                if (dx <= LOST && dy <= LOST)
                    continue;
                const bool zone = dx <= ZONES && dy <= ZONES;
                const Kind& kind = zone ? zones : markers;
                if (!kind.roomLeft())
                    continue;
                // The first ones before this point are all that can still be listed.
                std::size_t left = kind.room();
                for (const std::uint32_t i : grid.at(x, y)) {
                    if (i >= j || left-- == 0)
                        break;
                    earlier.push_back({i, zone});
                }
            }
        }
        std::sort(earlier.begin(), earlier.end(),
                  [](const Earlier& a, const Earlier& b) { return a.i < b.i; });
        for (const Earlier& e : earlier) {
            const Record& other = records[e.i];
            if (e.zones && zones.roomLeft()) {
                zones.add(
                    [&] {
                        return QStringLiteral("klikacie zóny (%1 × %1) miest %2 %3 a %4 %5 sa "
                                              "prekrývajú; v spoločnej časti platí %2, je v "
                                              "súbore skôr")
                            .arg(KLIKACIA_ZONA)
                            .arg(inQuotes(other.name), point(other), inQuotes(later.name),
                                 point(later));
                    },
                    {j, e.i});
            } else if (!e.zones && markers.roomLeft()) {
                markers.add(
                    [&] {
                        return QStringLiteral("značky (%1 × %1) miest %2 %3 a %4 %5 sa "
                                              "prekrývajú")
                            .arg(ZNACKA_MESTA)
                            .arg(inQuotes(other.name), point(other), inQuotes(later.name),
                                 point(later));
                    },
                    {j, e.i});
            }
        }
    }
    zones.total(zonePairs);
    markers.total(markerPairs);
    zones.finish();
    markers.finish();
}

// The points whose click finds an earlier city: all but the first at a pixel, and a first one
// with an earlier point within reach. The winner of a click is the first record of the
// pixels round it, as the quiz's hit test finds it over the whole table.
void hitPass(Findings& out, const std::vector<Record>& records, const PointGrid& grid) {
    std::size_t lostPoints = 0;
    for (std::size_t j = 0; j < records.size(); ++j) {
        const Record& m = records[j];
        lostPoints += inside(m) && (grid.firstAt(m.x, m.y) != j || grid.hit(m.x, m.y) != j);
    }
    Kind lost(out, Severity::Error, "mesto v klikacej zóne skoršieho mesta");
    const QRect frame(0, 0, SIRKA_MAPY, VYSKA_MAPY);
    for (std::size_t j = 0; j < records.size() && !lost.listedOf(lostPoints); ++j) {
        const Record& m = records[j];
        if (!inside(m))
            continue;
        const std::uint32_t winner = grid.hit(m.x, m.y);
        if (winner == j)
            continue;
        // Only the first at its pixel can win a click anywhere in its zone.
        bool won = false;
        if (grid.firstAt(m.x, m.y) == j) {
            const QRect zone = clickZone({m.x, m.y}).intersected(frame);
            for (int y = zone.top(); y <= zone.bottom() && !won; ++y) {
                for (int x = zone.left(); x <= zone.right() && !won; ++x)
                    won = grid.hit(x, y) == j;
            }
        }
        const Record& other = records[winner];
        lost.add(
            [&] {
                return QStringLiteral("%1 s bodom %2 leží v klikacej zóne mesta %3 %4, ktoré je "
                                      "v súbore skôr: klik na jeho bod nájde %3%5")
                    .arg(city(records, j), point(m), inQuotes(other.name), point(other),
                         won ? QString() : QStringLiteral(" a samo sa nedá nájsť žiadnym klikom"));
            },
            {j, winner});
    }
    lost.total(lostPoints);
    lost.finish();
}

void checkPoints(Findings& out, const std::vector<Record>& records) {
    checkFrame(out, records);
    const PointGrid grid(records);
    pairPass(out, records, grid);
    hitPass(out, records, grid);
}

void checkBody(Findings& out, const BodyFile& body) {
    switch (body.state) {
    case BodyFile::State::Missing:
        out.error(missing(QString::fromStdString(SUBOR_BODY),
                          QStringLiteral("zoznam miest; hra hlási „File not found“"),
                          body.otherName));
        return;
    case BodyFile::State::Unreadable:
        out.error(body.refused.isEmpty()
                      ? QStringLiteral("body.txt sa nedá prečítať (hra hlási „%1“)")
                            .arg(body.readerMessage)
                      : QStringLiteral("body.txt sa nedá prečítať: %1").arg(body.refused));
        break;
    case BodyFile::State::Invalid:
        out.error(QStringLiteral("body.txt: v zázname %1 nie sú súradnice dve celé čísla "
                                 "(hra hlási „Invalid input“ a načíta len %2); chybné číslo je "
                                 "na riadku %3")
                      .arg(body.records.size() + 1)
                      .arg(countOf(static_cast<qsizetype>(body.records.size()), "záznam", "záznamy",
                                   "záznamov"))
                      .arg(body.errorLine));
        break;
    case BodyFile::State::Read:
        break;
    }
    if (body.encoding == TextEncoding::Utf16LE || body.encoding == TextEncoding::Utf16BE) {
        // The quiz reads such a file byte by byte: its names and points are nonsense.
        out.error(QStringLiteral("body.txt je uložený v kódovaní UTF-16 („Unicode“), ktoré hra "
                                 "nečíta; uložte ho ako UTF-8"),
                  {}, Mend::ConvertToUtf8);
        return;
    }
    const bool named = std::any_of(body.strayName.begin(), body.strayName.end(),
                                   [](char c) { return static_cast<unsigned char>(c) > ' '; });
    if (body.strayRecord && named) {
        // Not a mend to make without the teacher: the point is missing, not the name extra.
        out.error(QStringLiteral("body.txt končí riadkom %1 bez súradníc: hra z neho urobí navyše "
                                 "záznam %2 na (0, 0); doplňte pod neho súradnice alebo ho "
                                 "zmažte")
                      .arg(inQuotes(body.strayName))
                      .arg(body.records.size() + 1));
    } else if (body.strayRecord) {
        out.error(QStringLiteral("body.txt končí prázdnym riadkom: hra z neho urobí navyše záznam "
                                 "%1 s prázdnym názvom na (0, 0); zmažte prázdne riadky za "
                                 "posledným riadkom so súradnicami")
                      .arg(body.records.size() + 1),
                  {}, Mend::DropStrayRecord);
    }
    if (body.records.empty() && !body.strayRecord && body.state == BodyFile::State::Read)
        out.error(QStringLiteral("body.txt neobsahuje žiadne mesto"));
    if (body.byteOrderMark) {
        out.error(QStringLiteral("body.txt začína značkou BOM, ktorá sa stane súčasťou "
                                 "názvu prvého mesta; uložte súbor ako UTF-8 bez BOM"),
                  {0}, Mend::DropByteOrderMark);
    }
    checkNames(out, body.records);
    checkPoints(out, body.records);
}

void checkPicture(Findings& out, const PictureFile& picture, const QString& name,
                  const QString& what) {
    switch (picture.state) {
    case PictureFile::State::Missing:
        out.error(missing(name, what, picture.otherName));
        return;
    case PictureFile::State::Unreadable:
        out.error(QStringLiteral("%1 sa nedá otvoriť: %2").arg(name, picture.reason));
        return;
    case PictureFile::State::Invalid:
        out.error(QStringLiteral("%1 nie je platný obrázok BMP (%2); uložte ho vo formáte BMP")
                      .arg(name, picture.reason));
        return;
    case PictureFile::State::Read:
        break;
    }
    if (picture.size != QSize(SIRKA_MAPY, VYSKA_MAPY)) {
        out.warning(QStringLiteral("%1 má rozmer %2 × %3, hra čaká %4 × %5: väčší obrázok sa "
                                   "oreže, pri menšom ostane zvyšok plochy biely")
                        .arg(name)
                        .arg(picture.size.width())
                        .arg(picture.size.height())
                        .arg(SIRKA_MAPY)
                        .arg(VYSKA_MAPY));
    }
}

// The loader's message without its "Súbor „path“ ..." start, which the finding says its own way.
QString reasonOf(const QString& message, const QString& path, const char* start) {
    const QString prefix = QStringLiteral("Súbor „%1“ %2: ").arg(path, QString::fromUtf8(start));
    return message.startsWith(prefix) ? message.mid(prefix.size()) : message;
}

} // namespace

PictureFile readPictureFile(const QString& folder, const QString& name) {
    const QDir dir(folder);
    const QString path = dir.filePath(name);
    PictureFile picture;
    if (!QFileInfo::exists(path)) {
        picture.state = PictureFile::State::Missing;
        picture.otherName = besideMissing(dir, name);
        return picture;
    }
    if (QString refused = refusedFile(path); !refused.isEmpty()) {
        picture.state = PictureFile::State::Unreadable;
        picture.reason = std::move(refused);
        return picture;
    }
    toolkit::Bitmap bitmap;
    try {
        bitmap.loadFromFile(path);
        picture.image = bitmap.image();
        picture.size = picture.image.size();
    } catch (const toolkit::FileOpenError& e) {
        picture.state = PictureFile::State::Unreadable;
        picture.reason = reasonOf(e.message(), path, "sa nedá otvoriť");
    } catch (const toolkit::Error& e) {
        picture.state = PictureFile::State::Invalid;
        picture.reason = reasonOf(e.message(), path, "nie je platný obrázok BMP");
    }
    return picture;
}

// The temporary files a save writes beside each of the three (QSaveFile's name.XXXXXX),
// left when it was interrupted.
QStringList leftoversIn(const QDir& dir) {
    static const QRegularExpression temporary(
        QStringLiteral("^(body\\.txt|slepamapa\\.bmp|cela\\.bmp)\\.[A-Za-z0-9]{6}$"));
    QStringList out;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        // Its six random letters and digits; a word such as "zaloha" is the teacher's copy.
        const QString tail = entry.right(6);
        const bool random = std::any_of(tail.begin(), tail.end(),
                                        [](QChar c) { return c.isDigit() || c.isUpper(); });
        if (random && temporary.match(entry).hasMatch())
            out << entry;
    }
    return out;
}

// A name on another place's dot, or on its own, reads wrongly; only a full map drawn
// elsewhere can have one.
void checkNamesOffMarkers(Findings& out, const QuizFolder& quiz) {
    if (quiz.body.state != BodyFile::State::Read || quiz.full.state != PictureFile::State::Read)
        return;
    const std::vector<Record>& records = quiz.body.records;
    for (std::size_t i : markersTouchedByNames(quiz.full.image, records)) {
        out.warning(QStringLiteral("%1: značky %2 sa na mape s názvami (%3) dotýka písmo názvu; "
                                   "čitateľ taký názov ľahko priradí k zlému miestu")
                        .arg(city(records, i), point(records[i]), SUBOR_CELA_MAPA),
                    {i});
    }
}

// "pri meste „A“ (záznam 3) (100, 200)": the place a name stands at.
QString atCity(const std::vector<Record>& records, std::size_t i) {
    return QStringLiteral("pri meste %1 (záznam %2) %3")
        .arg(inQuotes(records[i].name))
        .arg(i + 1)
        .arg(point(records[i]));
}

// A full map drawn elsewhere read as a reader reads it, its names paired with the dots.
void checkNamesUnmistakable(Findings& out, const QuizFolder& quiz) {
    if (quiz.body.state != BodyFile::State::Read || quiz.full.state != PictureFile::State::Read ||
        quiz.blank.state != PictureFile::State::Read)
        return;
    const std::vector<Record>& records = quiz.body.records;
    const NameDoubts read = doubtfulNames(quiz.full.image, quiz.blank.image, records);
    Kind doubts(out, Severity::Warning, "názov, ktorý môže patriť inému miestu");
    for (const NameDoubt& d : read.doubts) {
        doubts.add(
            [&] {
                const QString on = QStringLiteral("na mape s názvami (%1) ").arg(SUBOR_CELA_MAPA);
                switch (d.kind) {
                case NameDoubt::Kind::Between:
                    return on + QStringLiteral("názov %1 môže patriť aj miestu %2 %3: je od "
                                               "oboch bodov takmer rovnako ďaleko (rozdiel "
                                               "menší ako %4 px); posuňte ho k jeho bodu")
                                    .arg(atCity(records, d.place), inQuotes(records[d.other].name),
                                         point(records[d.other]))
                                    .arg(NAME_CLEARANCE);
                case NameDoubt::Kind::Crowded:
                    return on + QStringLiteral("stoja %1 %2 a %3 žiadny: jeden z nich môže "
                                               "patriť miestu %4; posuňte ho k jeho bodu alebo "
                                               "ho s ním spojte čiarou")
                                    .arg(atCity(records, d.place),
                                         countOf(static_cast<qsizetype>(d.names), "názov", "názvy",
                                                 "názvov"),
                                         atCity(records, d.other), inQuotes(records[d.other].name));
                case NameDoubt::Kind::LedTouching:
                    break;
                }
                return on + QStringLiteral("názov spojený čiarou s mestom %1 %2 sa dotýka "
                                           "značky mesta %3 %4 (je bližšie ako %5 px) a môže "
                                           "patriť aj miestu %3; odsuňte ho od nej")
                                .arg(inQuotes(records[d.place].name), point(records[d.place]),
                                     inQuotes(records[d.other].name), point(records[d.other]))
                                .arg(NAME_CLEARANCE);
            },
            {d.place, d.other});
    }
    doubts.finish();
    const QString on = QStringLiteral("na mape s názvami (%1) ").arg(SUBOR_CELA_MAPA);
    switch (read.cut) {
    case NameInk::Cut::None:
        break;
    case NameInk::Cut::Dots:
        out.warning(on + QStringLiteral("sa názvy pri bodoch neposudzovali: miest je viac ako %1")
                             .arg(MAX_DOTS_READ));
        break;
    case NameInk::Cut::Ink:
        out.warning(on + QStringLiteral("sa názvy pri bodoch neposudzovali: oproti slepej mape "
                                        "je na nej toľko drobnej kresby, že sa názvy nedajú "
                                        "rozoznať (šum, iný výrez alebo posunutá mapa?)"));
        break;
    case NameInk::Cut::Names:
        out.warning(on + QStringLiteral("sa posúdilo len prvých %1 názvov zhora, ostatné nie")
                             .arg(MAX_NAMES_READ));
        break;
    }
}

QuizFolder readQuizFolder(const QString& folder) {
    const QDir dir(folder);
    const QString bodyName = QString::fromStdString(SUBOR_BODY);
    QuizFolder quiz{readBodyFile(dir.filePath(bodyName)), readPictureFile(folder, SUBOR_SLEPA_MAPA),
                    readPictureFile(folder, SUBOR_CELA_MAPA)};
    if (quiz.body.state == BodyFile::State::Missing)
        quiz.body.otherName = besideMissing(dir, bodyName);
    quiz.leftovers = leftoversIn(dir);
    return quiz;
}

std::vector<Finding> checkQuiz(const QuizFolder& quiz) {
    Findings out;
    checkBody(out, quiz.body);
    checkPicture(out, quiz.blank, SUBOR_SLEPA_MAPA, QStringLiteral("slepá mapa"));
    checkPicture(out, quiz.full, SUBOR_CELA_MAPA, QStringLiteral("mapa s názvami miest"));
    checkNamesOffMarkers(out, quiz);
    checkNamesUnmistakable(out, quiz);
    for (const QString& leftover : quiz.leftovers) {
        out.warning(QStringLiteral("v priečinku ostal dočasný súbor %1 z prerušeného ukladania "
                                   "(hra ho nečíta); ak je kvíz v poriadku, zmažte ho")
                        .arg(leftover));
    }
    return out.list;
}

std::vector<Finding> checkRecords(const std::vector<Record>& records, std::size_t perKind) {
    Findings out(perKind);
    checkNames(out, records);
    checkPoints(out, records);
    return out.list;
}

std::vector<Finding> checkFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir()) {
        Findings out;
        out.error(QStringLiteral("priečinok %1 neexistuje").arg(folder));
        return out.list;
    }
    return withHalfSaved(folder, checkQuiz(readQuizFolder(folder)));
}

QString formatFinding(const Finding& finding) {
    return (finding.severity == Severity::Error ? QStringLiteral("CHYBA: ")
                                                : QStringLiteral("VAROVANIE: ")) +
           finding.text;
}

bool hasErrors(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::Error; });
}

QString summary(const std::vector<Finding>& findings) {
    qsizetype errors = 0;
    qsizetype warnings = 0;
    for (const Finding& f : findings) {
        const auto n = static_cast<qsizetype>(f.more > 0 ? f.more : 1);
        (f.severity == Severity::Error ? errors : warnings) += n;
    }
    if (findings.empty())
        return QStringLiteral("Výsledok: v poriadku, bez chýb a varovaní.");
    return QStringLiteral("Výsledok: %1, %2.")
        .arg(countOf(errors, "chyba", "chyby", "chýb"),
             countOf(warnings, "varovanie", "varovania", "varovaní"));
}

} // namespace engine
