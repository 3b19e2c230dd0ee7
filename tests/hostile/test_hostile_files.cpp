// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile data folders: pictures whose headers lie, cut or foreign files under the map names,
// folders and unreadable files in place of data, a body.txt of one huge line or a million
// records, odd bytes in names and numbers at the edge of 32 bits. Each one gives at most one
// message, the window opens with what was read before it, and every control still works.
#include "support/window_fixture.h"
#include "window/stav_hry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KOLVARA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOLVARA_SANITIZED 1
#endif
#endif

namespace {

const std::string DVE_MESTA = "Nitra\n100 100\nBytča\n200 150\n";
const QString SLEPA = QStringLiteral("slepamapa.bmp");
const QString CELA_MAPA = QStringLiteral("cela.bmp");
const QString BODY = QStringLiteral("body.txt");
// Set in the copy of this program that runs a case as an unprivileged user.
const char* const BEZ_PRAV = "KOLVARA_HOSTILE_UNPRIVILEGED";

void append32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void append16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// A BMP file and info header (24 bits, uncompressed) claiming this size, then `data` bytes.
std::string bmpHeader(std::int32_t width, std::int32_t height, std::size_t data) {
    std::string out = "BM";
    append32(out, static_cast<std::uint32_t>(54 + data));
    append32(out, 0);
    append32(out, 54);
    append32(out, 40);
    append32(out, static_cast<std::uint32_t>(width));
    append32(out, static_cast<std::uint32_t>(height));
    append16(out, 1);
    append16(out, 24);
    for (int i = 0; i < 6; ++i)
        append32(out, 0);
    out.append(data, '\0');
    return out;
}

// A real picture of the map's size in the blank map's colour, encoded in memory.
std::string encodedMap(const char* format) {
    QImage picture(770, 580, QImage::Format_RGB32);
    picture.fill(QColor::fromRgb(DataFolder::BLANK));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, format));
    return bytes.toStdString();
}

// The same map, stored top-down: the header's height is negative.
std::string topDownMap() {
    std::string bytes = encodedMap("BMP");
    const std::int32_t height = -580;
    std::memcpy(bytes.data() + 22, &height, 4);
    return bytes;
}

std::string withSize(std::int32_t width, std::int32_t height) {
    std::string bytes = encodedMap("BMP");
    std::memcpy(bytes.data() + 18, &width, 4);
    std::memcpy(bytes.data() + 22, &height, 4);
    return bytes;
}

// Writes a big file in pieces, so the test itself never holds it.
void writeLarge(const QString& path, const std::function<bool(std::string&)>& next) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    std::string piece;
    while (next(piece)) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        piece.clear();
    }
    ASSERT_TRUE(out.good());
}

std::int64_t statusKB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::strlen(field)));
    return -1;
}

// The peak resident size starts again from the current one.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    return clear.good();
}

// Sanitizers keep freed memory aside and valgrind adds its own, so peak figures mean
// something only in a plain build run on its own.
bool plainRun() {
#ifdef KOLVARA_SANITIZED
    return false;
#else
    return !qgetenv("LD_PRELOAD").contains("vgpreload");
#endif
}

using Priprava = std::function<void(const DataFolder&)>;
using Kontrola = std::function<void()>;

struct Pripad {
    const char* nazov;
    Priprava priprav;       // spoils a good folder: two cities and both maps
    QString sprava;         // a fragment of the one message shown; empty when none is
    int riadky;             // rows of the list after OK
    bool slepa;             // the blank map is shown
    bool cela;              // the full map is loaded
    int pamatMB = 40;       // how far start-up may raise the peak resident size
    bool bezPrav = false;   // only means something for a user whom permissions stop
    Kontrola kontrola = {}; // anything else worth checking about the table
};

std::ostream& operator<<(std::ostream& os, const Pripad& p) {
    return os << p.nazov;
}

Priprava subor(const QString& name, std::string bytes) {
    return [name, bytes](const DataFolder& f) { f.write(name, bytes); };
}

