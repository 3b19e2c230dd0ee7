// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

namespace toolkit {

namespace {

// Texts Qt's Slovak translation leaves in English: the standard buttons of every dialog
// (Qt 6 asks the platform theme for them, a context the Slovak file lacks) and one button
// of the colour dialog. Asked before Qt's own file; anything else goes on to it.
class MissingSlovak : public QTranslator {
public:
    using QTranslator::QTranslator;

    // A plain QTranslator counts as empty until a file is loaded. The texts here are in code, so
    // the class has to say itself that it has some.
    bool isEmpty() const override { return false; }

    // The context selects a table and the source text is looked up in it exactly; disambiguation
    // and plural number play no part. "&Yes" from QPlatformTheme gives "&Áno", while "Yes" without
    // the ampersand has no entry and gives a null string.
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override {
        // Built on the first call and kept. The ampersand marking the shortcut letter is part of
        // the key, so "Save" and "&Save" need an entry each.
        static const QHash<QByteArray, QString> buttons = {
            {"OK", QStringLiteral("OK")},
            {"&OK", QStringLiteral("&OK")},
            {"Save", QStringLiteral("Uložiť")},
            {"&Save", QStringLiteral("&Uložiť")},
            {"Save All", QStringLiteral("Uložiť všetko")},
            {"Open", QStringLiteral("Otvoriť")},
            {"&Yes", QStringLiteral("&Áno")},
            {"Yes to &All", QStringLiteral("Áno &všetkým")},
            {"&No", QStringLiteral("&Nie")},
            {"N&o to All", QStringLiteral("Nie vš&etkým")},
            {"Abort", QStringLiteral("Prerušiť")},
            {"Retry", QStringLiteral("Skúsiť znova")},
            {"Ignore", QStringLiteral("Ignorovať")},
            {"Close", QStringLiteral("Zavrieť")},
            {"&Close", QStringLiteral("&Zavrieť")},
            {"Close without Saving", QStringLiteral("Zavrieť bez uloženia")},
            {"Cancel", QStringLiteral("Zrušiť")},
            {"&Cancel", QStringLiteral("&Zrušiť")},
            {"Discard", QStringLiteral("Zahodiť")},
            {"Help", QStringLiteral("Pomocník")},
            {"Apply", QStringLiteral("Použiť")},
            {"Reset", QStringLiteral("Obnoviť")},
            {"Restore Defaults", QStringLiteral("Obnoviť predvolené")},
        };
        // %1 and %2 have to stay in the translation, since the coordinates are filled in after the
        // lookup.
        static const QHash<QByteArray, QString> colours = {
            {"&Pick Screen Color", QStringLiteral("&Vybrať farbu z obrazovky")},
            {"Cursor at %1, %2\nPress ESC to cancel",
             QStringLiteral("Ukazovateľ na %1, %2\nEsc zruší výber")},
        };
        const QByteArrayView from(context ? context : "");
        const QHash<QByteArray, QString>* table = nullptr;
        if (from == "QPlatformTheme" || from == "QGnomeTheme")
            table = &buttons;
        else if (from == "QColorDialog")
            table = &colours;
        // A null string tells Qt that this translator has no answer, and it asks the next one.
        if (!table || !source)
            return {};
        // value() gives a null string for a missing key too, so an unlisted button also passes on
        // to Qt's file.
        return table->value(QByteArray(source));
    }
};

} // namespace

QString installQtTranslation(QCoreApplication& application) {
    const QString beside = QCoreApplication::applicationDirPath();
    // Tried in this order; the first folder with a loadable file wins.
    const QStringList folders = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 QDir(beside).filePath(QStringLiteral("translations")), beside};
    // The application is the parent and so owns the translator, which must outlive this function
    // to keep working.
    auto* translator = new QTranslator(&application);
    QString loaded;
    for (const QString& folder : folders) {
        if (translator->load(QStringLiteral("qtbase_sk"), folder)) {
            QCoreApplication::installTranslator(translator);
            loaded = translator->filePath();
            break;
        }
    }
    // The path is set only after a successful load, so here the translator was never installed and
    // can be deleted. Qt asks the translator installed last first, which is why the button table
    // is installed after this one.
    if (loaded.isEmpty())
        delete translator;
    // The standard buttons in Slovak even without Qt's file.
    QCoreApplication::installTranslator(new MissingSlovak(&application));
    return loaded;
}

} // namespace toolkit
