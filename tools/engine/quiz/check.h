// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/quiz/body_file.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

namespace engine {

// What the teacher can do about a finding with one click (the editor) or with check --fix.
enum class Mend {
    None,
    DropStrayRecord, // take off the empty lines at the end of body.txt
    DropByteOrderMark,
    ConvertToUtf8, // names in Windows-1250 or a file in UTF-16
};

// One thing found wrong in a quiz folder. An error keeps the quiz from starting or from
// working as the teacher meant it; a warning is worth a look but the quiz works.
struct Finding {
    enum class Severity { Error, Warning };
    Severity severity;
    QString text;
    // The records it is about, as indexes into BodyFile::records (the place it is about
    // first, then the one it clashes with); empty for a finding about the folder.
    std::vector<std::size_t> places = {};
    Mend mend = Mend::None;
    // Not 0: the closing line of a kind cut short, standing for this many findings of the kind
    // that are not listed (it names no places).
    std::size_t more = 0;
};

// Findings of one kind listed, by default; the rest of the kind are counted in one line.
inline constexpr std::size_t FINDINGS_PER_KIND = 100;

// One of the two pictures as the quiz's loader found it.
struct PictureFile {
    enum class State {
        Read,       // size holds its size
        Missing,    // otherName: a file beside it that was probably meant
        Unreadable, // reason: why it cannot be opened
        Invalid,    // reason: why the quiz's loader refuses it
    };
    State state = State::Read;
    QSize size;
    QString reason;
    QString otherName;
    QImage image; // the picture as the quiz's loader gave it, when read from a file

    // A picture held in memory (the editor's), which the quiz will get at this size.
    static PictureFile inMemory(QSize size) { return {State::Read, size, {}, {}, {}}; }
};

// Reads the picture with the quiz's own loader.
PictureFile readPictureFile(const QString& folder, const QString& name);

struct QuizFolder {
    BodyFile body;
    PictureFile blank; // slepamapa.bmp
    PictureFile full;  // cela.bmp
    // Temporary files of an interrupted save beside the three (cela.bmp.AbC123).
    QStringList leftovers = {};
};

// Reads the three files of the folder as the quiz reads them.
QuizFolder readQuizFolder(const QString& folder);

// All findings about the quiz: body.txt's state and quirks, the names and points, the two
// pictures. The same rules and texts as checkFolder.
std::vector<Finding> checkQuiz(const QuizFolder& quiz);

// Only the names and points, for a list being edited (no quirks of a file, no pictures).
// perKind of each kind of finding are listed, the rest counted.
std::vector<Finding> checkRecords(const std::vector<Record>& records,
                                  std::size_t perKind = FINDINGS_PER_KIND);

// Checks body.txt, slepamapa.bmp and cela.bmp in the folder, reading body.txt with the
// quiz's own reader and the pictures with its own loader; a click finds what the quiz's hit
// test finds over the whole table.
std::vector<Finding> checkFolder(const QString& folder);

// "CHYBA: ..." or "VAROVANIE: ...".
QString formatFinding(const Finding& finding);
// The closing line: how many errors and warnings, those not listed counted too.
QString summary(const std::vector<Finding>& findings);
bool hasErrors(const std::vector<Finding>& findings);

} // namespace engine
