// SPDX-License-Identifier: GPL-3.0-or-later
// body.txt as any bytes through the checker and the mends, as the editor and check --fix
// run them: every finding's places exist, a mend keeps every point where it was (unless the
// file was UTF-16, which the quiz cannot read at all), and mending twice changes nothing more.
#include "engine/quiz/body_file.h"
#include "engine/quiz/check.h"
#include "engine/quiz/repair.h"
#include "engine/text/text_encoding.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const engine::BodyFile body = engine::readBody(bytes);
    const engine::QuizFolder quiz{body, engine::PictureFile::inMemory({770, 580}),
                                  engine::PictureFile::inMemory({770, 580})};
    for (const engine::Finding& f : engine::checkQuiz(quiz)) {
        if (f.text.isEmpty())
            std::abort();
        for (const std::size_t i : f.places) {
            if (i >= body.records.size())
                std::abort();
        }
    }

    const engine::BodyRepair repair = engine::repairBody(bytes);
    const engine::BodyFile mended = engine::readBody(repair.bytes);
    // UTF-16 behind any UTF-8 marks counts as UTF-16 too.
    QByteArray text = bytes;
    while (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const engine::TextEncoding encoding = engine::detectEncoding(text);
    if (encoding != engine::TextEncoding::Utf16LE && encoding != engine::TextEncoding::Utf16BE) {
        if (mended.state != body.state || mended.records.size() != body.records.size())
            std::abort();
        for (std::size_t i = 0; i < body.records.size(); ++i) {
            if (mended.records[i].x != body.records[i].x ||
                mended.records[i].y != body.records[i].y)
                std::abort();
        }
        if (repair.done.isEmpty() && repair.bytes != bytes)
            std::abort();
    }
    if (!engine::repairBody(repair.bytes).done.isEmpty())
        std::abort();
    return 0;
}
