// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// A PNG file of a valid signature and header (its checksum right, so the reader believes
// it) claiming a picture of this size, with no pixels behind it: a file that asks a reader
// for as much memory as its header says.
QByteArray pngHeader(quint32 width, quint32 height);
