// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/quiz/body_file.h"
#include "engine/quiz/folder_save.h"

#include <QFileDevice>
#include <QImage>
#include <QString>
#include <vector>

namespace engine {

// How a made quiz was made, beside its three files; the quiz never reads it.
inline constexpr char RECIPE_FILE[] = "kviz.txt";

// A quiz as the quiz program reads it from its folder.
struct Quiz {
    std::vector<Record> records;
    QImage blank; // slepamapa.bmp
    QImage full;  // cela.bmp
    // Files of the folder that belong with these and are saved with them in one change
    // (how the quiz was made, names moved by hand); the quiz itself ignores them.
    std::vector<FolderFile> more = {};
};

// Writes body.txt, slepamapa.bmp and cela.bmp (as encodeMap writes them, the dots' colour
// kept exact) and the other files into the folder, which must exist, as one change
// (saveFolderFiles): a save that fails (full disk, no permission, a rename refused) leaves
// the earlier quiz as it was, a kill leaves what the next open finishes. Other files of the
// folder are left alone; a symbolic link in place of one of the files is refused, never
// written through. Returns an empty string on success, otherwise the reason in Slovak.
QString writeQuiz(const QString& folder, const Quiz& quiz, const Rename& rename = renameFile);

// Why the file name in the folder must not be written: a symbolic link in its place, even a
// dangling one, whose target may lie outside the folder. Empty when it may.
QString linkInPlace(const QString& folder, const QString& name);

// Why the system refused to write the file (errno as it failed), in Slovak.
QString whyNotWritten(int error, const QFileDevice& file);

} // namespace engine
