// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <memory>

namespace toolkit {

class Form;

// The application object. No exception may travel through Qt's event loop, so every event
// is delivered inside a catch that hands the error to the error dialog.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // Builds the main window and runs its creation handler; an error there is reported
    // and the window opens with whatever was built before it.
    template <typename F> F* createForm() {
        auto form = std::make_unique<F>();
        F* raw = form.get();
        adopt(std::move(form));
        return raw;
    }

    // Shows the main window and runs the event loop until it is closed.
    int run();

private:
    void adopt(std::unique_ptr<Form> form);
    std::unique_ptr<Form> mainForm_;
};

} // namespace toolkit
