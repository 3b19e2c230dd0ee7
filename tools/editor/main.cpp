// SPDX-License-Identifier: GPL-3.0-or-later
// kolvara-editor: makes a quiz of a map picture, or edits the quiz in a folder.
#include "editor/editor_window.h"

#include "toolkit/qt_translation.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    toolkit::installQtTranslation(app);
    QApplication::setApplicationName(QStringLiteral("kolvara-editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kolvara – tvorba kvízu"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.kolvara.Editor"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("io.github.kolvara.Editor")));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Tvorba mapového kvízu: z obrázka mapy alebo úprava hotového kvízu."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("cesta"),
                                 QStringLiteral("obrázok mapy pre nový kvíz, alebo priečinok s "
                                                "kvízom (body.txt, slepamapa.bmp, cela.bmp)"),
                                 QStringLiteral("[OBRÁZOK|PRIEČINOK]"));
    parser.process(app);

    editor::EditorWindow window;
    window.show();
    const QStringList args = parser.positionalArguments();
    if (!args.isEmpty())
        window.openPath(args.first());
    return app.exec();
}
