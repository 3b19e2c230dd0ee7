// SPDX-License-Identifier: GPL-3.0-or-later
// The record of a save cut short (.kolvara-save) as any bytes, in a folder with a quiz, a
// new file beside an old one and one set aside, and a file beside the folder: whatever the
// record says, the recovery touches nothing outside the folder, and unless it gives up it
// leaves neither the record nor any file of a save behind.
#include "engine/quiz/folder_save.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir root;
    check(root.isValid());
    const QDir top(root.path());
    put(top.filePath("body.txt"), "mimo\n1 1\n");
    QDir(top.filePath("kviz")).removeRecursively();
    check(top.mkdir("kviz"));
    const QDir quiz(top.filePath("kviz"));
    put(quiz.filePath("body.txt"), "stary\n1 1\n");
    put(quiz.filePath("body.txt.kolvara-new"), "novy\n2 2\n");
    put(quiz.filePath("cela.bmp.kolvara-old"), "BM");
    put(quiz.filePath(engine::SAVE_RECORD),
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    const engine::SaveRecovery recovery = engine::recoverSave(quiz.path());
    check(top.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
          QStringList({"body.txt", "kviz"}));
    check(contents(top.filePath("body.txt")) == "mimo\n1 1\n");
    check(recovery.outcome != engine::SaveRecovery::Outcome::None);
    check(!recovery.message.isEmpty());
    if (recovery.outcome != engine::SaveRecovery::Outcome::Failed) {
        for (const QString& entry :
             quiz.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            check(!engine::isSaveLeftover(entry));
    }
    return 0;
}
