// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/quiz/body_file.h"

#include <QFileDevice>
#include <QImage>
#include <QString>
#include <vector>

namespace engine {

// A quiz as the quiz program reads it from its folder.
struct Quiz {
    std::vector<Record> records;
    QImage blank; // slepamapa.bmp
    QImage full;  // cela.bmp
};

// Writes body.txt, slepamapa.bmp and cela.bmp (as encodeMap writes them, the dots' colour
// kept exact) into the folder, which must exist. Every file goes to a temporary name first
// and is renamed only when all three are written, so a save that fails (full disk, no
// permission) leaves the earlier quiz as it was. Other files of the folder are left alone;
// a symbolic link in place of one of the three is refused, never written through.
// Returns an empty string on success, otherwise the reason in Slovak.
QString writeQuiz(const QString& folder, const Quiz& quiz);

// Why the file name in the folder must not be written: a symbolic link in its place, even a
// dangling one, whose target may lie outside the folder. Empty when it may.
QString linkInPlace(const QString& folder, const QString& name);

// Why the system refused to write the file (errno as it failed), in Slovak.
QString whyNotWritten(int error, const QFileDevice& file);

} // namespace engine
