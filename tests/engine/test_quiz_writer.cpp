// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a quiz folder: what the quiz reads back, and an earlier quiz kept whole when the
// save fails.
#include "engine/quiz/quiz_writer.h"

#include "engine/picture/bmp_rle8.h"
#include "engine/quiz/check.h"
#include "engine/quiz/folder_save.h"
#include "engine/quiz/half_saved.h"

#include "toolkit/bitmap.h"

#include "files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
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

// The renames of a save, counted; the one numbered `at` fails (as a file held open by
// another program on Windows, a network folder that drops) or stops the program there.
struct Renames {
    enum class Then { Fail, Kill };
    int at = -1;
    Then then = Then::Fail;
    int count = 0;
    struct Killed {};

    engine::Rename rename() {
        return [this](const QString& from, const QString& to) {
            if (count++ == at) {
                if (then == Then::Kill)
                    throw Killed{};
                errno = EIO;
                return false;
            }
            return engine::renameFile(from, to);
        };
    }
};

// A save of three files over an earlier quiz and a fourth new one: each old file is set
// aside and replaced, the new one put in place, 7 renames.
constexpr int RENAMES = 7;

class SaveStep : public FailedSave, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        FailedSave::SetUp();
        changed.more = {{"kviz.txt", "--area SK\n"}};
        QTemporaryDir other;
        ASSERT_EQ(writeQuiz(other.path(), changed), QString());
        after = folderState(other.path());
    }
    std::map<QString, QByteArray> after;
};

// A rename refused at any step of the save puts every old file back: the folder is exactly
// the earlier quiz, with nothing left of the new one.
TEST_P(SaveStep, ARefusedRenameLeavesTheEarlierQuiz) {
    Renames renames{GetParam()};
    const QString error = writeQuiz(dir.path(), changed, renames.rename());
    EXPECT_TRUE(error.endsWith("sa nedá uložiť: chyba pri zápise na disk")) << error.toStdString();
    expectEarlierQuiz();
    EXPECT_EQ(engine::recoverSave(dir.path()).outcome, engine::SaveRecovery::Outcome::None);
}

// A kill between any two renames leaves the record; the checker calls the folder half saved,
// and the next open finishes the save: exactly the new quiz, no leftovers.
TEST_P(SaveStep, AKillIsFinishedByTheNextOpen) {
    Renames renames{GetParam(), Renames::Then::Kill};
    EXPECT_THROW(writeQuiz(dir.path(), changed, renames.rename()), Renames::Killed);
    ASSERT_TRUE(QFile::exists(dir.filePath(engine::SAVE_RECORD)));
    const std::vector<engine::Finding> findings = engine::checkFolder(dir.path());
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings.front().severity, engine::Finding::Severity::Error);
    EXPECT_TRUE(findings.front().text.contains("ukladanie kvízu sa prerušilo"))
        << findings.front().text.toStdString();

    const engine::SaveRecovery recovery = engine::recoverSave(dir.path());
    EXPECT_EQ(recovery.outcome, engine::SaveRecovery::Outcome::Completed);
    EXPECT_TRUE(recovery.message.contains("dokončilo")) << recovery.message.toStdString();
    EXPECT_EQ(folderState(dir.path()), after);
    EXPECT_TRUE(engine::halfSavedFindings(dir.path()).empty());
}

// A kill while a failed save puts the old files back: the next open goes on putting back.
TEST_P(SaveStep, AKillWhileUndoingIsUndoneByTheNextOpen) {
    // The failed rename, then the kill at the first rename of the way back.
    int count = 0;
    const engine::Rename rename = [&](const QString& from, const QString& to) {
        const int now = count++;
        if (now == GetParam()) {
            errno = EIO;
            return false;
        }
        if (now > GetParam() && from.endsWith(engine::OLD_SUFFIX))
            throw Renames::Killed{};
        return engine::renameFile(from, to);
    };
    try {
        writeQuiz(dir.path(), changed, rename);
    } catch (const Renames::Killed&) {
    }
    // At the first rename nothing was set aside yet: the way back needs no rename.
    const engine::SaveRecovery recovery = engine::recoverSave(dir.path());
    EXPECT_EQ(recovery.outcome, GetParam() == 0 ? engine::SaveRecovery::Outcome::None
                                                : engine::SaveRecovery::Outcome::Undone)
        << recovery.message.toStdString();
    expectEarlierQuiz();
}

INSTANTIATE_TEST_SUITE_P(Renames, SaveStep, ::testing::Range(0, RENAMES));

