// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/new_map_dialog.h"

#include "engine/geo/world_regions.h"
#include "engine/quiz/quiz_writer.h"
#include "engine/text/text.h"
#include "engine/text/text_encoding.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringListModel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace editor {

namespace {

// Long official names a teacher may type for a few countries the data names shortly.
struct Alias {
    const char* name;
    const char* code;
};
constexpr Alias ALIASES[] = {{"Česká republika", "CZ"},
                             {"Slovenská republika", "SK"},
                             {"Veľká Británia", "GB"},
                             {"Anglicko", "GB"},
                             {"Holandsko", "NL"},
                             {"Rusko", "RU"},
                             {"Spojené štáty americké", "US"},
                             {"USA", "US"}};

// A list a teacher opens: a spreadsheet export is small; more is no list.
constexpr qint64 MAX_LIST_BYTES = 16 * 1024 * 1024;
// Changes come in bursts (typing); the look-up and the preview wait for a pause.
constexpr int PAUSE_MS = 120;

const QColor UNRESOLVED(255, 214, 214);
const QColor CHOSEN(255, 244, 200);

QString population(std::int64_t n) {
    return QLocale(QLocale::Slovak, QLocale::Slovakia).toString(qlonglong(n));
}

} // namespace

QString regionOf(const engine::GeoStore& store, const engine::GeoPlace& p) {
    QStringList parts;
    if (const engine::Region* r = store.region(p.country, p.region))
        parts << r->displayName();
    if (const engine::Country* c = store.country(p.country))
        parts << c->displayName();
    return parts.join(QStringLiteral(", "));
}

QString candidateLabel(const engine::GeoStore& store, const engine::GeoPlace& p) {
    return NewMapDialog::tr("%1 (%2, %3 obyv.)")
        .arg(p.displayName(), regionOf(store, p), population(p.population));
}

std::shared_ptr<const engine::GeoStore> shippedStore() {
    static std::shared_ptr<const engine::GeoStore> store;
    if (!store)
        store = std::make_shared<const engine::GeoStore>(engine::GeoStore::loadDefault());
    return store;
}

