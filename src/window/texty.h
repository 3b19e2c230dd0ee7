// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts the handlers write into the labels and the threshold of the reveal button. The
// window and the web page of a quiz (tools/engine/web) both take them from here. The
// designed texts of the controls are in unit1.ui.

#include <cstdint>

// Misses before the reveal button is offered.
inline constexpr std::int32_t PRAH_NAPOVEDY = 5;

// Endings of the status line after the name: find mode and the reveal.
inline constexpr char TEXT_DOBRE[] = " - DOBRE";
inline constexpr char TEXT_ZLE[] = " - ZLE";
inline constexpr char TEXT_UZ_DOBRE[] = " - už DOBRE";
// Name mode's endings carry a trailing blank.
inline constexpr char TEXT_VYBER_DOBRE[] = " - DOBRE ";
inline constexpr char TEXT_VYBER_ZLE[] = " - ZLE ";
// Before the name of the city clicked wrongly.
inline constexpr char TEXT_OZNACIL_SI[] = "Označil si: ";
// The question line and the mode caption the mode buttons set.
inline constexpr char TEXT_OTAZKA_UHADNI[] = "??? Aké mesto je žltý bod na mape ???";
inline constexpr char TEXT_OTAZKA_CELA[] = " ";
inline constexpr char TEXT_POPIS_NAZOV[] = "Názov mesta";
inline constexpr char TEXT_POPIS_HLADAJ[] = "Hľadaj mesto";
// The status line when there is no city to ask.
inline constexpr char TEXT_ZIADNE_MESTA[] = "Nie sú načítané žiadne mestá.";
