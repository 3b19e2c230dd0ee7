// SPDX-License-Identifier: GPL-3.0-or-later
// The checker's reading of a full map drawn elsewhere: names written with QPainter in a
// font of their own into the shelf's blank map of Slovakia's regional seats, one case for
// each way a reader pairs a name with a dot.
#include "engine/picture/full_map.h"
#include "engine/quiz/check.h"
#include "engine/quiz/name_clearance.h"

#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace {

using engine::NameDoubt;

QString shelf(const char* file) {
    return QStringLiteral(KOLVARA_SOURCE_DIR "/data/sk-krajske-mesta/") + QLatin1String(file);
}

engine::QuizFolder seats() {
    return engine::readQuizFolder(shelf(""));
}

std::size_t indexOf(const std::vector<engine::Record>& records, const char* name) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].name == name)
            return i;
    }
    ADD_FAILURE() << name;
    return 0;
}

// A teacher's lettering: a serif face, not the map maker's, in dark brown without a halo.
QFont teachersFont() {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(13);
    return font;
}

// Where a name goes, relative to its dot (or to another's): its text's box.
enum class Side { Right, Left, Above };

struct Moved {
    const char* name;
    const char* at; // the dot it is written beside
    Side side;
    int gap = 6;         // pixels between the dot's marker and the text's box
    bool leader = false; // a line from its own dot's marker to the text
    QPoint centre = {};  // not (0, 0): the text centred here instead
};

struct DoubtCase {
    const char* label;
    std::vector<Moved> moved;
    // The doubt found, about (place, other), or none.
    std::optional<NameDoubt::Kind> kind;
    const char* place = "";
    const char* other = "";
};

void PrintTo(const DoubtCase& c, std::ostream* os) {
    *os << c.label;
}

// The blank map with every name to the right of its dot, but those moved.
QImage drawn(const engine::QuizFolder& quiz, const std::vector<Moved>& moved) {
    QImage full = quiz.blank.image.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&full);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(teachersFont());
    const QFontMetrics metrics(painter.font());
    const std::vector<engine::Record>& records = quiz.body.records;
    const auto dot = [&](const char* name) {
        const engine::Record& r = records[indexOf(records, name)];
        return QPoint(r.x, r.y);
    };
    for (const engine::Record& r : records) {
        Moved m{r.name.c_str(), r.name.c_str(), Side::Right};
        for (const Moved& other : moved) {
            if (r.name == other.name)
                m = other;
        }
        const QString text = QString::fromStdString(r.name);
        const QRect ink = metrics.tightBoundingRect(text);
        const QPoint p = dot(m.at);
        QPoint centre;
        if (!m.centre.isNull()) {
            centre = m.centre;
        } else if (m.side == Side::Right) {
            centre = {p.x() + 5 + m.gap + ink.width() / 2, p.y()};
        } else if (m.side == Side::Left) {
            centre = {p.x() - 5 - m.gap - ink.width() / 2, p.y()};
        } else {
            centre = {p.x(), p.y() - 5 - m.gap - ink.height() / 2};
        }
        const QRect box(centre - QPoint(ink.width() / 2, ink.height() / 2), ink.size());
        painter.setPen(QColor(0x5A, 0x2E, 0x0C));
        painter.drawText(box.topLeft() - ink.topLeft(), text);
        if (m.leader) {
            const QPoint own(r.x, r.y);
            const QPointF from(own.x() + 0.5, own.y() + 0.5);
            const QPointF to(std::clamp(from.x(), box.left() + 0.0, box.right() + 1.0),
                             std::clamp(from.y(), box.top() + 0.0, box.bottom() + 1.0));
            const QLineF line(from, to);
            const double span = std::max(std::abs(line.dx()), std::abs(line.dy()));
            painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0));
            painter.drawLine(QLineF(from + (to - from) * (6 / span), to - (to - from) / span));
        }
    }
    return full;
}

class Doubts : public ::testing::TestWithParam<DoubtCase> {};

TEST_P(Doubts, AsAReaderPairsNamesWithDots) {
    const DoubtCase& c = GetParam();
    ASSERT_EQ(QFontInfo(teachersFont()).family(), QStringLiteral("Liberation Serif"));
    engine::QuizFolder quiz = seats();
    ASSERT_EQ(quiz.body.records.size(), 8u);
    const QImage full = drawn(quiz, c.moved);
    const std::vector<engine::Record>& records = quiz.body.records;
    const engine::NameDoubts read = engine::doubtfulNames(full, quiz.blank.image, records);
    EXPECT_EQ(read.cut, engine::NameInk::Cut::None);
    if (!c.kind) {
        EXPECT_TRUE(read.doubts.empty())
            << records[read.doubts[0].place].name << " / " << records[read.doubts[0].other].name;
        return;
    }
    ASSERT_EQ(read.doubts.size(), 1u);
    const NameDoubt& d = read.doubts[0];
    EXPECT_EQ(d.kind, *c.kind);
    EXPECT_EQ(records[d.place].name, c.place);
    EXPECT_EQ(records[d.other].name, c.other);

    // The checker words it as a warning naming both places.
    quiz.full.image = full;
    const std::vector<engine::Finding> findings = engine::checkQuiz(quiz);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].severity, engine::Finding::Severity::Warning);
    EXPECT_EQ(findings[0].places, (std::vector<std::size_t>{d.place, d.other}));
    EXPECT_TRUE(findings[0].text.contains(QStringLiteral("patriť")))
        << findings[0].text.toStdString();
    EXPECT_TRUE(findings[0].text.contains(QString::fromUtf8(c.other)));
}