NewMapDialog::NewMapDialog(std::shared_ptr<const engine::GeoStore> store,
                           std::function<QString()> chooseFolder,
                           std::function<bool(const QString&)> ask, QWidget* parent)
    : QDialog(parent), store_(std::move(store)), chooseFolder_(std::move(chooseFolder)),
      ask_(std::move(ask)) {
    setWindowTitle(tr("Nový kvíz z mapy"));
    using engine::foldName;
    for (const engine::Country& c : store_->countries()) {
        AreaChoice a{QStringLiteral("%1 (%2)").arg(c.displayName(), c.code),
                     c.code,
                     {c.code},
                     {foldName(c.name), foldName(c.nameSk), c.code.toLower()}};
        for (const Alias& alias : ALIASES) {
            if (c.code == QLatin1String(alias.code))
                a.keys << foldName(QString::fromUtf8(alias.name));
        }
        choices_.push_back(std::move(a));
    }
    for (const engine::WorldRegion& w : engine::worldRegions()) {
        AreaChoice a{tr("%1 (oblasť sveta)").arg(w.name), w.name, w.countries, {foldName(w.name)}};
        for (const QString& other : w.otherNames)
            a.keys << foldName(other);
        choices_.push_back(std::move(a));
    }
    for (const engine::Region& r : store_->regions()) {
        const engine::Country* c = store_->country(r.country);
        AreaChoice a{
            QStringLiteral("%1 (%2)").arg(r.displayName(), c ? c->displayName() : r.country),
            r.name,
            {},
            {foldName(r.name), foldName(r.nameSk)}};
        for (const QString& other : r.alternateNames)
            a.keys << foldName(other);
        choices_.push_back(std::move(a));
    }
    for (AreaChoice& a : choices_)
        a.keys.removeAll(QString());

    auto* left = new QVBoxLayout;
    left->addWidget(buildAreaBox());
    left->addWidget(buildPlacesBox(), 1);
    left->addWidget(buildInsetBox());

    previewLabel_ = new QLabel;
    previewLabel_->setObjectName(QStringLiteral("preview"));
    previewLabel_->setFixedSize(SIRKA_MAPY, VYSKA_MAPY);
    previewLabel_->setFrameShape(QFrame::StyledPanel);
    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Zrušiť"));
    make_ = buttons->addButton(tr("Vytvoriť…"), QDialogButtonBox::AcceptRole);
    make_->setObjectName(QStringLiteral("make"));
    make_->setEnabled(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(make_, &QPushButton::clicked, this, &NewMapDialog::makeClicked);
    auto* right = new QVBoxLayout;
    right->addWidget(previewLabel_);
    right->addWidget(message_, 1);
    right->addWidget(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    pending_.setSingleShot(true);
    pending_.setInterval(PAUSE_MS);
    connect(&pending_, &QTimer::timeout, this, &NewMapDialog::lookUp);
    lookUp();
}

QWidget* NewMapDialog::buildAreaBox() {
    auto* box = new QGroupBox(tr("Územie a rámec"));
    auto* form = new QFormLayout(box);
    areaEdit_ = new QLineEdit;
    areaEdit_->setObjectName(QStringLiteral("area"));
    areaEdit_->setPlaceholderText(tr("krajina, kraj alebo oblasť sveta: Česko, CZ, Prešovský "
                                     "kraj, Afrika…"));
    completer_ = areaCompletion(areaEdit_);
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& shown) {
                addArea(shown);
                // After the completer has put the text in the field.
                QTimer::singleShot(0, areaEdit_, &QLineEdit::clear);
            });
    connect(areaEdit_, &QLineEdit::returnPressed, this, [this] {
        const QAbstractItemModel* offered = completer_->model();
        if (offered->rowCount() > 0 && addArea(offered->index(0, 0).data().toString()))
            areaEdit_->clear();
    });
    form->addRow(tr("&Územie:"), areaEdit_);
    areas_ = new QListWidget;
    areas_->setObjectName(QStringLiteral("areas"));
    areas_->setMaximumHeight(80);
    areas_->setToolTip(tr("Viac krajín alebo oblastí sa spojí do jednej mapy; dvojklik "
                          "územie odoberie."));
    connect(areas_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        chosen_.erase(chosen_.begin() + areas_->row(item));
        areasChanged();
    });
    form->addRow(tr("Vybrané:"), areas_);
    auto* fit = new QHBoxLayout;
    fitArea_ = new QRadioButton(tr("celé územie"));
    fitPlaces_ = new QRadioButton(tr("len miesta"));
    fitArea_->setChecked(true);
    margin_ = new QSpinBox;
    margin_->setRange(0, 200);
    margin_->setValue(20);
    margin_->setSuffix(tr(" px"));
    fit->addWidget(fitArea_);
    fit->addWidget(fitPlaces_);
    fit->addWidget(new QLabel(tr("okraj:")));
    fit->addWidget(margin_);
    fit->addStretch();
    form->addRow(tr("Mapa zaberie:"), fit);
    connect(fitPlaces_, &QRadioButton::toggled, this, &NewMapDialog::schedule);
    connect(margin_, &QSpinBox::valueChanged, this, &NewMapDialog::schedule);
    return box;
}

