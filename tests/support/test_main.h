// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two halves of every test program's main(), round the application object it makes:
// GoogleTest's flags and the platform before it, the run of the tests after it.
void initTests(int& argc, char** argv);
int runTests();
