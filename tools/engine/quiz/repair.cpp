// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/quiz/repair.h"

#include "engine/quiz/body_file.h"
#include "engine/quiz/quiz_writer.h"
#include "engine/text/text.h"
#include "engine/text/text_encoding.h"

#include "atlas/body_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

namespace engine {

namespace {

const QString MARK_DROPPED = QStringLiteral("odstránená značka BOM zo začiatku súboru");

// Whether the byte ends the quiz's data or belongs to the blank the reader skips.
bool blank(char c) {
    return static_cast<unsigned char>(c) < 33;
}

// Every UTF-8 byte-order mark at the start, which the quiz would take into the first name.
void stripMarks(BodyRepair& out) {
    const QByteArray mark("\xEF\xBB\xBF");
    if (!out.bytes.startsWith(mark))
        return;
    while (out.bytes.startsWith(mark))
        out.bytes.remove(0, mark.size());
    if (!out.done.contains(MARK_DROPPED))
        out.done << MARK_DROPPED;
}

// The lines that are not UTF-8 read as Windows-1250, the others kept, when other lines hold
// non-ASCII UTF-8: a file of both encodings. Lines end at CR or LF, as the quiz's reader
// ends them. False, and nothing changed, for a file of one encoding.
bool convertLinesNotUtf8(QByteArray& bytes) {
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::string out;
    bool utf8 = false;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (!isValidUtf8(line)) {
            out += windows1250ToUtf8(line);
        } else {
            utf8 = utf8 || std::any_of(line.begin(), line.end(), [](char c) {
                       return static_cast<unsigned char>(c) >= 0x80;
                   });
            out += line;
        }
        const std::size_t next = std::min(text.find_first_not_of("\r\n", end), text.size());
        out += text.substr(end, next - end);
        start = next;
    }
    if (!utf8)
        return false;
    bytes = QByteArray::fromStdString(out);
    return true;
}

} // namespace

BodyRepair repairBody(const QByteArray& original) {
    BodyRepair out;
    out.bytes = original;
    // The marks first, as a file saved with one can still hold names in another encoding;
    // then again, as a converted file can start with one.
    stripMarks(out);
    const TextEncoding encoding = detectEncoding(out.bytes);
    if (encoding == TextEncoding::Windows1250 && convertLinesNotUtf8(out.bytes)) {
        // The names in UTF-8 stay as they are; read as Windows-1250 they would be garbled.
        out.done << QStringLiteral("názvy, ktoré neboli v UTF-8, prevedené z kódovania "
                                   "Windows-1250 do UTF-8 (ostatné sa nezmenili)");
    } else if (encoding == TextEncoding::Windows1250 || encoding == TextEncoding::Utf16LE ||
               encoding == TextEncoding::Utf16BE) {
        bool lossy = false;
        const std::string converted = toUtf8(out.bytes, encoding, lossy);
        // A broken UTF-16 file would lose characters; that is for the teacher to decide.
        if (!lossy) {
            out.bytes = QByteArray::fromStdString(converted);
            out.done << (encoding == TextEncoding::Windows1250
                             ? QStringLiteral("názvy prevedené z kódovania Windows-1250 do UTF-8")
                             : QStringLiteral("súbor prevedený z kódovania UTF-16 do UTF-8"));
            stripMarks(out);
        }
    }
    // What follows the last record's line is blank, or the reader would have made a record
    // with a name of it. Only such a stray record, one of blanks, is dropped.
    const BodyFile body = readBody(out.bytes);
    if (body.strayRecord) {
        qsizetype end = out.bytes.size();
        while (end > 0 && blank(out.bytes[end - 1]))
            --end;
        const QByteArray tail = out.bytes.mid(end);
        const QByteArray kept = out.bytes.left(end) + (tail.startsWith("\r\n") ? "\r\n"
                                                       : tail.startsWith('\r') ? "\r"
                                                                               : "\n");
        const BodyFile mended = readBody(kept);
        if (mended.records == body.records && !mended.strayRecord) {
            out.bytes = kept;
            out.done << QStringLiteral("odstránené prázdne riadky na konci súboru");
        }
    }
    return out;
}

namespace {

// body.txt.bak, or the first of body.txt.2.bak, body.txt.3.bak, ... not yet there (a link
// to nowhere is there too).
QString backupPath(const QString& path) {
    const auto taken = [](const QString& p) {
        const QFileInfo info(p);
        return info.exists() || info.isSymLink();
    };
    QString backup = path + QStringLiteral(".bak");
    for (int n = 2; taken(backup); ++n)
        backup = QStringLiteral("%1.%2.bak").arg(path).arg(n);
    return backup;
}

} // namespace

RepairReport repairFolder(const QString& folder) {
    RepairReport report;
    const QDir dir(folder);
    const QString path = dir.filePath(QString::fromStdString(SUBOR_BODY));
    if (const QString link = linkInPlace(folder, QString::fromStdString(SUBOR_BODY));
        !link.isEmpty()) {
        report.error = link;
        return report;
    }
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        report.error = QStringLiteral("%1 sa nedá otvoriť").arg(path);
        return report;
    }
    if (file.size() > LARGEST_BODY) {
        report.error = QStringLiteral("%1 je príliš veľký (viac ako %2 MB), nič sa neopravuje")
                           .arg(path)
                           .arg(LARGEST_BODY >> 20);
        return report;
    }
    const QByteArray original = file.readAll();
    file.close();
    BodyRepair repair = repairBody(original);
    report.done = repair.done;
    if (repair.done.isEmpty())
        return report;
    const auto save = [&](const QString& to, const QByteArray& bytes) {
        QSaveFile out(to);
        errno = 0;
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
            report.error =
                QStringLiteral("%1 sa nedá zapísať: %2").arg(to, whyNotWritten(errno, out));
            return false;
        }
        return true;
    };
    // The old file first, so that whatever happens the teacher still has it; an earlier
    // copy is the teacher's too.
    report.backup = backupPath(path);
    if (save(report.backup, original))
        save(path, repair.bytes);
    return report;
}

} // namespace engine
