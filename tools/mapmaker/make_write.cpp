// make, third step: the three files, written beside the folder first and checked with the
// quiz's own reader; only a folder the quiz can use replaces the old files.
#include "mapmaker/make.h"

#include "engine/bmp_rle8.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <system_error>

namespace mapmaker {

namespace {

bool writeTo(const QString& path, const QByteArray& bytes, Problems& problems) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    problems.errors.push_back(QStringLiteral("%1 sa nedá zapísať (plný disk?)").arg(path));
    return false;
}

QByteArray bmp(const QImage& image) {
    return engine::encodeBmp(image).bytes;
}

} // namespace

QStringList writeQuiz(const QString& out, const QuizMap& map, Problems& problems,
                      std::vector<engine::Finding>& findings) {
    const QDir folder(out);
    if (!QDir().mkpath(folder.path())) {
        problems.errors.push_back(QStringLiteral("priečinok %1 sa nedá vytvoriť (chýba právo na "
                                                 "zápis?)")
                                      .arg(folder.path()));
        return {};
    }
    // Beside the folder's files, on the same disk, so that moving them in replaces each whole.
    QTemporaryDir staging(folder.filePath(QStringLiteral(".kolvara-XXXXXX")));
    if (!staging.isValid()) {
        problems.errors.push_back(
            QStringLiteral("do priečinka %1 sa nedá zapisovať").arg(folder.path()));
        return {};
    }
    const std::vector<std::pair<QString, QByteArray>> files = {
        {QString::fromStdString(SUBOR_BODY), map.body},
        {SUBOR_SLEPA_MAPA, bmp(map.blank)},
        {SUBOR_CELA_MAPA, bmp(map.full)},
    };
    for (const auto& [name, bytes] : files) {
        if (!writeTo(staging.filePath(name), bytes, problems))
            return {};
    }
    findings = engine::checkFolder(staging.path());
    if (engine::hasErrors(findings))
        return {};
    QStringList written;
    for (const auto& [name, bytes] : files) {
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(staging.filePath(name)).toStdString(),
                                QFile::encodeName(folder.filePath(name)).toStdString(), error);
        if (error) {
            problems.errors.push_back(QStringLiteral("%1 sa nedá zapísať (chýba právo na zápis?)")
                                          .arg(folder.filePath(name)));
            return written;
        }
        written << folder.filePath(name);
    }
    return written;
}

} // namespace mapmaker
