// make: the options, the steps in order, and the report.
#include "mapmaker/make.h"

#include "mapmaker/options.h"

#include "engine/text.h"

#include <array>

namespace mapmaker {

namespace {

constexpr std::array MAKE_OPTIONS = {
    OptionSpec{"--places", "SÚBOR",
               "zoznam miest: názov, zemepisná šírka, zemepisná dĺžka\n"
               "(stĺpce oddelené tabulátorom, desatinná bodka alebo čiarka)"},
    OptionSpec{"--out", "PRIEČINOK", "kam zapísať body.txt, slepamapa.bmp a cela.bmp"},
    OptionSpec{"--country", "SÚBOR", "obrys krajiny (formát GMT: „> NÁZOV“, potom „dĺžka šírka“)"},
    OptionSpec{"--neighbours", "SÚBOR", "susedné krajiny, kreslené sivou"},
    OptionSpec{"--regions", "SÚBOR", "kraje (uzavreté obrysy); ich hranice tenšou čiarou"},
    OptionSpec{"--rivers", "SÚBOR", "rieky (čiary)"},
    OptionSpec{"--lakes", "SÚBOR", "jazerá (uzavreté obrysy)"},
    OptionSpec{"--area", "ÚZEMIE",
               "územie mapy podľa mien úsekov v obrysoch: kódy krajín (SK alebo AT,CZ)\n"
               "alebo názov kraja z --regions („Prešovský kraj“); zvyšok krajiny\n"
               "je potom svetlejší, cudzie krajiny sivé"},
    OptionSpec{"--fit", "area|places",
               "čo mapa zaberie: celé územie (area, predvolené) alebo len miesta (places),\n"
               "v oboch prípadoch s okrajom 20 pixelov"},
    OptionSpec{"--allow-unplaced", nullptr, "názov, ktorý sa na plnú mapu nezmestí, nie je chyba"},
    OptionSpec{"--force", nullptr, "prepísať kvíz, ktorý už v priečinku je"},
    OptionSpec{"--help", nullptr, "táto pomoc"},
};

std::optional<MakeRequest> request(const Options& options, std::vector<QString>& errors) {
    MakeRequest r;
    r.places = options.value("--places");
    r.out = options.value("--out");
    r.country = options.value("--country");
    r.neighbours = options.value("--neighbours");
    r.regions = options.value("--regions");
    r.rivers = options.value("--rivers");
    r.lakes = options.value("--lakes");
    r.area = options.value("--area");
    r.allowUnplaced = options.has("--allow-unplaced");
    r.force = options.has("--force");
    const QString fit = options.value("--fit");
    if (fit == QLatin1String("places"))
        r.fit = Fit::Places;
    else if (!fit.isEmpty() && fit != QLatin1String("area"))
        errors.push_back(QStringLiteral("--fit je area alebo places, nie „%1“").arg(fit));
    if (r.places.isEmpty())
        errors.push_back(QStringLiteral("chýba --places (zoznam miest)"));
    if (r.out.isEmpty())
        errors.push_back(QStringLiteral("chýba --out (priečinok kvízu)"));
    if (r.country.isEmpty())
        errors.push_back(QStringLiteral("chýba --country (obrys krajiny)"));
    for (const QString& word : options.words)
        errors.push_back(QStringLiteral("nečakaný argument „%1“").arg(word));
    if (!errors.empty())
        return std::nullopt;
    return r;
}

int fail(const Problems& problems) {
    for (const QString& note : problems.notes)
        say(note);
    for (const QString& error : problems.errors)
        say(error);
    say(QStringLiteral("Nič sa nezapísalo (%1).")
            .arg(engine::countOf(static_cast<qsizetype>(problems.errors.size()), "chyba", "chyby",
                                 "chýb")));
    return 1;
}

// The last step: what was written, and the checker's word on it.
int report(const Problems& problems, const QStringList& written,
           const std::vector<engine::Finding>& findings) {
    for (const QString& note : problems.notes)
        say(note);
    for (const engine::Finding& f : findings)
        say(engine::formatFinding(f));
    for (const QString& path : written)
        print(QStringLiteral("zapísaný súbor %1").arg(path));
    print(engine::summary(findings));
    return 0;
}

} // namespace

QString makeHelp() {
    return QStringLiteral("Použitie: kolvara-mapmaker make --places MIESTA --country KRAJINA.txt "
                          "--out PRIEČINOK [ďalšie]\n"
                          "Vyrobí kvíz: body.txt, slepamapa.bmp a cela.bmp (770 × 580).\n\n"
                          "Parametre (aj v tvare --parameter=hodnota):\n") +
           optionTable(MAKE_OPTIONS) +
           QStringLiteral(
               "\nZobrazenie: Lambertovo konformné kužeľové (tvary ostávajú verné), so "
               "štandardnými\nrovnobežkami v šestine rozpätia zemepisnej šírky od oboch "
               "okrajov a stredným\npoludníkom v strede rozpätia dĺžky; mierka sa po mape mení "
               "len málo.\n\n"
               "Nič sa nezapíše, kým je vo vstupe chyba: vypíšu sa všetky chybné riadky,\n"
               "miesta mimo mapy alebo mimo územia a riadky zadané dvakrát. Hotový kvíz\n"
               "sa skontroluje ako príkazom check.\n");
}

int runMake(const QStringList& args) {
    std::vector<QString> errors;
    const Options options = parseOptions(args, MAKE_OPTIONS, errors);
    if (options.has("--help")) {
        print(makeHelp());
        return 0;
    }
    const std::optional<MakeRequest> r = request(options, errors);
    if (!r)
        return usageError(errors, QStringLiteral("kolvara-mapmaker make --help"));

    Problems problems;
    refuseOverwrite(*r, problems);
    const std::optional<QuizInput> input = readInput(*r, problems);
    if (!input || !problems.errors.empty())
        return fail(problems);
    const std::optional<QuizMap> map = projectAndDraw(*r, *input, problems);
    if (!map)
        return fail(problems);
    std::vector<engine::Finding> findings;
    const QStringList written = writeQuiz(r->out, *map, problems, findings);
    if (written.size() != 3) {
        for (const engine::Finding& f : findings) {
            auto& into =
                f.severity == engine::Finding::Severity::Error ? problems.errors : problems.notes;
            into.push_back(engine::formatFinding(f));
        }
        return fail(problems);
    }
    return report(problems, written, findings);
}

} // namespace mapmaker
