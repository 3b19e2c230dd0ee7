#include "engine/check.h"

#include "engine/labels.h"
#include "engine/text.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"
#include "atlas/zistibod.h"
#include "toolkit/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <map>

namespace engine {

namespace {

using Severity = Finding::Severity;

class Findings {
public:
    void error(const QString& text) { list.push_back({Severity::Error, text}); }
    void warning(const QString& text) { list.push_back({Severity::Warning, text}); }
    std::vector<Finding> list;
};

// A file of another case next to the missing one, as happens when files come from Windows.
QString otherCase(const QDir& dir, const QString& name) {
    const QStringList all = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : all) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

QString missing(const QDir& dir, const QString& name, const QString& what) {
    QString text = QStringLiteral("súbor %1 (%2) chýba").arg(name, what);
    const QString other = otherCase(dir, name);
    if (!other.isEmpty())
        text += QStringLiteral(" (je tu %1; názov musí byť presne %2, malými písmenami)")
                    .arg(other, name);
    return text;
}

QString city(const TTabulkaMiest& table, std::size_t i) {
    return QStringLiteral("mesto %1 (záznam %2)").arg(inQuotes(table[i]->NAZOV)).arg(i + 1);
}

QString point(const TMesto& m) {
    return QStringLiteral("(%1, %2)").arg(m.X).arg(m.Y);
}

bool inside(const TMesto& m) {
    return m.X >= 0 && m.X < SIRKA_MAPY && m.Y >= 0 && m.Y < VYSKA_MAPY;
}

void checkPicture(Findings& out, const QDir& dir, const QString& name, const char* what) {
    const QString path = dir.filePath(name);
    const QFileInfo info(path);
    if (!info.exists()) {
        out.error(missing(dir, name, QString::fromUtf8(what)));
        return;
    }
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        out.error(
            QStringLiteral("%1 sa nedá otvoriť: %2")
                .arg(name, info.isDir() ? QStringLiteral("je to priečinok") : file.errorString()));
        return;
    }
    // Read as the quiz reads it: BMP only, whatever the content looks like.
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        out.error(QStringLiteral("%1 nie je platný obrázok BMP (%2); uložte ho vo formáte BMP")
                      .arg(name, reader.errorString()));
        return;
    }
    if (image.width() != SIRKA_MAPY || image.height() != VYSKA_MAPY) {
        out.warning(QStringLiteral("%1 má rozmer %2 × %3, hra čaká %4 × %5: väčší obrázok sa "
                                   "oreže, pri menšom ostane zvyšok plochy biely")
                        .arg(name)
                        .arg(image.width())
                        .arg(image.height())
                        .arg(SIRKA_MAPY)
                        .arg(VYSKA_MAPY));
    }
}

void checkNames(Findings& out, const TTabulkaMiest& table) {
    std::map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string& name = table[i]->NAZOV;
        if (i == 0 && name.rfind("\xEF\xBB\xBF", 0) == 0) {
            out.error(QStringLiteral("body.txt začína značkou BOM, ktorá sa stane súčasťou "
                                     "názvu prvého mesta; uložte súbor ako UTF-8 bez BOM"));
        }
        if (!isValidUtf8(name)) {
            out.error(QStringLiteral("%1: názov nie je v kódovaní UTF-8 a hra ho zobrazí "
                                     "pokazene; uložte body.txt ako UTF-8")
                          .arg(city(table, i)));
        }
        if (name.empty()) {
            out.error(QStringLiteral("záznam %1 má prázdny názov").arg(i + 1));
        } else if (name.front() == ' ' || name.back() == ' ' || name.front() == '\t' ||
                   name.back() == '\t') {
            out.warning(QStringLiteral("%1: názov má na začiatku alebo na konci medzeru, ktorá "
                                       "ostane jeho súčasťou")
                            .arg(city(table, i)));
        }
        const auto [it, fresh] = first.emplace(name, i);
        if (!fresh && !name.empty()) {
            out.warning(QStringLiteral("%1 má rovnaký názov ako záznam %2; hráč ich nerozlíši")
                            .arg(city(table, i))
                            .arg(it->second + 1));
        }
    }
}

