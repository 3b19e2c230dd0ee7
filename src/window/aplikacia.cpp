// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/aplikacia.h"

#include <QApplication>
#include <QIcon>

// Gives the application its names, its desktop file name and its window icon, which holds one
// picture per size so that Qt can pick a fitting one.
void nastavAplikaciu() {
    QApplication::setApplicationName(QStringLiteral("kolvara"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kolvara"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kolvara.Kolvara"));
    QIcon ikona;
    for (const char* velkost : {"48x48", "64x64", "128x128", "256x256"})
        ikona.addFile(
            QStringLiteral(":/ikona/%1/io.github.kolvara.Kolvara.png").arg(QLatin1String(velkost)));
    QApplication::setWindowIcon(ikona);
}
