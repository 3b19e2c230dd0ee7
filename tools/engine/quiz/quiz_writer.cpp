// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/quiz/quiz_writer.h"

#include "engine/picture/colour_reduction.h"
#include "engine/quiz/rules.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <array>
#include <cerrno>
#include <memory>

namespace engine {

namespace {

// Why the system refused, in Slovak; Qt's own text only for the rare rest.
QString reason(int error, const QFileDevice& file) {
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("chýba právo zapisovať do priečinka");
    case ENOSPC:
#ifdef EDQUOT // not on Windows
    case EDQUOT:
#endif
        return QStringLiteral("na disku nie je miesto");
    case EFBIG:
        return QStringLiteral("súbor by bol väčší, ako systém dovolí");
    case EROFS:
        return QStringLiteral("disk je len na čítanie");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("priečinok neexistuje");
    case EIO:
        return QStringLiteral("chyba pri zápise na disk");
    default:
        return file.errorString();
    }
}

// A name line must stay one line, and a Ctrl-Z would end the quiz's data there.
bool oneLine(const std::string& name) {
    return name.find_first_of(std::string_view("\r\n\x1A", 3)) == std::string::npos;
}

} // namespace

QString whyNotWritten(int error, const QFileDevice& file) {
    return reason(error, file);
}

QString linkInPlace(const QString& folder, const QString& name) {
    const QFileInfo info(QDir(folder).filePath(name));
    if (!info.isSymLink())
        return {};
    return QStringLiteral("%1 sa nedá uložiť: je to symbolický odkaz na %2; kvíz sa zapisuje len "
                          "do obyčajných súborov vo svojom priečinku, odkaz zmažte alebo zvoľte "
                          "iný priečinok")
        .arg(name, QDir::toNativeSeparators(info.symLinkTarget()));
}

QString writeQuiz(const QString& folder, const Quiz& quiz) {
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("priečinok %1 neexistuje").arg(folder);
    for (std::size_t i = 0; i < quiz.records.size(); ++i) {
        if (!oneLine(quiz.records[i].name)) {
            return QStringLiteral("názov miesta %1 obsahuje koniec riadka, ktorý by ho v body.txt "
                                  "rozdelil")
                .arg(i + 1);
        }
    }
    if (quiz.blank.isNull() || quiz.full.isNull())
        return QStringLiteral("chýba obrázok mapy");

    const std::array<QString, 3> names = {QString::fromStdString(SUBOR_BODY), SUBOR_SLEPA_MAPA,
                                          SUBOR_CELA_MAPA};
    // A folder or the like in place of a file would only fail at the rename, after the other
    // files were already replaced.
    for (const QString& name : names) {
        if (const QString link = linkInPlace(folder, name); !link.isEmpty())
            return link;
        const QFileInfo info(dir.filePath(name));
        if (info.exists() && !info.isFile())
            return QStringLiteral("%1 sa nedá uložiť: na jeho mieste je priečinok").arg(name);
    }
    const std::array<QByteArray, 3> bytes = {bodyText(quiz.records),
                                             encodeMap(quiz.blank, {DOT_COLOUR}).bytes,
                                             encodeMap(quiz.full, {DOT_COLOUR}).bytes};

    // All three are written to temporary files first; only then is each renamed in place.
    std::array<std::unique_ptr<QSaveFile>, 3> files;
    for (std::size_t i = 0; i < files.size(); ++i) {
        files[i] = std::make_unique<QSaveFile>(dir.filePath(names[i]));
        errno = 0;
        if (!files[i]->open(QIODevice::WriteOnly) || files[i]->write(bytes[i]) != bytes[i].size() ||
            !files[i]->flush()) {
            const int error = errno;
            return QStringLiteral("%1 sa nedá uložiť: %2").arg(names[i], reason(error, *files[i]));
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        errno = 0;
        if (!files[i]->commit()) {
            const int error = errno;
            return QStringLiteral("%1 sa nedá uložiť: %2").arg(names[i], reason(error, *files[i]));
        }
    }
    return {};
}

} // namespace engine
