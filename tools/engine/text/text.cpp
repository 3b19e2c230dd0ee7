// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/text.h"

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence at the start of s, or 0 when it is not one.
std::size_t sequenceLength(std::string_view s) {
    // The caller must pass at least one byte, since byte(0) is read before any length check; both
    // callers loop only while bytes remain.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, and 0xF5 and above would pass
    // U+10FFFF, so they fall through to 0 together with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u)
            return 0;
        value = (value << 6) | (byte(i) & 0x3Fu);
    }
    // The lead byte alone does not rule out every bad form: E0 80 80 decodes to 0, below the 0x800
    // that three bytes must reach, and ED A0 80 decodes to the surrogate U+D800.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

bool isValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t n = sequenceLength(bytes);
        if (n == 0)
            return false;
        bytes.remove_prefix(n);
    }
    return true;
}

QString printableName(std::string_view bytes) {
    QString out;
    while (!bytes.empty()) {
        const std::size_t n = sequenceLength(bytes);
        const auto b = static_cast<unsigned char>(bytes[0]);
        // A bad byte is consumed alone, so reading picks up again at the very next one: the bytes
        // E1 61 come out as \xe1 followed by a.
        if (n == 0 || (b < 0x20 && b != '\t') || b == 0x7F) {
            out += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
            bytes.remove_prefix(1);
        } else {
            out += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(n));
            bytes.remove_prefix(n);
        }
    }
    return out;
}

QString inQuotes(std::string_view bytes, std::size_t longest) {
    if (bytes.size() <= longest)
        return QStringLiteral("„%1“").arg(printableName(bytes));
    // Cut between two characters, not inside one.
    std::size_t cut = longest;
    // bytes[cut] exists because the text is longer than the limit. With a limit of 100 and a
    // two-byte letter at 99 and 100, byte 100 is a continuation byte, so the cut moves back to 99
    // and the letter is left out whole.
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    return QStringLiteral("„%1…“").arg(printableName(bytes.substr(0, cut)));
}

QString countOf(qsizetype n, const char* one, const char* few, const char* many) {
    const char* noun = n == 1 ? one : (n >= 2 && n <= 4) ? few : many;
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(noun));
}

bool isHeaderWord(const std::string& cell) {
    // The longest heading below takes 6 bytes in UTF-8, so a longer cell can be turned away before
    // it is converted and lowercased.
    if (cell.size() > 16)
        return false;
    const QString word = QString::fromStdString(cell).toLower();
    for (const char* header : {"názov", "nazov", "názvy", "meno", "mesto", "mestá", "obec", "obce",
                               "miesto", "miesta", "sídlo", "name", "city", "town", "place"}) {
        if (word == QString::fromUtf8(header))
            return true;
    }
    return false;
}

} // namespace engine
