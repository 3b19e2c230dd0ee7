// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The quizzes of data/shelf.tsv, read from the source tree, for tables of test cases.
std::vector<std::string> shelfFolders();
// The absolute path of a file of the source tree.
QString shelfSourcePath(const QString& relative);
// The arguments of `kolvara-mapmaker make` that data/shelf/FOLDER.args holds, one a line.
QStringList shelfMakeArguments(const std::string& folder);
// A folder's name as a test name ('-' is not allowed there).
std::string shelfTestName(const ::testing::TestParamInfo<std::string>& folder);
