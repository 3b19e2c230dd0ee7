// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/quiz/body_file.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <string>
#include <vector>

namespace engine::web {

// A quiz as its web page plays it: the city table as the quiz reads it and both maps.
struct WebQuiz {
    QString title; // the quiz's name, for the page's title
    std::vector<Record> records;
    bool strayRecord = false; // the table ends with a stray record at (0, 0), never asked
    std::string strayName;
    QImage blank; // slepamapa.bmp as the quiz's loader gives it
    QImage full;  // cela.bmp
};

// Reads a quiz folder as the quiz reads it. Returns an empty string, or why no page can be
// made of it (in Slovak).
QString readWebQuiz(const QString& folder, WebQuiz& quiz);

// The page: one HTML5 file that plays the quiz with no other file and no network, its script
// and style allowed by its own Content-Security-Policy and nothing else.
QByteArray webPage(const WebQuiz& quiz);

// A map picture as the page embeds it: the part the quiz shows (cut to its frame), as a PNG
// with a palette where it has at most 256 colours, every colour exact.
QByteArray pictureData(const QImage& picture);

// Writes the page all or nothing. Returns an empty string, or why it failed (in Slovak).
QString writeWebPage(const QString& path, const WebQuiz& quiz);

} // namespace engine::web
