// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/text_encoding.h"

#include "engine/text/text.h"

#include <QString>
#include <QStringDecoder>

namespace engine {

namespace {

// Windows-1250 from 0x80 on. Our own table, since Qt knows this code page only through ICU,
// which not every build of Qt has; the five unassigned bytes become the C1 controls of the
// same value, as Windows and ICU read them.
constexpr char16_t WINDOWS_1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The length is compared first, so a file shorter than the mark is never read past its end.
bool startsWith(QByteArrayView bytes, std::string_view prefix) {
    return bytes.size() >= static_cast<qsizetype>(prefix.size()) &&
           std::string_view(bytes.data(), prefix.size()) == prefix;
}

} // namespace

// The order matters. Marks are looked for first, so a file that starts with the UTF-8 one is
// reported as such even when bytes further on are not valid. Windows-1250 comes last because any
// byte can be read in it: š saved as 0x9A is a lone continuation byte, fails the UTF-8 test and so
// ends up there. Plain ASCII and an empty file count as UTF-8.
TextEncoding detectEncoding(QByteArrayView bytes) {
    if (startsWith(bytes, "\xEF\xBB\xBF"))
        return TextEncoding::Utf8WithBom;
    if (startsWith(bytes, "\xFF\xFE"))
        return TextEncoding::Utf16LE;
    if (startsWith(bytes, "\xFE\xFF"))
        return TextEncoding::Utf16BE;
    if (isValidUtf8(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size()))))
        return TextEncoding::Utf8;
    return TextEncoding::Windows1250;
}

qsizetype byteOrderMarkLength(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8WithBom:
        return 3;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        return 2;
    case TextEncoding::Utf8:
    case TextEncoding::Windows1250:
        break;
    }
    return 0;
}

std::string windows1250ToUtf8(std::string_view bytes) {
    // Sized first: a large file is not copied again as the string grows.
    std::size_t size = 0;
    // This pass must use the same limits as the one below: ASCII takes one byte, characters under
    // U+0800 two, the rest of the table three. The euro sign, U+20AC, counts 3.
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        size += b < 0x80 ? 1 : WINDOWS_1250[b - 0x80] < 0x800 ? 2 : 3;
    }
    std::string out;
    out.reserve(size);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
            continue;
        }
        const char16_t u = WINDOWS_1250[b - 0x80];
        if (u < 0x800) {
            // Byte 0x9A maps to U+0161 (š): 0x161 >> 6 is 5, giving C5, and the low six bits are
            // 0x21, giving A1.
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            // Three bytes are enough for the whole table, as its entries are single 16-bit units
            // and none is a surrogate. U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

std::string toUtf8(QByteArrayView bytes, TextEncoding encoding, bool& lossy) {
    lossy = false;
    // The encoding must be the one detectEncoding found for these same bytes: the mark's length is
    // cut off without looking at what stands there, and sliced requires that many bytes to exist.
    const QByteArrayView body = bytes.sliced(byteOrderMarkLength(encoding));
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
        // The bytes are copied without a check and lossy stays false, so a caller that needs valid
        // UTF-8 after a mark has to test the result with isValidUtf8.
        return std::string(body.data(), static_cast<std::size_t>(body.size()));
    case TextEncoding::Windows1250:
        return windows1250ToUtf8(
            std::string_view(body.data(), static_cast<std::size_t>(body.size())));
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        break;
    }
    // The mark is already cut off; a second one is a character of the text.
    QStringDecoder decoder(
        encoding == TextEncoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
        QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    // The whole text is decoded in one call, and Stateless makes the decoder treat an incomplete
    // unit at the end as an error instead of keeping it for a next call.
    QString text = decoder.decode(body);
    lossy = decoder.hasError();
    // Qt passes a surrogate without its pair through; it is no character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The bound on i + 1 is tested before the next unit is read, so a high surrogate at the
        // very end counts as unpaired.
        const bool paired =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (paired) {
            // Steps over the low half as well; otherwise the next turn would take it for a lone
            // surrogate and replace it.
            ++i;
        } else if (text[i].isSurrogate()) {
            // One unit replaces one unit, so the length and the index stay right. lossy is only
            // ever raised here, which keeps an error the decoder has already reported.
            text[i] = QChar::ReplacementCharacter;
            lossy = true;
        }
    }
    return text.toStdString();
}

} // namespace engine
