// SPDX-License-Identifier: GPL-3.0-or-later
// The window's tests run on the quiz's own application object (a QApplication).
#include "support/test_main.h"
#include "toolkit/application.h"

int main(int argc, char** argv) {
    initTests(argc, argv);
    toolkit::Application application(argc, argv);
    return runTests();
}
