// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/unreadable.h"

#include <QFileInfo>

namespace engine {

QString whyUnreadable(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) // a broken symbolic link does not exist either
        return info.isSymLink() ? QStringLiteral("odkaz nikam nevedie")
                                : QStringLiteral("neexistuje");
    if (info.isDir())
        return QStringLiteral("je to priečinok");
    if (!info.isReadable())
        return QStringLiteral("chýba právo na čítanie");
    return {};
}

} // namespace engine
