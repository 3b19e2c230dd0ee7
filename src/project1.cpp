// SPDX-License-Identifier: GPL-3.0-or-later
// Kolvara: a map quiz for learning where the cities lie.
#include "toolkit/application.h"
#include "toolkit/qt_translation.h"
#include "window/aplikacia.h"
#include "window/unit1.h"

int main(int argc, char** argv) {
    toolkit::Application application(argc, argv);
    toolkit::installQtTranslation(application);
    nastavAplikaciu();
    application.createForm<TForm1>();
    return application.run();
}
