// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Starting the quiz: the quiz program reads its working directory, so a quiz is a folder,
// and a quiz file is first unpacked into the per-user cache.
#include <QString>

namespace opener {

struct Started {
    QString error; // in Slovak; empty when the quiz runs
    QString folder;
    qint64 pid = 0;
    bool ok() const { return error.isEmpty(); }
};

// kolvara beside this program, else on PATH; empty when there is none.
QString quizProgram();

// Starts the quiz in the folder, not waiting for it.
Started startQuizIn(const QString& folder);

// A quiz file: checked, unpacked once, started in its folder. A folder: started in it.
Started openQuiz(const QString& path);

} // namespace opener
