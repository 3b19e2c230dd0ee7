// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF), which is what the quiz window needs to show a name as written.
bool isValidUtf8(std::string_view bytes);

// A name for a message: the text itself, with any byte that is not part of valid UTF-8, and
// any control character but a tab, written as \xNN so the message stays readable.
QString printableName(std::string_view bytes);

// Quoted input in a message is cut to this many bytes, so a name of megabytes stays readable.
inline constexpr std::size_t QUOTED_LENGTH = 100;

// "„name“", the Slovak way of quoting; a longer text is cut with "…" after longest bytes.
QString inQuotes(std::string_view bytes, std::size_t longest = QUOTED_LENGTH);

// A count with the Slovak noun form that goes with it: 1 chyba, 2 chyby, 5 chýb.
QString countOf(qsizetype n, const char* one, const char* few, const char* many);

// The word alone on the first line of a list of names, taken for a column heading
// ("Názov", "Mesto", "Miesto", "Obec", "Name", ...), any case.
bool isHeaderWord(const std::string& cell);

} // namespace engine
