// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/error_dialog.h"

#include "toolkit/errors.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>

namespace toolkit {

namespace {

// Shows errors to the user and ends the program when asked to. Both public report functions pass
// their text to report(), which calls whatever prompt() holds: this dialog, or a replacement given
// to setErrorPrompt.
ErrorChoice askWithMessageBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                    QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
    box.setInformativeText(QStringLiteral("OK: pokračovať v programe. Zrušiť: ukončiť program."));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Zrušiť"));
    box.setDefaultButton(QMessageBox::Ok);
    // Esc or closing the box counts as OK, so only the Cancel button ends the program.
    box.setEscapeButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Cancel ? ErrorChoice::Terminate : ErrorChoice::Continue;
}

ErrorPrompt& prompt() {
    // Built on the first call and returned by reference, so setErrorPrompt and report() share one
    // object.
    static ErrorPrompt current = askWithMessageBox;
    return current;
}

void report(const QString& message) {
    if (prompt()(message) == ErrorChoice::Terminate)
        std::exit(EXIT_FAILURE);
}

} // namespace

void setErrorPrompt(ErrorPrompt p) {
    prompt() = p ? std::move(p) : ErrorPrompt(askWithMessageBox);
}

void reportError(const std::exception& error) {
    // The program's own errors carry UTF-8, while other exceptions' text is decoded in the local
    // encoding.
    if (const auto* own = dynamic_cast<const Error*>(&error))
        report(own->message());
    else
        report(QString::fromLocal8Bit(error.what()));
}

void reportUnknownError() {
    report(QStringLiteral("Neznáma chyba"));
}

} // namespace toolkit
