// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <span>
#include <vector>

namespace mapmaker {

// A line to stderr (messages) or to stdout (what the command was asked for).
void say(const QString& line);
void print(const QString& text);

// The exit status of a command line that makes no sense; errors of the input give 1.
inline constexpr int USAGE_STATUS = 2;

// One option of a command: "--name VALUE" (also "--name=VALUE") or a switch "--name".
struct OptionSpec {
    const char* name;
    const char* value; // what the value is, for the help; nullptr for a switch
    const char* help;
    bool repeatable = false; // may be given more than once: see Options::values
};

// What a command line gave: each option once, switches with an empty value, and the words
// that are no option, in order.
struct Options {
    std::map<QString, QString> given; // a repeatable option's first value
    std::map<QString, QStringList> repeated;
    QStringList words;
    bool has(const char* name) const { return given.count(QString::fromLatin1(name)) > 0; }
    QString value(const char* name) const;
    // Every value of a repeatable option, in order.
    QStringList values(const char* name) const;
};

// Reads the arguments after the command's name. Every unknown option, option without its
// value, value given to a switch and option given twice adds a message to errors.
Options parseOptions(const QStringList& args, std::span<const OptionSpec> specs,
                     std::vector<QString>& errors);

// The options as the help lists them, one per line, their texts in a column.
QString optionTable(std::span<const OptionSpec> specs);

// Prints the problems and how to get help; returns USAGE_STATUS.
int usageError(const std::vector<QString>& problems, const QString& helpCommand);

} // namespace mapmaker
