// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/quiz/check.h"

#include "engine/quiz/rules.h"
#include "engine/text/text.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"
#include "atlas/mesto.h"
#include "atlas/zistibod.h"
#include "toolkit/bitmap.h"
#include "toolkit/errors.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

namespace engine {

namespace {

using Severity = Finding::Severity;

class Findings {
public:
    void error(const QString& text, std::vector<std::size_t> places = {}, Mend mend = Mend::None) {
        list.push_back({Severity::Error, text, std::move(places), mend});
    }
    void warning(const QString& text, std::vector<std::size_t> places = {}) {
        list.push_back({Severity::Warning, text, std::move(places)});
    }
    std::vector<Finding> list;
};

// A file beside the missing one that was probably meant: another case (files from
// Windows), a second extension (Windows hides the first) or another format.
QString besideMissing(const QDir& dir, const QString& name) {
    const QString stem = QFileInfo(name).baseName();
    const QStringList all = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QString doubled;
    QString otherFormat;
    for (const QString& entry : all) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
        if (QFileInfo(entry).baseName().compare(stem, Qt::CaseInsensitive) != 0)
            continue;
        if (entry.startsWith(name + QLatin1Char('.'), Qt::CaseInsensitive)) {
            if (doubled.isEmpty())
                doubled = entry;
        } else if (otherFormat.isEmpty()) {
            otherFormat = entry;
        }
    }
    return doubled.isEmpty() ? otherFormat : doubled;
}

QString missing(const QString& name, const QString& what, const QString& other) {
    QString text = QStringLiteral("súbor %1 (%2) chýba").arg(name, what);
    if (other.isEmpty())
        return text;
    if (other.compare(name, Qt::CaseInsensitive) == 0) {
        text += QStringLiteral(" (je tu %1; názov musí byť presne %2, malými písmenami)")
                    .arg(other, name);
    } else if (other.startsWith(name + QLatin1Char('.'), Qt::CaseInsensitive)) {
        text += QStringLiteral(" (je tu %1; hra ho nenájde, premenujte ho na %2)").arg(other, name);
    } else if (name.endsWith(QLatin1String(".bmp"))) {
        text += QStringLiteral(" (je tu %1, hra však číta len obrázky BMP; uložte ho vo formáte "
                               "BMP ako %2)")
                    .arg(other, name);
    } else {
        text += QStringLiteral(" (je tu %1; uložte ho ako obyčajný text v kódovaní UTF-8 s "
                               "názvom %2)")
                    .arg(other, name);
    }
    return text;
}

QString city(const std::vector<Record>& records, std::size_t i) {
    return QStringLiteral("mesto %1 (záznam %2)").arg(inQuotes(records[i].name)).arg(i + 1);
}

QString point(const Record& m) {
    return QStringLiteral("(%1, %2)").arg(m.x).arg(m.y);
}

bool inside(const Record& m) {
    return m.x >= 0 && m.x < SIRKA_MAPY && m.y >= 0 && m.y < VYSKA_MAPY;
}

void checkNames(Findings& out, const std::vector<Record>& records) {
    std::map<std::string_view, std::size_t> first;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& name = records[i].name;
        if (!isValidUtf8(name)) {
            out.error(QStringLiteral("%1: názov nie je v kódovaní UTF-8 a hra ho zobrazí "
                                     "pokazene; uložte body.txt ako UTF-8")
                          .arg(city(records, i)),
                      {i}, Mend::ConvertToUtf8);
        }
        if (name.empty()) {
            out.error(QStringLiteral("záznam %1 má prázdny názov").arg(i + 1), {i});
        } else if (name.front() == ' ' || name.back() == ' ' || name.front() == '\t' ||
                   name.back() == '\t') {
            out.warning(QStringLiteral("%1: názov má na začiatku alebo na konci medzeru, ktorá "
                                       "ostane jeho súčasťou")
                            .arg(city(records, i)),
                        {i});
        }
        const auto [it, fresh] = first.emplace(name, i);
        if (!fresh && !name.empty()) {
            out.warning(QStringLiteral("%1 má rovnaký názov ako záznam %2; hráč ich nerozlíši")
                            .arg(city(records, i))
                            .arg(it->second + 1),
                        {i, it->second});
        }
    }
}

