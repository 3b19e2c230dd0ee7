// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/quiz/body_file.h"

#include "atlas/body_reader.h"
#include "toolkit/errors.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <utility>
#ifdef _WIN32
#include <QDir>
#include <QUuid>
#endif

namespace engine {

namespace {

// The line (from 1) that holds the byte at offset; lines end at CR, LF or CR LF as the
// quiz's reader ends them.
int lineAt(const QByteArray& bytes, qsizetype offset) {
    int line = 1;
    for (qsizetype i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    }
    return line;
}

// The bytes as a stream the quiz's reader takes.
std::FILE* openBytes(const QByteArray& bytes) {
#ifdef _WIN32
    // Windows has no fmemopen: a temporary file, deleted when it is closed (the D mode).
    const QString path = QDir::temp().filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                               QStringLiteral(".body"));
    std::FILE* f = _wfopen(reinterpret_cast<const wchar_t*>(path.utf16()), L"w+bTD");
    if (f == nullptr)
        return nullptr;
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), f) !=
        static_cast<std::size_t>(bytes.size())) {
        std::fclose(f);
        return nullptr;
    }
    std::rewind(f);
    return f;
#else
    return fmemopen(const_cast<char*>(bytes.constData()), static_cast<std::size_t>(bytes.size()),
                    "r");
#endif
}

} // namespace

BodyFile readBody(const QByteArray& bytes) {
    BodyFile body;
    body.encoding = detectEncoding(bytes);
    struct Close {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    // An empty buffer is not a stream glibc opens; an empty file holds no records anyway.
    std::unique_ptr<std::FILE, Close> in(bytes.isEmpty() ? nullptr : openBytes(bytes));
    if (!in && !bytes.isEmpty()) {
        body.state = BodyFile::State::Unreadable;
        body.readerMessage = QStringLiteral("Disk read error");
        return body;
    }
    TTabulkaMiest table;
    try {
        if (in)
            body.strayRecord = NACITAJBODY(table, in.get(), nullptr);
    } catch (const toolkit::InOutError& e) {
        body.readerMessage = e.message();
        if (body.readerMessage == QLatin1String("Invalid input")) {
            body.state = BodyFile::State::Invalid;
            // The reader stops just after the byte it refused.
            body.errorLine = lineAt(bytes, std::max<qsizetype>(0, ftell(in.get()) - 1));
        } else {
            body.state = BodyFile::State::Unreadable;
        }
    }
    if (body.strayRecord) {
        body.strayName = std::move(table.back()->NAZOV);
        table.pop_back();
    }
    body.records.reserve(table.size());
    for (const auto& m : table)
        body.records.push_back({std::move(m->NAZOV), m->X, m->Y});
    body.byteOrderMark =
        !body.records.empty() && body.records.front().name.rfind("\xEF\xBB\xBF", 0) == 0;
    return body;
}

QString refusedFile(const QString& path, qint64 largest) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return {};
    if (!info.isFile())
        return QStringLiteral("nie je to obyčajný súbor, ale zariadenie alebo rúra (hra by z nej "
                              "čítala bez konca alebo by na ňu čakala)");
    if (largest > 0 && info.size() > largest)
        return QStringLiteral("je príliš veľký (viac ako %1 MB)").arg(largest >> 20);
    return {};
}

BodyFile readBodyFile(const QString& path) {
    // Not opened: a pipe would wait for a writer, a device or a huge file never end.
    if (QString refused = refusedFile(path, LARGEST_BODY); !refused.isEmpty()) {
        BodyFile body;
        body.state = BodyFile::State::Unreadable;
        body.refused = std::move(refused);
        return body;
    }
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        // The quiz's own message for a file it cannot open.
        BodyFile body;
        TTabulkaMiest table;
        try {
            NACITAJBODY(table, QFile::encodeName(path).toStdString(), nullptr);
            body.readerMessage = QStringLiteral("File not found");
        } catch (const toolkit::InOutError& e) {
            body.readerMessage = e.message();
        }
        body.state =
            QFileInfo::exists(path) ? BodyFile::State::Unreadable : BodyFile::State::Missing;
        return body;
    }
    const qint64 size = file.size();
    if (const uchar* mapped = size > 0 ? file.map(0, size) : nullptr)
        return readBody(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size));
    return readBody(file.readAll());
}

bool breaksLine(std::string_view name) {
    return name.find_first_of(std::string_view("\r\n\x1A", 3)) != std::string_view::npos;
}

QByteArray bodyText(const std::vector<Record>& records) {
    QByteArray out;
    for (const Record& r : records) {
        out.append(r.name.data(), static_cast<qsizetype>(r.name.size()));
        out.append('\n');
        out.append(QByteArray::number(r.x));
        out.append(' ');
        out.append(QByteArray::number(r.y));
        out.append('\n');
    }
    return out;
}

} // namespace engine
