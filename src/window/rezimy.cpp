// The five mode buttons. Each shows its picture first, then sets the state, then the
// controls and labels.
#include "atlas/mapa.h"
#include "toolkit/label_text.h"
#include "window/stav_hry.h"
#include "window/unit1.h"

namespace {

void nastavRezim(bool ucenie, bool vyznac, bool hladaj, bool uhadni) {
    UCENIE = ucenie;
    VYZNACM = vyznac;
    HLADAJM = hladaj;
    UHADNIM = uhadni;
}

} // namespace

void TForm1::ziadneMesta() {
    toolkit::setLabelText(Label10, QStringLiteral("Nie sú načítané žiadne mestá."));
}

void TForm1::Button1Click() {
    ZOBRAZMAPU(*C, BMP.get());
    nastavRezim(true, false, false, false);
    MYSX = 0;
    MYSY = 0;
    Timer1->setEnabled(true);
    povolTlacidla(Button1);
    toolkit::setLabelText(Label1, QString());
    toolkit::setLabelText(Label2, QStringLiteral("Názov mesta"));
    toolkit::setLabelText(Label10, QString());
    toolkit::setLabelText(Label12, QString());
}

void TForm1::Button5Click() {
    ZOBRAZMAPU(*C, BMP.get());
    nastavRezim(false, true, false, false);
    Timer1->setEnabled(false);
    povolTlacidla(Button5);
    toolkit::setLabelText(Label1, QString());
    toolkit::setLabelText(Label2, QStringLiteral("Názov mesta"));
    toolkit::setLabelText(Label10, QString());
    toolkit::setLabelText(Label12, QString());
}

void TForm1::Button2Click() {
    ZOBRAZMAPU(*C, BMP.get());
    nastavRezim(false, false, true, false);
    POCETKLIKOV = 0;
    Timer1->setEnabled(false);
    NOVYCIEL();
    povolTlacidla(Button2);
    toolkit::setLabelText(Label1, MACIEL() ? QString::fromUtf8(POLEM[HLADANE]->NAZOV) : QString());
    toolkit::setLabelText(Label2, QStringLiteral("Hľadaj mesto"));
    toolkit::setLabelText(Label10, QString());
    toolkit::setLabelText(Label12, QString());
    if (!MACIEL())
        ziadneMesta();
}

void TForm1::Button3Click() {
    ZOBRAZMAPU(*C, BMP.get());
    nastavRezim(false, false, false, true);
    POCETKLIKOV = 0;
    Timer1->setEnabled(false);
    NOVYCIEL();
    if (MACIEL())
        POLEM[HLADANE]->KRESLIBOD(FARBA_ZLTA);
    povolTlacidla(Button3);
    toolkit::setLabelText(Label1, QStringLiteral("??? Aké mesto je žltý bod na mape ???"));
    toolkit::setLabelText(Label2, QString());
    toolkit::setLabelText(Label10, QString());
    toolkit::setLabelText(Label12, QString());
    if (!MACIEL())
        ziadneMesta();
}

void TForm1::Button4Click() {
    ZOBRAZMAPU(*C, CELA.get());
    nastavRezim(false, false, false, false);
    Timer1->setEnabled(false);
    povolTlacidla(Button4);
    toolkit::setLabelText(Label1, QStringLiteral(" "));
    toolkit::setLabelText(Label2, QString());
    toolkit::setLabelText(Label10, QString());
    toolkit::setLabelText(Label12, QString());
}
