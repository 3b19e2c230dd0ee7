// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf_list.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

QStringList lines(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    QStringList out;
    QTextStream in(&file);
    while (!in.atEnd())
        out << in.readLine();
    return out;
}

} // namespace

QString shelfSourcePath(const QString& relative) {
    return QStringLiteral(KOLVARA_SOURCE_DIR "/") + relative;
}

std::vector<std::string> shelfFolders() {
    std::vector<std::string> folders;
    for (const QString& line : lines(shelfSourcePath(QStringLiteral("data/shelf.tsv")))) {
        if (!line.isEmpty() && !line.startsWith(u'#'))
            folders.push_back(line.section(u'\t', 0, 0).toStdString());
    }
    return folders;
}

QStringList shelfMakeArguments(const std::string& folder) {
    return lines(
        shelfSourcePath(QStringLiteral("data/shelf/%1.args").arg(QString::fromStdString(folder))));
}

std::string shelfTestName(const ::testing::TestParamInfo<std::string>& folder) {
    std::string name = folder.param;
    for (char& c : name) {
        if (c == '-')
            c = '_';
    }
    return name;
}
