// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/form.h"
#include "toolkit/timer.h"
#include "ui_unit1.h"

class TMesto;

// The quiz window. Its controls come from the layout in unit1.ui, which also binds the
// handlers to them by name; the game state lives beside it (stav_hry.h).
class TForm1 : public toolkit::Form, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    toolkit::Timer* Timer1;

public slots:
    void FormCreate();
    void FormDestroy();

    void Button1Click(); // learning
    void Button2Click(); // find the city
    void Button3Click(); // name the city
    void Button4Click(); // the full map
    void Button5Click(); // point at the city
    void Button6Click(); // reveal

    void Image1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image1MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void ListBox1SelectionChange(bool User);
    void Timer1Timer();

protected:
    void onCreate() override { FormCreate(); }

private:
    // The start-up steps; an error in one ends them there.
    void nacitaj();
    // The city of the selected list row, or null for no selection and for a stray record.
    const TMesto* vybraneMesto() const;
    // Shows the chosen mode: every mode button enabled but its own, the reveal button
    // disabled, the question line and the mode caption set, the status lines cleared, no
    // list row selected.
    void ukazRezim(QPushButton* zvolene, const QString& otazka, const QString& popis);
    void ziadneMesta();
    // The two halves of a list pick: judged in name mode, shown in pointing mode.
    void posudVyber(const TMesto& mesto);
    void ukazVyber(const TMesto& mesto);
};
