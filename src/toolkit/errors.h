// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>
#include <string>

namespace toolkit {

// Every error the program reports carries its message as UTF-8; the error dialog shows it.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// Reading a text file failed: it could not be opened or held a malformed number.
class InOutError : public Error {
public:
    using Error::Error;
};

// A picture file could not be opened.
class FileOpenError : public Error {
public:
    using Error::Error;
};

// A picture file was opened but is not a valid bitmap.
class ImageError : public Error {
public:
    using Error::Error;
};

} // namespace toolkit
