// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// make --inset: a far-off or crowded part of the area drawn in a framed box of the picture at
// a scale of its own; the places lying in it are clicked there.
#include "atlas/mapa.h"
#include "engine/geo/blank_map.h"
#include "engine/geo/geo_lookup.h"

#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

namespace mapmaker {

enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

// "AREA[@CORNER[:WIDTHxHEIGHT]]": AREA as --area takes it, or two opposite corners of a
// rectangle in degrees "LAT,LON,LAT,LON" (a city and its surroundings: Rome with the
// Vatican); CORNER top-left (the default), top-right, bottom-left or bottom-right; the box's
// size in pixels, without it the shape of the area, at most INSET_LARGEST.
struct InsetSpec {
    QString area;
    std::optional<QRectF> degrees; // longitudes across, latitudes up, when AREA is a rectangle
    Corner corner = Corner::TopLeft;
    QSize size; // empty: chosen by the area's shape
};
inline constexpr QSize INSET_LARGEST(170, 130);
inline constexpr QSize INSET_SMALLEST(40, 40);
// A size given for a box: larger than half the picture it is no inset but another map.
inline constexpr QSize INSET_GIVEN_LARGEST(SIRKA_MAPY / 2, VYSKA_MAPY / 2);

// Empty error when the text is an inset; else a Slovak reason.
std::optional<InsetSpec> parseInset(const QString& text, QString& error);
// The text parseInset reads back to the same inset; without a size when it has none.
QString insetText(const InsetSpec& spec);

class Inset {
public:
    // The box in its corner, after the boxes already in that corner; the projection fitted to
    // the area's outline inside it.
    // label names it in messages; outline is its area's rings.
    Inset(const InsetSpec& spec, const QString& label, const std::vector<engine::Segment>& outline,
          const std::vector<QRect>& before, QSize picture);

    const InsetSpec& spec() const { return spec_; }
    const QString& label() const { return label_; }
    const QRect& box() const { return box_; }
    const engine::MapFrame& frame() const { return frame_; }
    // Whether a place (longitude, latitude) lies in the inset's area and its box.
    bool holds(QPointF lonLat) const;
    // Its pixel on the quiz's picture, in the box.
    QPoint pixel(QPointF lonLat) const;
    // The least rectangle round the inset's area as another frame (the main map's) shows it.
    QRectF extentOn(const engine::MapFrame& frame) const;

private:
    InsetSpec spec_;
    QString label_;
    QRect box_;
    engine::MapFrame frame_;
    std::vector<engine::Segment> outline_; // the area's outline, longitude and latitude
    std::vector<QPolygonF> rings_;         // the same in the box's pixels
    QRectF ringBox_;
};

// The inset a place lies in, the first that holds it; -1 for the main map.
int insetHolding(const std::vector<Inset>& insets, QPointF lonLat);
// The box a main-map place's marker at that pixel would lie under; null for none.
const Inset* boxOver(const std::vector<Inset>& insets, QPoint at);
// Why a place (its name and position as messages give them) cannot stay there.
QString underBoxMessage(const QString& place, const Inset& inset);

} // namespace mapmaker
