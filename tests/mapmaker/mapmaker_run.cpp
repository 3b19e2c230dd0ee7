#include "mapmaker_run.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

QStringList ToolRun::findings() const {
    QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("Výsledok:")); });
    return lines;
}

ToolRun runMapmaker(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(KOLVARA_MAPMAKER), arguments);
    ToolRun run;
    if (!process.waitForFinished(120000)) {
        ADD_FAILURE() << "kolvara-mapmaker did not finish";
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void Folder::write(const QString& name, const std::string& bytes) const {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

void Folder::writePicture(const QString& name, int width, int height) const {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(0xFFF0F0E0);
    ASSERT_TRUE(picture.save(path(name), "BMP"));
}

void Folder::writePictures() const {
    writePicture(QStringLiteral("slepamapa.bmp"));
    writePicture(QStringLiteral("cela.bmp"));
}

QString sourcePath(const QString& relative) {
    return QStringLiteral(KOLVARA_SOURCE_DIR "/") + relative;
}
