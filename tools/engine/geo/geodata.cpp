// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/geo/geodata.h"

#include "engine/geo/coordinates.h"
#include "engine/text/text.h"

#include <QFile>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

// The lines of a text file, without their line ends (LF or CR LF) and without a leading
// byte-order mark, as editors on Windows like to add one.
std::vector<std::string> readLines(const QString& path) {
    QFile file(path);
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

QString where(const QString& path, std::size_t index) {
    return QStringLiteral("%1:%2").arg(path).arg(index + 1);
}

} // namespace

std::vector<Segment> readOutline(const QString& path) {
    const std::vector<std::string> lines = readLines(path);
    std::vector<Segment> segments;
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
        const std::size_t gap = line.find_first_of(" \t");
        double lon = 0;
        double lat = 0;
        if (gap == std::string_view::npos || !parseDecimal(line.substr(0, gap), lon) ||
            !parseDecimal(line.substr(gap), lat)) {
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
