// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The encodings teachers' text files come in: UTF-8 (with or without a byte-order mark),
// UTF-16 with a byte-order mark ("Unicode text" of spreadsheets), and Windows-1250 (the
// "ANSI" of Slovak Windows) for anything that is not valid UTF-8.

#include <QByteArrayView>
#include <string>
#include <string_view>

namespace engine {

enum class TextEncoding { Utf8, Utf8WithBom, Utf16LE, Utf16BE, Windows1250 };

TextEncoding detectEncoding(QByteArrayView bytes);

// The length of the byte-order mark the encoding starts with (0, 2 or 3).
qsizetype byteOrderMarkLength(TextEncoding encoding);

// The whole file as UTF-8, without its byte-order mark. lossy is set when some bytes could
// not be read (a broken UTF-16 pair, an odd byte at the end) and became U+FFFD.
std::string toUtf8(QByteArrayView bytes, TextEncoding encoding, bool& lossy);

// Windows-1250 as UTF-8: each byte is one character.
std::string windows1250ToUtf8(std::string_view bytes);

} // namespace engine
