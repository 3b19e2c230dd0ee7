// SPDX-License-Identifier: GPL-3.0-or-later
// Every test program runs on one application object, on the offscreen platform unless the
// environment names another (a test run under Xvfb, say). A failed signal connection only
// prints a warning in Qt, so warnings of that kind fail the test that caused them.
#include "support/test_main.h"

#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

void strictMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg && (message.contains(QLatin1String("QObject::connect")) ||
                                 message.contains(QLatin1String("No such slot")) ||
                                 message.contains(QLatin1String("No such signal")))) {
        ADD_FAILURE() << "Qt: " << message.toStdString();
    }
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

void initTests(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
}

int runTests() {
    qInstallMessageHandler(strictMessages);
    return RUN_ALL_TESTS();
}
