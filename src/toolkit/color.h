// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <cstdint>

namespace toolkit {

// A colour value laid out as $00BBGGRR: red in the low byte, blue in the third.
using Color = std::uint32_t;

constexpr Color rgbToColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Color{r} | (Color{g} << 8) | (Color{b} << 16);
}

constexpr int redOf(Color c) {
    return static_cast<int>(c & 0xFFu);
}
constexpr int greenOf(Color c) {
    return static_cast<int>((c >> 8) & 0xFFu);
}
constexpr int blueOf(Color c) {
    return static_cast<int>((c >> 16) & 0xFFu);
}

// The same colour as QImage::Format_RGB32 stores it (0xffRRGGBB).
constexpr QRgb toQRgb(Color c) {
    return 0xFF000000u | (static_cast<QRgb>(redOf(c)) << 16) |
           (static_cast<QRgb>(greenOf(c)) << 8) | static_cast<QRgb>(blueOf(c));
}

constexpr Color fromQRgb(QRgb rgb) {
    return rgbToColor(static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                      static_cast<std::uint8_t>(qBlue(rgb)));
}

inline QColor toQColor(Color c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// The standard named colours the map uses. (The labels' colours are in the window's layout.)
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clRed = 0x0000FF;
inline constexpr Color clMaroon = 0x000080;
inline constexpr Color clYellow = 0x00FFFF;

} // namespace toolkit
