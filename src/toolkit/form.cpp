#include "toolkit/form.h"

#include "toolkit/error_dialog.h"

namespace toolkit {

Form::Form(QWidget* parent) : QWidget(parent) {}

void Form::runCreate() {
    try {
        onCreate();
    } catch (const std::exception& error) {
        reportError(error);
    } catch (...) {
        reportUnknownError();
    }
}

} // namespace toolkit
