// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/quiz.h"

#include "engine/quiz/check.h"
#include "engine/quiz/folder_save.h"

#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QScrollArea;
class QStackedWidget;
class QTableView;

namespace editor {

class FullMapWorker;
class MadeQuiz;
class MapView;
class NameDrag;
class NamePlacing;

// The editor's window: an empty start that offers a map picture or a quiz, then the map,
// the list of places and the live findings.
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    // A folder (or its body.txt) opens the quiz in it, NAME.kolvara the quiz file, anything
    // else is taken for a map picture.
    bool openPath(const QString& path);
    // Unpacked as the quiz program reads it; saving writes the file again.
    bool openQuizFile(const QString& path);
    bool openPicture(const QString& path);
    bool openFolder(const QString& path);
    bool save();
    bool saveAs();         // into a folder
    bool saveAsQuizFile(); // into one file, NAME.kolvara
    // Saves when needed, then starts the quiz in the saved folder.
    bool tryQuiz();
    // The quiz as one web page, as it would be saved, into a file the teacher chooses.
    bool exportWebPage();

    // The questions and messages the window puts to the teacher; tests answer them.
    struct Dialogs {
        std::function<QMessageBox::StandardButton(const QString& text,
                                                  QMessageBox::StandardButtons buttons)>
            ask;
        std::function<void(const QString& text)> tell;
        std::function<QString()> chooseFolder;   // a folder to save the quiz in
        std::function<QString()> chooseQuizFile; // a quiz file to save to: NAME.kolvara
        std::function<QString()> choosePicture;  // a map picture to open
        std::function<QString()> chooseQuiz;     // a quiz to open: NAME.kolvara, a folder, body.txt
        std::function<QString(const QString& suggested)> chooseWebPage; // where a page goes
        std::function<QColor(QColor)> chooseColour;
        std::function<QString()> chooseName; // a place to add by name; empty: cancelled
        // One of the items (its index), -1 when cancelled.
        std::function<int(const QString& text, const QStringList& items)> chooseOne;
    };
    Dialogs dialogs;
    // The renames of a save; a test makes one fail or stop the save there.
    engine::Rename rename = engine::renameFile;

    // The program started by "Vyskúšať": kolvara next to this program, else on PATH.
    static QString quizProgram();

    Quiz& quiz() { return quiz_; }
    MapView* map() const { return map_; }
    QTableView* list() const { return list_; }
    QListWidget* findingsList() const { return findings_; }
    const std::vector<engine::Finding>& findings() const { return shown_; }
    QAction* action(const QString& objectName) const;
    NamePlacing* namePlacing() const { return placing_; }
    NameDrag* nameDrag() const { return nameDrag_; }
    QString fitStatus() const { return fitStatus_; }
    // Runs the pending refresh of the findings and the full map now.
    void refreshNow();
    // What an edit does when the teacher pauses: the findings and the map now, the full map
    // started on its worker.
    void refreshLive();

    // The findings listed; the rest are counted on one line below them (a teacher mends from
    // the top, and a long list of wrapped lines costs each edit milliseconds).
    static constexpr std::size_t LISTED_FINDINGS = 100;
    // What a new quiz with no place yet shows in place of its findings.
    static inline const QString FIRST_PLACE_HINT =
        QStringLiteral("Kliknite na mapu a pridajte prvé miesto");

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildActions();
    void buildMenus();
    QWidget* buildWelcome();
    QWidget* buildEditor();
    void showEditor();
    void updateTitle();
    void updateActions();
    void refreshFindings();
    void findingClicked(QListWidgetItem* item);
    void scheduleRefresh();
    void startFullMap();
    void fullMapMade(std::uint64_t revision, Quiz::MadeFullMap made);
    // The names' full map of the folder as opened, to tell whether its cela.bmp is that.
    void openedFullMapJudged(std::uint64_t revision, Quiz::MadeFullMap made);
    // Asks about unsaved changes; false when the teacher cancels.
    bool maybeKeepChanges();
    bool saveAsTo(const QString& target);
    bool writeTo(const QString& folder);
    void chooseMargin();
    void chooseOwnFullMap();
    // "Nový kvíz z mapy…", or "Upraviť mapu…" with the open made quiz in it.
    void openNewMapDialog(bool fromQuiz = false);
    void addByName();

    Quiz quiz_;
    QImage source_;     // the teacher's picture before fitting, or the opened folder's blank map
    QImage sourceFull_; // the opened folder's own full map at its own size
    QString fitStatus_;
    QString pictureName_;
    std::vector<engine::Finding> shown_;

    QStackedWidget* pages_ = nullptr;
    QScrollArea* area_ = nullptr;
    MapView* map_ = nullptr;
    QTableView* list_ = nullptr;
    QListWidget* findings_ = nullptr;
    QLabel* findingsTitle_ = nullptr;
    QLabel* fitLabel_ = nullptr;
    QLabel* pointerLabel_ = nullptr;
    QTimer refresh_;
    FullMapWorker* worker_ = nullptr;  // the full map of the places as they are
    FullMapWorker* verdict_ = nullptr; // the names' full map of the folder as opened
    QImage openedFull_;                // the folder's cela.bmp until judged
    NamePlacing* placing_ = nullptr;
    NameDrag* nameDrag_ = nullptr;
    std::unique_ptr<MadeQuiz> made_; // the open quiz's recipe, when the map maker made it
};

} // namespace editor
