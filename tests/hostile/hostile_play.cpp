// SPDX-License-Identifier: GPL-3.0-or-later
// A short game on the bundled map of Slovakia: every mode, right and wrong answers, the
// reveal, then the window closes. scripts/valgrind.sh runs it under memcheck.
#include "support/window_fixture.h"
#include "window/stav_hry.h"

#include <QDir>
#include <QFile>

namespace {

class Hra : public WindowTest {
protected:
    // The bundled folder's three files, copied into the test's own folder.
    void prepare() {
        const QDir bundled(QStringLiteral(KOLVARA_SOURCE_DIR "/data/slovensko"));
        for (const char* name : {"body.txt", "slepamapa.bmp", "cela.bmp"}) {
            const QString file = QString::fromLatin1(name);
            ASSERT_TRUE(QFile::copy(bundled.filePath(file), folder.path(file))) << name;
        }
    }

    int rowOf(const TMesto* mesto) const {
        for (int r = 0; r < form->ListBox1->count(); ++r)
            if (form->ListBox1->objectAt(r) == mesto)
                return r;
        return -1;
    }

    // Some other city than the target, for a wrong answer.
    const TMesto* another() const {
        for (const auto& m : POLEM)
            if (m.get() != POLEM[HLADANE].get() && m.get() != BEZBODU &&
                (m->X != POLEM[HLADANE]->X || m->Y != POLEM[HLADANE]->Y))
                return m.get();
        return nullptr;
    }
};

TEST_F(Hra, EveryModeAFewAnswersThenClose) {
    prepare();
    open();
    ASSERT_TRUE(dialogs.isEmpty()) << dialogs.join("\n").toStdString();
    ASSERT_GE(POLEM.size(), 3u);

    click(form->Button1); // learning: hover over a few cities
    for (int i = 0; i < 3; ++i) {
        hover(POLEM[i]->X, POLEM[i]->Y);
        QTest::qWait(30);
    }

    click(form->Button5); // pointing
    for (int row = 1; row < 4; ++row)
        pickRow(row);

    click(form->Button2); // finding: right, then five wrong and the reveal
    for (int i = 0; i < 3; ++i)
        clickMap(POLEM[HLADANE]->X, POLEM[HLADANE]->Y);
    EXPECT_TRUE(form->Label10->text().endsWith(QStringLiteral("DOBRE")));
    for (int i = 0; i < 5; ++i)
        if (const TMesto* wrong = another())
            clickMap(wrong->X, wrong->Y);
    EXPECT_TRUE(form->Button6->isEnabled());
    click(form->Button6);

    click(form->Button3); // naming: right, then wrong
    for (int i = 0; i < 3; ++i)
        pickRow(rowOf(POLEM[HLADANE].get()));
    if (const TMesto* wrong = another())
        pickRow(rowOf(wrong));

    click(form->Button4); // the full map
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join("\n").toStdString();
    close();
}

} // namespace