// A new quiz into a folder without one: a failure leaves no quiz file at all, a kill the
// whole new quiz after the next open.
TEST(QuizWriter, AFirstSaveIsAllOrNothingToo) {
    for (int at = 0; at < 3; ++at) {
        QTemporaryDir dir;
        put(dir.filePath("poznamky.txt"), "moje");
        Renames fail{at};
        EXPECT_FALSE(writeQuiz(dir.path(), QUIZ, fail.rename()).isEmpty());
        EXPECT_EQ(folderState(dir.path()).size(), 1u) << "at " << at;
        Renames kill{at, Renames::Then::Kill};
        EXPECT_THROW(writeQuiz(dir.path(), QUIZ, kill.rename()), Renames::Killed);
        EXPECT_EQ(engine::recoverSave(dir.path()).outcome,
                  engine::SaveRecovery::Outcome::Completed);
        EXPECT_EQ(folderState(dir.path()).size(), 4u) << "at " << at;
        EXPECT_EQ(engine::readBodyFile(dir.filePath("body.txt")).records, QUIZ.records);
    }
}

// A file of the set that is no longer needed (mena.txt with no name moved) goes in the same
// change: back with the others when a rename fails, gone when a kill is finished.
TEST(QuizWriter, AFileThatGoesIsPartOfTheChange) {
    for (int at = 0; at < 7; ++at) {
        QTemporaryDir dir;
        Quiz first = QUIZ;
        first.more = {{"mena.txt", "Košice\n10 20\n"}};
        ASSERT_EQ(writeQuiz(dir.path(), first), QString());
        const auto before = folderState(dir.path());
        Quiz second = QUIZ;
        second.records.resize(1);
        second.more = {{"mena.txt", {}, true}};
        Renames fail{at};
        EXPECT_FALSE(writeQuiz(dir.path(), second, fail.rename()).isEmpty()) << "at " << at;
        EXPECT_EQ(folderState(dir.path()), before) << "at " << at;
        Renames kill{at, Renames::Then::Kill};
        EXPECT_THROW(writeQuiz(dir.path(), second, kill.rename()), Renames::Killed);
        EXPECT_EQ(engine::recoverSave(dir.path()).outcome,
                  engine::SaveRecovery::Outcome::Completed);
        EXPECT_FALSE(QFile::exists(dir.filePath("mena.txt"))) << "at " << at;
        EXPECT_EQ(contents(dir.filePath("body.txt")), "Košice\n100 200\n");
        EXPECT_EQ(folderState(dir.path()).size(), 3u) << "at " << at;
    }
}

// Files of a save that never began to replace anything (killed while writing) are a
// warning of the checker and go at the next open; the quiz stays as it was.
TEST(QuizWriter, LeftoversOfAnUnfinishedWriteAreRemoved) {
    QTemporaryDir dir;
    ASSERT_EQ(writeQuiz(dir.path(), QUIZ), QString());
    const auto before = folderState(dir.path());
    put(dir.filePath("cela.bmp.kolvara-new"), "polovica");
    put(dir.filePath("body.txt.kolvara-new.aB3xYz"), "polovica");
    const std::vector<engine::Finding> findings = engine::checkFolder(dir.path());
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings.front().severity, engine::Finding::Severity::Warning);
    EXPECT_TRUE(findings.front().text.contains("cela.bmp.kolvara-new"));
    const engine::SaveRecovery recovery = engine::recoverSave(dir.path());
    EXPECT_EQ(recovery.outcome, engine::SaveRecovery::Outcome::Cleaned);
    EXPECT_EQ(folderState(dir.path()), before);
}

// A record planted to reach out of the folder is refused and nothing moves.
TEST(QuizWriter, ARecordNamingAPathOutOfTheFolderIsRefused) {
    QTemporaryDir dir;
    ASSERT_EQ(writeQuiz(dir.path(), QUIZ), QString());
    for (const char* record : {"kolvara-save 1\n1 ../body.txt\n", "kolvara-save 1\n1 /etc/passwd\n",
                               "kolvara-save 1\n", "iné\n1 body.txt\n"}) {
        put(dir.filePath(engine::SAVE_RECORD), record);
        const auto before = folderState(dir.path());
        const engine::SaveRecovery recovery = engine::recoverSave(dir.path());
        EXPECT_EQ(recovery.outcome, engine::SaveRecovery::Outcome::Failed) << record;
        EXPECT_EQ(folderState(dir.path()), before) << record;
        EXPECT_FALSE(writeQuiz(dir.path(), QUIZ).isEmpty()) << "no save over a damaged record";
    }
}

} // namespace
