// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/options.h"

#include <algorithm>
#include <cstdio>

namespace mapmaker {

// Checks a command line against a table of OptionSpec, lays that same table out as help text, and
// writes messages. parseOptions walks the arguments once, left to right, and does not stop at a
// mistake: it appends a message to the caller's errors and goes on, so the caller must look at
// errors before using the Options.
void say(const QString& line) {
    std::fputs(line.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    // Text that already ends in a newline, as optionTable's does, gets no second one.
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stdout);
}

QString Options::value(const char* name) const {
    const auto it = given.find(QString::fromLatin1(name));
    return it == given.end() ? QString() : it->second;
}

QStringList Options::values(const char* name) const {
    const auto it = repeated.find(QString::fromLatin1(name));
    return it == repeated.end() ? QStringList() : it->second;
}

Options parseOptions(const QStringList& args, std::span<const OptionSpec> specs,
                     std::vector<QString>& errors) {
    Options options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // A bare "--" is kept as a word and does not end the options: in "-- --help" the second
        // argument is still an option.
        if (!arg.startsWith(QLatin1String("--")) || arg == QLatin1String("--")) {
            options.words << arg;
            continue;
        }
        // Only the first '=' splits, so "--out=a=b.html" gives the name "--out" and the value
        // "a=b.html".
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? arg : arg.left(equals);
        const auto spec = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) {
            return name == QLatin1String(s.name);
        });
        if (spec == specs.end()) {
            errors.push_back(QStringLiteral("neznámy parameter „%1“").arg(name));
            continue;
        }
        QString value;
        if (!spec->value) {
            if (equals >= 0) {
                errors.push_back(QStringLiteral("parameter %1 nemá hodnotu").arg(name));
                continue;
            }
        } else if (equals >= 0) {
            value = arg.mid(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like: "--out --help" sets --out to
            // "--help". Moving i on keeps it from being read again.
            value = args[++i];
        } else {
            errors.push_back(QStringLiteral("parametru %1 chýba hodnota (%2)")
                                 .arg(name, QString::fromUtf8(spec->value)));
            continue;
        }
        if (spec->repeatable)
            options.repeated[name] << value;
        // emplace leaves an existing entry alone, so the first value stays in given when an option
        // is repeated.
        if (!options.given.emplace(name, value).second && !spec->repeatable)
            errors.push_back(QStringLiteral("parameter %1 je zadaný dvakrát").arg(name));
    }
    return options;
}

QString optionTable(std::span<const OptionSpec> specs) {
    QStringList left;
    qsizetype widest = 0;
    for (const OptionSpec& s : specs) {
        QString l = QString::fromLatin1(s.name);
        if (s.value)
            l += QLatin1Char(' ') + QString::fromUtf8(s.value);
        widest = std::max(widest, l.size());
        left << l;
    }
    QString out;
    for (std::size_t k = 0; k < specs.size(); ++k) {
        const QStringList help = QString::fromUtf8(specs[k].help).split(QLatin1Char('\n'));
        out += QStringLiteral("  %1  %2\n")
                   .arg(left[static_cast<qsizetype>(k)], -static_cast<int>(widest))
                   .arg(help[0]);
        // Further help lines are indented to the text column: the widest left part plus two spaces
        // on either side. With "--out NÁZOV.html" as the widest, 16 characters, that is 20.
        for (qsizetype h = 1; h < help.size(); ++h)
            out += QString(widest + 4, QLatin1Char(' ')) + help[h] + QLatin1Char('\n');
    }
    return out;
}

int usageError(const std::vector<QString>& problems, const QString& helpCommand) {
    for (const QString& p : problems)
        say(p);
    say(QStringLiteral("Pomoc: %1").arg(helpCommand));
    return USAGE_STATUS;
}

} // namespace mapmaker
