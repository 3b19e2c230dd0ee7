#pragma once

#include <QWidget>

namespace toolkit {

// A top-level window with creation and destruction handlers. The derived window calls its
// destruction handler from its own destructor; creation runs once the window is built.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Runs FormCreate; an error is shown in the error dialog and ends only the handler.
    void runCreate();

protected:
    virtual void onCreate() {}
};

} // namespace toolkit
