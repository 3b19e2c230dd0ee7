// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/quiz/repair.h"

#include "engine/quiz/body_file.h"
#include "engine/text/text_encoding.h"

#include "atlas/body_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

} // namespace

BodyRepair repairBody(const QByteArray& original) {
    BodyRepair out;
    out.bytes = original;
    // The marks first, as a file saved with one can still hold names in another encoding;
    // then again, as a converted file can start with one.
    stripMarks(out);
    const TextEncoding encoding = detectEncoding(out.bytes);
    if (encoding == TextEncoding::Windows1250 || encoding == TextEncoding::Utf16LE ||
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

RepairReport repairFolder(const QString& folder) {
    RepairReport report;
    const QDir dir(folder);
    const QString path = dir.filePath(QString::fromStdString(SUBOR_BODY));
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        report.error = QStringLiteral("%1 sa nedá otvoriť").arg(path);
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
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
            report.error = QStringLiteral("%1 sa nedá zapísať: %2").arg(to, out.errorString());
            return false;
        }
        return true;
    };
    // The old file first, so that whatever happens the teacher still has it.
    if (save(path + QStringLiteral(".bak"), original))
        save(path, repair.bytes);
    return report;
}

} // namespace engine
