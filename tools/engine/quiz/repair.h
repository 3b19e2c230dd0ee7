// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace engine {

// body.txt with what is safe to mend mended: a file in UTF-16 or names in Windows-1250
// turned into UTF-8, the UTF-8 byte-order mark dropped, the empty lines after the last
// record dropped. Names and points stay exactly as the quiz would read them otherwise.
struct BodyRepair {
    QByteArray bytes;
    QStringList done; // one Slovak line per mend; empty when nothing needed mending
};
BodyRepair repairBody(const QByteArray& bytes);

struct RepairReport {
    QStringList done; // what was mended, as for BodyRepair
    QString error;    // Slovak; empty on success
    QString backup;   // where the old file was kept, when something was mended
    bool ok() const { return error.isEmpty(); }
};

// Mends body.txt of the folder in place, keeping the old file as body.txt.bak, or as
// body.txt.2.bak, ... when there is one already (only when something was mended). Nothing
// else in the folder changes; a body.txt that is a symbolic link is refused.
RepairReport repairFolder(const QString& folder);

} // namespace engine
