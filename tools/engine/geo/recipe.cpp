// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/geo/recipe.h"

#include "engine/geo/geodata.h"

#include <QFile>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace engine {

namespace {

const QString PLACES_KEY = QStringLiteral("miesta");

// The shortest text that reads back as the same double.
QString number(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

bool readNumber(const QString& text, double& value) {
    const QByteArray bytes = text.toLatin1();
    const char* end = bytes.constData() + bytes.size();
    const auto [ptr, error] = std::from_chars(bytes.constData(), end, value);
    return error == std::errc() && ptr == end && !bytes.isEmpty() && std::isfinite(value);
}

// A value stays on its line.
QString oneLine(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out.trimmed();
}

// A name as a cell of the list: quoted when it holds what would split or hide it.
QString cell(const std::string& name) {
    QString text = QString::fromStdString(name);
    if (text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('"')) ||
        text.startsWith(QLatin1Char('#')) || text != text.trimmed()) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

// A frame a map can be drawn on: parallels off the poles, a scale that shows at least a
// pixel of the earth and at most a room, a centre on the projected globe.
bool saneFrame(const FrameParameters& f) {
    const auto parallel = [](double v) { return std::abs(v) < 89.5; };
    return parallel(f.standard1) && parallel(f.standard2) && parallel(f.originLatitude) &&
           std::abs(f.centralMeridian) <= 360 && f.scale >= 1 && f.scale <= 1e7 &&
           std::abs(f.centreX) <= 10 && std::abs(f.centreY) <= 10;
}

QString yesNo(bool value) {
    return value ? QStringLiteral("áno") : QStringLiteral("nie");
}

} // namespace

QByteArray recipeText(const Recipe& r) {
    QString text = QStringLiteral("# Kolvara: z čoho je tento kvíz vyrobený (kvíz tento súbor "
                                  "nečíta).\n# Znova ho vyrobí: kolvara-mapmaker make --from "
                                  "kviz.txt\n");
    const auto line = [&](const char* key, const QString& value) {
        if (!value.isEmpty())
            text += QString::fromUtf8(key) + QStringLiteral(": ") + oneLine(value) + '\n';
    };
    line("názov", r.title);
    line("územie", r.area);
    line("obrázok", r.picture);
    line("krajina", r.country);
    line("susedia", r.neighbours);
    line("kraje", r.regions);
    line("rieky", r.rivers);
    line("jazerá", r.lakes);
    line("rámec", r.fitPlaces ? QStringLiteral("places") : QStringLiteral("area"));
    line("okraj", QString::number(r.margin));
    if (r.frame) {
        const FrameParameters& f = *r.frame;
        line("zobrazenie", QStringLiteral("%1 %2 %3 %4")
                               .arg(number(f.standard1), number(f.standard2),
                                    number(f.originLatitude), number(f.centralMeridian)));
        line("mierka", number(f.scale));
        line("stred", number(f.centreX) + ' ' + number(f.centreY));
        line("rozmer", QStringLiteral("%1 %2").arg(f.width).arg(f.height));
    }
    for (const QString& inset : r.insets)
        line("výrez", inset);
    line("výber", r.select);
    line("zoznam", r.source);
    line("najľudnatejšie", yesNo(r.largest));
    line("bez-miesta", yesNo(r.allowUnplaced));
    text += PLACES_KEY + QStringLiteral(":\n");
    text += placesTable(r.places, !r.picture.isEmpty());
    return text.toUtf8();
}

QString placesTable(const std::vector<PlaceRow>& places, bool pixels) {
    QString text =
        pixels ? QStringLiteral("Názov\tx\ty\n") : QStringLiteral("Názov\tŠírka\tDĺžka\n");
    for (const PlaceRow& p : places) {
        text += cell(p.name) + '\t';
        text += pixels ? number(p.x) + '\t' + number(p.y)
                       : number(p.latitude) + '\t' + number(p.longitude);
        text += '\n';
    }
    return text;
}

RecipeRead parseRecipe(const QByteArray& bytes, const QString& fileName) {
    RecipeRead read;
    Recipe r;
    const auto fail = [&](int line, const QString& what) {
        read.errors << QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(what);
    };
    const auto numbers = [&](const QString& value, std::size_t count, int line,
                             std::vector<double>& out) {
        out.clear();
        for (const QString& word : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            double v = 0;
            if (!readNumber(word, v))
                break;
            out.push_back(v);
        }
        if (out.size() != count)
            fail(line, QStringLiteral("čakám %1 čísla oddelené medzerou").arg(count));
        return out.size() == count;
    };
    const auto flag = [&](const QString& value, int line, bool& into) {
        if (value == QStringLiteral("áno") || value == QStringLiteral("nie"))
            into = value == QStringLiteral("áno");
        else
            fail(line, QStringLiteral("čakám „áno“ alebo „nie“"));
    };
    FrameParameters frame;
    int frameParts = 0;
    std::vector<double> values;
    const std::map<QString, std::function<void(const QString&, int)>> keys = {
        {QStringLiteral("názov"), [&](const QString& v, int) { r.title = v; }},
        {QStringLiteral("územie"), [&](const QString& v, int) { r.area = v; }},
        {QStringLiteral("obrázok"), [&](const QString& v, int) { r.picture = v; }},
        {QStringLiteral("krajina"), [&](const QString& v, int) { r.country = v; }},
        {QStringLiteral("susedia"), [&](const QString& v, int) { r.neighbours = v; }},
        {QStringLiteral("kraje"), [&](const QString& v, int) { r.regions = v; }},
        {QStringLiteral("rieky"), [&](const QString& v, int) { r.rivers = v; }},
        {QStringLiteral("jazerá"), [&](const QString& v, int) { r.lakes = v; }},
        {QStringLiteral("výber"), [&](const QString& v, int) { r.select = v; }},
        {QStringLiteral("výrez"), [&](const QString& v, int) { r.insets << v; }},
        {QStringLiteral("zoznam"), [&](const QString& v, int) { r.source = v; }},
        {QStringLiteral("najľudnatejšie"),
         [&](const QString& v, int line) { flag(v, line, r.largest); }},
        {QStringLiteral("bez-miesta"),
         [&](const QString& v, int line) { flag(v, line, r.allowUnplaced); }},
        {QStringLiteral("rámec"),
         [&](const QString& v, int line) {
             if (v == QLatin1String("area") || v == QLatin1String("places"))
                 r.fitPlaces = v == QLatin1String("places");
             else
                 fail(line, QStringLiteral("rámec je area alebo places"));
         }},
        {QStringLiteral("okraj"),
         [&](const QString& v, int line) {
             bool ok = false;
             r.margin = v.toInt(&ok);
             if (!ok || r.margin < 0 || r.margin > 200)
                 fail(line, QStringLiteral("okraj je počet pixelov od 0 do 200"));
         }},
        {QStringLiteral("zobrazenie"),
         [&](const QString& v, int line) {
             if (!numbers(v, 4, line, values))
                 return;
             frame.standard1 = values[0];
             frame.standard2 = values[1];
             frame.originLatitude = values[2];
             frame.centralMeridian = values[3];
             ++frameParts;
         }},
        {QStringLiteral("mierka"),
         [&](const QString& v, int line) {
             if (!numbers(v, 1, line, values))
                 return;
             frame.scale = values[0];
             ++frameParts;
         }},
        {QStringLiteral("stred"),
         [&](const QString& v, int line) {
             if (!numbers(v, 2, line, values))
                 return;
             frame.centreX = values[0];
             frame.centreY = values[1];
             ++frameParts;
         }},
        {QStringLiteral("rozmer"),
         [&](const QString& v, int line) {
             if (!numbers(v, 2, line, values))
                 return;
             const auto pixels = [](double d) {
                 return d >= 1 && d <= 10000 && d == std::floor(d);
             };
             if (!pixels(values[0]) || !pixels(values[1])) {
                 fail(line, QStringLiteral("rozmer obrázka sú dva celé kladné počty pixelov"));
                 return;
             }
             frame.width = static_cast<int>(values[0]);
             frame.height = static_cast<int>(values[1]);
             ++frameParts;
         }},
    };

    // The header lines are blanked for the list's parser, so that its line numbers are the file's.
    QByteArray list = bytes;
    qsizetype at = 0;
    int line = 0;
    bool places = false;
    while (at < bytes.size() && !places) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        ++line;
        QString text = QString::fromUtf8(bytes.mid(at, end - at)).trimmed();
        if (line == 1 && text.startsWith(QChar(0xFEFF))) // a byte-order mark from Notepad
            text = text.mid(1).trimmed();
        for (qsizetype k = at; k < end; ++k)
            list[k] = ' ';
        at = end + 1;
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        const QString key = colon < 0 ? text : text.left(colon).trimmed();
        const QString value = colon < 0 ? QString() : text.mid(colon + 1).trimmed();
        if (key == PLACES_KEY && value.isEmpty()) {
            places = true;
        } else if (const auto known = keys.find(key); colon > 0 && known != keys.end()) {
            known->second(value, line);
        } else {
            fail(line, QStringLiteral("neznámy riadok „%1“ (čakám „kľúč: hodnota“ alebo „%2:“ "
                                      "a pod ním zoznam miest)")
                           .arg(text.left(60), PLACES_KEY));
        }
    }
    if (!places)
        fail(line, QStringLiteral("chýba riadok „%1:“ a pod ním zoznam miest").arg(PLACES_KEY));
    if (frameParts != 0 && frameParts != 4)
        fail(line, QStringLiteral("zobrazenie, mierka, stred a rozmer idú len spolu"));
    else if (frameParts == 4 && !saneFrame(frame))
        fail(line, QStringLiteral("zobrazenie, mierka alebo stred sú mimo rozsahu mapy zemegule"));
    else if (frameParts == 4)
        r.frame = frame;
    if (places) {
        PlaceList parsed = parsePlaces(
            list, fileName, r.picture.isEmpty() ? PlaceCells::Degrees : PlaceCells::Pixels);
        read.errors << parsed.messages();
        r.places = std::move(parsed.rows);
    }
    if (read.errors.isEmpty())
        read.recipe = std::move(r);
    return read;
}

RecipeRead readRecipe(const QString& path) {
    QFile file(path);
    if (const QString why = whyUnreadable(path); !why.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {std::nullopt,
                {QStringLiteral("%1 sa nedá otvoriť: %2")
                     .arg(path, why.isEmpty() ? file.errorString() : why)}};
    if (file.size() > MAX_RECIPE_BYTES)
        return {std::nullopt, {QStringLiteral("%1 je priveľký na recept kvízu").arg(path)}};
    return parseRecipe(file.read(MAX_RECIPE_BYTES), path);
}

} // namespace engine