void checkPoints(Findings& out, const TTabulkaMiest& table) {
    const QRect frame(0, 0, SIRKA_MAPY, VYSKA_MAPY);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const TMesto& m = *table[i];
        if (!inside(m)) {
            out.error(QStringLiteral("%1: bod %2 leží mimo obrázka %3 × %4 a nedá sa naň kliknúť")
                          .arg(city(table, i), point(m))
                          .arg(SIRKA_MAPY)
                          .arg(VYSKA_MAPY));
        } else if (!frame.contains(markerSquare({m.X, m.Y}))) {
            out.warning(QStringLiteral("%1: bod %2 je pri okraji obrázka, jeho značka sa "
                                       "nezmestí celá")
                            .arg(city(table, i), point(m)));
        }
    }
    // Pairs, each reported once, by how badly they clash.
    for (std::size_t j = 0; j < table.size(); ++j) {
        const TMesto& later = *table[j];
        if (!inside(later))
            continue;
        for (std::size_t i = 0; i < j; ++i) {
            const TMesto& earlier = *table[i];
            if (!inside(earlier))
                continue;
            const std::int64_t dx = std::llabs(std::int64_t{later.X} - earlier.X);
            const std::int64_t dy = std::llabs(std::int64_t{later.Y} - earlier.Y);
            if (dx <= 2 && dy <= 2) {
                continue; // the later point is lost; told below, once per city
            } else if (dx <= 4 && dy <= 4) {
                out.warning(QStringLiteral("klikacie zóny (5 × 5) miest %1 %2 a %3 %4 sa "
                                           "prekrývajú; v spoločnej časti platí %1, je v súbore "
                                           "skôr")
                                .arg(inQuotes(earlier.NAZOV), point(earlier), inQuotes(later.NAZOV),
                                     point(later)));
            } else if (dx <= 9 && dy <= 9) {
                out.warning(QStringLiteral("značky (10 × 10) miest %1 %2 a %3 %4 sa prekrývajú")
                                .arg(inQuotes(earlier.NAZOV), point(earlier), inQuotes(later.NAZOV),
                                     point(later)));
            }
        }
    }
    // The quiz's own hit test decides which city a click finds.
    for (std::size_t j = 0; j < table.size(); ++j) {
        const TMesto& m = *table[j];
        if (!inside(m))
            continue;
        const std::int32_t winner = ZISTIBOD(table, m.X, m.Y);
        if (winner == static_cast<std::int32_t>(j))
            continue;
        int won = 0;
        const QRect zone = clickZone({m.X, m.Y}).intersected(frame);
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            for (int x = zone.left(); x <= zone.right(); ++x)
                won += ZISTIBOD(table, x, y) == static_cast<std::int32_t>(j) ? 1 : 0;
        }
        const TMesto& other = *table[static_cast<std::size_t>(winner)];
        out.error(QStringLiteral("%1 s bodom %2 leží v klikacej zóne mesta %3 %4, ktoré je v "
                                 "súbore skôr: klik na jeho bod nájde %3%5")
                      .arg(city(table, j), point(m), inQuotes(other.NAZOV), point(other),
                           won == 0 ? QStringLiteral(" a samo sa nedá nájsť žiadnym klikom")
                                    : QString()));
    }
}

} // namespace

std::vector<Finding> checkFolder(const QString& folder) {
    Findings out;
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir()) {
        out.error(QStringLiteral("priečinok %1 neexistuje").arg(folder));
        return out.list;
    }

    const QString bodyPath = dir.filePath(QString::fromStdString(SUBOR_BODY));
    TTabulkaMiest table;
    bool stray = false;
    if (!QFileInfo::exists(bodyPath)) {
        out.error(missing(dir, QString::fromStdString(SUBOR_BODY),
                          QStringLiteral("zoznam miest; hra hlási „File not found“")));
    } else {
        try {
            stray = NACITAJBODY(table, QFile::encodeName(bodyPath).toStdString(), nullptr);
            if (stray) {
                out.error(QStringLiteral(
                              "body.txt končí prázdnym riadkom: hra z neho urobí navyše záznam "
                              "%1 s prázdnym názvom na (0, 0); zmažte prázdne riadky za "
                              "posledným riadkom so súradnicami")
                              .arg(table.size()));
                table.pop_back();
            }
        } catch (const toolkit::InOutError& e) {
            if (e.message() == QLatin1String("Invalid input")) {
                out.error(QStringLiteral("body.txt: v zázname %1 nie sú súradnice dve celé čísla "
                                         "(hra hlási „Invalid input“ a načíta len %2)")
                              .arg(table.size() + 1)
                              .arg(countOf(static_cast<qsizetype>(table.size()), "záznam",
                                           "záznamy", "záznamov")));
            } else {
                out.error(
                    QStringLiteral("body.txt sa nedá prečítať (hra hlási „%1“)").arg(e.message()));
            }
        }
        if (table.empty() && !stray && out.list.empty())
            out.error(QStringLiteral("body.txt neobsahuje žiadne mesto"));
        checkNames(out, table);
        checkPoints(out, table);
    }

    checkPicture(out, dir, SUBOR_SLEPA_MAPA, "slepá mapa");
    checkPicture(out, dir, SUBOR_CELA_MAPA, "mapa s názvami miest");
    return out.list;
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
