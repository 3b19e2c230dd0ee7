// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/text/unreadable.h"

#include <QPointF>
#include <QString>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A malformed input file; the message names the file and the line.
class InputError : public std::runtime_error {
public:
    explicit InputError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// One segment of an outline file: a closed area (country, neighbour, region) or a line
// (river). Points are (longitude, latitude) in degrees.
struct Segment {
    QString name;
    std::vector<QPointF> points;
    int line = 0; // the line that started the segment
};

// Throws InputError for a file that cannot be read or a malformed line.
std::vector<Segment> readOutline(const QString& path);

} // namespace engine
