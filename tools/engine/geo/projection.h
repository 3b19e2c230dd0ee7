// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/geo/geodata.h"

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <numbers>
#include <vector>

namespace engine {

// Degrees to radians.
inline constexpr double RADIAN = std::numbers::pi / 180;

// Lambert's conformal conic projection on the sphere: shapes stay true, which is what a
// map of one mid-latitude country wants. Coordinates come out in earth radii, y north.
class ConicProjection {
public:
    ConicProjection(double standard1, double standard2, double originLatitude,
                    double centralMeridian);

    QPointF project(QPointF lonLat) const;
    // The inverse: (longitude, latitude) of a projected point.
    QPointF unproject(QPointF xy) const;

    // The parameters it was made from, in degrees.
    double standard1() const { return standard1_; }
    double standard2() const { return standard2_; }
    double originLatitude() const { return originLatitude_; }
    double centralMeridian() const { return centralMeridian_; }

private:
    double standard1_ = 0;
    double standard2_ = 0;
    double originLatitude_ = 0;
    double centralMeridian_ = 0;
    double n_ = 0;
    double f_ = 0;
    double rho0_ = 0;
    double lambda0_ = 0;
};

// Lambert's conic suited to the extent of the points (longitude, latitude): standard
// parallels at a sixth of the latitude range from either end, which keeps the scale error
// small and even across it, and the central meridian in the middle of the longitudes.
ConicProjection conicFor(const std::vector<QPointF>& lonLats);

// Every point of the segments, for an extent.
std::vector<QPointF> pointsOf(const std::vector<Segment>& segments);

// Everything a MapFrame is made of, so that a quiz can be drawn again on the very same frame.
struct FrameParameters {
    double standard1 = 0, standard2 = 0, originLatitude = 0, centralMeridian = 0; // degrees
    double scale = 1;                // pixels per earth radius
    double centreX = 0, centreY = 0; // the projected point at the picture's centre
    int width = 0, height = 0;       // of the picture
};

// The projection fitted to a picture: the extent of the points fills it, less the margin,
// with the aspect kept and the extent centred.
class MapFrame {
public:
    MapFrame(const std::vector<QPointF>& lonLats, int width, int height, int margin);
    explicit MapFrame(const FrameParameters& p);
    MapFrame(const std::vector<Segment>& area, int width, int height, int margin)
        : MapFrame(pointsOf(area), width, height, margin) {}

    // The position on the picture, in pixels; pixel (x, y) covers x..x+1 by y..y+1.
    QPointF toPicture(QPointF lonLat) const;
    // The pixel whose centre lies nearest, as body.txt gives a place.
    QPoint toPixel(QPointF lonLat) const;
    // The (longitude, latitude) shown at a position of the picture.
    QPointF toLonLat(QPointF picture) const;
    // The least longitude and latitude ranges that hold everything the picture shows, as
    // west, south, east, north: what outlines must cover to fill it.
    QRectF shownExtent() const;
    // Pixels per earth radius where the projection is true to scale (its standard parallels).
    double scale() const { return scale_; }
    FrameParameters parameters() const;

private:
    ConicProjection projection_;
    double scale_ = 1;
    QPointF centre_;
    QPointF pictureCentre_;
};

} // namespace engine