QWidget* NewMapDialog::buildPlacesBox() {
    auto* box = new QGroupBox(tr("Miesta"));
    auto* layout = new QVBoxLayout(box);
    auto* rules = new QHBoxLayout;
    capitals_ = new QCheckBox(tr("hlavné mestá"));
    regionalSeats_ = new QCheckBox(tr("sídla krajov"));
    districtSeats_ = new QCheckBox(tr("sídla okresov"));
    population_ = new QCheckBox(tr("obce nad"));
    minPopulation_ = new QSpinBox;
    minPopulation_->setRange(1000, 50'000'000);
    minPopulation_->setSingleStep(5000);
    minPopulation_->setValue(20000);
    minPopulation_->setGroupSeparatorShown(true);
    minPopulation_->setSuffix(tr(" obyvateľov"));
    for (QCheckBox* check : {capitals_, regionalSeats_, districtSeats_, population_}) {
        rules->addWidget(check);
        connect(check, &QCheckBox::toggled, this, &NewMapDialog::schedule);
    }
    rules->addWidget(minPopulation_);
    rules->addStretch();
    connect(minPopulation_, &QSpinBox::valueChanged, this, [this] {
        if (population_->isChecked())
            schedule();
    });
    layout->addLayout(rules);

    list_ = new QPlainTextEdit;
    list_->setObjectName(QStringLiteral("list"));
    list_->setPlaceholderText(tr("Zoznam miest, jedno na riadok: názov, alebo názov, zemepisná "
                                 "šírka a dĺžka (aj vložený z tabuľky)"));
    list_->setMaximumHeight(120);
    connect(list_, &QPlainTextEdit::textChanged, this, &NewMapDialog::schedule);
    auto* open = new QPushButton(tr("Otvoriť zoznam…"));
    open->setObjectName(QStringLiteral("openList"));
    chooseListFile = [this] {
        return QFileDialog::getOpenFileName(
            this, tr("Zoznam miest"), QString(),
            tr("Zoznamy miest (*.txt *.tsv *.csv);;Všetky súbory (*)"));
    };
    connect(open, &QPushButton::clicked, this, [this] {
        if (const QString path = chooseListFile(); !path.isEmpty())
            openList(path);
    });
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list_, 1);
    listRow->addWidget(open, 0, Qt::AlignTop);
    layout->addLayout(listRow);

    table_ = new QTableWidget(0, 4);
    table_->setObjectName(QStringLiteral("places"));
    table_->setHorizontalHeaderLabels({tr("Názov"), tr("Nájdené"), tr("Obyvatelia"), tr("Voľba")});
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    layout->addWidget(table_, 1);
    return box;
}

