// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/text/text_encoding.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Far more than a body.txt of a million places (about 20 MB); keeps the reading bounded.
inline constexpr qint64 LARGEST_BODY = qint64(512) << 20;

// One record of body.txt: the bytes of the name line and the point.
struct Record {
    std::string name;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Record&) const = default;
};

// body.txt as the quiz's own reader yields it, with its quirks.
struct BodyFile {
    enum class State {
        Read,       // read to the end
        Missing,    // no such file ("File not found")
        Unreadable, // a folder, no permission, a read error
        Invalid,    // a malformed number ("Invalid input"); records holds those before it
    };
    State state = State::Read;
    QString readerMessage; // the quiz's own message when not Read: "Invalid input", ...
    QString refused;       // Unreadable: why the checker did not read it (a device, a pipe,
                           // a file far too large), in Slovak; the quiz has no word for it
    int errorLine = 0;     // Invalid: the line of the file where the bad number stands
    QString otherName;     // Missing: a file beside it that was probably meant (Body.txt,
                           // body.txt.txt, ...), found by readQuizFolder

    std::vector<Record> records; // the stray record is not among them
    bool strayRecord = false;    // the data ends after a name line (an empty line at the end)
    std::string strayName;       // that line: blanks, or a name whose point is missing
    bool byteOrderMark = false;  // the first name starts with the UTF-8 BOM
    TextEncoding encoding = TextEncoding::Utf8; // what the bytes look like
};

// Why a file of a quiz folder is not read at all, in Slovak: a device or a pipe, which the
// quiz would read without end or wait on, or a file of more than largest bytes (0: any size).
// Empty when it is read.
QString refusedFile(const QString& path, qint64 largest = 0);

// Reads the bytes as the quiz would read them from body.txt.
BodyFile readBody(const QByteArray& bytes);
// Reads the file with the quiz's reader. Missing, unreadable and Invalid as the quiz sees them;
// a device, a pipe or a file of more than LARGEST_BODY bytes is not read at all.
BodyFile readBodyFile(const QString& path);

// Whether the name holds a character that ends a line of body.txt (CR, LF) or the quiz's
// data (Ctrl-Z): such a name cannot be written as one record.
bool breaksLine(std::string_view name);

// The bytes of body.txt for the records: UTF-8 names as given, LF line ends, "x y" lines, no
// empty line after the last record. The quiz's reader gives back exactly these records
// (a name must not hold a line break).
QByteArray bodyText(const std::vector<Record>& records);

} // namespace engine
