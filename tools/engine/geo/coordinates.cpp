// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/geo/coordinates.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

// Longer cells are no coordinates; the limit keeps a hostile cell from costing more than
// one look at it.
constexpr std::size_t LONGEST_ANGLE = 64;
constexpr std::size_t LONGEST_PAIR = 2 * LONGEST_ANGLE;

// Space, tab, the no-break (U+00A0, U+202F), thin (U+2009) and figure (U+2007) spaces
// spreadsheets put around numbers, and a stray byte-order mark: the length of the one that
// starts at text[i], or 0.
std::size_t blankAt(std::string_view text, std::size_t i = 0) {
    if (i >= text.size())
        return 0;
    const auto byte = [&](std::size_t k) -> unsigned char {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    switch (byte(0)) {
    case ' ':
    case '\t':
        return 1;
    case 0xC2:
        return byte(1) == 0xA0 ? 2 : 0;
    case 0xE2: {
        const unsigned char last = byte(2);
        if (byte(1) == 0x80 && (last == 0xAF || last == 0x89 || last == 0x87))
            return 3;
        return 0;
    }
    case 0xEF:
        // U+FEFF, a byte-order mark a spreadsheet leaves where files were joined.
        return byte(1) == 0xBB && byte(2) == 0xBF ? 3 : 0;
    default:
        return 0;
    }
}

// The length of the blank that ends text, or 0.
std::size_t blankBefore(std::string_view text) {
    for (std::size_t n = 1; n <= 3; ++n) {
        if (text.size() >= n && blankAt(text, text.size() - n) == n)
            return n;
    }
    return 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads through text from the front.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest_(text) {}

    bool atEnd() const { return rest_.empty(); }
    std::string_view rest() const { return rest_; }

    bool skipBlanks() {
        bool any = false;
        while (const std::size_t n = blankAt(rest_)) {
            rest_.remove_prefix(n);
            any = true;
        }
        return any;
    }

    // One of the marks, longest first.
    template <std::size_t N> bool take(const std::array<std::string_view, N>& marks) {
        for (std::string_view mark : marks) {
            if (!rest_.empty() && rest_[0] == mark[0] && rest_.substr(0, mark.size()) == mark) {
                rest_.remove_prefix(mark.size());
                return true;
            }
        }
        return false;
    }

    bool take(char c) {
        if (rest_.empty() || rest_[0] != c)
            return false;
        rest_.remove_prefix(1);
        return true;
    }

    // Digits with an optional fraction after a point or a comma.
    bool number(double& value, bool& fraction) {
        std::size_t n = 0;
        while (n < rest_.size() && isDigit(rest_[n]))
            ++n;
        if (n == 0)
            return false;
        std::string digits(rest_.substr(0, n));
        fraction = false;
        if (n + 1 < rest_.size() && (rest_[n] == '.' || rest_[n] == ',') && isDigit(rest_[n + 1])) {
            fraction = true;
            digits += '.';
            ++n;
            while (n < rest_.size() && isDigit(rest_[n]))
                digits += rest_[n++];
        }
        rest_.remove_prefix(n);
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return true;
    }

private:
    std::string_view rest_;
};

// Marks of the three parts, the typographic ones, the typewriter ones and their look-alikes.
constexpr std::array<std::string_view, 3> DEGREE_MARKS = {"°", "º", "˚"};
constexpr std::array<std::string_view, 11> SECOND_MARKS = {
    "″", "”", "“", "\"", "''", "′′", "’’", "´´", "\u02BA", "\u02DD", "\u3003"};
constexpr std::array<std::string_view, 6> MINUTE_MARKS = {"′", "'", "’", "´", "‘", "\u02B9"};
constexpr std::array<std::string_view, 2> MINUS_SIGNS = {"-", "−"};

// A hemisphere: its axis and whether it counts negative.
struct Hemisphere {
    Axis axis;
    bool negative;
};

std::optional<Hemisphere> letterHemisphere(char c) {
    switch (c) {
    case 'N':
    case 'n':
        return Hemisphere{Axis::Latitude, false};
    case 'S':
    case 's':
        return Hemisphere{Axis::Latitude, true};
    case 'E':
    case 'e':
        return Hemisphere{Axis::Longitude, false};
    case 'W':
    case 'w':
        return Hemisphere{Axis::Longitude, true};
    default:
        return std::nullopt;
    }
}

// "s. š.", "j. š.", "v. d.", "z. d." with or without the dots and blanks.
std::optional<Hemisphere> slovakHemisphere(Scanner& s) {
    Scanner at = s;
    const std::string_view rest = at.rest();
    if (rest.empty())
        return std::nullopt;
    const char first = static_cast<char>(rest[0] | 0x20); // lower case
    if (first != 's' && first != 'j' && first != 'v' && first != 'z')
        return std::nullopt;
    at = Scanner(rest.substr(1));
    at.take('.');
    at.skipBlanks();
    const bool width = at.take(std::array<std::string_view, 2>{"š", "Š"});
    const bool length = !width && (at.take('d') || at.take('D'));
    if (!width && !length)
        return std::nullopt;
    if (width != (first == 's' || first == 'j'))
        return std::nullopt;
    at.take('.');
    s = at;
    if (width)
        return Hemisphere{Axis::Latitude, first == 'j'};
    return Hemisphere{Axis::Longitude, first == 'z'};
}

// A single letter standing alone: followed by a blank, a digit or the end.
std::optional<Hemisphere> prefixHemisphere(Scanner& s) {
    const std::string_view rest = s.rest();
    if (rest.empty())
        return std::nullopt;
    const auto h = letterHemisphere(rest[0]);
    if (!h || (rest.size() > 1 && !isDigit(rest[1]) && blankAt(rest.substr(1)) == 0))
        return std::nullopt;
    s = Scanner(rest.substr(1));
    return h;
}

std::optional<Hemisphere> suffixHemisphere(Scanner& s) {
    if (auto h = slovakHemisphere(s))
        return h;
    const std::string_view rest = s.rest();
    if (rest.empty())
        return std::nullopt;
    const auto h = letterHemisphere(rest[0]);
    if (h)
        s = Scanner(rest.substr(1));
    return h;
}

Angle degreesMinutesSeconds(std::string_view text) {
    Angle angle;
    Scanner s(text);
    const bool minus = s.take(MINUS_SIGNS);
    const bool plus = !minus && s.take('+');
    s.skipBlanks();
    std::optional<Hemisphere> hemisphere = prefixHemisphere(s);
    if (hemisphere && (minus || plus))
        return angle;
    s.skipBlanks();

    std::array<double, 3> parts = {0, 0, 0};
    std::array<bool, 3> given = {false, false, false};
    int slot = -1;
    bool fraction = false;
    for (;;) {
        double value = 0;
        bool thisFraction = false;
        if (!s.number(value, thisFraction))
            break;
        if (fraction) // only the last part may have a fraction
            return angle;
        fraction = thisFraction;
        s.skipBlanks();
        int mark = slot + 1;
        if (s.take(DEGREE_MARKS))
            mark = 0;
        else if (s.take(SECOND_MARKS))
            mark = 2;
        else if (s.take(MINUTE_MARKS))
            mark = 1;
        if (mark <= slot || mark > 2)
            return angle;
        slot = mark;
        parts[static_cast<std::size_t>(slot)] = value;
        given[static_cast<std::size_t>(slot)] = true;
        s.skipBlanks();
    }
    if (slot < 0 || !given[0])
        return angle;
    if (!hemisphere) {
        hemisphere = suffixHemisphere(s);
        s.skipBlanks();
    }
    if (!s.atEnd())
        return angle;

    if (hemisphere)
        angle.labelled = hemisphere->axis;
    if (given[1] && parts[1] >= 60) {
        angle.status = Angle::Status::MinutesTooLarge;
        return angle;
    }
    if (given[2] && parts[2] >= 60) {
        angle.status = Angle::Status::SecondsTooLarge;
        return angle;
    }
    if (minus && hemisphere) {
        angle.status = Angle::Status::SignAndHemisphere;
        return angle;
    }
    angle.degrees = parts[0] + parts[1] / 60 + parts[2] / 3600;
    if (minus || (hemisphere && hemisphere->negative))
        angle.degrees = -angle.degrees;
    angle.status = Angle::Status::Ok;
    return angle;
}

// The places where a cell of two values may be cut, each as (end of the first value, start
// of the second). The surer cuts come first: a ";" or a "," before a blank, or the only
// comma when the numbers have decimal points. Blanks are tried only when those give none.
std::vector<std::vector<std::pair<std::size_t, std::size_t>>> cuts(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> marked;
    std::vector<std::pair<std::size_t, std::size_t>> blanks;
    const std::size_t commas = static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
    const bool points = text.find('.') != std::string_view::npos;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == ';' || (c == ',' && ((commas == 1 && points) || blankAt(text.substr(i + 1))))) {
            marked.emplace_back(i, i + 1);
            ++i;
        } else if (const std::size_t n = blankAt(text.substr(i))) {
            std::size_t end = i + n;
            while (const std::size_t more = blankAt(text.substr(end)))
                end += more;
            blanks.emplace_back(i, end);
            i = end;
        } else {
            ++i;
        }
    }
    return {marked, blanks};
}

