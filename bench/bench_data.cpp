// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <iterator>
#include <random>

namespace bench {

namespace {

constexpr int SIRKA = 770;
constexpr int VYSKA = 580;

const char* const SLABIKY[] = {
    "Bra", "ti",  "sla",  "va",  "Ko",    "ši",  "ce",  "Ži",    "li",  "na",   "Čad", "ca",
    "Ľu",  "bo",  "chňa", "Tr",  "Pre",   "šov", "Nit", "ra",    "Ban", "ská",  "By",  "stri",
    "Zvo", "len", "Ru",   "žom", "berok", "Šaľ", "Ďu",  "mbier", "Hlo", "hov",  "ec",  "Myj",
    "ava", "Poľ", "ana",  "Ťa",  "pe",    "Dub", "ni",  "Il",    "Sen", "Čier", "Ná",  "mes"};
const char* const PRIPONY[] = {
    "", "", "", "", " nad Váhom", " pod Tatrami", " nad Hronom", "ské Mesto", " Ves", "ovce"};

std::string meno(std::mt19937& nahoda) {
    std::uniform_int_distribution<int> pocet(2, 4);
    std::uniform_int_distribution<std::size_t> slabika(0, std::size(SLABIKY) - 1);
    std::uniform_int_distribution<std::size_t> pripona(0, std::size(PRIPONY) - 1);
    std::string text;
    for (int i = pocet(nahoda); i > 0; --i)
        text += SLABIKY[slabika(nahoda)];
    return text + PRIPONY[pripona(nahoda)];
}

} // namespace

GeneratedCities generateCities(long n) {
    std::mt19937 nahoda(static_cast<std::mt19937::result_type>(n));
    std::uniform_int_distribution<int> sx(5, SIRKA - 6);
    std::uniform_int_distribution<int> sy(5, VYSKA - 6);
    GeneratedCities mesta;
    mesta.body.reserve(static_cast<std::size_t>(n) * 32);
    for (long i = 0; i < n; ++i) {
        const int x = sx(nahoda);
        const int y = sy(nahoda);
        mesta.points.emplace_back(x, y);
        mesta.names.push_back(meno(nahoda));
        mesta.body +=
            mesta.names.back() + "\n" + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    return mesta;
}

QImage generateBlankMap() {
    QImage obraz(SIRKA, VYSKA, QImage::Format_RGB32);
    for (int y = 0; y < VYSKA; ++y) {
        auto* riadok = reinterpret_cast<QRgb*>(obraz.scanLine(y));
        for (int x = 0; x < SIRKA; ++x) {
            const int dx = x - SIRKA / 2;
            const int dy = (y - VYSKA / 2) * 4 / 3;
            const bool pevnina = dx * dx + dy * dy < 250 * 250 + (x * 37 + y * 11) % 4000;
            riadok[x] = pevnina ? qRgb(200 + x % 40, 230 - y % 30, 170)
                                : qRgb(60, 120 + y / 8, 200 + x / 16);
        }
    }
    return obraz;
}

QString writeDataFolder(const QString& folder, long n, const QString& mapsFrom) {
    QDir().mkpath(folder);
    const QDir ciel(folder);
    const GeneratedCities mesta = generateCities(n);
    QFile subor(ciel.filePath(QStringLiteral("body.txt")));
    if (!subor.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        subor.write(mesta.body.data(), static_cast<qint64>(mesta.body.size())) !=
            static_cast<qint64>(mesta.body.size()))
        return QStringLiteral("cannot write body.txt in ") + folder;
    subor.close();

    const QStringList mapy{QStringLiteral("slepamapa.bmp"), QStringLiteral("cela.bmp")};
    if (!mapsFrom.isEmpty()) {
        const QDir zdroj(mapsFrom);
        for (const QString& mapa : mapy) {
            QFile::remove(ciel.filePath(mapa));
            if (!QFile::copy(zdroj.filePath(mapa), ciel.filePath(mapa)))
                return QStringLiteral("cannot copy ") + zdroj.filePath(mapa);
        }
        return {};
    }
    const QImage slepa = generateBlankMap();
    QImage cela = slepa.copy();
    for (const auto& [x, y] : mesta.points)
        for (int yy = y - 5; yy < y + 5; ++yy)
            for (int xx = x - 5; xx < x + 5; ++xx)
                cela.setPixel(xx, yy, qRgb(255, 255, 0));
    if (!slepa.save(ciel.filePath(mapy[0]), "BMP") || !cela.save(ciel.filePath(mapy[1]), "BMP"))
        return QStringLiteral("cannot write the maps in ") + folder;
    return {};
}

QString bundledMapFolder() {
    const QString folder = QStringLiteral(KOLVARA_SOURCE_DIR "/data/slovensko");
    for (const char* subor : {"body.txt", "slepamapa.bmp", "cela.bmp"})
        if (!QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(subor)))
            return {};
    return folder;
}

} // namespace bench
