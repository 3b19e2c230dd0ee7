// SPDX-License-Identifier: GPL-3.0-or-later
// The tests of the atlas and of the teachers' tools need no widgets: a QGuiApplication.
#include "support/test_main.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    initTests(argc, argv);
    QGuiApplication application(argc, argv);
    return runTests();
}
