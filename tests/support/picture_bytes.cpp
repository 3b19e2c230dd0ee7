// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/picture_bytes.h"

namespace {

// The CRC of a PNG chunk, which the PNG reader checks before it believes a header.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 v) {
    const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}

} // namespace

QByteArray pngHeader(quint32 width, quint32 height) {
    const QByteArray ihdr = QByteArray("IHDR") + bigEndian(width) + bigEndian(height) +
                            QByteArray("\x08\x02\x00\x00\x00", 5);
    const QByteArray idat("IDAT");
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + ihdr + bigEndian(crc32(ihdr)) +
           bigEndian(0) + idat + bigEndian(crc32(idat));
}
