// SPDX-License-Identifier: GPL-3.0-or-later
// mena.txt as any bytes: every name kept is UTF-8 and set on one or two lines, the problems
// stay few, and what is kept is written and read back as it was.
#include "editor/model/name_pins.h"

#include "engine/text/text.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const editor::ReadNamePins read =
        editor::readNamePins(QByteArrayView(data, static_cast<qsizetype>(size)));
    check(read.pins.size() <= editor::MAX_NAME_PINS);
    check(read.problems.size() <= 22);
    std::vector<std::string> names;
    for (const auto& [name, pin] : read.pins) {
        check(!name.empty() && engine::isValidUtf8(name));
        check(name.find('\n') == std::string::npos && name.find('\r') == std::string::npos);
        check(pin.layout <= 1);
        names.push_back(name);
    }
    const editor::ReadNamePins again =
        editor::readNamePins(editor::writeNamePins(read.pins, names));
    check(again.problems.isEmpty());
    check(again.pins == read.pins);
    return 0;
}
