// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace engine {

// One file of a quiz folder (a plain name, no folder) and the bytes it is to hold; with
// remove, the file goes (a file of the set that is no longer needed).
struct FolderFile {
    QString name;
    QByteArray bytes;
    bool remove = false;
};

// Renames a file within a folder; false on failure with errno set where the system says why.
// The saves take it as a parameter so that a test can make one rename fail or stop there.
using Rename = std::function<bool(const QString& from, const QString& to)>;
bool renameFile(const QString& from, const QString& to);

// Why the system refused to write or rename a file (errno as it failed), in Slovak; the
// system's own text for the rare rest.
QString systemReason(int error, const QString& systemText);

// The record of a save in progress, in the folder it saves to, and the suffixes of the new
// files written beside the old ones and of the old ones set aside.
inline const QString SAVE_RECORD = QStringLiteral(".kolvara-save");
inline const QString NEW_SUFFIX = QStringLiteral(".kolvara-new");
inline const QString OLD_SUFFIX = QStringLiteral(".kolvara-old");

// Whether the file name is one a save leaves while it runs: the record, a new file, an old
// one set aside, or the temporary file a new one is written to.
bool isSaveLeftover(const QString& fileName);

// Writes the files into the folder (which must exist) as one change: every new file is
// written in full beside the old ones first, then the record of the save, then the old files
// are set aside and the new ones put in their place, and last the record and the old files
// go. A failure on the way puts every old file back; a kill leaves the record, with which
// the next recoverSave finishes the save. Other files of the folder stay as they are.
// Returns an empty string on success, otherwise the reason in Slovak.
QString saveFolderFiles(const QString& folder, const std::vector<FolderFile>& files,
                        const Rename& rename = renameFile);

// What the next open of a folder did about an earlier save that did not end.
struct SaveRecovery {
    enum class Outcome {
        None,      // nothing was left over
        Completed, // the save was finished: the folder holds the quiz as it was last saved
        Undone,    // it could not be finished: the folder holds the quiz from before it
        Cleaned,   // files of a save that never began to replace anything were removed
        Failed,    // nothing could be done (a read-only folder, a damaged record)
    };
    Outcome outcome = Outcome::None;
    QString message; // Slovak, for the teacher; empty for None
};

// Finishes or undoes a save the record says was in progress, and removes what a save left.
SaveRecovery recoverSave(const QString& folder, const Rename& rename = renameFile);

} // namespace engine
