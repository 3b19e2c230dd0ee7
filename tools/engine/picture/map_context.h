// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a school atlas puts round the places of a full map: the weight of each name by the
// place's rank, the names of the neighbouring countries (and of a region's neighbouring
// regions) in a paler type, a scale bar, and a frame round each area an inset enlarges.
// The blank map has none of it.

#include "engine/picture/labels.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class PlaceRank {
    Town,
    Seat,    // of a first-level region: a kraj, a voivodeship, a Land
    Capital, // of a state, or its seat of government
};

// The rank of a gazetteer's place by its GeoNames feature code: PPLC and PPLG a capital,
// PPLA a seat, anything else (an empty code too) a town.
PlaceRank rankOf(const std::string& featureCode);

// The font of a place's name: a capital's bold and a size larger, a seat's bold, a town's as
// nameFont(). Throws as nameFont() does.
QFont nameFont(PlaceRank rank);

// A neighbouring country or region on the picture: its name and its rings in pixels (holes
// are rings too, filled even-odd).
struct AreaName {
    QString name;
    std::vector<QPolygonF> rings;
    // Its fill: the name goes only where it shows, off rivers, lakes and borders; 0: anywhere
    // inside the rings.
    QRgb ground = 0;
    // A region of the map's own country: named after every foreign country, in their room.
    bool region = false;
};

struct MapContext {
    std::vector<PlaceRank> ranks;     // one per point; a point beyond it is a town
    std::vector<AreaName> neighbours; // each named where its part of the picture has room
    double kmPerPixel = 0;            // at the map's centre; 0: no scale bar
    // Boxes of insets (parts drawn at a scale of their own): the names of their places stay
    // inside (placeLabels), the other names, the neighbours' and the scale bar keep off.
    std::vector<QRect> insets;
    // The areas of the main map that insets show larger, each framed by a thin line under the
    // names; the neighbours' names and the scale bar keep off them.
    std::vector<QRect> enlarged;
};

// What was drawn, for the tests and the reports.
struct ContextDrawn {
    struct Name {
        std::size_t neighbour = 0; // index in MapContext::neighbours
        QRect box;                 // the text's box
    };
    std::vector<Name> names;
    std::optional<QRect> scaleBox; // the bar with its figures
    QRect bar;                     // the bar alone: its width is the length in pixels
    int scaleKm = 0;
};

// The neighbours' names in spaced capitals of this colour; the scale bar and its figures in
// the other. Every pixel wholly inside a letter or the bar has it.
inline constexpr QRgb NEIGHBOUR_NAME_COLOUR = 0xFF8E877B;
inline constexpr QRgb SCALE_COLOUR = 0xFF452F2F;

// The neighbours' spaced capitals, the larger first: a name goes on one line in either size,
// or else, of several words, on two lines centred on each other. A region of the map's own
// country is a rank below a foreign country, and its name a size smaller.
std::vector<QFont> areaNameFonts(bool region);

// The frame round an inset, one pixel wide along the box's edge pixels.
inline constexpr QRgb INSET_FRAME = 0xFF3C3C3C;
// The frame round the area an inset enlarges: the inset's frame to the eye, but bluer by a
// hair, a colour that no antialiased edge of a name or line on a map takes, so that it is
// the frame's alone.
inline constexpr QRgb ENLARGED_FRAME = 0xFF3C3C46;

// The frame of an enlarged area is at least this many pixels wide and high, centred on the
// area: a city's centre on a map of a continent is a speck.
inline constexpr int LEAST_ENLARGED = 7;

// The frame round an enlarged area on the main map: its pixels along the rectangle's edge,
// the size at least LEAST_ENLARGED round the area's centre.
QRect enlargedFrame(const QRectF& area);

// The frames, one pixel wide, left out under every name's box and every marker, so that they
// cross no name and no dot. Drawn before the names.
void drawEnlargedFrames(QImage& image, const std::vector<QRect>& frames,
                        const std::vector<QPoint>& points,
                        const std::vector<std::optional<Label>>& labels);

// Draws the scale bar in the first corner it fits in, then the neighbours' names, the
// countries' before the regions', largest part first, each as near the middle of its part
// as the room allows; all keep off the places' names, their leaders, every marker, every
// inset and every enlarged area's frame, and the names off each other, the neighbours'
// borders and whatever lies on their ground. Where there is no room, nothing is drawn.
ContextDrawn drawContext(QImage& image, const MapContext& context,
                         const std::vector<QPoint>& points,
                         const std::vector<std::optional<Label>>& labels);

} // namespace engine