Priprava priecinok(const QString& name) {
    return [name](const DataFolder& f) {
        QFile::remove(f.path(name));
        ASSERT_TRUE(QDir().mkdir(f.path(name)));
    };
}

Priprava bezCitania(const QString& name) {
    return [name](const DataFolder& f) {
        ASSERT_EQ(::chmod(f.path(name).toLocal8Bit().constData(), 0), 0);
    };
}

const Pripad PRIPADY[] = {
    // Pictures.
    {"HeaderClaims100000Squared", subor(SLEPA, bmpHeader(100000, 100000, 4096)),
     "Súbor „slepamapa.bmp“ nie je platný obrázok BMP", 0, false, false},
    {"FullMapOverTheAllocationLimit", subor(CELA_MAPA, bmpHeader(16000, 16000, 4096)),
     "Súbor „cela.bmp“ nie je platný obrázok BMP", 2, true, false},
    {"CutInHalf", subor(SLEPA, encodedMap("BMP").substr(0, 770 * 580 * 3 / 2)),
     "Súbor „slepamapa.bmp“ nie je platný obrázok BMP: súbor je neúplný", 0, false, false},
    {"CutInsideTheHeader", subor(SLEPA, encodedMap("BMP").substr(0, 30)),
     "Súbor „slepamapa.bmp“ nie je platný obrázok BMP", 0, false, false},
    {"ZeroWidth", subor(SLEPA, withSize(0, 580)), "nie je platný obrázok BMP", 0, false, false},
    {"ZeroHeight", subor(SLEPA, withSize(770, 0)), "nie je platný obrázok BMP", 0, false, false},
    {"NegativeWidth", subor(SLEPA, withSize(-770, 580)), "nie je platný obrázok BMP", 0, false,
     false},
    {"NegativeHeightIsTopDown", subor(SLEPA, topDownMap()), "", 2, true, true},
    {"PngNamedBmp", subor(SLEPA, encodedMap("PNG")), "nie je platný obrázok BMP", 0, false, false},
    {"TextNamedBmp", subor(CELA_MAPA, DVE_MESTA), "Súbor „cela.bmp“ nie je platný obrázok BMP", 2,
     true, false},
    {"EmptyBmp", subor(SLEPA, ""), "nie je platný obrázok BMP", 0, false, false},
    {"FolderNamedBmp", priecinok(SLEPA), "Súbor „slepamapa.bmp“ sa nedá otvoriť: je to priečinok",
     0, false, false},
    {"UnreadableBmp", bezCitania(SLEPA), "Súbor „slepamapa.bmp“ sa nedá otvoriť", 0, false, false,
     40, true},
    // The city file.
    {"EmptyBody", subor(BODY, ""), "", 0, true, true},
    {"FolderNamedBody", priecinok(BODY), "Is a directory", 0, true, false},
    {"UnreadableBody", bezCitania(BODY), "Access denied", 0, true, false, 40, true},
    {"NulAndInvalidUtf8InNames", subor(BODY, std::string("A\0B\n10 10\n\xff\xfe\xc3\n20 20\n", 20)),
     "", 2, true, true, 40, false,
     [] {
         ASSERT_EQ(POLEM.size(), 2u);
         EXPECT_EQ(POLEM[0]->NAZOV, std::string("A\0B", 3));
         EXPECT_EQ(POLEM[1]->NAZOV, "\xff\xfe\xc3");
     }},
    // Start-up stops before the list is filled; the record read before the error stays.
    {"XJustOver32Bits", subor(BODY, "Nitra\n1 2\nZla\n2147483648 5\n"), "Invalid input", 0, true,
     false, 40, false, [] { EXPECT_EQ(POLEM.size(), 1u); }},
    {"YJustUnder32Bits", subor(BODY, "Nitra\n1 2\nZla\n5 -2147483649\n"), "Invalid input", 0, true,
     false, 40, false, [] { EXPECT_EQ(POLEM.size(), 1u); }},
    {"EdgesOf32Bits",
     subor(BODY, "Vlavo\n-2147483648 -2147483648\nVpravo\n2147483647 2147483647\n"), "", 2, true,
     true, 40, false,
     [] {
         ASSERT_EQ(POLEM.size(), 2u);
         EXPECT_EQ(POLEM[0]->X, INT32_MIN);
         EXPECT_EQ(POLEM[1]->Y, INT32_MAX);
     }},
    {"PlusFiveAndMinusZero", subor(BODY, "Nitra\n+5 -0\n"), "", 1, true, true, 40, false,
     [] {
         ASSERT_EQ(POLEM.size(), 1u);
         EXPECT_EQ(POLEM[0]->X, 5);
         EXPECT_EQ(POLEM[0]->Y, 0);
     }},
};