QWidget* NewMapDialog::buildInsetBox() {
    auto* box = new QGroupBox(tr("Výrezy"));
    box->setToolTip(tr("Vzdialená alebo hustá časť územia v rámčeku mapy vo vlastnej mierke; "
                       "jej miesta sa klikajú vo výreze."));
    auto* layout = new QVBoxLayout(box);
    auto* fields = new QHBoxLayout;
    insetArea_ = new QLineEdit;
    insetArea_->setObjectName(QStringLiteral("insetArea"));
    insetArea_->setPlaceholderText(tr("časť územia: Island, alebo obdĺžnik „šírka,dĺžka,šírka,"
                                      "dĺžka“"));
    insetCompleter_ = areaCompletion(insetArea_);
    connect(insetArea_, &QLineEdit::textEdited, this, [this] {
        if (!insetProblem_.isEmpty()) {
            insetProblem_.clear();
            schedule();
        }
    });
    connect(insetCompleter_, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& shown) {
                // After the completer has put its own text in the field.
                QTimer::singleShot(0, insetArea_, [this, shown] { insetArea_->setText(shown); });
            });
    insetCorner_ = new QComboBox;
    insetCorner_->setObjectName(QStringLiteral("insetCorner"));
    // In the order of mapmaker::Corner.
    insetCorner_->addItems(
        {tr("vľavo hore"), tr("vpravo hore"), tr("vľavo dole"), tr("vpravo dole")});
    insetSized_ = new QCheckBox(tr("rozmer:"));
    insetSized_->setObjectName(QStringLiteral("insetSized"));
    insetSized_->setToolTip(tr("Bez rozmeru má výrez tvar svojho územia."));
    insetWidth_ = new QSpinBox;
    insetHeight_ = new QSpinBox;
    insetWidth_->setRange(mapmaker::INSET_SMALLEST.width(), mapmaker::INSET_GIVEN_LARGEST.width());
    insetHeight_->setRange(mapmaker::INSET_SMALLEST.height(),
                           mapmaker::INSET_GIVEN_LARGEST.height());
    insetWidth_->setValue(mapmaker::INSET_LARGEST.width());
    insetHeight_->setValue(mapmaker::INSET_LARGEST.height());
    insetWidth_->setEnabled(false);
    insetHeight_->setEnabled(false);
    connect(insetSized_, &QCheckBox::toggled, insetWidth_, &QWidget::setEnabled);
    connect(insetSized_, &QCheckBox::toggled, insetHeight_, &QWidget::setEnabled);
    fields->addWidget(insetArea_, 1);
    fields->addWidget(insetCorner_);
    fields->addWidget(insetSized_);
    fields->addWidget(insetWidth_);
    fields->addWidget(new QLabel(QStringLiteral("×")));
    fields->addWidget(insetHeight_);
    layout->addLayout(fields);

    auto* listRow = new QHBoxLayout;
    insetList_ = new QListWidget;
    insetList_->setObjectName(QStringLiteral("insets"));
    insetList_->setMaximumHeight(60);
    listRow->addWidget(insetList_, 1);
    auto* buttons = new QVBoxLayout;
    addInset_ = new QPushButton(tr("Pridať výrez"));
    addInset_->setObjectName(QStringLiteral("addInset"));
    changeInset_ = new QPushButton(tr("Zmeniť"));
    changeInset_->setObjectName(QStringLiteral("changeInset"));
    removeInset_ = new QPushButton(tr("Odobrať"));
    removeInset_->setObjectName(QStringLiteral("removeInset"));
    for (QPushButton* b : {addInset_, changeInset_, removeInset_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    listRow->addLayout(buttons);
    layout->addLayout(listRow);
    changeInset_->setEnabled(false);
    removeInset_->setEnabled(false);

    connect(addInset_, &QPushButton::clicked, this, [this] {
        if (const QString text = insetFromFields(); !text.isEmpty()) {
            insetTexts_ << text;
            insetsChanged();
            insetList_->setCurrentRow(int(insetTexts_.size()) - 1);
        }
    });
    connect(changeInset_, &QPushButton::clicked, this, [this] {
        const int row = insetList_->currentRow();
        if (row < 0)
            return;
        if (const QString text = insetFromFields(); !text.isEmpty()) {
            insetTexts_[row] = text;
            insetsChanged();
            insetList_->setCurrentRow(row);
        }
    });
    connect(removeInset_, &QPushButton::clicked, this, [this] {
        const int row = insetList_->currentRow();
        if (row < 0)
            return;
        insetTexts_.removeAt(row);
        insetsChanged();
    });
    connect(insetList_, &QListWidget::currentRowChanged, this, &NewMapDialog::showInset);
    return box;
}

QString NewMapDialog::insetFromFields() {
    const QString typed = insetArea_->text().trimmed();
    const auto choice = std::find_if(choices_.begin(), choices_.end(),
                                     [&](const AreaChoice& a) { return a.shown == typed; });
    mapmaker::InsetSpec spec;
    spec.area = choice != choices_.end() ? choice->spec : typed;
    spec.corner = static_cast<mapmaker::Corner>(std::max(0, insetCorner_->currentIndex()));
    if (insetSized_->isChecked())
        spec.size = QSize(insetWidth_->value(), insetHeight_->value());
    const QString text = mapmaker::insetText(spec);
    mapmaker::parseInset(text, insetProblem_);
    if (typed.isEmpty())
        insetProblem_ = tr("Napíšte časť územia do výrezu, napríklad „Island“.");
    if (!insetProblem_.isEmpty()) {
        redraw();
        return {};
    }
    return text;
}

void NewMapDialog::showInset(int row) {
    changeInset_->setEnabled(row >= 0);
    removeInset_->setEnabled(row >= 0);
    if (row < 0 || row >= insetTexts_.size())
        return;
    QString why;
    const std::optional<mapmaker::InsetSpec> spec = mapmaker::parseInset(insetTexts_[row], why);
    if (!spec)
        return;
    const auto choice = std::find_if(choices_.begin(), choices_.end(),
                                     [&](const AreaChoice& a) { return a.spec == spec->area; });
    insetArea_->setText(choice != choices_.end() ? choice->shown : spec->area);
    insetCorner_->setCurrentIndex(static_cast<int>(spec->corner));
    insetSized_->setChecked(!spec->size.isEmpty());
    if (!spec->size.isEmpty()) {
        insetWidth_->setValue(spec->size.width());
        insetHeight_->setValue(spec->size.height());
    }
}

void NewMapDialog::insetsChanged() {
    insetProblem_.clear();
    const QSignalBlocker quiet(insetList_);
    insetList_->clear();
    for (const QString& text : insetTexts_) {
        QString why;
        const std::optional<mapmaker::InsetSpec> spec = mapmaker::parseInset(text, why);
        const auto choice =
            std::find_if(choices_.begin(), choices_.end(),
                         [&](const AreaChoice& a) { return spec && a.spec == spec->area; });
        QString shown = choice != choices_.end() ? choice->shown : spec ? spec->area : text;
        if (spec) {
            shown += QStringLiteral(" · ") + insetCorner_->itemText(static_cast<int>(spec->corner));
            if (!spec->size.isEmpty())
                shown +=
                    QStringLiteral(" · %1 × %2").arg(spec->size.width()).arg(spec->size.height());
        }
        insetList_->addItem(shown);
    }
    changeInset_->setEnabled(false);
    removeInset_->setEnabled(false);
    schedule();
}

bool NewMapDialog::prefill(const engine::Recipe& recipe, const QString& folder) {
    const auto bySpec = [this](const QString& spec) -> const AreaChoice* {
        const auto it = std::find_if(choices_.begin(), choices_.end(),
                                     [&](const AreaChoice& a) { return a.spec == spec; });
        return it != choices_.end() ? &*it : nullptr;
    };
    std::vector<const AreaChoice*> areas;
    if (const AreaChoice* whole = bySpec(recipe.area)) {
        areas.push_back(whole);
    } else {
        for (const QString& code : recipe.area.split(QLatin1Char(','), Qt::SkipEmptyParts))
            areas.push_back(bySpec(code.trimmed()));
    }
    if (recipe.area.isEmpty() || !recipe.country.isEmpty() || !recipe.picture.isEmpty() ||
        std::find(areas.begin(), areas.end(), nullptr) != areas.end()) {
        message_->setText(tr("Kvíz nie je z dodaných údajov (územie „%1“); jeho mapa sa tu "
                             "neupraví.")
                              .arg(recipe.area));
        return false;
    }
    setWindowTitle(tr("Upraviť mapu"));
    filling_ = true;
    for (QCheckBox* check : {capitals_, regionalSeats_, districtSeats_, population_})
        check->setChecked(false);
    (recipe.fitPlaces ? fitPlaces_ : fitArea_)->setChecked(true);
    margin_->setValue(recipe.margin);
    list_->setPlainText(engine::placesTable(recipe.places, false));
    filling_ = false;
    base_ = recipe;
    baseFolder_ = QDir(folder).absolutePath();
    chosen_ = std::move(areas);
    insetTexts_ = recipe.insets;
    insetsChanged();
    areasChanged();
    return true;
}

bool NewMapDialog::openList(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MAX_LIST_BYTES) {
        message_->setText(tr("Zoznam %1 sa nedá prečítať.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    const QByteArray bytes = file.read(MAX_LIST_BYTES);
    bool lossy = false;
    list_->setPlainText(
        QString::fromStdString(engine::toUtf8(bytes, engine::detectEncoding(bytes), lossy)));
    return true;
}

QStringList NewMapDialog::areasFor(const QString& typed) const {
    const QString folded = engine::foldName(typed.trimmed());
    struct Hit {
        int score;
        std::size_t index;
    };
    std::vector<Hit> hits;
    if (!folded.isEmpty()) {
        for (std::size_t i = 0; i < choices_.size(); ++i) {
            int best = 3;
            for (const QString& key : choices_[i].keys) {
                if (key == folded)
                    best = 0;
                else if (key.startsWith(folded))
                    best = std::min(best, 1);
                else if (key.contains(QLatin1Char(' ') + folded) ||
                         key.contains(QLatin1Char('-') + folded))
                    best = std::min(best, 2);
            }
            if (best < 3)
                hits.push_back({best, i});
        }
    }
    // Countries, then world regions, then regions, as they were added; exact matches first.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.score < b.score; });
    QStringList shown;
    for (const Hit& h : hits) {
        shown << choices_[h.index].shown;
        if (shown.size() == 40)
            break;
    }
    return shown;
}

QCompleter* NewMapDialog::areaCompletion(QLineEdit* field) {
    auto* offered = new QStringListModel(this);
    auto* completer = new QCompleter(offered, this);
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setMaxVisibleItems(12);
    field->setCompleter(completer);
    connect(field, &QLineEdit::textEdited, this, [this, offered, completer](const QString& typed) {
        const QStringList shown = areasFor(typed);
        offered->setStringList(shown);
        if (!shown.isEmpty())
            completer->complete();
    });
    return completer;
}

bool NewMapDialog::addArea(const QString& shown) {
    const auto it = std::find_if(choices_.begin(), choices_.end(),
                                 [&](const AreaChoice& a) { return a.shown == shown; });
    if (it == choices_.end())
        return false;
    const AreaChoice* choice = &*it;
    if (std::find(chosen_.begin(), chosen_.end(), choice) != chosen_.end())
        return true;
    // A region is a map of its own; countries and world regions add up.
    const bool region = choice->codes.isEmpty();
    if (region || std::any_of(chosen_.begin(), chosen_.end(),
                              [](const AreaChoice* a) { return a->codes.isEmpty(); }))
        chosen_.clear();
    chosen_.push_back(choice);
    areasChanged();
    return true;
}

QString NewMapDialog::areaSpec() const {
    if (chosen_.size() == 1)
        return chosen_.front()->spec;
    QStringList codes;
    for (const AreaChoice* a : chosen_) {
        for (const QString& code : a->codes) {
            if (!codes.contains(code))
                codes << code;
        }
    }
    return codes.join(QLatin1Char(','));
}

void NewMapDialog::areasChanged() {
    areas_->clear();
    for (const AreaChoice* a : chosen_)
        areas_->addItem(a->shown);
    area_.reset();
    areaProblem_.clear();
    if (!chosen_.empty()) {
        try {
            area_ = engine::resolveArea(*store_, areaSpec());
        } catch (const engine::GeoError& e) {
            areaProblem_ = e.message();
        }
    }
    lookUp();
}

QString NewMapDialog::selectionRules() const {
    QStringList rules;
    if (capitals_->isChecked())
        rules << QStringLiteral("capitals");
    if (regionalSeats_->isChecked())
        rules << QStringLiteral("regional-seats");
    if (districtSeats_->isChecked())
        rules << QStringLiteral("district-seats");
    if (population_->isChecked())
        rules << QStringLiteral("population>=%1").arg(minPopulation_->value());
    return rules.join(QLatin1Char(','));
}

void NewMapDialog::schedule() {
    if (!filling_)
        pending_.start();
}

void NewMapDialog::refreshNow() {
    if (pending_.isActive()) {
        pending_.stop();
        lookUp();
    }
}

void NewMapDialog::lookUp() {
    pending_.stop();
    places_.clear();
    listProblems_.clear();
    if (area_) {
        const QString rules = selectionRules();
        std::vector<std::int64_t> ids;
        if (!rules.isEmpty()) {
            for (const engine::GeoPlace* p :
                 engine::selectPlaces(*store_, *area_, engine::parseSelection(rules))) {
                Place row;
                row.name = p->displayName();
                row.fromSelection = true;
                row.place = p;
                places_.push_back(row);
                ids.push_back(p->id);
            }
        }
        const QString text = list_->toPlainText();
        engine::PlaceList list;
        if (!text.trimmed().isEmpty())
            list = engine::parsePlaces(text.toUtf8(), tr("zoznam"));
        listProblems_ = list.messages();
        const engine::PlaceFinder finder(*store_, *area_);
        for (const engine::PlaceRow& r : list.rows) {
            Place row;
            row.name = QString::fromStdString(r.name);
            if (r.position == engine::PlaceRow::Position::Geographic) {
                row.given = true;
                row.latitude = r.latitude;
                row.longitude = r.longitude;
                places_.push_back(row);
                continue;
            }
            const QString original = row.name;
            row.name = renamed_.value(original, original);
            const engine::Lookup found = finder.find(row.name);
            row.outcome = found.outcome;
            row.candidates = found.candidates;
            row.suggestions = found.suggestions;
            row.place = found.place;
            const auto picked = picked_.constFind(row.name);
            if (picked != picked_.constEnd()) {
                row.skipped = *picked < 0;
                for (const engine::GeoPlace* c : row.candidates) {
                    if (c->id == *picked)
                        row.place = c;
                }
            }
            if (picked_.value(original, 0) < 0)
                row.skipped = true;
            row.name = row.outcome == engine::Lookup::Outcome::Unknown ? original : row.name;
            if (row.place && std::find(ids.begin(), ids.end(), row.place->id) != ids.end())
                continue; // chosen by a checkbox already
            places_.push_back(row);
        }
    }
    for (Place& p : places_) {
        if (p.place) {
            p.latitude = p.place->latitude;
            p.longitude = p.place->longitude;
        }
    }
    fillTable();
    redraw();
}

void NewMapDialog::fillTable() {
    filling_ = true;
    table_->setRowCount(static_cast<int>(places_.size()));
    for (int i = 0; i < table_->rowCount(); ++i) {
        const Place& p = places_[static_cast<std::size_t>(i)];
        const auto cell = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            if (!p.resolved())
                item->setBackground(UNRESOLVED);
            else if (!p.fromSelection && p.outcome != engine::Lookup::Outcome::Found)
                item->setBackground(CHOSEN);
            table_->setItem(i, column, item);
        };
        cell(0, p.name);
        cell(1, p.place   ? regionOf(*store_, *p.place)
                : p.given ? tr("poloha zo zoznamu")
                          : QString());
        cell(2, p.place ? population(p.place->population) : QString());
        table_->removeCellWidget(i, 3);
        if (p.outcome == engine::Lookup::Outcome::Found || p.given) {
            cell(3, p.fromSelection ? tr("výber") : QString());
            continue;
        }
        cell(3, QString());
        auto* combo = new QComboBox;
        const bool ambiguous = p.outcome == engine::Lookup::Outcome::Ambiguous;
        combo->addItem(ambiguous ? tr("nejednoznačné: vyberte") : tr("neznáme: vyberte"));
        for (const engine::GeoPlace* c : p.candidates)
            combo->addItem(candidateLabel(*store_, *c));
        for (const QString& s : p.suggestions)
            combo->addItem(tr("%1?").arg(s));
        combo->addItem(tr("vynechať"));
        int current = 0;
        if (p.skipped)
            current = combo->count() - 1;
        for (std::size_t k = 0; k < p.candidates.size(); ++k) {
            if (p.place == p.candidates[k])
                current = static_cast<int>(k) + 1;
        }
        combo->setCurrentIndex(current);
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, i](int index) { choose(i, index); });
        table_->setCellWidget(i, 3, combo);
    }
    table_->resizeColumnToContents(0);
    table_->resizeColumnToContents(2);
    filling_ = false;
}

