// SPDX-License-Identifier: GPL-3.0-or-later
// A quiz file as any bytes, as the opener and the editor unpack it: never more than the
// limits, only the expected names, the required ones whenever it is read.
#include "engine/quiz/quiz_archive.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Limits a 64th of the real ones, so that a bomb shows within the fuzzer's memory limit.
    engine::ArchiveLimits limits;
    limits.scale = 1.0 / 64;
    const engine::ArchiveRead read = engine::readQuizArchive(bytes, limits);
    if (!read.ok()) {
        if (!read.entries.empty())
            std::abort();
        return 0;
    }
    std::size_t next = 0;
    for (const engine::ArchiveEntry& entry : read.entries) {
        while (next < std::size(engine::ARCHIVE_NAMES) &&
               entry.name != QLatin1String(engine::ARCHIVE_NAMES[next].name)) {
            if (engine::ARCHIVE_NAMES[next].required)
                std::abort();
            ++next;
        }
        if (next == std::size(engine::ARCHIVE_NAMES) ||
            static_cast<double>(entry.bytes.size()) >
                static_cast<double>(engine::ARCHIVE_NAMES[next].limit) * limits.scale)
            std::abort();
        ++next;
    }
    if (read.entries.size() < 3)
        std::abort();
    return 0;
}