class NepriatelskyPriecinok : public WindowTest, public ::testing::WithParamInterface<Pripad> {
protected:
    // Runs this one case again as nobody, where a file without read permission is unreadable.
    void runUnprivileged();
    void useTheWindow();
};

void NepriatelskyPriecinok::runUnprivileged() {
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        GTEST_SKIP() << "root reads any file and setpriv is not there to drop that";
    const QStringList asNobody{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                               QStringLiteral("--clear-groups")};
    const QString self = QCoreApplication::applicationFilePath();
    if (QProcess::execute(setpriv, asNobody + QStringList{QStringLiteral("test"),
                                                          QStringLiteral("-x"), self}) != 0)
        GTEST_SKIP() << "root reads any file, and nobody cannot run " << self.toStdString();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(BEZ_PRAV), QStringLiteral("1"));
    env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setWorkingDirectory(QStringLiteral("/"));
    child.start(setpriv,
                asNobody + QStringList{self, QStringLiteral("--gtest_filter=%1.%2")
                                                 .arg(QString::fromUtf8(test->test_suite_name()),
                                                      QString::fromUtf8(test->name()))});
    ASSERT_TRUE(child.waitForFinished(240000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

void NepriatelskyPriecinok::useTheWindow() {
    const int count = form->ListBox1->count();
    for (QPushButton* b : {form->Button1, form->Button5, form->Button2, form->Button3,
                           form->Button4, form->Button2, form->Button3}) {
        click(b);
        hover(100, 100);
        clickMap(100, 100);
        clickMap(5, 0);
        for (int row = 0; row < std::min(count, 3); ++row)
            pickRow(row);
        if (form->Button6->isEnabled())
            click(form->Button6);
    }
    QTest::qWait(30); // a few ticks of the learning timer, if it runs
    EXPECT_TRUE(form->isVisible());
}

TEST_P(NepriatelskyPriecinok, OneMessageThenAUsableWindow) {
    const Pripad& p = GetParam();
    const bool inner = qEnvironmentVariableIsSet(BEZ_PRAV);
    if (p.bezPrav && !inner && ::geteuid() == 0)
        return runUnprivileged();
    if (inner) {
        ASSERT_NE(::geteuid(), 0u);
    }

    folder.write(BODY, DVE_MESTA);
    folder.writeMaps();
    p.priprav(folder);
    if (HasFatalFailure())
        return;

    const bool measured = resetPeak();
    const std::int64_t before = statusKB("VmRSS:");
    open();
    const std::int64_t peakMB = (statusKB("VmHWM:") - before) / 1024;
    RecordProperty("peak_mb", static_cast<int>(peakMB));

    ASSERT_LE(dialogs.size(), 1) << dialogs.join("\n").toStdString();
    if (p.sprava.isEmpty()) {
        EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join("\n").toStdString();
    } else {
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_TRUE(dialogs[0].contains(p.sprava)) << dialogs[0].toStdString();
    }
    EXPECT_EQ(form->ListBox1->count(), p.riadky);
    EXPECT_EQ(showsBlankMapAt(300, 300), p.slepa);
    if (!p.slepa) {
        EXPECT_EQ(pixel(300, 300), toolkit::clWhite);
    }
    EXPECT_EQ(CELA != nullptr && !CELA->empty(), p.cela);
    if (p.kontrola)
        p.kontrola();
    if (measured && plainRun()) {
        EXPECT_LE(peakMB, p.pamatMB);
    }
    useTheWindow();
    close();
}

std::string caseName(const ::testing::TestParamInfo<Pripad>& info) {
    return info.param.nazov;
}

INSTANTIATE_TEST_SUITE_P(Subory, NepriatelskyPriecinok, ::testing::ValuesIn(PRIPADY), caseName);

// The two large city files, written by the test: a line of 200 MB with no line end (one
// stray record holding it as its name) and a million two-line records.
class VelkeBody : public WindowTest {
protected:
    void openMeasured(std::int64_t& peakMB) {
        folder.writeMaps();
        const bool measured = resetPeak();
        const std::int64_t before = statusKB("VmRSS:");
        open();
        peakMB = measured ? (statusKB("VmHWM:") - before) / 1024 : -1;
        RecordProperty("peak_mb", static_cast<int>(peakMB));
        std::cout << "resident before " << before / 1024 << " MB, peak "
                  << statusKB("VmHWM:") / 1024 << " MB, now " << statusKB("VmRSS:") / 1024
                  << " MB\n";
    }
};

// A name line of 200 MB: alone, with no line end, so it is a stray record the window never
// names; or as a real city at (100, 100), which the window then names in its labels.
class DlhyRiadok : public VelkeBody, public ::testing::WithParamInterface<bool> {};

TEST_P(DlhyRiadok, OneNameOf200MB) {
    const bool city = GetParam();
    constexpr std::size_t MB = 1 << 20;
    int pieces = 200;
    writeLarge(folder.path(BODY), [&pieces, city](std::string& piece) {
        if (pieces < 0)
            return false;
        if (pieces-- == 0)
            piece = city ? "\n100 100\nNitra\n300 300\n" : "";
        else
            piece.assign(MB, 'k');
        return !piece.empty();
    });
    std::int64_t peakMB = 0;
    openMeasured(peakMB);
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join("\n").toStdString();
    ASSERT_EQ(POLEM.size(), city ? 2u : 1u);
    EXPECT_EQ(POLEM[0]->NAZOV.size(), 200 * MB);
    EXPECT_EQ(BEZBODU, city ? nullptr : POLEM[0].get());
    EXPECT_EQ(form->ListBox1->count(), city ? 2 : 1);
    // The name has to be held once; copies of it for showing must not add hundreds of MB.
    if (plainRun()) {
        EXPECT_LE(peakMB, 512);
    }
    click(form->Button1); // learning: the name under the pointer
    hover(100, 100);
    QTest::qWait(30);
    click(form->Button5); // pointing: the picked name in the question line
    pickRow(0);
    pickRow(form->ListBox1->count() - 1);
    click(form->Button2);
    clickMap(100, 100);
    click(form->Button3);
    pickRow(0);
    EXPECT_TRUE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Body, DlhyRiadok, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "AsACity" : "AsAStrayRecord");
                         });

TEST_F(VelkeBody, AMillionRecords) {
    int next = 0;
    writeLarge(folder.path(BODY), [&next](std::string& piece) {
        for (int i = 0; i < 10000 && next < 1000000; ++i, ++next)
            piece += "Mesto " + std::to_string(next) + "\n" + std::to_string(next % 770) + " " +
                     std::to_string(next % 580) + "\n";
        return !piece.empty();
    });
    std::int64_t peakMB = 0;
    openMeasured(peakMB);
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join("\n").toStdString();
    EXPECT_EQ(POLEM.size(), 1000000u);
    EXPECT_EQ(form->ListBox1->count(), 1000000);
    if (plainRun()) {
        EXPECT_LE(peakMB, 1024);
    }
    click(form->Button2);
    clickMap(POLEM[HLADANE]->X, POLEM[HLADANE]->Y);
    click(form->Button3);
    pickRow(500000);
    click(form->Button5);
    pickRow(999999);
}

} // namespace