template <typename ParseBoth>
bool parsePair(std::string_view text, std::size_t longest, ParseBoth parseBoth) {
    text = trimBlanks(text);
    if (text.size() > longest)
        return false;
    for (const auto& tier : cuts(text)) {
        int found = 0;
        for (const auto& [end, start] : tier) {
            if (parseBoth(text.substr(0, end), text.substr(start), found == 0))
                ++found;
        }
        if (found == 1)
            return true;
        if (found > 1)
            return false;
    }
    return false;
}

} // namespace

std::string_view trimBlanks(std::string_view text) {
    while (const std::size_t n = blankAt(text))
        text.remove_prefix(n);
    while (const std::size_t n = blankBefore(text))
        text.remove_suffix(n);
    return text;
}

bool parseDecimal(std::string_view text, double& value) {
    text = trimBlanks(text);
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    // Only a number starts so; from_chars alone would also read "nan" and "inf".
    if (text.empty() || text.size() > LONGEST_ANGLE ||
        !(isDigit(text[0]) || text[0] == '-' || text[0] == '.' || text[0] == ','))
        return false;
    std::array<char, LONGEST_ANGLE> s;
    std::replace_copy(text.begin(), text.end(), s.begin(), ',', '.');
    const char* last = s.data() + text.size();
    double parsed = 0;
    const auto [end, error] = std::from_chars(s.data(), last, parsed);
    if (error != std::errc() || end != last || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

Angle parseAngle(std::string_view text) {
    text = trimBlanks(text);
    Angle angle;
    if (text.size() > LONGEST_ANGLE)
        return angle;
    if (parseDecimal(text, angle.degrees)) {
        angle.status = Angle::Status::Ok;
        return angle;
    }
    return degreesMinutesSeconds(text);
}

bool parseAnglePair(std::string_view text, double& latitude, double& longitude) {
    return parsePair(text, LONGEST_PAIR,
                     [&](std::string_view first, std::string_view second, bool keep) {
                         const Angle a = parseAngle(first);
                         const Angle b = parseAngle(second);
                         if (a.status != Angle::Status::Ok || b.status != Angle::Status::Ok ||
                             a.labelled == Axis::Longitude || b.labelled == Axis::Latitude)
                             return false;
                         if (keep) {
                             latitude = a.degrees;
                             longitude = b.degrees;
                         }
                         return true;
                     });
}

bool parseDecimalPair(std::string_view text, double& first, double& second) {
    return parsePair(text, LONGEST_PAIR, [&](std::string_view a, std::string_view b, bool keep) {
        double x = 0;
        double y = 0;
        if (!parseDecimal(a, x) || !parseDecimal(b, y))
            return false;
        if (keep) {
            first = x;
            second = y;
        }
        return true;
    });
}

} // namespace engine
