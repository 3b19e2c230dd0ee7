// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a quiz file is unpacked for the quiz to read it: a per-user cache folder, one
// folder a quiz, named by a hash of the file's content, so a file is unpacked once.
#include "engine/quiz/quiz_archive.h"

#include <QString>

namespace engine {

// $XDG_CACHE_HOME/kolvara (~/.cache/kolvara); %LOCALAPPDATA%\Kolvara on Windows.
QString quizCacheRoot();

struct UnpackedQuiz {
    QString folder; // the quiz's folder, when unpacked
    QString error;  // why not, in Slovak, naming the file
    bool ok() const { return error.isEmpty(); }
};

// Checks the quiz file and unpacks it into ROOT/HASH (written under a temporary name and
// renamed when complete); a file unpacked before is found there and not unpacked again.
// Nothing is written but the archive's expected files, under their own names.
UnpackedQuiz unpackQuizFile(const QString& path, const QString& root = quizCacheRoot(),
                            const ArchiveLimits& limits = {});

} // namespace engine
