// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/unit1.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"
#include "toolkit/errors.h"
#include "toolkit/label_text.h"
#include "window/stav_hry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>
#include <chrono>

namespace {

// Designed faces first (Windows has them); Debian has look-alikes with the same metrics under
// other names.
const QStringList PISMO_TIMES{QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif")};
const QStringList PISMO_COMIC{QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")};
const QStringList PISMO_ZAKLADNE{QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"),
                                 QStringLiteral("DejaVu Sans")};

// The first family of the list that is installed, or the whole list where none is. A family
// that is not installed sends every match of the font through fontconfig's substitutes, some
// milliseconds at start-up, so each label's family is settled once here.
QStringList nainstalovana(const QStringList& rodiny, const QStringList& nainstalovane) {
    for (const QString& rodina : rodiny)
        if (nainstalovane.contains(rodina, Qt::CaseInsensitive))
            return {rodina};
    return rodiny;
}

// Font sizes of the layout are character heights in pixels, which a .ui file cannot say.
void nastavPismo(QWidget* w, const QStringList& rodiny, int pixely, bool tucne) {
    QFont pismo = w->font();
    pismo.setFamilies(rodiny);
    pismo.setPixelSize(pixely);
    pismo.setBold(tucne);
    w->setFont(pismo);
}

std::uint32_t milisekundyOdStartu() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(ms);
}

// The map of Slovakia installed with the program: share/kolvara/slovensko beside the program's
// own bin folder, or in the system's data folders; on Windows kvizy\slovensko beside the
// program's folder, as the installer puts it. Empty when there is none.
QString nainstalovanaMapa() {
    const QString podpriecinok = QStringLiteral("kolvara/slovensko");
    const QString body = QString::fromStdString(SUBOR_BODY);
    QStringList kandidati{QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") +
                          podpriecinok};
    kandidati += QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, podpriecinok,
                                           QStandardPaths::LocateDirectory);
#ifdef Q_OS_WIN
    kandidati += QCoreApplication::applicationDirPath() + QStringLiteral("/../kvizy/slovensko");
#endif
    for (const QString& kandidat : kandidati) {
        const QDir priecinok(kandidat);
        if (QFileInfo::exists(priecinok.filePath(body)) &&
            QFileInfo::exists(priecinok.filePath(SUBOR_SLEPA_MAPA)) &&
            QFileInfo::exists(priecinok.filePath(SUBOR_CELA_MAPA)))
            return priecinok.canonicalPath();
    }
    return {};
}

// What a start-up error adds to its message: the folder the files were looked for in (started
// from a terminal, that is wherever the terminal was), and how to open the installed map.
QString kdeSaHladalo() {
    const QString tu = QDir::current().canonicalPath();
    QString opis = QStringLiteral("\n\nProgram číta súbory %1, %2 a %3 z priečinka, v ktorom bol "
                                  "spustený: %4")
                       .arg(QString::fromStdString(SUBOR_BODY), SUBOR_SLEPA_MAPA, SUBOR_CELA_MAPA,
                            QDir::toNativeSeparators(tu));
    const QString mapa = nainstalovanaMapa();
#ifdef Q_OS_WIN
    const QString ponuka = QStringLiteral("v ponuke Štart, v priečinku „Kolvara“.");
#else
    const QString ponuka = QStringLiteral("položkou „Kolvara“ v ponuke aplikácií.");
#endif
    if (!mapa.isEmpty() && mapa != tu)
        opis += QStringLiteral("\n\nMapu Slovenska nainštalovanú s programom otvoríte ") + ponuka;
    return opis;
}

} // namespace

TForm1::TForm1(QWidget* parent) : toolkit::Form(parent), Timer1(new toolkit::Timer(this)) {
    const QStringList nainstalovane = QFontDatabase::families();
    const QStringList times = nainstalovana(PISMO_TIMES, nainstalovane);
    nastavPismo(this, nainstalovana(PISMO_ZAKLADNE, nainstalovane), 12, false);
    setupUi(this);
    placeOnScreen(QPoint(27, 96), QSize(1300, 588));
    nastavPismo(Label1, times, 27, true);
    nastavPismo(Label6, nainstalovana(PISMO_COMIC, nainstalovane), 35, true);
    nastavPismo(Label10, times, 16, false);
    nastavPismo(Label12, times, 16, false);
    for (QLabel* label : findChildren<QLabel*>())
        toolkit::setLabelText(label, label->text());

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    Timer1->setEnabled(false);
    connect(Timer1, &toolkit::Timer::timer, this, &TForm1::Timer1Timer);
}

TForm1::~TForm1() {
    FormDestroy();
}

void TForm1::FormCreate() {
    try {
        nacitaj();
    } catch (const toolkit::Error& chyba) {
        throw toolkit::Error(chyba.message() + kdeSaHladalo());
    }
}

void TForm1::nacitaj() {
    VYNULUJSTAV();
    GENERATOR.seed(milisekundyOdStartu());

    C = &Image1->canvas();
    PRIPRAVPLOCHU(*C);

    BMP = std::make_unique<toolkit::Bitmap>();
    NACITAJMAPU(*BMP, SUBOR_SLEPA_MAPA);
    ZOBRAZMAPU(*C, BMP.get());

    if (NACITAJBODY(POLEM, SUBOR_BODY, C))
        BEZBODU = POLEM.back().get();

    ListBox1->beginUpdate();
    for (const auto& mesto : POLEM)
        ListBox1->addRow(zobrazNazov(mesto->NAZOV), mesto.get());
    ListBox1->endUpdate();

    CELA = std::make_unique<toolkit::Bitmap>();
    NACITAJMAPU(*CELA, SUBOR_CELA_MAPA);
}

void TForm1::FormDestroy() {
    Timer1->setEnabled(false);
    ListBox1->blockSignals(true); // its rows point at the records freed below
    BMP.reset();
    CELA.reset();
    UVOLNI(POLEM);
    BEZBODU = nullptr;
    C = nullptr;
}

const TMesto* TForm1::vybraneMesto() const {
    const int riadok = ListBox1->itemIndex();
    if (riadok < 0)
        return nullptr;
    const auto* mesto = static_cast<const TMesto*>(ListBox1->objectAt(riadok));
    return mesto == BEZBODU ? nullptr : mesto;
}

void TForm1::ukazRezim(QPushButton* zvolene, const QString& otazka, const QString& popis) {
    for (QPushButton* tlacidlo : {Button1, Button2, Button3, Button4, Button5})
        tlacidlo->setEnabled(tlacidlo != zvolene);
    Button6->setEnabled(false);
    toolkit::setLabelText(Label1, otazka);
    toolkit::setLabelText(Label2, popis);
    toolkit::setLabelText(Label10, QString());
    toolkit::setLabelText(Label12, QString());
    ListBox1->clearPick();
}
