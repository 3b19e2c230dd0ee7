/*
 * Reads the user's two kinds of text file: tables of named places and outlines made of segments.
 * Both go through readLines and share the same rules for blank lines, # comments and numbers. They
 * differ in how they treat faults: readPlaces collects messages for its caller and goes on, while
 * readOutline throws at the first one. Either throws when the file cannot be opened.
 */
#include "engine/geodata.h"

#include "engine/text.h"

#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

// The lines of a text file, without their line ends (LF or CR LF) and without a leading
// byte-order mark, as editors on Windows like to add one.
std::vector<std::string> readLines(const QString& path) {
    QFile file(path);
    // The check runs before the file is opened, so that the message can name the cause; the
    // general wording remains for an open that fails anyway.
    const QString problem = whyUnreadable(path);
    if (!problem.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        throw InputError(
            QStringLiteral("%1: súbor sa nedá otvoriť: %2")
                .arg(path, problem.isEmpty() ? QStringLiteral("chyba pri čítaní") : problem));
    }
    std::string data = file.readAll().toStdString();
    if (data.rfind("\xEF\xBB\xBF", 0) == 0)
        data.erase(0, 3);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A line end at the very end of the file adds no empty last line. Empty lines in between are
    // kept, so index + 1 is always the line number in the file.
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string::npos)
            end = data.size();
        std::string line = data.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool skipped(std::string_view line) {
    const std::string_view t = trimmed(line);
    return t.empty() || t.front() == '#';
}

// A decimal number; a decimal comma is taken as well, as Slovak spreadsheets write one.
bool parseNumber(std::string_view text, double& value) {
    std::string s(trimmed(text));
    for (char& c : s) {
        // As every comma turns into a point, "48,15" gives 48.15, but "1,234.5" becomes "1.234.5"
        // and is refused.
        if (c == ',')
            c = '.';
    }
    if (s.empty())
        return false;
    const char* first = s.data();
    // from_chars does not accept a leading plus sign, so it is stepped over.
    if (*first == '+')
        ++first;
    const char* last = s.data() + s.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // Requiring the end rules out trailing text such as "48N", and isfinite rules out "inf" and
    // "nan", which from_chars accepts.
    return error == std::errc() && end == last && std::isfinite(value);
}

// Takes a zero-based index and shows a line number counted from one.
QString where(const QString& path, std::size_t index) {
    return QStringLiteral("%1:%2").arg(path).arg(index + 1);
}

} // namespace

QString whyUnreadable(const QString& path) {
    const QFileInfo info(path);
    // exists() follows links, so a link whose target is gone arrives here too and gets its own
    // message.
    if (!info.exists())
        return info.isSymLink() ? QStringLiteral("odkaz nikam nevedie")
                                : QStringLiteral("neexistuje");
    if (info.isDir())
        return QStringLiteral("je to priečinok, nie súbor");
    if (!info.isReadable())
        return QStringLiteral("chýba právo na čítanie");
    return {};
}

// Only rows without a fault are returned, so the caller must look at errors to know whether the
// list is complete.
std::vector<Place> readPlaces(const QString& path, std::vector<QString>& errors) {
    const std::vector<std::string> lines = readLines(path);
    std::vector<Place> places;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (skipped(line))
            continue;
        std::vector<std::string_view> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            // After the last tab, a length of npos takes the rest of the line. Adjacent tabs give
            // an empty field, which still counts as a column.
            fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        if (fields.size() != 3) {
            errors.push_back(QStringLiteral("%1: čakajú sa 3 stĺpce oddelené tabulátorom (názov, "
                                            "zemepisná šírka, zemepisná dĺžka), riadok ich má %2")
                                 .arg(where(path, i))
                                 .arg(fields.size()));
            continue;
        }
        // Remembering the count lets all faults of one row be reported together, and the row be
        // dropped if there were any.
        const std::size_t before = errors.size();
        Place place;
        place.line = static_cast<int>(i + 1);
        place.name = std::string(trimmed(fields[0]));
        if (place.name.empty())
            errors.push_back(QStringLiteral("%1: prázdny názov miesta").arg(where(path, i)));
        if (!isValidUtf8(place.name)) {
            errors.push_back(QStringLiteral("%1: názov %2 nie je v kódovaní UTF-8")
                                 .arg(where(path, i), inQuotes(place.name)));
        }
        // The limits themselves are allowed, so the poles pass.
        if (!parseNumber(fields[1], place.latitude) || std::abs(place.latitude) > 90) {
            errors.push_back(QStringLiteral("%1: zemepisná šírka „%2“ nie je číslo od -90 do 90")
                                 .arg(where(path, i), printableName(trimmed(fields[1]))));
        }
        if (!parseNumber(fields[2], place.longitude) || std::abs(place.longitude) > 180) {
            errors.push_back(QStringLiteral("%1: zemepisná dĺžka „%2“ nie je číslo od -180 do 180")
                                 .arg(where(path, i), printableName(trimmed(fields[2]))));
        }
        if (errors.size() == before)
            places.push_back(std::move(place));
    }
    // Looks at the whole vector, so messages the caller had already put there also suppress this
    // one.
    if (places.empty() && errors.empty())
        errors.push_back(QStringLiteral("%1: súbor neobsahuje žiadne miesto").arg(path));
    return places;
}

std::vector<Segment> readOutline(const QString& path) {
    const std::vector<std::string> lines = readLines(path);
    std::vector<Segment> segments;
    // Checks the segment read last, once it is known to be complete: at the next header and after
    // the last line.
    const auto finish = [&](std::size_t index) {
        if (!segments.empty() && segments.back().points.size() < 2) {
            throw InputError(QStringLiteral("%1: úsek %2 má menej ako 2 body")
                                 .arg(where(path, index), segments.back().name));
        }
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = trimmed(lines[i]);
        if (skipped(line))
            continue;
        if (line.front() == '>') {
            // where() adds one to its argument, so one is taken off here; the message then points
            // to the start of the short segment, not to the line being read.
            if (!segments.empty())
                finish(static_cast<std::size_t>(segments.back().line - 1));
            Segment segment;
            segment.name = QString::fromUtf8(trimmed(line.substr(1)));
            segment.line = static_cast<int>(i + 1);
            segments.push_back(std::move(segment));
            continue;
        }
        // Points before the first header form one unnamed segment.
        if (segments.empty()) {
            Segment segment;
            segment.line = static_cast<int>(i + 1);
            segments.push_back(std::move(segment));
        }
        // Splits at the first blank only; parseNumber trims the rest, so wider gaps are fine,
        // while a third number makes the line fail. Longitude comes first here, the reverse of the
        // columns in readPlaces.
        const std::size_t gap = line.find_first_of(" \t");
        double lon = 0;
        double lat = 0;
        if (gap == std::string_view::npos || !parseNumber(line.substr(0, gap), lon) ||
            !parseNumber(line.substr(gap), lat)) {
            throw InputError(QStringLiteral("%1: čaká sa bod „dĺžka šírka“ (dve čísla), je tu „%2“")
                                 .arg(where(path, i), printableName(line)));
        }
        if (std::abs(lat) > 90 || std::abs(lon) > 180) {
            throw InputError(QStringLiteral("%1: bod mimo rozsahu (dĺžka -180 až 180, šírka "
                                            "-90 až 90)")
                                 .arg(where(path, i)));
        }
        segments.back().points.emplace_back(lon, lat);
    }
    if (!segments.empty())
        finish(static_cast<std::size_t>(segments.back().line - 1));
    return segments;
}

} // namespace engine
