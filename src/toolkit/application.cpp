// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/application.h"

#include "toolkit/error_dialog.h"
#include "toolkit/form.h"

namespace toolkit {

// Owns the main form, runs the event loop and turns exceptions from event delivery into error
// reports.
Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application::~Application() = default;

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportError(error);
    } catch (...) {
        reportUnknownError();
    }
    return false;
}

void Application::adopt(std::unique_ptr<Form> form) {
    // Stored before the creation handler runs, so the form is already owned during it.
    mainForm_ = std::move(form);
    mainForm_->runCreate();
}

int Application::run() {
    if (mainForm_)
        mainForm_->show();
    const int status = exec();
    // Widgets must be destroyed while the application object still exists.
    mainForm_.reset();
    return status;
}

} // namespace toolkit