using K = NameDoubt::Kind;
// Trnava (115, 345) and Nitra (179, 360) are the nearest two seats.
// clang-format off
INSTANTIATE_TEST_SUITE_P(SlovakSeats, Doubts, ::testing::Values(
    DoubtCase{"BesideTheirDots", {}, std::nullopt},
    DoubtCase{"LeftOfTheirDots", {{"Trnava", "Trnava", Side::Left}, {"Nitra", "Nitra", Side::Left, 2}}, std::nullopt},
    DoubtCase{"HalfwayBetweenTwoDots", {{"Trnava", "Trnava", Side::Right, 0, false, QPoint(147, 352)}}, K::Between, "Trnava", "Nitra"},
    DoubtCase{"BesideAWrongDot", {{"Trnava", "Nitra", Side::Left}}, K::Crowded, "Nitra", "Trnava"},
    DoubtCase{"TwoNamesAtOneDot", {{"Trnava", "Nitra", Side::Above}}, K::Crowded, "Nitra", "Trnava"},
    DoubtCase{"ALeaderToItsDot", {{"Trnava", "Nitra", Side::Above, 6, true}}, std::nullopt},
    DoubtCase{"ALeaderToANameOnAnotherDot", {{"Trnava", "Nitra", Side::Above, 1, true}}, K::LedTouching, "Trnava", "Nitra"},
    DoubtCase{"TouchingAnotherDot", {{"Trnava", "Nitra", Side::Right, -1}, {"Nitra", "Nitra", Side::Left}}, K::Crowded, "Nitra", "Trnava"}
), [](const ::testing::TestParamInfo<DoubtCase>& c) { return std::string(c.param.label); });
// clang-format on

// The map maker's own full maps keep the rule, so their reading finds nothing: Slovakia's
// towns at random dots on its blank map, crowded and sparse. (The placement measures a
// name's font box, ascent and descent included, the reader its ink: about one random map in
// a hundred has a name without descenders whose ink is as near to a dot above it as to its
// own below; the 24 maps here have none.)
TEST(Doubts, NoneOnTheMapMakersOwnMaps) {
    const engine::QuizFolder slovakia =
        engine::readQuizFolder(QStringLiteral(KOLVARA_SOURCE_DIR "/data/slovensko"));
    const std::vector<engine::Record>& towns = slovakia.body.records;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::mt19937 random(seed);
        const std::size_t n = seed % 2 == 0 ? 70 : 35;
        std::vector<QPoint> points;
        std::vector<std::string> names;
        while (points.size() < n) {
            const QPoint p(20 + int(random() % 730), 20 + int(random() % 540));
            const bool apart = std::all_of(points.begin(), points.end(), [&](QPoint q) {
                return (p - q).manhattanLength() >= 14;
            });
            if (!apart)
                continue;
            points.push_back(p);
            names.push_back(towns[points.size() % towns.size()].name);
        }
        const engine::FullMap full = engine::drawFullMap(slovakia.blank.image, points, names);
        std::vector<engine::Record> records;
        for (std::size_t i = 0; i < points.size(); ++i)
            records.push_back({names[i], points[i].x(), points[i].y()});
        const engine::NameDoubts read =
            engine::doubtfulNames(full.image, slovakia.blank.image, records);
        for (const NameDoubt& d : read.doubts)
            ADD_FAILURE() << seed << ": " << static_cast<int>(d.kind) << " "
                          << records[d.place].name << " / " << records[d.other].name;
    }
}

// Ink everywhere is one drawing and no name. Specks everywhere are more pieces or names
// than are read: the checker says it did not judge the names, or judged only some.
TEST(Doubts, NoiseIsReadWithinLimits) {
    using Cut = engine::NameInk::Cut;
    struct Noise {
        int every; // one pixel in this many recoloured at random; 0: every third of every third
        Cut cut;
        const char* says;
    };
    engine::QuizFolder quiz = seats();
    std::mt19937 random(5);
    for (const Noise& n : {Noise{1, Cut::None, ""}, Noise{0, Cut::Ink, "neposudzovali"},
                           Noise{7, Cut::Names, "len prvých 2000 názvov"}}) {
        QImage full = quiz.blank.image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < full.height(); ++y) {
            for (int x = 0; x < full.width(); ++x) {
                const bool speck = n.every == 0 ? x % 3 == 0 && y % 3 == 0
                                                : random() % static_cast<unsigned>(n.every) == 0;
                if (speck)
                    full.setPixel(x, y, qRgb(int(random() % 256), int(random() % 256), 0));
            }
        }
        const engine::NameDoubts read =
            engine::doubtfulNames(full, quiz.blank.image, quiz.body.records);
        EXPECT_EQ(read.cut, n.cut) << n.every;
        quiz.full.image = full;
        const std::vector<engine::Finding> findings = engine::checkQuiz(quiz);
        EXPECT_LE(findings.size(), engine::FINDINGS_PER_KIND + 2);
        if (n.cut == Cut::None) {
            EXPECT_TRUE(findings.empty()) << n.every;
        } else {
            ASSERT_FALSE(findings.empty()) << n.every;
            EXPECT_TRUE(findings.back().text.contains(QString::fromUtf8(n.says)))
                << findings.back().text.toStdString();
        }
    }
}

} // namespace