void NewMapDialog::choose(int row, int index) {
    if (filling_ || row < 0 || static_cast<std::size_t>(row) >= places_.size())
        return;
    const Place& p = places_[static_cast<std::size_t>(row)];
    const int candidates = static_cast<int>(p.candidates.size());
    const int suggestions = static_cast<int>(p.suggestions.size());
    if (index == 0) {
        picked_.remove(p.name);
    } else if (index <= candidates) {
        picked_[p.name] = p.candidates[static_cast<std::size_t>(index - 1)]->id;
    } else if (index <= candidates + suggestions) {
        renamed_[p.name] = p.suggestions[index - 1 - candidates];
    } else {
        picked_[p.name] = -1;
    }
    // The table is rebuilt after the combo box's signal has returned.
    schedule();
}

std::optional<mapmaker::MakeRequest> NewMapDialog::request() const {
    if (!area_)
        return std::nullopt;
    mapmaker::MakeRequest r;
    r.store = store_;
    r.area = areaSpec();
    r.title = area_->label;
    r.fit = fitPlaces_->isChecked() ? mapmaker::Fit::Places : mapmaker::Fit::Area;
    r.margin = margin_->value();
    r.select = selectionRules();
    r.insets = insetTexts_;
    r.places = tr("zoznam");
    engine::Recipe recipe;
    recipe.select = r.select;
    // A quiz made again keeps what it was called and chosen by, while its area stays.
    if (base_ && base_->area == r.area) {
        r.title = base_->title;
        if (r.select.isEmpty())
            recipe.select = base_->select;
        recipe.source = base_->source;
        r.largest = base_->largest;
        r.allowUnplaced = base_->allowUnplaced;
    }
    for (const Place& p : places_) {
        if (p.skipped || !p.resolved())
            continue;
        engine::PlaceRow row;
        row.line = static_cast<int>(recipe.places.size()) + 1;
        row.name =
            (p.outcome == engine::Lookup::Outcome::Unknown && p.place ? p.place->displayName()
                                                                      : p.name)
                .toStdString();
        row.position = engine::PlaceRow::Position::Geographic;
        row.latitude = p.latitude;
        row.longitude = p.longitude;
        recipe.places.push_back(std::move(row));
    }
    r.recipe = std::move(recipe);
    return r;
}

