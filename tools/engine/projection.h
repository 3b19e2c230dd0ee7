#pragma once

#include "engine/geodata.h"

#include <QPoint>
#include <QPointF>
#include <vector>

namespace engine {

// Lambert's conformal conic projection on the sphere: shapes stay true, which is what a
// map of one mid-latitude country wants. Coordinates come out in earth radii, y north.
class ConicProjection {
public:
    ConicProjection(double standard1, double standard2, double originLatitude,
                    double centralMeridian);

    QPointF project(QPointF lonLat) const;

private:
    double n_ = 0;
    double f_ = 0;
    double rho0_ = 0;
    double lambda0_ = 0;
};

// The projection fitted to a picture: the country's outline fills it, less the margin, with
// the aspect kept and the country centred.
class MapFrame {
public:
    MapFrame(const std::vector<Segment>& country, int width, int height, int margin);

    // The position on the picture, in pixels; pixel (x, y) covers x..x+1 by y..y+1.
    QPointF toPicture(QPointF lonLat) const;
    // The pixel whose centre lies nearest, as body.txt gives a place.
    QPoint toPixel(QPointF lonLat) const;

private:
    ConicProjection projection_;
    double scale_ = 1;
    QPointF centre_;
    QPointF pictureCentre_;
};

} // namespace engine
