// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace toolkit {

QString installQtTranslation(QCoreApplication& application) {
    const QString beside = QCoreApplication::applicationDirPath();
    const QStringList folders = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 QDir(beside).filePath(QStringLiteral("translations")), beside};
    auto* translator = new QTranslator(&application);
    for (const QString& folder : folders) {
        if (translator->load(QStringLiteral("qtbase_sk"), folder)) {
            QCoreApplication::installTranslator(translator);
            return translator->filePath();
        }
    }
    delete translator;
    return {};
}

} // namespace toolkit