void NewMapDialog::redraw() {
    preview_ = QImage();
    previewPoints_.clear();
    const std::optional<mapmaker::MakeRequest> r = request();
    const auto unresolved =
        std::count_if(places_.begin(), places_.end(), [](const Place& p) { return !p.resolved(); });
    QStringList lines = listProblems_.mid(0, 5);
    if (!areaProblem_.isEmpty())
        lines.prepend(areaProblem_);
    if (!insetProblem_.isEmpty())
        lines.prepend(insetProblem_);
    bool ok = r.has_value() && unresolved == 0 && !r->recipe->places.empty();
    if (r) {
        mapmaker::Problems problems;
        std::optional<mapmaker::QuizInput> input = mapmaker::readInput(*r, problems);
        if (input) {
            const std::optional<mapmaker::QuizMap> map =
                mapmaker::projectAndDraw(*r, *input, problems, false);
            if (map) {
                preview_ = map->quiz.blank;
                previewPoints_ = map->points;
            }
        }
        ok = ok && !preview_.isNull() && problems.errors.empty() && listProblems_.isEmpty();
        for (const QString& e : problems.errors)
            lines << e;
        for (const QString& n : problems.notes)
            lines << n;
    } else if (chosen_.empty()) {
        lines << tr("Napíšte územie, napríklad „Prešovský kraj“, „Česko“ alebo „Afrika“.");
    }
    if (unresolved > 0)
        lines << tr("%1 v zozname treba vybrať (červené riadky).")
                     .arg(engine::countOf(static_cast<qsizetype>(unresolved), "miesto", "miesta",
                                          "miest"));
    if (r && r->recipe->places.empty())
        lines << tr("Zaškrtnite, ktoré miesta vybrať, alebo vložte zoznam miest.");
    message_->setText(lines.mid(0, 8).join(QLatin1Char('\n')));
    previewLabel_->setPixmap(preview_.isNull() ? QPixmap() : QPixmap::fromImage(preview_));
    make_->setEnabled(ok);
}

