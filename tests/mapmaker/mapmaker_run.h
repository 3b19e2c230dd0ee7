#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

// What one run of kolvara-mapmaker gave.
struct ToolRun {
    int status = -1;
    QString out;
    QString err;
    // The lines of stdout that report a finding (all but the closing summary).
    QStringList findings() const;
};

ToolRun runMapmaker(const QStringList& arguments);

// A temporary folder with files a test writes in it.
class Folder {
public:
    QString path() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    void write(const QString& name, const std::string& bytes) const;
    // A real BMP of one colour.
    void writePicture(const QString& name, int width = 770, int height = 580) const;
    void writePictures() const;

private:
    QTemporaryDir dir_;
};

QString sourcePath(const QString& relative);
