// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"
#include "toolkit/color.h"

#include <QString>

// The map picture frame, in pixels.
inline constexpr int SIRKA_MAPY = 770;
inline constexpr int VYSKA_MAPY = 580;

// The marker palette.
inline constexpr toolkit::Color FARBA_POZADIA = toolkit::clWhite;
inline constexpr toolkit::Color FARBA_OKRAJ = toolkit::clMaroon; // dark red outline
inline constexpr toolkit::Color FARBA_ZLTA = toolkit::clYellow;  // the city in question
inline constexpr toolkit::Color FARBA_ZELENA = toolkit::rgbToColor(0, 255, 0); // found
inline constexpr toolkit::Color FARBA_CERVENA = toolkit::clRed;                // clicked wrongly

// The picture files, found by their fixed names in the working directory.
inline const QString SUBOR_SLEPA_MAPA = QStringLiteral("slepamapa.bmp");
inline const QString SUBOR_CELA_MAPA = QStringLiteral("cela.bmp");

// Clears the whole canvas to white.
void PRIPRAVPLOCHU(toolkit::Canvas& C);

// Reads a map picture. On failure the bitmap stays empty and the error is thrown on.
void NACITAJMAPU(toolkit::Bitmap& mapa, const QString& subor);

// Draws a map picture at (0, 0), unscaled; this wipes every marker. Nothing without one.
void ZOBRAZMAPU(toolkit::Canvas& C, const toolkit::Bitmap* mapa);
