// SPDX-License-Identifier: GPL-3.0-or-later
// The web page of a quiz as the exporter writes it: one file whose data no name can break
// out of, its maps exact, its script and style the ones its policy allows. How the page plays
// is tested in Chromium (tests/web).
#include "engine/web/web_page.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using engine::web::WebQuiz;

QImage picture(QSize size, int colours) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgb((x * 7 + y) % colours % 256, (x * 7 + y) % colours / 256, 200));
    return image;
}

WebQuiz quiz(std::vector<engine::Record> records) {
    WebQuiz q;
    q.title = QStringLiteral("skúška");
    q.records = std::move(records);
    q.blank = picture({770, 580}, 40);
    q.full = picture({770, 580}, 40);
    return q;
}

QString between(const QString& page, const QString& open, const QString& close) {
    const qsizetype from = page.indexOf(open);
    if (from < 0)
        return {};
    const qsizetype start = from + open.size();
    return page.mid(start, page.indexOf(close, start) - start);
}

TEST(WebPage, NoNameEndsTheDataOrBecomesMarkup) {
    const std::string evil = "</script><script>alert(1)</script><!--";
    const QString page = QString::fromUtf8(
        engine::web::webPage(quiz({{"Nitra", 10, 10}, {evil, 20, 20}, {"A & B \"c\"", 30, 30}})));
    EXPECT_EQ(page.count(QStringLiteral("</script")), 2); // the data block's and the script's
    EXPECT_FALSE(page.contains(QStringLiteral("<!--")));
    const QString json =
        between(page, QStringLiteral("id=\"kviz-data\">"), QStringLiteral("</script>"));
    const QJsonObject data = QJsonDocument::fromJson(json.toUtf8()).object();
    const QJsonArray places = data[QStringLiteral("miesta")].toArray();
    ASSERT_EQ(places.size(), 3);
    EXPECT_EQ(places[1].toArray()[2].toString(), QString::fromStdString(evil));
    EXPECT_EQ(places[2].toArray()[2].toString(), QStringLiteral("A & B \"c\""));
    EXPECT_EQ(data[QStringLiteral("ciele")].toInt(), 3);
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"sk\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("<title>Kolvara – skúška</title>")));
}

TEST(WebPage, TheStrayRecordIsLastAndNeverAskedNamesOfTheSameBytesMatch) {
    WebQuiz q = quiz({{"Zvolen", 1, 1}, {"Adamovce", 2, 2}, {"Zvolen", 3, 3}, {"zvolen", 4, 4}});
    q.strayRecord = true;
    q.strayName = "  ";
    const QString page = QString::fromUtf8(engine::web::webPage(q));
    const QJsonObject data =
        QJsonDocument::fromJson(
            between(page, QStringLiteral("id=\"kviz-data\">"), QStringLiteral("</script>"))
                .toUtf8())
            .object();
    const QJsonArray places = data[QStringLiteral("miesta")].toArray();
    ASSERT_EQ(places.size(), 5);
    EXPECT_EQ(places[4].toArray(), (QJsonArray{0, 0, QStringLiteral("  "), 3}));
    EXPECT_EQ(data[QStringLiteral("ciele")].toInt(), 4);
    EXPECT_TRUE(data[QStringLiteral("bezbodu")].toBool());
    // Name mode compares bytes: both Zvolen alike, zvolen not.
    EXPECT_EQ(places[0].toArray()[3], places[2].toArray()[3]);
    EXPECT_NE(places[0].toArray()[3], places[3].toArray()[3]);
    EXPECT_EQ(data[QStringLiteral("poradie")].toArray(), (QJsonArray{4, 1, 0, 2, 3}));
}

TEST(WebPage, ThePolicyAllowsExactlyItsScriptAndStyle) {
    const QString page = QString::fromUtf8(engine::web::webPage(quiz({{"Nitra", 10, 10}})));
    const auto hashOf = [](const QString& text) {
        return QString::fromLatin1(
            QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64());
    };
    const QString script = between(page, QStringLiteral("<script>"), QStringLiteral("</script>"));
    const QString style = between(page, QStringLiteral("<style>"), QStringLiteral("</style>"));
    ASSERT_FALSE(script.isEmpty());
    const QString policy =
        between(page, QStringLiteral("Content-Security-Policy\" content=\""), QStringLiteral("\""));
    EXPECT_EQ(policy, QStringLiteral("default-src 'none'; script-src 'sha256-%1'; style-src "
                                     "'sha256-%2'; img-src data:; base-uri 'none'; form-action "
                                     "'none'; require-trusted-types-for 'script'; "
                                     "trusted-types 'none'")
                          .arg(hashOf(script), hashOf(style)));
    EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral(" style=| on[a-z]+="))));
    EXPECT_FALSE(script.contains(QStringLiteral("innerHTML")));
    EXPECT_FALSE(script.contains(QStringLiteral("eval(")));
}

// A table of pictures: up to 256 colours (a palette), more (true colour), larger than the frame
// (cut as the quiz cuts it), smaller (kept as it is).
TEST(WebPage, MapsKeepEveryColourAndTheQuizsFrame) {
    struct Case {
        QSize size;
        int colours;
        QSize embedded;
    };
    for (const Case& c : {Case{{770, 580}, 40, {770, 580}}, Case{{770, 580}, 256, {770, 580}},
                          Case{{770, 580}, 3000, {770, 580}}, Case{{900, 700}, 30, {770, 580}},
                          Case{{300, 200}, 20, {300, 200}}}) {
        const QImage original = picture(c.size, c.colours);
        const QImage embedded = QImage::fromData(engine::web::pictureData(original), "png")
                                    .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(embedded.size(), c.embedded) << c.colours;
        EXPECT_EQ(embedded, original.copy(QRect(QPoint(0, 0), c.embedded))) << c.colours;
    }
    // The colour type in IHDR: 3 a palette, 2 true colour.
    EXPECT_EQ(engine::web::pictureData(picture({770, 580}, 256))[25], 3);
    EXPECT_EQ(engine::web::pictureData(picture({770, 580}, 257))[25], 2);
}

} // namespace