// The points on and just round the picture in cells of a marker's size, so that the points
// near one are found without looking at every other: a check of a long list stays linear.
class Neighbourhood {
public:
    explicit Neighbourhood(const std::vector<Record>& records)
        : columns_(cellOf(SIRKA_MAPY + MARGIN) + 1), rows_(cellOf(VYSKA_MAPY + MARGIN) + 1),
          cells_(static_cast<std::size_t>(columns_ * rows_)), records_(records) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (const auto cell = cellAt(records[i].x, records[i].y))
                cells_[*cell].push_back(i);
        }
    }

    // The indexes of the points at most reach pixels away from p on both axes (p itself
    // included), in table order. p must lie on the picture.
    std::vector<std::size_t> around(const Record& p, std::int32_t reach) const {
        std::vector<std::size_t> found;
        for (int row = cellOf(p.y - reach); row <= cellOf(p.y + reach); ++row) {
            for (int column = cellOf(p.x - reach); column <= cellOf(p.x + reach); ++column) {
                for (const std::size_t i :
                     cells_[static_cast<std::size_t>(row * columns_ + column)]) {
                    const Record& q = records_[i];
                    if (std::llabs(std::int64_t{q.x} - p.x) <= reach &&
                        std::llabs(std::int64_t{q.y} - p.y) <= reach)
                        found.push_back(i);
                }
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    // Wide enough for every point within reach of a pixel of the picture.
    static constexpr int MARGIN = ZNACKA_MESTA;
    static int cellOf(std::int64_t v) { return static_cast<int>((v + MARGIN) / ZNACKA_MESTA); }

    std::optional<std::size_t> cellAt(std::int32_t x, std::int32_t y) const {
        if (x < -MARGIN || x >= SIRKA_MAPY + MARGIN || y < -MARGIN || y >= VYSKA_MAPY + MARGIN)
            return std::nullopt;
        return static_cast<std::size_t>(cellOf(y) * columns_ + cellOf(x));
    }

    int columns_;
    int rows_;
    std::vector<std::vector<std::size_t>> cells_;
    const std::vector<Record>& records_;
};

void checkPoints(Findings& out, const std::vector<Record>& records) {
    const QRect frame(0, 0, SIRKA_MAPY, VYSKA_MAPY);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& m = records[i];
        if (!inside(m)) {
            out.error(QStringLiteral("%1: bod %2 leží mimo obrázka %3 × %4 a nedá sa naň kliknúť")
                          .arg(city(records, i), point(m))
                          .arg(SIRKA_MAPY)
                          .arg(VYSKA_MAPY),
                      {i});
        } else if (!frame.contains(markerSquare({m.x, m.y}))) {
            out.warning(QStringLiteral("%1: bod %2 je pri okraji obrázka, jeho značka sa "
                                       "nezmestí celá")
                            .arg(city(records, i), point(m)),
                        {i});
        }
    }
    // Pairs, each reported once, by how badly they clash: a later point in the earlier one's
    // click zone is lost (told below, once per city); zones that share pixels; markers that
    // share pixels.
    constexpr std::int32_t lost = DOSAH_KLIKU;
    constexpr std::int32_t zones = 2 * DOSAH_KLIKU;
    constexpr std::int32_t markers = ZNACKA_MESTA - 1;
    const Neighbourhood near(records);
    for (std::size_t j = 0; j < records.size(); ++j) {
        const Record& later = records[j];
        if (!inside(later))
            continue;
        for (const std::size_t i : near.around(later, markers)) {
            const Record& earlier = records[i];
            if (i >= j || !inside(earlier))
                continue;
            const std::int64_t dx = std::llabs(std::int64_t{later.x} - earlier.x);
            const std::int64_t dy = std::llabs(std::int64_t{later.y} - earlier.y);
            if (dx <= lost && dy <= lost) {
                continue;
            } else if (dx <= zones && dy <= zones) {
                out.warning(QStringLiteral("klikacie zóny (%1 × %1) miest %2 %3 a %4 %5 sa "
                                           "prekrývajú; v spoločnej časti platí %2, je v súbore "
                                           "skôr")
                                .arg(KLIKACIA_ZONA)
                                .arg(inQuotes(earlier.name), point(earlier), inQuotes(later.name),
                                     point(later)),
                            {j, i});
            } else {
                out.warning(QStringLiteral("značky (%1 × %1) miest %2 %3 a %4 %5 sa prekrývajú")
                                .arg(ZNACKA_MESTA)
                                .arg(inQuotes(earlier.name), point(earlier), inQuotes(later.name),
                                     point(later)),
                            {j, i});
            }
        }
    }
    // The quiz's own hit test decides which city a click finds. It runs over the points that
    // can be within reach of a pixel of this one's zone, in table order, so it finds what it
    // would find over the whole table.
    for (std::size_t j = 0; j < records.size(); ++j) {
        const Record& m = records[j];
        if (!inside(m))
            continue;
        const std::vector<std::size_t> rivals = near.around(m, zones);
        if (rivals.size() == 1)
            continue; // itself alone
        TTabulkaMiest table;
        table.reserve(rivals.size());
        for (const std::size_t i : rivals)
            table.push_back(
                std::make_unique<TMesto>(records[i].x, records[i].y, std::string(), nullptr));
        const auto self =
            static_cast<std::int32_t>(std::find(rivals.begin(), rivals.end(), j) - rivals.begin());
        const std::int32_t winner = ZISTIBOD(table, m.x, m.y);
        if (winner == self)
            continue;
        int won = 0;
        const QRect zone = clickZone({m.x, m.y}).intersected(frame);
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            for (int x = zone.left(); x <= zone.right(); ++x)
                won += ZISTIBOD(table, x, y) == self ? 1 : 0;
        }
        const std::size_t w = rivals[static_cast<std::size_t>(winner)];
        const Record& other = records[w];
        out.error(
            QStringLiteral("%1 s bodom %2 leží v klikacej zóne mesta %3 %4, ktoré je v "
                           "súbore skôr: klik na jeho bod nájde %3%5")
                .arg(city(records, j), point(m), inQuotes(other.name), point(other),
                     won == 0 ? QStringLiteral(" a samo sa nedá nájsť žiadnym klikom") : QString()),
            {j, w});
    }
}

