// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a quiz folder: what the quiz reads back, and an earlier quiz kept whole when the
// save fails.
#include "engine/quiz/quiz_writer.h"

#include "engine/picture/bmp_rle8.h"

#include "toolkit/bitmap.h"

#include "files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using engine::Quiz;
using engine::Record;
using engine::writeQuiz;

QImage map(QRgb background, int dots) {
    QImage image(770, 580, QImage::Format_RGB32);
    image.fill(background);
    for (int i = 0; i < dots; ++i) {
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x)
                image.setPixel(20 + 37 * i + x, 30 + 11 * i + y, qRgb(0, 0, 0));
        }
    }
    return image;
}

// A blank map no palette holds, so that its file is large (a photograph the teacher used).
QImage photograph() {
    QImage image(770, 580, QImage::Format_RGB32);
    for (int y = 0; y < 580; ++y) {
        for (int x = 0; x < 770; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) % 256));
    }
    return image;
}

const Quiz QUIZ{{{"Košice", 100, 200},
                 {"Banská Bystrica", 5, 574},
                 {" Žiar nad Hronom ", 769, 0},
                 {"", 300, 300}},
                map(qRgb(250, 250, 240), 4),
                map(qRgb(240, 250, 250), 4)};

// Every file of the folder with its bytes.
std::map<QString, QByteArray> folderState(const QString& folder) {
    std::map<QString, QByteArray> state;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        state[name] = contents(QDir(folder).filePath(name));
    return state;
}

QImage loaded(const QString& path) {
    toolkit::Bitmap bitmap;
    bitmap.loadFromFile(path);
    return bitmap.image();
}

TEST(QuizWriter, TheQuizReadsBackExactlyWhatWasSaved) {
    QTemporaryDir dir;
    put(dir.filePath("poznamky.txt"), "moje poznámky");
    put(dir.filePath("slepamapa.png"), "stará mapa");
    ASSERT_EQ(writeQuiz(dir.path(), QUIZ), QString());

    const QByteArray body = contents(dir.filePath("body.txt"));
    EXPECT_EQ(body.toStdString(), "Košice\n100 200\nBanská Bystrica\n5 574\n Žiar nad Hronom \n"
                                  "769 0\n\n300 300\n");
    const engine::BodyFile read = engine::readBodyFile(dir.filePath("body.txt"));
    EXPECT_EQ(read.state, engine::BodyFile::State::Read);
    EXPECT_FALSE(read.strayRecord);
    EXPECT_FALSE(read.byteOrderMark);
    EXPECT_EQ(read.records, QUIZ.records);

    EXPECT_EQ(loaded(dir.filePath("slepamapa.bmp")), QUIZ.blank);
    EXPECT_EQ(loaded(dir.filePath("cela.bmp")), QUIZ.full);
    EXPECT_EQ(contents(dir.filePath("cela.bmp")), engine::encodeBmp(QUIZ.full).bytes);
    // Nothing else touched, no temporary file left.
    const auto state = folderState(dir.path());
    EXPECT_EQ(state.size(), 5u);
    EXPECT_EQ(state.at("poznamky.txt"), "moje poznámky");
    EXPECT_EQ(state.at("slepamapa.png"), "stará mapa");
}

// A teacher's photograph as the blank map is saved exactly as it is.
TEST(QuizWriter, PhotographKeptExact) {
    QTemporaryDir dir;
    Quiz quiz = QUIZ;
    quiz.blank = photograph();
    ASSERT_EQ(writeQuiz(dir.path(), quiz), QString());
    EXPECT_EQ(loaded(dir.filePath("slepamapa.bmp")), quiz.blank);
}

TEST(QuizWriter, ReplacesAnEarlierQuiz) {
    QTemporaryDir dir;
    ASSERT_EQ(writeQuiz(dir.path(), QUIZ), QString());
    Quiz smaller = QUIZ;
    smaller.records.resize(1);
    ASSERT_EQ(writeQuiz(dir.path(), smaller), QString());
    EXPECT_EQ(contents(dir.filePath("body.txt")), "Košice\n100 200\n");
    EXPECT_EQ(folderState(dir.path()).size(), 3u);
}

// A save that fails leaves each file of the earlier quiz as it was, and no temporary files.
class FailedSave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(writeQuiz(dir.path(), QUIZ), QString());
        before = folderState(dir.path());
        changed = QUIZ;
        changed.records.push_back({"Nitra", 400, 400});
        changed.blank = photograph();
    }
    void expectEarlierQuiz() { EXPECT_EQ(folderState(dir.path()), before); }

    QTemporaryDir dir;
    std::map<QString, QByteArray> before;
    Quiz changed;
};

// The disk fills while the blank map is written: body.txt is already written by then, but
// only to its temporary file.
TEST_F(FailedSave, DiskFullHalfway) {
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = writeQuiz(dir.path(), changed);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(error.startsWith("slepamapa.bmp sa nedá uložiť: ")) << error.toStdString();
    expectEarlierQuiz();
}

// Root writes anywhere; the folder is then written as nobody (seteuid, undone after).
TEST_F(FailedSave, NoPermission) {
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(seteuid(65534), 0);
    }
    const QString error = writeQuiz(dir.path(), changed);
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
    EXPECT_EQ(error.toStdString(), "body.txt sa nedá uložiť: chýba právo zapisovať do priečinka");
    expectEarlierQuiz();
}

TEST_F(FailedSave, FolderInPlaceOfAFile) {
    ASSERT_TRUE(QFile::remove(dir.filePath("cela.bmp")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("cela.bmp"));
    before = folderState(dir.path());
    EXPECT_EQ(writeQuiz(dir.path(), changed).toStdString(),
              "cela.bmp sa nedá uložiť: na jeho mieste je priečinok");
    expectEarlierQuiz();
}

TEST_F(FailedSave, NameOfTwoLines) {
    changed.records[1].name = "Banská\nBystrica";
    EXPECT_TRUE(writeQuiz(dir.path(), changed).startsWith("názov miesta 2 obsahuje koniec riadka"));
    expectEarlierQuiz();
}

TEST(QuizWriter, MissingFolder) {
    QTemporaryDir dir;
    EXPECT_TRUE(writeQuiz(dir.filePath("nie"), QUIZ).contains("neexistuje"));
}

} // namespace
