// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace toolkit {

enum class ErrorChoice { Continue, Terminate };

// The function that asks the user about an error. By default the standard error dialog: the
// message, OK to go on, Cancel to end the program. Tests put their own in its place to answer
// without a modal loop; null puts the dialog back.
using ErrorPrompt = std::function<ErrorChoice(const QString& message)>;
void setErrorPrompt(ErrorPrompt prompt);

// Reports an error nobody handled. On Cancel the program ends at once with exit status 1.
void reportError(const std::exception& error);
void reportUnknownError();

} // namespace toolkit