void checkBody(Findings& out, const BodyFile& body) {
    switch (body.state) {
    case BodyFile::State::Missing:
        out.error(missing(QString::fromStdString(SUBOR_BODY),
                          QStringLiteral("zoznam miest; hra hlási „File not found“"),
                          body.otherName));
        return;
    case BodyFile::State::Unreadable:
        out.error(
            QStringLiteral("body.txt sa nedá prečítať (hra hlási „%1“)").arg(body.readerMessage));
        break;
    case BodyFile::State::Invalid:
        out.error(QStringLiteral("body.txt: v zázname %1 nie sú súradnice dve celé čísla "
                                 "(hra hlási „Invalid input“ a načíta len %2); chybné číslo je "
                                 "na riadku %3")
                      .arg(body.records.size() + 1)
                      .arg(countOf(static_cast<qsizetype>(body.records.size()), "záznam", "záznamy",
                                   "záznamov"))
                      .arg(body.errorLine));
        break;
    case BodyFile::State::Read:
        break;
    }
    if (body.encoding == TextEncoding::Utf16LE || body.encoding == TextEncoding::Utf16BE) {
        // The quiz reads such a file byte by byte: its names and points are nonsense.
        out.error(QStringLiteral("body.txt je uložený v kódovaní UTF-16 („Unicode“), ktoré hra "
                                 "nečíta; uložte ho ako UTF-8"),
                  {}, Mend::ConvertToUtf8);
        return;
    }
    const bool named = std::any_of(body.strayName.begin(), body.strayName.end(),
                                   [](char c) { return static_cast<unsigned char>(c) > ' '; });
    if (body.strayRecord && named) {
        // Not a mend to make without the teacher: the point is missing, not the name extra.
        out.error(QStringLiteral("body.txt končí riadkom %1 bez súradníc: hra z neho urobí navyše "
                                 "záznam %2 na (0, 0); doplňte pod neho súradnice alebo ho "
                                 "zmažte")
                      .arg(inQuotes(body.strayName))
                      .arg(body.records.size() + 1));
    } else if (body.strayRecord) {
        out.error(QStringLiteral("body.txt končí prázdnym riadkom: hra z neho urobí navyše záznam "
                                 "%1 s prázdnym názvom na (0, 0); zmažte prázdne riadky za "
                                 "posledným riadkom so súradnicami")
                      .arg(body.records.size() + 1),
                  {}, Mend::DropStrayRecord);
    }
    if (body.records.empty() && !body.strayRecord && body.state == BodyFile::State::Read)
        out.error(QStringLiteral("body.txt neobsahuje žiadne mesto"));
    if (body.byteOrderMark) {
        out.error(QStringLiteral("body.txt začína značkou BOM, ktorá sa stane súčasťou "
                                 "názvu prvého mesta; uložte súbor ako UTF-8 bez BOM"),
                  {0}, Mend::DropByteOrderMark);
    }
    checkNames(out, body.records);
    checkPoints(out, body.records);
}

