// kolvara-mapmaker: makes a quiz folder (body.txt, slepamapa.bmp, cela.bmp) from a list of
// places and outline files, and checks a folder a teacher put together.
#include "engine/check.h"
#include "engine/geodata.h"
#include "engine/labels.h"
#include "engine/projection.h"
#include "engine/render.h"
#include "engine/text.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <map>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif
#include <optional>

namespace {

using namespace engine;

constexpr int MARGIN = 20;

const char* const USAGE =
    "Použitie:\n"
    "  kolvara-mapmaker make --places MIESTA.tsv --country KRAJINA.txt\n"
    "                        [--neighbours SUSEDIA.txt] [--regions KRAJE.txt]\n"
    "                        [--rivers RIEKY.txt] [--allow-unplaced] --out PRIECINOK\n"
    "      vyrobí v priečinku body.txt, slepamapa.bmp a cela.bmp\n"
    "  kolvara-mapmaker check PRIECINOK\n"
    "      skontroluje body.txt, slepamapa.bmp a cela.bmp v priečinku\n";

void say(const QString& line) {
    std::fputs(line.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

int usage(const QString& problem) {
    say(problem);
    std::fputs(USAGE, stderr);
    return 2;
}

// Prints the findings and the summary; 1 when there is an error.
int report(const std::vector<Finding>& findings, std::FILE* to) {
    for (const Finding& f : findings)
        std::fprintf(to, "%s\n", formatFinding(f).toUtf8().constData());
    std::fprintf(to, "%s\n", summary(findings).toUtf8().constData());
    return hasErrors(findings) ? 1 : 0;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        say(QStringLiteral("%1 sa nedá zapísať: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool writeBmp(const QString& path, const QImage& image) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "BMP") || !file.commit()) {
        say(QStringLiteral("%1 sa nedá zapísať: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

int make(const QStringList& args) {
    std::map<QString, QString> files;
    bool allowUnplaced = false;
    const QStringList valued = {"--places",  "--country", "--neighbours",
                                "--regions", "--rivers",  "--out"};
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--allow-unplaced")) {
            allowUnplaced = true;
        } else if (valued.contains(args[i]) && i + 1 < args.size()) {
            files[args[i]] = args[i + 1];
            ++i;
        } else {
            return usage(QStringLiteral("neznámy alebo neúplný parameter „%1“").arg(args[i]));
        }
    }
    for (const char* needed : {"--places", "--country", "--out"}) {
        if (!files.count(QString::fromLatin1(needed)))
            return usage(QStringLiteral("chýba parameter %1").arg(QString::fromLatin1(needed)));
    }

    std::vector<Place> places;
    MapLayers layers;
    try {
        places = readPlaces(files["--places"]);
        layers.country = readOutline(files["--country"]);
        if (layers.country.empty())
            throw InputError(files["--country"] + QStringLiteral(": súbor neobsahuje obrys"));
        const auto optional = [&](const char* option, std::vector<Segment>& into) {
            const auto it = files.find(QString::fromLatin1(option));
            if (it != files.end())
                into = readOutline(it->second);
        };
        optional("--neighbours", layers.neighbours);
        optional("--regions", layers.regions);
        optional("--rivers", layers.rivers);
    } catch (const InputError& e) {
        say(e.message());
        return 1;
    }

    const QSize size(SIRKA_MAPY, VYSKA_MAPY);
    const MapFrame frame(layers.country, size.width(), size.height(), MARGIN);
    std::vector<QPoint> points;
    std::vector<std::string> names;
    for (const Place& p : places) {
        points.push_back(frame.toPixel({p.longitude, p.latitude}));
        names.push_back(p.name);
    }

    const QImage blank = drawBlankMap(frame, layers, points, size);
    FullMap full;
    try {
        full = drawFullMap(blank, points, names);
    } catch (const std::runtime_error& e) {
        say(QString::fromUtf8(e.what()));
        return 1;
    }

    QByteArray body;
    for (std::size_t i = 0; i < places.size(); ++i) {
        body += QByteArray::fromStdString(places[i].name) + '\n';
        body += QByteArray::number(points[i].x()) + ' ' + QByteArray::number(points[i].y()) + '\n';
    }

    const QDir out(files["--out"]);
    if (!QDir().mkpath(out.path())) {
        say(QStringLiteral("priečinok %1 sa nedá vytvoriť").arg(out.path()));
        return 1;
    }
    if (!writeFile(out.filePath(QString::fromStdString(SUBOR_BODY)), body) ||
        !writeBmp(out.filePath(SUBOR_SLEPA_MAPA), blank) ||
        !writeBmp(out.filePath(SUBOR_CELA_MAPA), full.image))
        return 1;

    for (std::size_t i : full.unplaced) {
        say(QStringLiteral("%1:%2: názov %3 sa na plnú mapu nezmestil (bod %4, %5)")
                .arg(files["--places"])
                .arg(places[i].line)
                .arg(inQuotes(places[i].name))
                .arg(points[i].x())
                .arg(points[i].y()));
    }
    const int checked = report(checkFolder(out.path()), stderr);
    if (!full.unplaced.empty() && !allowUnplaced) {
        say(QStringLiteral("%1 bez miesta na plnej mape; s --allow-unplaced to nie je chyba")
                .arg(countOf(static_cast<qsizetype>(full.unplaced.size()), "názov", "názvy",
                             "názvov")));
        return 1;
    }
    return checked;
}

// Qt's note about a missing runtime folder means nothing to a teacher and nothing here.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    say(message);
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The messages are UTF-8; a Windows console shows them so only when told.
    SetConsoleOutputCP(CP_UTF8);
#endif
    // No display is needed; the offscreen platform still gives real fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.isEmpty())
        return usage(QStringLiteral("chýba príkaz make alebo check"));
    const QString command = args.takeFirst();
    if (command == QLatin1String("make"))
        return make(args);
    if (command == QLatin1String("check")) {
        if (args.size() != 1)
            return usage(QStringLiteral("check chce práve jeden priečinok"));
        return report(checkFolder(args[0]), stdout);
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    return usage(QStringLiteral("neznámy príkaz „%1“").arg(command));
}
