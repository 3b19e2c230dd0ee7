// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/geo/places.h"

#include "engine/geo/coordinates.h"
#include "engine/text/text.h"
#include "engine/text/text_encoding.h"
#include "engine/text/unreadable.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

// The lines of the text, without their ends: LF or CR LF, or CR alone in a file that has
// no LF at all (old Mac spreadsheets).
class Lines {
public:
    explicit Lines(std::string_view text)
        : rest_(text), end_(text.find('\n') == std::string_view::npos ? '\r' : '\n') {}

    bool next(std::string_view& line) {
        if (rest_.empty())
            return false;
        const std::size_t end = rest_.find(end_);
        line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        if (end_ == '\n' && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }

private:
    std::string_view rest_;
    char end_;
};

bool skipped(std::string_view line) {
    const std::string_view t = trimBlanks(line);
    return t.empty() || t.front() == '#';
}

// A cell as it stands in the line; a quoted one without its quotes, its doubled quotes
// still doubled.
struct Cell {
    std::string_view raw;
    bool quoted = false;
};

// Cells looked at: the name, two coordinates, and two more to tell decimal commas cut by a
// comma separator. A line of a million separators is still as quick as a short one.
constexpr std::size_t MAX_CELLS = 6;

// The first cells of a line, RFC 4180 style: a cell starting with a quote runs to the closing
// quote ("" is a quote inside it). A quote that does not close right before a separator or
// the line's end is taken as a plain character, as lists written by hand have them.
void splitCells(std::string_view line, char separator, std::vector<Cell>& cells) {
    cells.clear();
    const auto blank = [&](char c) { return (c == ' ' || c == '\t') && c != separator; };
    std::size_t pos = 0;
    while (cells.size() < MAX_CELLS) {
        std::size_t start = pos;
        while (start < line.size() && blank(line[start]))
            ++start;
        if (start < line.size() && line[start] == '"') {
            std::size_t close = start + 1;
            for (;;) {
                close = line.find('"', close);
                if (close == std::string_view::npos || close + 1 >= line.size() ||
                    line[close + 1] != '"')
                    break;
                close += 2;
            }
            if (close != std::string_view::npos) {
                std::size_t after = close + 1;
                while (after < line.size() && blank(line[after]))
                    ++after;
                if (after == line.size() || line[after] == separator) {
                    cells.push_back({line.substr(start + 1, close - start - 1), true});
                    if (after == line.size())
                        return;
                    pos = after + 1;
                    continue;
                }
            }
        }
        const std::size_t end = line.find(separator, pos);
        cells.push_back({line.substr(pos, end == std::string_view::npos ? end : end - pos), false});
        if (end == std::string_view::npos)
            return;
        pos = end + 1;
    }
}

std::string cellText(const Cell& cell) {
    if (!cell.quoted)
        return std::string(trimBlanks(cell.raw));
    std::string text;
    text.reserve(cell.raw.size());
    for (std::size_t i = 0; i < cell.raw.size(); ++i) {
        text += cell.raw[i];
        if (cell.raw[i] == '"')
            ++i; // the second of a doubled quote
    }
    return std::string(trimBlanks(text));
}

// The separator of the file: the one that cuts the most lines into cells; on a tie a tab
// (today's lists), then ";" (Slovak spreadsheets, which write decimal commas), then ",".
char detectSeparator(std::string_view text) {
    constexpr std::array<char, 3> CANDIDATES = {'\t', ';', ','};
    std::array<std::size_t, 3> lines = {0, 0, 0};
    std::vector<Cell> cells;
    Lines all(text);
    std::string_view line;
    while (all.next(line)) {
        if (skipped(line))
            continue;
        for (std::size_t i = 0; i < CANDIDATES.size(); ++i) {
            splitCells(line, CANDIDATES[i], cells);
            lines[i] += cells.size() >= 2;
        }
    }
    const auto best = std::max_element(lines.begin(), lines.end()); // the first of equals
    return CANDIDATES[static_cast<std::size_t>(best - lines.begin())];
}

// A cell as shown in a message: quoted, and cut short when long.
QString shown(std::string_view text) {
    return inQuotes(text, 60);
}

bool isPlainInteger(const Cell& cell, bool sign) {
    std::string_view t = trimBlanks(cell.raw);
    if (cell.quoted)
        return false;
    if (sign && !t.empty() && (t[0] == '-' || t[0] == '+'))
        t.remove_prefix(1);
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "Nitra,48,3,18,1": a spreadsheet's decimal commas cut into a comma-separated line.
bool decimalCommasCut(const std::vector<Cell>& cells) {
    return cells.size() >= 4 && isPlainInteger(cells[1], true) && isPlainInteger(cells[2], false) &&
           isPlainInteger(cells[3], true) && (cells.size() == 4 || isPlainInteger(cells[4], false));
}

// Far longer than any place's name; a name of megabytes would only cost the drawing of the
// full map its time and memory.
constexpr std::size_t MAX_NAME_LENGTH = 200;

// The characters of UTF-8 text (its bytes that start one).
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

constexpr char CTRL_Z = '\x1A';

// The first control character of a name (a tab is a blank), which the quiz's file cannot
// hold: a Ctrl-Z ends its data, a CR its line.
std::optional<char> controlIn(std::string_view name) {
    for (const char c : name) {
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7F')
            return c;
    }
    return std::nullopt;
}

// The lines that are not UTF-8 in a file whose other lines are (non-ASCII UTF-8 among them):
// such a file is neither encoding as a whole. Empty when the file is one or the other.
std::vector<int> linesNotUtf8(std::string_view text) {
    std::vector<int> bad;
    bool utf8 = false;
    Lines lines(text);
    std::string_view line;
    for (int number = 1; lines.next(line); ++number) {
        if (!isValidUtf8(line))
            bad.push_back(number);
        else if (std::any_of(line.begin(), line.end(),
                             [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            utf8 = true;
    }
    return utf8 ? bad : std::vector<int>();
}

struct Parser {
    PlaceList& list;
    PlaceCells mode;
    bool lossy;
    bool checkUtf8; // a byte-order mark says UTF-8, but the bytes after it are not
    std::unordered_multimap<std::size_t, std::size_t> seen; // hash of a row -> its index
    bool placesCapped = false;

    // Reports a problem, its text made only when it is kept; false, for "not good".
    template <typename Text> bool problem(int line, const Text& text) {
        if (list.problems.size() >= MAX_PLACE_PROBLEMS) {
            ++list.problemsLeftOut;
        } else if constexpr (std::is_invocable_v<Text>) {
            list.problems.push_back({line, text()});
        } else {
            list.problems.push_back({line, QString(text)});
        }
        return false;
    }

    bool coordinate(const std::string& text, double& value) const {
        if (mode == PlaceCells::Pixels)
            return parseDecimal(text, value);
        return parseAngle(text).status == Angle::Status::Ok;
    }

    bool pair(std::string_view text) const {
        double a = 0;
        double b = 0;
        return mode == PlaceCells::Pixels ? parseDecimalPair(text, a, b)
                                          : parseAnglePair(text, a, b);
    }

    // "Nitra 48.3 18.1": a line whose separators are blanks, which would else be taken for
    // a name to look up. Only the first number after a blank is tried, so this costs one
    // look at the line; "Praha 5" stays a name.
    bool endsInPosition(const std::string& name) const {
        for (std::size_t i = 1; i < name.size(); ++i) {
            if (name[i] >= '0' && name[i] <= '9' && (name[i - 1] == ' ' || name[i - 1] == '\t'))
                return pair(std::string_view(name).substr(i));
        }
        return false;
    }

    bool isHeader(const std::vector<std::string>& texts) const {
        if (texts.size() == 1)
            return isHeaderWord(texts[0]);
        for (std::size_t i = 1; i < std::min<std::size_t>(texts.size(), 3); ++i) {
            double value = 0;
            if (!texts[i].empty() && (coordinate(texts[i], value) || pair(texts[i])))
                return false;
        }
        return true;
    }

    // Checks one coordinate and reports its fault; the other coordinate decides whether
    // swapping the two would fit.
    bool checkAngle(int line, const std::string& text, const Angle& angle, Axis axis,
                    const std::optional<Angle>& other) {
        const bool latitude = axis == Axis::Latitude;
        const auto what = [&] {
            return (latitude ? QStringLiteral("zemepisná šírka %1")
                             : QStringLiteral("zemepisná dĺžka %1"))
                .arg(shown(text));
        };
        const auto range = [&] {
            return (latitude ? QStringLiteral("%1 nie je číslo od -90 do 90")
                             : QStringLiteral("%1 nie je číslo od -180 do 180"))
                .arg(what());
        };
        switch (angle.status) {
        case Angle::Status::NotAnAngle:
            return problem(line, range);
        case Angle::Status::MinutesTooLarge:
            return problem(line, [&] {
                return QStringLiteral("%1: minúty musia byť menej ako 60").arg(what());
            });
        case Angle::Status::SecondsTooLarge:
            return problem(line, [&] {
                return QStringLiteral("%1: sekundy musia byť menej ako 60").arg(what());
            });
        case Angle::Status::SignAndHemisphere:
            return problem(line, [&] {
                return QStringLiteral("%1 má znamienko mínus aj označenie pologule, "
                                      "nechajte jedno")
                    .arg(what());
            });
        case Angle::Status::Ok:
            break;
        }
        if (angle.labelled && *angle.labelled != axis) {
            return problem(line, [&] {
                return QStringLiteral("%1 je označená ako zemepisná %2; %3")
                    .arg(what(), latitude ? QStringLiteral("dĺžka") : QStringLiteral("šírka"),
                         swappedColumnsHint());
            });
        }
        if (std::abs(angle.degrees) <= (latitude ? 90 : 180))
            return true;
        // Only a latitude can be out of range and still fit as a longitude.
        const bool swapped = latitude && std::abs(angle.degrees) <= 180 && other &&
                             other->status == Angle::Status::Ok && std::abs(other->degrees) <= 90;
        return problem(line, [&] {
            return swapped ? range() + QStringLiteral("; ") + swappedColumnsHint() : range();
        });
    }

    // Latitude and longitude from the cells after the name; false after a problem.
    bool degrees(int line, const std::vector<std::string>& texts, PlaceRow& row) {
        const std::string none;
        const std::string& first = texts.size() > 1 ? texts[1] : none;
        const std::string& second = texts.size() > 2 ? texts[2] : none;
        if (first.empty() && second.empty()) {
            row.position = PlaceRow::Position::NameOnly;
            return true;
        }
        if (first.empty()) {
            return problem(line, QStringLiteral("chýba zemepisná šírka (za názvom sa čaká "
                                                "zemepisná šírka a dĺžka)"));
        }
        const Angle latitude = parseAngle(first);
        if (latitude.status != Angle::Status::Ok || second.empty()) {
            // Both in one cell, as copied from a web map; a further cell is an extra column.
            double lat = 0;
            double lon = 0;
            if (parseAnglePair(first, lat, lon)) {
                Angle a;
                a.status = Angle::Status::Ok;
                a.degrees = lat;
                Angle b = a;
                b.degrees = lon;
                return finishDegrees(line, first, a, first, b, row);
            }
            if (second.empty()) {
                if (latitude.status == Angle::Status::Ok) {
                    return problem(line, QStringLiteral("chýba zemepisná dĺžka (za názvom sa "
                                                        "čaká zemepisná šírka a dĺžka)"));
                }
                checkAngle(line, first, latitude, Axis::Latitude, {});
                return false;
            }
        }
        return finishDegrees(line, first, latitude, second, parseAngle(second), row);
    }

    bool finishDegrees(int line, const std::string& latText, const Angle& latitude,
                       const std::string& lonText, const Angle& longitude, PlaceRow& row) {
        const bool a = checkAngle(line, latText, latitude, Axis::Latitude, longitude);
        const bool b = checkAngle(line, lonText, longitude, Axis::Longitude, latitude);
        if (!a || !b)
            return false;
        row.position = PlaceRow::Position::Geographic;
        row.latitude = latitude.degrees;
        row.longitude = longitude.degrees;
        return true;
    }

    bool pixels(int line, const std::vector<std::string>& texts, PlaceRow& row) {
        const std::string none;
        const std::string& first = texts.size() > 1 ? texts[1] : none;
        const std::string& second = texts.size() > 2 ? texts[2] : none;
        if (first.empty() && second.empty()) {
            return problem(line, QStringLiteral("chýba poloha na obrázku (x a y v pixeloch)"));
        }
        double x = 0;
        double y = 0;
        if (!second.empty() || !parseDecimalPair(first, x, y)) {
            bool good = true;
            const auto check = [&](const std::string& text, char axis, double& value) {
                if (text.empty()) {
                    good = problem(line, [&] {
                        return QStringLiteral("chýba poloha %1 na obrázku").arg(QLatin1Char(axis));
                    });
                } else if (!parseDecimal(text, value) || value < 0) {
                    good = problem(line, [&] {
                        return QStringLiteral("poloha %1 %2 nie je číslo 0 alebo väčšie")
                            .arg(QLatin1Char(axis))
                            .arg(shown(text));
                    });
                }
            };
            check(first, 'x', x);
            check(second, 'y', y); // both reported
            if (!good)
                return false;
        }
        if (x < 0 || y < 0)
            return problem(line, QStringLiteral("poloha na obrázku nesmie byť záporná"));
        row.position = PlaceRow::Position::Pixels;
        row.x = x;
        row.y = y;
        return true;
    }

    static std::size_t hashOf(const PlaceRow& row) {
        std::size_t h = std::hash<std::string>()(row.name);
        for (const double v : {row.latitude, row.longitude, row.x, row.y})
            h = h * 1000003u ^ std::hash<double>()(v);
        return h ^ static_cast<std::size_t>(row.position);
    }

    static bool same(const PlaceRow& a, const PlaceRow& b) {
        return a.name == b.name && a.position == b.position && a.latitude == b.latitude &&
               a.longitude == b.longitude && a.x == b.x && a.y == b.y;
    }

    void keep(PlaceRow&& row) {
        const std::size_t h = hashOf(row);
        const auto [from, to] = seen.equal_range(h);
        for (auto it = from; it != to; ++it) {
            const PlaceRow& earlier = list.rows[it->second];
            if (same(earlier, row)) {
                problem(row.line, [&] {
                    return QStringLiteral("to isté miesto (názov aj poloha) ako na riadku %1")
                        .arg(earlier.line);
                });
                return;
            }
        }
        if (list.rows.size() >= MAX_PLACES) {
            if (!placesCapped) {
                problem(row.line, QStringLiteral("viac ako %1 miest sa do kvízu nezmestí; "
                                                 "ďalšie sa vynechávajú")
                                      .arg(MAX_PLACES));
                placesCapped = true;
            }
            return;
        }
        seen.emplace(h, list.rows.size());
        list.rows.push_back(std::move(row));
    }

    void run(std::string_view text) {
        const char separator = detectSeparator(text);
        std::vector<Cell> cells;
        std::vector<std::string> texts;
        bool first = true;
        Lines lines(text);
        std::string_view line;
        int number = 0;
        while (lines.next(line)) {
            ++number;
            if (skipped(line))
                continue;
            splitCells(line, separator, cells);
            texts.clear();
            for (const Cell& cell : cells)
                texts.push_back(cellText(cell));
            while (!texts.empty() && texts.back().empty())
                texts.pop_back();
            if (texts.empty())
                continue; // a spreadsheet's empty row: ";;;"
            if (std::exchange(first, false) && isHeader(texts))
                continue;
            if (separator == ',' && decimalCommasCut(cells)) {
                problem(number, QStringLiteral("desatinné čiarky v súbore oddelenom čiarkami: "
                                               "dajte čísla do úvodzoviek („48,15“) alebo oddeľte "
                                               "stĺpce bodkočiarkou"));
                continue;
            }
            PlaceRow row;
            row.line = number;
            row.name = std::move(texts[0]);
            bool good = true;
            if (texts.size() == 1 && endsInPosition(row.name)) {
                problem(number, [&] {
                    return QStringLiteral("názov a poloha nie sú oddelené: %1 (stĺpce oddeľte "
                                          "tabulátorom, „;“ alebo „,“)")
                        .arg(shown(row.name));
                });
                continue;
            }
            if (row.name.empty()) {
                problem(number, QStringLiteral("prázdny názov miesta"));
                good = false;
            } else if (characters(row.name) > MAX_NAME_LENGTH) {
                problem(number, [&] {
                    return QStringLiteral("názov %1 je príliš dlhý (viac ako %2 znakov)")
                        .arg(shown(row.name))
                        .arg(MAX_NAME_LENGTH);
                });
                good = false;
            } else if (const auto control = controlIn(row.name)) {
                problem(number, [&] {
                    return *control == CTRL_Z
                               ? QStringLiteral("názov %1 obsahuje znak Ctrl-Z (\\x1a), pri ktorom "
                                                "hra prestane čítať body.txt; zmažte ho")
                                     .arg(shown(row.name))
                               : QStringLiteral("názov %1 obsahuje riadiaci znak \\x%2, ktorý do "
                                                "názvu nepatrí; zmažte ho")
                                     .arg(shown(row.name))
                                     .arg(static_cast<unsigned char>(*control), 2, 16,
                                          QLatin1Char('0'));
                });
                good = false;
            } else if (lossy && row.name.find("\uFFFD") != std::string::npos) {
                problem(number, QStringLiteral("názov %1 obsahuje znaky, ktoré sa v súbore nedajú "
                                               "prečítať")
                                    .arg(shown(row.name)));
                good = false;
            } else if (checkUtf8 && !isValidUtf8(row.name)) {
                problem(number,
                        QStringLiteral("názov %1 nie je v kódovaní UTF-8").arg(shown(row.name)));
                good = false;
            }
            good = (mode == PlaceCells::Pixels ? pixels(number, texts, row)
                                               : degrees(number, texts, row)) &&
                   good;
            if (good)
                keep(std::move(row));
        }
    }
};

// Far more than any list of places (MAX_PLACES of long names); keeps memory bounded.
constexpr qsizetype LARGEST_FILE = qsizetype(100) * 1000 * 1000;

QString tooLarge() {
    return QStringLiteral("súbor je príliš veľký (viac ako %1 MB); zoznam miest je obyčajný text "
                          "s jedným miestom na riadok")
        .arg(LARGEST_FILE / 1000 / 1000);
}

// At most LARGEST_FILE + 1 bytes, so that an endless device or a huge file is told by size.
QByteArray readBounded(QFile& file) {
    QByteArray bytes;
    constexpr qint64 CHUNK = qint64(1) << 20;
    while (bytes.size() <= LARGEST_FILE) {
        const QByteArray chunk = file.read(std::min(CHUNK, LARGEST_FILE + 1 - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    return bytes;
}

} // namespace

void PlaceList::addProblem(int line, const QString& text) {
    const auto at = std::upper_bound(problems.begin(), problems.end(), line,
                                     [](int l, const PlaceProblem& p) { return l < p.line; });
    problems.insert(at, PlaceProblem{line, text});
}

QStringList PlaceList::messages() const {
    QStringList out;
    for (const PlaceProblem& p : problems) {
        out += p.line > 0
                   ? QStringLiteral("%1:%2: %3").arg(fileName, QString::number(p.line), p.text)
                   : QStringLiteral("%1: %2").arg(fileName, p.text);
    }
    if (problemsLeftOut > 0) {
        out += QStringLiteral("%1: a ešte %2 (nevypísané)")
                   .arg(fileName,
                        countOf(static_cast<qsizetype>(problemsLeftOut), "chyba", "chyby", "chýb"));
    }
    return out;
}

QString swappedColumnsHint() {
    return QStringLiteral("zamenené stĺpce?");
}

PlaceList parsePlaces(QByteArrayView bytes, const QString& fileName, PlaceCells cells) {
    PlaceList list;
    list.fileName = fileName;
    if (bytes.size() > LARGEST_FILE) {
        list.problems.push_back({0, tooLarge()});
        return list;
    }
    const TextEncoding encoding = detectEncoding(bytes);
    if (encoding == TextEncoding::Windows1250) {
        const std::vector<int> bad =
            linesNotUtf8(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
        for (const int line : bad) {
            if (list.problems.size() >= MAX_PLACE_PROBLEMS) {
                ++list.problemsLeftOut;
                continue;
            }
            list.problems.push_back({line, QStringLiteral("riadok nie je v kódovaní UTF-8 ako "
                                                          "ostatné riadky súboru (je asi vo "
                                                          "Windows-1250); uložte celý zoznam "
                                                          "ako UTF-8")});
        }
        if (!bad.empty())
            return list;
    }
    bool lossy = false;
    std::string converted;
    std::string_view text;
    if (encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8WithBom) {
        const QByteArrayView body = bytes.sliced(byteOrderMarkLength(encoding));
        text = std::string_view(body.data(), static_cast<std::size_t>(body.size()));
    } else {
        converted = toUtf8(bytes, encoding, lossy);
        text = converted;
    }
    if (encoding == TextEncoding::Windows1250)
        list.notes += QStringLiteral("súbor je v kódovaní Windows-1250, prevedený");
    const bool checkUtf8 = encoding == TextEncoding::Utf8WithBom && !isValidUtf8(text);
    Parser parser{list, cells, lossy, checkUtf8, {}};
    parser.run(text);
    if (list.rows.empty() && list.problems.empty())
        list.problems.push_back({0, QStringLiteral("súbor neobsahuje žiadne miesto")});
    return list;
}

PlaceList readPlaceFile(const QString& path, PlaceCells cells, const QString& fileName) {
    const QString name = fileName.isEmpty() ? path : fileName;
    QString why = whyUnreadable(path);
    QFile file(path);
    if (!why.isEmpty())
        why = QStringLiteral("súbor sa nedá otvoriť: ") + why;
    else if (!file.open(QIODevice::ReadOnly))
        why = QStringLiteral("súbor sa nedá otvoriť");
    if (why.isEmpty()) {
        // Mapped when it can be, so a large file is not copied before it is read.
        if (const qint64 size = file.size(); size > LARGEST_FILE) {
            why = tooLarge();
        } else if (size > 0) {
            if (const uchar* data = file.map(0, size))
                return parsePlaces(QByteArrayView(data, size), name, cells);
        }
    }
    if (why.isEmpty()) {
        const QByteArray bytes = readBounded(file);
        if (file.error() == QFileDevice::NoError)
            return parsePlaces(bytes, name, cells);
        why = QStringLiteral("súbor sa nedá prečítať");
    }
    PlaceList list;
    list.fileName = name;
    list.problems.push_back({0, why});
    return list;
}

} // namespace engine