bool NewMapDialog::makeInto(const QString& folder) {
    refreshNow();
    std::optional<mapmaker::MakeRequest> r = request();
    // Never the largest of a name's places unasked: each must be chosen or left out.
    if (!r ||
        std::any_of(places_.begin(), places_.end(), [](const Place& p) { return !p.resolved(); }))
        return false;
    r->out = folder;
    // The list it came from is named relative to the folder it was made in.
    if (r->recipe && QDir(folder).absolutePath() != baseFolder_)
        r->recipe->source.clear();
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(QString::fromStdString(SUBOR_BODY)))) {
        if (!ask_(tr("V priečinku %1 už je kvíz. Prepísať ho?")
                      .arg(QDir::toNativeSeparators(folder))))
            return false;
        r->force = true;
    }
    const mapmaker::Made made = mapmaker::makeQuiz(*r);
    if (made.written.isEmpty()) {
        QStringList lines;
        for (const QString& e : made.problems.errors)
            lines << e;
        message_->setText(tr("Kvíz sa nevytvoril:\n%1").arg(lines.mid(0, 8).join('\n')));
        return false;
    }
    made_ = QDir(folder).absolutePath();
    accept();
    return true;
}

void NewMapDialog::makeClicked() {
    const QString folder = chooseFolder_();
    if (!folder.isEmpty())
        makeInto(folder);
}

} // namespace editor
