// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Nový kvíz z mapy…": a quiz of any country, region or continent from the shipped open
// data, with a live preview of the blank map. The maps are drawn by the map maker's own
// steps; the quiz is written with its recipe and then opened as any quiz.
#include "mapmaker/make.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace editor {

// The shipped data, read once for the program (about 0.15 s); throws engine::GeoError.
std::shared_ptr<const engine::GeoStore> shippedStore();

// "Prešovský kraj, Slovensko": where a place of the gazetteer lies.
QString regionOf(const engine::GeoStore& store, const engine::GeoPlace& p);
// "Lehota (Nitriansky kraj, Slovensko, 1 234 obyv.)": one of a name's places to choose from.
QString candidateLabel(const engine::GeoStore& store, const engine::GeoPlace& p);

class NewMapDialog : public QDialog {
    Q_OBJECT
public:
    // chooseFolder gives the folder the quiz is written to (empty: cancelled); ask puts a
    // yes/no question.
    NewMapDialog(std::shared_ptr<const engine::GeoStore> store,
                 std::function<QString()> chooseFolder, std::function<bool(const QString&)> ask,
                 QWidget* parent = nullptr);

    // One row of the places' table.
    struct Place {
        QString name;               // as the quiz will show it
        bool fromSelection = false; // chosen by a checkbox, not the list
        engine::Lookup::Outcome outcome = engine::Lookup::Outcome::Found;
        const engine::GeoPlace* place = nullptr; // what was found or chosen
        bool given = false;                      // the list gave its position
        bool skipped = false;                    // the teacher left it out
        double latitude = 0, longitude = 0;
        std::vector<const engine::GeoPlace*> candidates;
        QStringList suggestions;
        bool resolved() const { return skipped || given || place; }
    };

    // The list file "Otvoriť zoznam…" reads (a file dialog); tests give theirs.
    std::function<QString()> chooseListFile;
    // Reads a list file into the list field, in any encoding the map maker reads.
    bool openList(const QString& path);

    QLineEdit* areaField() const { return areaEdit_; }
    QCompleter* completer() const { return completer_; }
    QListWidget* areas() const { return areas_; }
    QCheckBox* capitals() const { return capitals_; }
    QCheckBox* regionalSeats() const { return regionalSeats_; }
    QCheckBox* districtSeats() const { return districtSeats_; }
    QCheckBox* populationAtLeast() const { return population_; }
    QSpinBox* minimumPopulation() const { return minPopulation_; }
    QRadioButton* fitPlaces() const { return fitPlaces_; }
    QSpinBox* margin() const { return margin_; }
    QPlainTextEdit* listField() const { return list_; }
    QTableWidget* table() const { return table_; }
    QPushButton* makeButton() const { return make_; }
    QLabel* message() const { return message_; }
    // The insets: an area (completed like the map's) or a rectangle, its corner, its size.
    QLineEdit* insetAreaField() const { return insetArea_; }
    QCompleter* insetCompleter() const { return insetCompleter_; }
    QComboBox* insetCorner() const { return insetCorner_; }
    QCheckBox* insetSized() const { return insetSized_; }
    QSpinBox* insetWidth() const { return insetWidth_; }
    QSpinBox* insetHeight() const { return insetHeight_; }
    QListWidget* insets() const { return insetList_; }
    QPushButton* addInsetButton() const { return addInset_; }
    QPushButton* changeInsetButton() const { return changeInset_; }
    QPushButton* removeInsetButton() const { return removeInset_; }
    const std::vector<Place>& places() const { return places_; }
    // The blank map as last drawn, with its places' pixels.
    const QImage& preview() const { return preview_; }
    const std::vector<QPoint>& previewPoints() const { return previewPoints_; }
    // The folder of the quiz made, once accepted.
    QString madeFolder() const { return made_; }

