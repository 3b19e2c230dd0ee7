#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace toolkit {

enum class ErrorChoice { Continue, Terminate };

// Shows the standard error dialog: the message, OK to go on, Cancel to end the program.
// Returns what the user chose; the caller acts on it.
ErrorChoice askAboutError(const QString& message);

// The function that asks; tests put their own in its place to answer without a modal loop.
using ErrorPrompt = std::function<ErrorChoice(const QString& message)>;
void setErrorPrompt(ErrorPrompt prompt);

// Reports an error nobody handled. On Cancel the program ends at once with exit status 1.
void reportError(const std::exception& error);
void reportUnknownError();

} // namespace toolkit
