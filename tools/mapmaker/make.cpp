// SPDX-License-Identifier: GPL-3.0-or-later
// make: the options, the steps in order, and the report.
#include "mapmaker/make.h"

#include "mapmaker/make_inset.h"
#include "mapmaker/options.h"

#include "engine/quiz/folder_save.h"
#include "engine/text/text.h"

#include <QFileInfo>
#include <array>

namespace mapmaker {

namespace {

// Makes a quiz from command line options or from a recipe file and reports the outcome. runMake
// parses the arguments and gets a MakeRequest from request or, with --from, from
// requestFromRecipe; makeQuiz then carries it out. Its steps share one Problems object, so
// complaints from several steps gather before the quiz is written. An empty list of written files
// is the sign of failure by which runMake chooses between fail and report. The option table below
// feeds both the parser and the help text, so an option is described in one place.
constexpr std::array MAKE_OPTIONS = {
    OptionSpec{"--places", "SÚBOR",
               "zoznam miest, jedno na riadok: názov, zemepisná šírka, zemepisná dĺžka;\n"
               "stĺpce oddelené tabulátorom, „;“ alebo „,“, prvý riadok môže byť hlavička;\n"
               "UTF-8, UTF-16 alebo Windows-1250; stupne desatinné (48,99839) alebo\n"
               "so minútami a sekundami (48°59′54″N, 48 59 54 s. š.), aj oboje v jednej\n"
               "bunke („48.99839, 21.23393“ ako z webovej mapy); s --area stačí\n"
               "názov, poloha sa nájde v dodanom zozname sídiel"},
    OptionSpec{"--out", "PRIEČINOK",
               "kam zapísať body.txt, slepamapa.bmp a cela.bmp; NÁZOV.kolvara zapíše\n"
               "namiesto priečinka jeden súbor kvízu na poslanie žiakom"},
    OptionSpec{"--country", "SÚBOR", "obrys krajiny (formát GMT: „> NÁZOV“, potom „dĺžka šírka“)"},
    OptionSpec{"--neighbours", "SÚBOR", "susedné krajiny, kreslené sivou"},
    OptionSpec{"--regions", "SÚBOR", "kraje (uzavreté obrysy); ich hranice tenšou čiarou"},
    OptionSpec{"--rivers", "SÚBOR", "rieky (čiary)"},
    OptionSpec{"--lakes", "SÚBOR", "jazerá (uzavreté obrysy)"},
    OptionSpec{
        "--area", "ÚZEMIE",
        "územie mapy: kódy krajín ISO 3166 (SK alebo AT,CZ,DE,HU,PL,SK), názov\n"
        "krajiny („Česko“), kraja („Prešovský kraj“, „Mazowieckie“), svetadielu\n"
        "alebo oblasti sveta („Afrika“, „Západná Európa“, „Blízky východ“, „svet“); obrysy,\n"
        "susedia, kraje, jazerá a rieky sú z dodaných otvorených údajov (Natural\n"
        "Earth, GeoNames). Pri kraji je zvyšok krajiny svetlejší, cudzie krajiny\n"
        "sivé. S --country vyberá z úsekov daných obrysových súborov."},
    OptionSpec{"--select", "PRAVIDLÁ",
               "miesta územia z dodaného zoznamu sídiel namiesto --places, napríklad\n"
               "capitals (hlavné mestá), regional-seats (sídla krajov), district-seats\n"
               "(sídla okresov), population>=20000; viac pravidiel oddelených čiarkou"},
    OptionSpec{"--exclude", "NÁZVY",
               "miesta, ktoré z výberu --select vynechať, oddelené čiarkou\n"
               "(napr. --exclude \"Limbe,Victoria\")"},
    OptionSpec{"--inset", "ÚZEMIE[@ROH]",
               "časť územia vo výreze s vlastnou mierkou v rohu mapy; ÚZEMIE ako pri\n"
               "--area alebo obdĺžnik „šírka,dĺžka,šírka,dĺžka“ (protiľahlé rohy),\n"
               "ROH top-left (predvolený), top-right, bottom-left alebo bottom-right,\n"
               "za ním môže byť rozmer :ŠÍRKAxVÝŠKA v pixeloch (IS@top-left,\n"
               "41.87,12.42,41.92,12.52@bottom-left:120x100); miesta v ňom sa klikajú\n"
               "vo výreze; aj viackrát, len s --area",
               true},
    OptionSpec{"--largest", nullptr,
               "názov bez polohy, ktorý má v území viac miest: vziať najvýznamnejšie\n"
               "(hlavné mesto pred sídlom kraja, sídlo pred mestom, mesto pred časťou\n"
               "mesta), z rovnako významných najľudnatejšie"},
    OptionSpec{"--fit", "area|places",
               "čo mapa zaberie: celé územie (area, predvolené) alebo len miesta (places),\n"
               "v oboch prípadoch s okrajom 20 pixelov"},
    OptionSpec{"--picture", "OBRÁZOK",
               "vlastný obrázok (PNG, JPEG, BMP, ...) namiesto mapy z obrysov;\n"
               "zmenší sa alebo zväčší do 770 × 580 so zachovaním pomeru strán"},
    OptionSpec{"--pixels", nullptr,
               "v --places sú namiesto stupňov pixely x y na obrázku z --picture"},
    OptionSpec{"--margin", "PIXELY", "okraj mapy okolo územia alebo miest (predvolene 20)"},
    OptionSpec{"--title", "NÁZOV", "názov kvízu do receptu kviz.txt (predvolene názov územia)"},
    OptionSpec{"--from", "kviz.txt",
               "vyrobí kvíz znova z receptu kviz.txt, ktorý make zapíše ku kvízu; bez --out\n"
               "do priečinka receptu"},
    OptionSpec{"--allow-unplaced", nullptr, "názov, ktorý sa na plnú mapu nezmestí, nie je chyba"},
    OptionSpec{"--force", nullptr, "prepísať kvíz, ktorý už v priečinku je"},
    OptionSpec{"--help", nullptr, "táto pomoc"},
};

// With --from the recipe says everything: only where to write, and whether to overwrite.
void fromRecipeUsage(const Options& options, std::vector<QString>& errors) {
    // Each extra option gets its own message: --from kviz.txt --margin 30 --largest gives two
    // errors, one for --margin and one for --largest.
    for (const auto& [name, value] : options.given) {
        if (name != QLatin1String("--from") && name != QLatin1String("--out") &&
            name != QLatin1String("--force"))
            errors.push_back(
                QStringLiteral("%1 nejde s --from: recept kviz.txt hovorí všetko").arg(name));
    }
    for (const QString& word : options.words)
        errors.push_back(QStringLiteral("nečakaný argument „%1“").arg(word));
}

// Turns parsed options into a request, or gives nullopt when errors holds anything at the end,
// including what parseOptions put there earlier. It does not stop at the first mistake, so the
// user sees all the messages in one run. Files are only named here; makeQuiz is what goes on to
// read the input.
std::optional<MakeRequest> request(const Options& options, std::vector<QString>& errors) {
    MakeRequest r;
    r.title = options.value("--title");
    // Without the option the margin keeps the default that MakeRequest gives it.
    if (options.has("--margin")) {
        bool ok = false;
        r.margin = options.value("--margin").toInt(&ok);
        // The ok flag is needed because toInt returns 0 for text that is not a number, and 0 is a
        // valid margin. So „abc“ is refused by ok, 201 by the range, and both 0 and 200 pass.
        if (!ok || r.margin < 0 || r.margin > 200)
            errors.push_back(QStringLiteral("--margin je počet pixelov od 0 do 200, nie „%1“")
                                 .arg(options.value("--margin")));
    }
    r.places = options.value("--places");
    r.out = options.value("--out");
    r.country = options.value("--country");
    r.neighbours = options.value("--neighbours");
    r.regions = options.value("--regions");
    r.rivers = options.value("--rivers");
    r.lakes = options.value("--lakes");
    r.area = options.value("--area");
    r.picture = options.value("--picture");
    r.select = options.value("--select");
    r.exclude = options.value("--exclude");
    r.insets = options.values("--inset");
    // Parsed here only to find mistakes early, with the reason taken from why; the request keeps
    // the insets as the text that was typed.
    for (const QString& inset : r.insets) {
        QString why;
        if (!parseInset(inset, why))
            errors.push_back(why);
    }
    // An inset needs --area and cannot go with --country or --picture, so --area IS with an inset
    // passes, while adding --country to it is an error.
    if (!r.insets.isEmpty() && (r.area.isEmpty() || !r.country.isEmpty() || !r.picture.isEmpty()))
        errors.push_back(QStringLiteral("--inset kreslí z dodaných údajov: chce --area bez "
                                        "--country a --picture"));
    r.largest = options.has("--largest");
    r.allowUnplaced = options.has("--allow-unplaced");
    r.force = options.has("--force");
    // A missing --fit and --fit area both leave r.fit at its default; only places changes it, and
    // any other word is an error.
    const QString fit = options.value("--fit");
    if (fit == QLatin1String("places"))
        r.fit = Fit::Places;
    else if (!fit.isEmpty() && fit != QLatin1String("area"))
        errors.push_back(QStringLiteral("--fit je area alebo places, nie „%1“").arg(fit));
    // Exactly one source of places is wanted, so equal emptiness is the error. With neither option
    // both sides are true and the first message is chosen; with both options both sides are false
    // and the second is; with just one the sides differ and the test passes.
    if (r.places.isEmpty() == r.select.isEmpty())
        errors.push_back(r.places.isEmpty()
                             ? QStringLiteral("chýba --places (zoznam miest) alebo --select")
                             : QStringLiteral("--places a --select naraz nejdú"));
    if (!r.exclude.isEmpty() && r.select.isEmpty())
        errors.push_back(QStringLiteral("--exclude vynecháva z výberu --select; bez neho nejde"));
    // --picture needs no mention here: a picture requires --pixels, and this test is only about
    // where the selected settlements come from.
    if (!r.select.isEmpty() && (r.area.isEmpty() || !r.country.isEmpty()))
        errors.push_back(QStringLiteral("--select vyberá z dodaných údajov: chce --area bez "
                                        "--country"));
    if (r.out.isEmpty())
        errors.push_back(QStringLiteral("chýba --out (priečinok kvízu)"));
    // Tests that the options were given, not their values. When only one of the pair is there, the
    // message about a missing map source is held back by the else, so --pixels alone gives one
    // complaint about the map and not two.
    if (options.has("--pixels") != options.has("--picture"))
        errors.push_back(QStringLiteral("--picture a --pixels idú len spolu: miesta v pixeloch "
                                        "vlastného obrázka"));
    else if (r.picture.isEmpty() && r.country.isEmpty() && r.area.isEmpty())
        errors.push_back(QStringLiteral("chýba --area (územie), --country (obrys krajiny) "
                                        "alebo --picture"));
    for (const QString& word : options.words)
        errors.push_back(QStringLiteral("nečakaný argument „%1“").arg(word));
    // Also true for errors found during parsing, which is why runMake does not test them
    // separately on this path.
    if (!errors.empty())
        return std::nullopt;
    return r;
}

// Ends a run that wrote no quiz: notes first, then the errors, then their count, so the count
// stands last on the screen. Wrong options do not come here but leave through usageError.
int fail(const Problems& problems) {
    for (const QString& note : problems.notes)
        say(note);
    for (const QString& error : problems.errors)
        say(error);
    // The three words are the Slovak plural forms, as in 1 chyba, 3 chyby, 5 chýb.
    say(QStringLiteral("Nič sa nezapísalo (%1).")
            .arg(engine::countOf(static_cast<qsizetype>(problems.errorCount()), "chyba", "chyby",
                                 "chýb")));
    return 1;
}

// The last step: what was written, and the checker's word on it.
int report(const Problems& problems, const QStringList& written,
           const std::vector<engine::Finding>& findings) {
    // Reached only when files were written, so the result is 0 whatever the findings say. Notes
    // and findings go through say, the written paths and the summary through print.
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

// The text is joined from three parts, with the option table in the middle, so a new entry in
// MAKE_OPTIONS shows up here without a change to this function.
QString makeHelp() {
    return QStringLiteral("Použitie: kolvara-mapmaker make (--places MIESTA | --select PRAVIDLÁ)\n"
                          "         (--area ÚZEMIE | --country KRAJINA.txt | --picture OBRÁZOK "
                          "--pixels)\n"
                          "         --out PRIEČINOK [ďalšie]\n"
                          "       kolvara-mapmaker make --from kviz.txt [--out PRIEČINOK] "
                          "[--force]\n"
                          "Vyrobí kvíz: body.txt, slepamapa.bmp a cela.bmp (770 × 580), a k nim\n"
                          "recept kviz.txt, z ktorého ho --from vyrobí znova.\n\n"
                          "Parametre (aj v tvare --parameter=hodnota):\n") +
           optionTable(MAKE_OPTIONS) +
           QStringLiteral(
               "\nZobrazenie: Lambertovo konformné kužeľové (tvary ostávajú verné), so "
               "štandardnými\nrovnobežkami v šestine rozpätia zemepisnej šírky od oboch "
               "okrajov a stredným\npoludníkom v strede rozpätia dĺžky; mierka sa po mape mení "
               "len málo.\n\n"
               "Nič sa nezapíše, kým je vo vstupe chyba: vypíšu sa všetky chybné riadky,\n"
               "miesta mimo mapy alebo mimo územia a riadky zadané dvakrát. Hotový kvíz\n"
               "sa skontroluje ako príkazom check.\n\n"
               "Príklady:\n"
               "  kolvara-mapmaker make --area CZ --select district-seats --out okresy\n"
               "  kolvara-mapmaker make --places mesta.txt --area \"Prešovský kraj\" --out kviz\n");
}

// Carries out a request from reading to writing without printing anything itself; messages travel
// back in the result. Each early return leaves written empty, which the caller must take as
// failure, with the reasons in problems.
Made makeQuiz(const MakeRequest& r) {
    Made made;
    Problems& problems = made.problems;
    // A save into the folder that was cut short is settled first, and said.
    if (QFileInfo(r.out).isDir()) {
        // This has to come before refuseOverwrite, because settling a save can change which files
        // the folder holds. A failed recovery is recorded as an error but does not return, so
        // mistakes in the input are still found in the same run.
        const engine::SaveRecovery earlier = engine::recoverSave(r.out);
        if (earlier.outcome == engine::SaveRecovery::Outcome::Failed)
            problems.errors.push_back(earlier.message);
        else if (!earlier.message.isEmpty())
            problems.notes.push_back(earlier.message);
    }
    refuseOverwrite(r, problems);
    // Without input there is nothing to project, so this is the one step whose failure ends the
    // run at once.
    std::optional<QuizInput> input = readInput(r, problems);
    if (!input)
        return made;
    // Still projected when the folder is refused: the places' own problems come out too.
    std::optional<QuizMap> map = projectAndDraw(r, *input, problems);
    // Both tests are needed: a map may have been drawn although an earlier step, such as the
    // overwrite check, left an error. This is the last gate before writing.
    if (!map || !problems.errors.empty())
        return made;
    // The recipe has to be in the map before the next call, which receives the map as a whole and
    // writes the folder from it.
    map->recipe = engine::recipeText(recipeOf(r, *input, *map));
    made.written = checkAndWriteFolder(r.out, *map, problems, made.findings);
    // Nothing was written, so the findings are the reasons and move into problems, where fail will
    // print them. On success they stay in made.findings alone, and report prints them once.
    if (made.written.isEmpty()) {
        for (const engine::Finding& f : made.findings) {
            // A reference, so the push below lands in the chosen list itself: errors for findings
            // of severity Error, notes for the rest.
            auto& into =
                f.severity == engine::Finding::Severity::Error ? problems.errors : problems.notes;
            into.push_back(engine::formatFinding(f));
        }
    }
    return made;
}

int runMake(const QStringList& args) {
    std::vector<QString> errors;
    const Options options = parseOptions(args, MAKE_OPTIONS, errors);
    // Comes before every test of errors, so --help works together with options that are wrong or
    // incomplete.
    if (options.has("--help")) {
        print(makeHelp());
        return 0;
    }
    std::optional<MakeRequest> r;
    if (options.has("--from")) {
        // The rules in request are not applied on this path, since it would demand --places or
        // --select, which a recipe run must not have. Errors from parsing and from this call are
        // tested together.
        fromRecipeUsage(options, errors);
        if (!errors.empty())
            return usageError(errors, QStringLiteral("kolvara-mapmaker make --help"));
        // A recipe that cannot be read is bad input, not a bad command line.
        Problems unread;
        // --out may be empty here; as the help says, the quiz then goes to the recipe's folder.
        // Only the target and the permission to overwrite are passed from the command line.
        r = requestFromRecipe(options.value("--from"), options.value("--out"),
                              options.has("--force"), unread.errors);
        if (!r)
            return fail(unread);
    } else {
        r = request(options, errors);
        if (!r)
            return usageError(errors, QStringLiteral("kolvara-mapmaker make --help"));
    }

    const Made made = makeQuiz(*r);
    // Tested instead of the problems, because a successful run can carry notes too.
    if (made.written.isEmpty())
        return fail(made.problems);
    return report(made.problems, made.written, made.findings);
}

} // namespace mapmaker