    // The request the dialog stands for now (out empty); nullopt without an area.
    std::optional<mapmaker::MakeRequest> request() const;
    // Runs the pending look-ups and redraws the preview now.
    void refreshNow();
    // Adds an area by the text the completion shows ("Prešovský kraj (Slovensko)").
    bool addArea(const QString& shown);
    // The dialog for a made quiz's recipe (kept in folder): its area, frame, insets, and its
    // places as a list with their positions, so that only what the teacher changes changes;
    // its title and the record of its selection carry over. False with the reason in
    // message() for a recipe not of the shipped data.
    bool prefill(const engine::Recipe& recipe, const QString& folder);
    // Makes the quiz into the folder; false with the problems in message(), or while a name
    // of the list is not chosen.
    bool makeInto(const QString& folder);

private:
    struct AreaChoice {
        QString shown;
        QString spec;      // what resolveArea takes
        QStringList codes; // the countries, for combining; empty for a region
        QStringList keys;  // folded names it is found by
    };

    QWidget* buildAreaBox();
    QWidget* buildPlacesBox();
    QWidget* buildInsetBox();
    // The areas offered for the typed text, as the completion shows them.
    QStringList areasFor(const QString& typed) const;
    // A completion of the areas for the field, offered as it is typed in.
    QCompleter* areaCompletion(QLineEdit* field);
    // The inset the fields stand for, as make --inset takes it; empty with the reason shown.
    QString insetFromFields();
    // Puts an inset's text (or nothing) in the fields.
    void showInset(int row);
    void insetsChanged();
    void areasChanged();
    void schedule();
    void lookUp();
    void fillTable();
    void choose(int row, int index);
    void redraw();
    void makeClicked();
    QString areaSpec() const;
    QString selectionRules() const;

    std::shared_ptr<const engine::GeoStore> store_;
    std::function<QString()> chooseFolder_;
    std::function<bool(const QString&)> ask_;
    std::vector<AreaChoice> choices_;
    std::vector<const AreaChoice*> chosen_;
    std::optional<engine::Area> area_;
    std::vector<Place> places_;
    // The teacher's choice for a name of the list: a place's id, or -1 to leave it out.
    QHash<QString, std::int64_t> picked_;
    QHash<QString, QString> renamed_; // an unknown name -> the suggestion chosen for it
    QString areaProblem_;             // why the area cannot be resolved
    QStringList listProblems_;        // the pasted list's bad lines

    QLineEdit* areaEdit_ = nullptr;
    QCompleter* completer_ = nullptr;
    QListWidget* areas_ = nullptr;
    QRadioButton* fitArea_ = nullptr;
    QRadioButton* fitPlaces_ = nullptr;
    QSpinBox* margin_ = nullptr;
    QCheckBox* capitals_ = nullptr;
    QCheckBox* regionalSeats_ = nullptr;
    QCheckBox* districtSeats_ = nullptr;
    QCheckBox* population_ = nullptr;
    QSpinBox* minPopulation_ = nullptr;
    QPlainTextEdit* list_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* previewLabel_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* make_ = nullptr;
    QLineEdit* insetArea_ = nullptr;
    QCompleter* insetCompleter_ = nullptr;
    QComboBox* insetCorner_ = nullptr;
    QCheckBox* insetSized_ = nullptr;
    QSpinBox* insetWidth_ = nullptr;
    QSpinBox* insetHeight_ = nullptr;
    QListWidget* insetList_ = nullptr;
    QPushButton* addInset_ = nullptr;
    QPushButton* changeInset_ = nullptr;
    QPushButton* removeInset_ = nullptr;
    QStringList insetTexts_;             // as make --inset takes them
    std::optional<engine::Recipe> base_; // the recipe prefilled from
    QString baseFolder_;                 // where it lies
    QString insetProblem_;               // why the fields are no inset
    QTimer pending_;
    bool filling_ = false;
    QImage preview_;
    std::vector<QPoint> previewPoints_;
    QString made_;
};

} // namespace editor
