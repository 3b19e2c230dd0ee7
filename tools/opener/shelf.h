// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The quizzes the chooser offers: the installed shelf and those opened lately.
#include <QString>
#include <QStringList>
#include <vector>

namespace opener {

struct ShelfQuiz {
    QString folder; // absolute
    QString title;
    QString comment;
};

// The shelf's list (folder, title, comment by tabs; '#' starts a comment), its folders
// relative to the list's own folder; folders without a body.txt are left out.
std::vector<ShelfQuiz> readShelf(const QString& listPath);

// The installed shelf's list: share/kolvara/shelf.tsv beside the program (a prefix), then
// kvizy/shelf.tsv beside it or one up (the Windows folder), then the XDG data folders, then
// the source tree's data/shelf.tsv (programs run from the build). Empty when there is none.
QString findShelf();

// The quizzes opened lately (files and folders), the last first; kept per user.
QStringList recentQuizzes();
void rememberQuiz(const QString& path);

// A quiz's title for a path: the file's name without .kolvara, or the folder's name.
QString titleOf(const QString& path);

} // namespace opener