void checkPicture(Findings& out, const PictureFile& picture, const QString& name,
                  const QString& what) {
    switch (picture.state) {
    case PictureFile::State::Missing:
        out.error(missing(name, what, picture.otherName));
        return;
    case PictureFile::State::Unreadable:
        out.error(QStringLiteral("%1 sa nedá otvoriť: %2").arg(name, picture.reason));
        return;
    case PictureFile::State::Invalid:
        out.error(QStringLiteral("%1 nie je platný obrázok BMP (%2); uložte ho vo formáte BMP")
                      .arg(name, picture.reason));
        return;
    case PictureFile::State::Read:
        break;
    }
    if (picture.size != QSize(SIRKA_MAPY, VYSKA_MAPY)) {
        out.warning(QStringLiteral("%1 má rozmer %2 × %3, hra čaká %4 × %5: väčší obrázok sa "
                                   "oreže, pri menšom ostane zvyšok plochy biely")
                        .arg(name)
                        .arg(picture.size.width())
                        .arg(picture.size.height())
                        .arg(SIRKA_MAPY)
                        .arg(VYSKA_MAPY));
    }
}

// The loader's message without its "Súbor „path“ ..." start, which the finding says its own way.
QString reasonOf(const QString& message, const QString& path, const char* start) {
    const QString prefix = QStringLiteral("Súbor „%1“ %2: ").arg(path, QString::fromUtf8(start));
    return message.startsWith(prefix) ? message.mid(prefix.size()) : message;
}

} // namespace

PictureFile readPictureFile(const QString& folder, const QString& name) {
    const QDir dir(folder);
    const QString path = dir.filePath(name);
    PictureFile picture;
    if (!QFileInfo::exists(path)) {
        picture.state = PictureFile::State::Missing;
        picture.otherName = besideMissing(dir, name);
        return picture;
    }
    toolkit::Bitmap bitmap;
    try {
        bitmap.loadFromFile(path);
        picture.image = bitmap.image();
        picture.size = picture.image.size();
    } catch (const toolkit::FileOpenError& e) {
        picture.state = PictureFile::State::Unreadable;
        picture.reason = reasonOf(e.message(), path, "sa nedá otvoriť");
    } catch (const toolkit::Error& e) {
        picture.state = PictureFile::State::Invalid;
        picture.reason = reasonOf(e.message(), path, "nie je platný obrázok BMP");
    }
    return picture;
}

QuizFolder readQuizFolder(const QString& folder) {
    const QDir dir(folder);
    const QString bodyName = QString::fromStdString(SUBOR_BODY);
    QuizFolder quiz{readBodyFile(dir.filePath(bodyName)), readPictureFile(folder, SUBOR_SLEPA_MAPA),
                    readPictureFile(folder, SUBOR_CELA_MAPA)};
    if (quiz.body.state == BodyFile::State::Missing)
        quiz.body.otherName = besideMissing(dir, bodyName);
    return quiz;
}

std::vector<Finding> checkQuiz(const QuizFolder& quiz) {
    Findings out;
    checkBody(out, quiz.body);
    checkPicture(out, quiz.blank, SUBOR_SLEPA_MAPA, QStringLiteral("slepá mapa"));
    checkPicture(out, quiz.full, SUBOR_CELA_MAPA, QStringLiteral("mapa s názvami miest"));
    return out.list;
}

std::vector<Finding> checkRecords(const std::vector<Record>& records) {
    Findings out;
    checkNames(out, records);
    checkPoints(out, records);
    return out.list;
}

std::vector<Finding> checkFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir()) {
        Findings out;
        out.error(QStringLiteral("priečinok %1 neexistuje").arg(folder));
        return out.list;
    }
    return checkQuiz(readQuizFolder(folder));
}

QString formatFinding(const Finding& finding) {
    return (finding.severity == Severity::Error ? QStringLiteral("CHYBA: ")
                                                : QStringLiteral("VAROVANIE: ")) +
           finding.text;
}

bool hasErrors(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::Error; });
}

QString summary(const std::vector<Finding>& findings) {
    const auto errors = std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity == Severity::Error;
    });
    const auto warnings = static_cast<qsizetype>(findings.size()) - errors;
    if (findings.empty())
        return QStringLiteral("Výsledok: v poriadku, bez chýb a varovaní.");
    return QStringLiteral("Výsledok: %1, %2.")
        .arg(countOf(errors, "chyba", "chyby", "chýb"),
             countOf(warnings, "varovanie", "varovania", "varovaní"));
}

} // namespace engine
