// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/editor_window.h"

#include "editor/folder_dialog.h"
#include "editor/full_map_worker.h"
#include "editor/made_quiz.h"
#include "editor/map_view.h"
#include "editor/model/name_pins.h"
#include "editor/model/places_table.h"
#include "editor/name_drag.h"
#include "editor/name_field.h"
#include "editor/name_placing.h"
#include "editor/new_map_dialog.h"
#include "editor/quiz_file_dialogs.h"

#include "engine/picture/full_map.h"
#include "engine/picture/labels.h"
#include "engine/picture/picture_fit.h"
#include "engine/quiz/quiz_archive.h"
#include "engine/quiz/quiz_cache.h"
#include "engine/quiz/quiz_writer.h"
#include "engine/text/text.h"
#include "engine/web/web_page.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace editor {

namespace {

constexpr int FINDING_PLACE = Qt::UserRole;
constexpr int FINDING_MEND = Qt::UserRole + 1;
constexpr int FINDING_INDEX = Qt::UserRole + 2;
// A mend of the editor's own, beside the checker's.
constexpr int FIT_TO_FRAME = -1;
// More places than this the editor does not open: its list and map would not keep up.
constexpr std::size_t MAX_PLACES = 100000;

QString mendText(engine::Mend mend) {
    switch (mend) {
    case engine::Mend::DropStrayRecord:
        return QObject::tr("Opraviť: odstrániť prázdny záznam");
    case engine::Mend::DropByteOrderMark:
        return QObject::tr("Opraviť: odstrániť značku BOM");
    case engine::Mend::ConvertToUtf8:
        return QObject::tr("Opraviť: previesť názvy do UTF-8");
    case engine::Mend::None:
        break;
    }
    return {};
}

// A map picture as the quiz shows one of another size: from the top-left corner, cut where
// it is larger, white where it is smaller.
QImage asQuizShowsIt(const QImage& picture) {
    if (picture.size() == engine::QUIZ_FRAME)
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage out(engine::QUIZ_FRAME, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, picture);
    return out;
}

// A blank map saved with its dots gets them lifted off, so that a moved place leaves no dot
// behind: each zone takes the colour most common round it. Only when every place's zone is
// a whole dot; otherwise the picture has dots of its own (or none), and they stay.
bool liftDots(QImage& picture, const std::vector<Place>& places) {
    if (places.empty())
        return false;
    const QRect frame = picture.rect();
    for (const Place& p : places) {
        const QRect zone = engine::clickZone(p.pos).intersected(frame);
        if (zone.isEmpty())
            continue;
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            for (int x = zone.left(); x <= zone.right(); ++x) {
                if (picture.pixel(x, y) != engine::DOT_COLOUR)
                    return false;
            }
        }
    }
    QImage lifted = picture;
    for (const Place& p : places) {
        const QRect zone = engine::clickZone(p.pos).intersected(frame);
        const QRect ring = zone.adjusted(-1, -1, 1, 1).intersected(frame);
        std::map<QRgb, int> seen;
        for (int y = ring.top(); y <= ring.bottom(); ++y) {
            for (int x = ring.left(); x <= ring.right(); ++x) {
                const QRgb c = picture.pixel(x, y);
                if (!zone.contains(x, y) && c != engine::DOT_COLOUR)
                    ++seen[c];
            }
        }
        QRgb fill = qRgb(255, 255, 255);
        int most = 0;
        for (const auto& [colour, n] : seen) {
            if (n > most) {
                most = n;
                fill = colour;
            }
        }
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            for (int x = zone.left(); x <= zone.right(); ++x)
                lifted.setPixel(x, y, fill);
        }
    }
    picture = lifted;
    return true;
}

} // namespace

EditorWindow::EditorWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("EditorWindow"));
    dialogs.ask = [this](const QString& text, QMessageBox::StandardButtons buttons) {
        return QMessageBox::question(this, tr("Kolvara – tvorba kvízu"), text, buttons);
    };
    dialogs.tell = [this](const QString& text) {
        QMessageBox::warning(this, tr("Kolvara – tvorba kvízu"), text);
    };
    dialogs.chooseFolder = [this] {
        return FolderDialog::choose(this, tr("Priečinok pre kvíz"), QDir::homePath());
    };
    dialogs.chooseQuizFile = [this] { return chooseQuizFileToSave(this); };
    dialogs.choosePicture = [this] {
        QStringList patterns;
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            patterns << QStringLiteral("*.") + QString::fromLatin1(format);
        return QFileDialog::getOpenFileName(
            this, tr("Obrázok mapy"), QDir::homePath(),
            tr("Obrázky (%1);;Všetky súbory (*)").arg(patterns.join(QLatin1Char(' '))));
    };
    dialogs.chooseQuiz = [this] { return chooseQuizToOpen(this); };
    acceptDroppedFiles(this, [this](const QString& path) { openPath(path); });
    dialogs.chooseWebPage = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, tr("Webová stránka s kvízom"), suggested,
                                            tr("Webové stránky (*.html)"));
    };
    dialogs.chooseOne = [this](const QString& text, const QStringList& items) {
        bool ok = false;
        const QString item =
            QInputDialog::getItem(this, tr("Vyberte miesto"), text, items, 0, false, &ok);
        return ok ? static_cast<int>(items.indexOf(item)) : -1;
    };
    dialogs.chooseName = [this] {
        return QInputDialog::getText(this, tr("Pridať miesto podľa názvu"),
                                     tr("Názov miesta (nájde sa v území kvízu):"));
    };
    dialogs.chooseColour = [this](QColor now) {
        return QColorDialog::getColor(now, this, tr("Farba okrajov"));
    };

    refresh_.setSingleShot(true);
    refresh_.setInterval(150);
    connect(&refresh_, &QTimer::timeout, this, &EditorWindow::refreshLive);

    buildActions();
    pages_ = new QStackedWidget(this);
    pages_->addWidget(buildWelcome());
    pages_->addWidget(buildEditor());
    setCentralWidget(pages_);
    placing_ = new NamePlacing(quiz_, *map_, *this);
    nameDrag_ = new NameDrag(quiz_, *map_);
    buildMenus();

    fitLabel_ = new QLabel(this);
    pointerLabel_ = new QLabel(this);
    statusBar()->addPermanentWidget(pointerLabel_);
    statusBar()->addPermanentWidget(fitLabel_);
    connect(&quiz_, &Quiz::refused, this,
            [this](const QString& why) { statusBar()->showMessage(why, 8000); });

    connect(&quiz_, &Quiz::changed, this, &EditorWindow::scheduleRefresh);
    worker_ = new FullMapWorker(this);
    connect(worker_, &FullMapWorker::made, this, &EditorWindow::fullMapMade);
    verdict_ = new FullMapWorker(this);
    connect(verdict_, &FullMapWorker::made, this, &EditorWindow::openedFullMapJudged);
    connect(quiz_.undoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::updateTitle);
    updateTitle();
    updateActions();
    resize(1200, 760);
}

EditorWindow::~EditorWindow() = default;

QAction* EditorWindow::action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

void EditorWindow::buildActions() {
    const auto make = [this](const char* name, const QString& text, const QString& icon,
                             QList<QKeySequence> keys, auto slot) {
        auto* a = new QAction(QIcon::fromTheme(icon), text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcuts(keys);
        connect(a, &QAction::triggered, this, slot);
        addAction(a); // its keys work wherever the focus is in the window
        return a;
    };
    make("openPicture", tr("Otvoriť obrázok mapy…"), QStringLiteral("document-new"),
         {QKeySequence::Open}, [this] {
             const QString path = dialogs.choosePicture();
             if (!path.isEmpty())
                 openPicture(path);
         });
    make("newFromMap", tr("Nový kvíz z mapy…"), QStringLiteral("applications-science"),
         {QKeySequence::New}, [this] { openNewMapDialog(); });
    make("openQuiz", tr("Otvoriť kvíz…"), QStringLiteral("document-open"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)}, [this] {
             const QString path = dialogs.chooseQuiz();
             if (!path.isEmpty())
                 openPath(path);
         });
    make("save", tr("Uložiť"), QStringLiteral("document-save"), {QKeySequence::Save},
         [this] { save(); });
    make("saveAs", tr("Uložiť ako…"), QStringLiteral("document-save-as"), {QKeySequence::SaveAs},
         [this] { saveAs(); });
    make("saveAsFile", tr("Uložiť ako súbor kvízu…"), QStringLiteral("document-send"), {},
         [this] { saveAsQuizFile(); });
    make("try", tr("Vyskúšať"), QStringLiteral("media-playback-start"), {QKeySequence(Qt::Key_F5)},
         [this] { tryQuiz(); });
    make("exportWeb", tr("Exportovať ako webovú stránku…"), QStringLiteral("text-html"), {},
         [this] { exportWebPage(); });
    make("quit", tr("Koniec"), QStringLiteral("application-exit"), {QKeySequence::Quit},
         [this] { close(); });

    QAction* undo = quiz_.undoStack()->createUndoAction(this, tr("Späť"));
    undo->setObjectName(QStringLiteral("undo"));
    undo->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo")));
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = quiz_.undoStack()->createRedoAction(this, tr("Znova"));
    redo->setObjectName(QStringLiteral("redo"));
    redo->setIcon(QIcon::fromTheme(QStringLiteral("edit-redo")));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addAction(undo);
    addAction(redo);

    make("rename", tr("Premenovať"), QStringLiteral("edit-rename"), {QKeySequence(Qt::Key_F2)},
         [this] {
             if (list_->hasFocus() && list_->currentIndex().isValid())
                 list_->edit(list_->currentIndex().siblingAtColumn(PlacesTable::NameColumn));
             else
                 map_->renameCurrent();
         });
    make("remove", tr("Odstrániť"), QStringLiteral("edit-delete"), {QKeySequence(Qt::Key_Delete)},
         [this] {
             const int i = map_->current();
             if (i >= 0) {
                 quiz_.removePlace(i);
                 if (quiz_.count() > 0)
                     map_->select(std::min(i, quiz_.count() - 1));
             }
         });
    make("moveUp", tr("Posunúť vyššie"), QStringLiteral("go-up"),
         {QKeySequence(Qt::ALT | Qt::Key_Up)}, [this] {
             const int i = map_->current();
             if (i > 0) {
                 quiz_.moveInOrder(i, -1);
                 map_->select(i - 1);
             }
         });
    make("moveDown", tr("Posunúť nižšie"), QStringLiteral("go-down"),
         {QKeySequence(Qt::ALT | Qt::Key_Down)}, [this] {
             const int i = map_->current();
             if (i >= 0 && i + 1 < quiz_.count()) {
                 quiz_.moveInOrder(i, 1);
                 map_->select(i + 1);
             }
         });

    make("zoomIn", tr("Priblížiť"), QStringLiteral("zoom-in"),
         {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         [this] { map_->zoomIn(); });
    make("zoomOut", tr("Oddialiť"), QStringLiteral("zoom-out"), {QKeySequence::ZoomOut},
         [this] { map_->zoomOut(); });
    make("zoomReset", tr("Skutočná veľkosť"), QStringLiteral("zoom-original"),
         {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { map_->setZoom(1); });
    QAction* full = make("fullMap", tr("Celá mapa"), QStringLiteral("view-preview"),
                         {QKeySequence(Qt::CTRL | Qt::Key_M)}, [this](bool on) {
                             map_->setShowFull(on);
                             if (on)
                                 refreshLive();
                         });
    full->setCheckable(true);
    full->setToolTip(tr("Ukázať mapu s názvami, ako ju uvidia žiaci"));

    QAction* dots = make("dots", tr("Body na slepej mape"), QString(), {},
                         [this](bool on) { quiz_.setDots(on); });
    dots->setCheckable(true);
    dots->setChecked(true);
    make("margin", tr("Farba okrajov…"), QStringLiteral("color-fill"), {},
         [this] { chooseMargin(); });
    make("addByName", tr("Pridať miesto podľa názvu…"), QStringLiteral("list-add"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)}, [this] { addByName(); });
    make("editMap", tr("Upraviť mapu…"), QString(), {}, [this] { openNewMapDialog(true); });
    make("ownFull", tr("Vlastná plná mapa…"), QString(), {}, [this] { chooseOwnFullMap(); });
    make("namesFull", tr("Plná mapa z názvov"), QString(), {},
         [this] { quiz_.setOwnFullMap(QImage()); });
}

void EditorWindow::buildMenus() {
    // An empty name is a separator.
    const auto fill = [this](QWidget* into, const char* name) {
        if (*name)
            into->addAction(action(QString::fromLatin1(name)));
        else if (auto* menu = qobject_cast<QMenu*>(into))
            menu->addSeparator();
        else
            static_cast<QToolBar*>(into)->addSeparator();
    };
    QMenu* file = menuBar()->addMenu(tr("&Súbor"));
    for (const char* name : {"openPicture", "newFromMap", "openQuiz", "", "save", "saveAs",
                             "saveAsFile", "", "try", "exportWeb", "", "quit"})
        fill(file, name);
    QMenu* edit = menuBar()->addMenu(tr("Úp&ravy"));
    for (const char* name : {"undo", "redo", "", "placeNames", "pasteNames", "addByName", "",
                             "rename", "remove", "", "moveUp", "moveDown"})
        fill(edit, name);
    QMenu* view = menuBar()->addMenu(tr("&Zobraziť"));
    for (const char* name : {"zoomIn", "zoomOut", "zoomReset", "", "fullMap"})
        fill(view, name);
    QMenu* map = menuBar()->addMenu(tr("&Mapa"));
    for (const char* name : {"editMap", "", "dots", "margin", "", "ownFull", "namesFull"})
        fill(map, name);

    QToolBar* tools = addToolBar(tr("Nástroje"));
    tools->setObjectName(QStringLiteral("tools"));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const char* name : {"openPicture", "openQuiz", "save", "", "undo", "redo", "", "zoomOut",
                             "zoomIn", "", "fullMap", "", "try"})
        fill(tools, name);
}

// A made quiz knows its area: the name is looked up and the place put where it lies.
void EditorWindow::addByName() {
    if (!made_)
        return;
    const QString name = dialogs.chooseName().trimmed();
    if (name.isEmpty())
        return;
    QString why;
    std::optional<QPoint> at = made_->position(name, why);
    // Several places of the name: the teacher chooses, never the largest unasked.
    if (const auto candidates = made_->candidates(name); !at && !candidates.empty()) {
        QStringList items;
        for (const engine::GeoPlace* c : candidates)
            items << candidateLabel(*made_->store(), *c);
        const int chosen =
            dialogs.chooseOne(tr("Miesto „%1“ je v území viackrát:").arg(name), items);
        if (chosen < 0)
            return;
        at = made_->position(name, *candidates[static_cast<std::size_t>(chosen)]);
        why = tr("leží mimo mapy");
    }
    if (!at) {
        dialogs.tell(tr("Miesto „%1“ sa nepridalo: %2").arg(name, why));
        return;
    }
    if (quiz_.addPlace(quiz_.count(), {name.toStdString(), *at}))
        map_->select(quiz_.count() - 1);
}

// The dialog opens beside the window (not blocking it); its quiz opens as any quiz.
void EditorWindow::openNewMapDialog(bool fromQuiz) {
    if (fromQuiz && !made_)
        return;
    // The quiz made again starts from the saved one, so that nothing is asked once it is made.
    if (fromQuiz && quiz_.isDirty() &&
        (dialogs.ask(tr("Mapa sa vyrobí znova z uloženého kvízu. Uložiť ho teraz?"),
                     QMessageBox::Save | QMessageBox::Cancel) != QMessageBox::Save ||
         !save()))
        return;
    if (!maybeKeepChanges())
        return;
    std::shared_ptr<const engine::GeoStore> store;
    try {
        store = shippedStore();
    } catch (const engine::GeoError& e) {
        dialogs.tell(e.message());
        return;
    }
    auto* dialog = new NewMapDialog(
        store, [this] { return dialogs.chooseFolder(); },
        [this](const QString& question) {
            return dialogs.ask(question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (fromQuiz)
        dialog->prefill(made_->recipe(quiz_.places(), quiz_.folder()), quiz_.folder());
    connect(dialog, &QDialog::accepted, this, [this, dialog] { openFolder(dialog->madeFolder()); });
    dialog->open();
}

QWidget* EditorWindow::buildWelcome() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(2);
    auto* title = new QLabel(tr("<h2>Nový kvíz z obrázka mapy</h2>"
                                "<p>Otvorte obrázok mapy (PNG, JPEG, BMP, GIF, …) a klikaním na "
                                "mapu pridajte miesta, ktoré majú žiaci nájsť.<br>"
                                "Alebo otvorte priečinok s hotovým kvízom a upravte ho.</p>"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    layout->addWidget(title);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const char* name : {"openPicture", "newFromMap", "openQuiz"}) {
        QAction* a = action(QString::fromLatin1(name));
        auto* button = new QPushButton(a->icon(), a->text());
        button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
        button->setMinimumHeight(40);
        connect(button, &QPushButton::clicked, a, &QAction::trigger);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch(3);
    return page;
}

QWidget* EditorWindow::buildEditor() {
    list_ = new QTableView;
    list_->setObjectName(QStringLiteral("places"));
    // The table goes with the quiz, which the list outlives: the list is then left empty.
    list_->setModel(new PlacesTable(quiz_, &quiz_));
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    list_->setItemDelegateForColumn(PlacesTable::NameColumn, new NameDelegate(list_));
    list_->horizontalHeader()->setSectionResizeMode(PlacesTable::NameColumn, QHeaderView::Stretch);
    // x and y need a sign and five digits at most: sized once, not measured over the rows at
    // every edit, which costs milliseconds with thousands of places.
    const int digits = list_->fontMetrics().horizontalAdvance(QStringLiteral("-00000")) + 12;
    for (const int column : {PlacesTable::XColumn, PlacesTable::YColumn}) {
        list_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        list_->horizontalHeader()->resizeSection(column, digits);
    }
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    list_->setAccessibleName(tr("Miesta"));

    area_ = new QScrollArea;
    area_->setAlignment(Qt::AlignCenter);
    area_->setBackgroundRole(QPalette::Dark);
    map_ = new MapView(quiz_, *list_->selectionModel());
    map_->setScrollArea(area_);
    area_->setWidget(map_);
    area_->setWidgetResizable(false);

    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                if (now.isValid()) {
                    list_->scrollTo(now);
                    const QPoint at = map_->toWidget(quiz_.place(now.row()).pos);
                    area_->ensureVisible(at.x(), at.y(), 40, 40);
                }
                updateActions();
            });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EditorWindow::updateActions);
    connect(map_, &MapView::hovered, this, [this](QPoint p, bool inside) {
        pointerLabel_->setText(inside ? QStringLiteral("x %1, y %2").arg(p.x()).arg(p.y())
                                      : QString());
    });
    connect(map_, &MapView::zoomChanged, this, [this](double zoom) {
        statusBar()->showMessage(tr("Zväčšenie %1 %").arg(std::lround(zoom * 100)), 2000);
    });

    findings_ = new QListWidget;
    findings_->setObjectName(QStringLiteral("findings"));
    findings_->setWordWrap(true);
    findings_->setAccessibleName(tr("Zistenia"));
    connect(findings_, &QListWidget::itemClicked, this, &EditorWindow::findingClicked);
    findingsTitle_ = new QLabel;
    findingsTitle_->setObjectName(QStringLiteral("findingsTitle"));

    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    auto* placesTitle = new QLabel(tr("<b>Miesta</b> (v poradí súboru body.txt; pri "
                                      "prekrytí platí skoršie)"));
    placesTitle->setWordWrap(true);
    sideLayout->addWidget(placesTitle);
    auto* splitter = new QSplitter(Qt::Vertical);
    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(list_);
    auto* orderButtons = new QHBoxLayout;
    for (const char* name : {"moveUp", "moveDown", "rename", "remove"}) {
        QAction* a = action(QString::fromLatin1(name));
        auto* button = new QPushButton(a->icon(), a->text());
        button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
        connect(button, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::enabledChanged, button, &QWidget::setEnabled);
        orderButtons->addWidget(button);
    }
    topLayout->addLayout(orderButtons);
    splitter->addWidget(top);
    auto* bottom = new QWidget;
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(findingsTitle_);
    bottomLayout->addWidget(findings_);
    splitter->addWidget(bottom);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    sideLayout->addWidget(splitter);

    auto* main = new QSplitter(Qt::Horizontal);
    main->addWidget(area_);
    main->addWidget(side);
    main->setStretchFactor(0, 1);
    main->setSizes({800, 380});
    return main;
}

void EditorWindow::showEditor() {
    pages_->setCurrentIndex(1);
    map_->setFocus();
    updateActions();
    updateTitle();
    refreshLive();
}

void EditorWindow::updateTitle() {
    QString title = tr("Kolvara – tvorba kvízu");
    if (quiz_.hasPicture()) {
        const QString name = quiz_.folder().isEmpty() ? tr("nový kvíz na %1").arg(pictureName_)
                                                      : QDir::toNativeSeparators(quiz_.folder());
        title = QStringLiteral("%1[*] – %2").arg(name, title);
    }
    setWindowTitle(title);
    setWindowModified(quiz_.isDirty());
}

void EditorWindow::updateActions() {
    const bool open = quiz_.hasPicture();
    const int i = map_ ? map_->current() : -1;
    for (const char* name : {"save", "saveAs", "try", "exportWeb", "zoomIn", "zoomOut", "zoomReset",
                             "fullMap", "dots", "ownFull"})
        action(QString::fromLatin1(name))->setEnabled(open);
    // A margin colour fits the picture again, which must not move it under the places.
    action(QStringLiteral("margin"))
        ->setEnabled(open && !source_.isNull() &&
                     quiz_.quirks().blankFileSize == engine::QUIZ_FRAME);
    action(QStringLiteral("namesFull"))->setEnabled(open && !quiz_.ownFullMap().isNull());
    action(QStringLiteral("addByName"))->setEnabled(open && made_);
    action(QStringLiteral("editMap"))->setEnabled(open && made_);
    action(QStringLiteral("rename"))->setEnabled(i >= 0);
    action(QStringLiteral("remove"))->setEnabled(i >= 0);
    action(QStringLiteral("moveUp"))->setEnabled(i > 0);
    action(QStringLiteral("moveDown"))->setEnabled(i >= 0 && i + 1 < quiz_.count());
    QAction* dots = action(QStringLiteral("dots"));
    const QSignalBlocker quiet(dots);
    dots->setChecked(quiz_.dots());
}

void EditorWindow::scheduleRefresh() {
    updateActions();
    // A full map of the places as they were is no use any more.
    worker_->stopUnless(quiz_.revision());
    refresh_.start();
}

void EditorWindow::refreshNow() {
    refresh_.stop();
    if (!quiz_.hasPicture())
        return;
    // Whether the opened full map is the names' own decides what the full map is made of; a
    // running job of these places is waited for rather than done again.
    if (verdict_->busy())
        verdict_->finishNow(verdict_->revision());
    worker_->finishNow(quiz_.revision());
    if (!quiz_.fullMapReady() && worker_->busy())
        worker_->finishNow(quiz_.revision()); // the one for these places, started meanwhile
    quiz_.fullMap();
    refreshFindings();
    map_->update();
}

void EditorWindow::refreshLive() {
    if (!quiz_.hasPicture())
        return;
    refreshFindings();
    map_->update();
    if (!quiz_.fullMapReady())
        startFullMap();
}

void EditorWindow::startFullMap() {
    worker_->request(quiz_.fullMapJob());
    statusBar()->showMessage(tr("Umiestňujem názvy na plnú mapu…"));
}

void EditorWindow::fullMapMade(std::uint64_t revision, Quiz::MadeFullMap made) {
    quiz_.setFullMap(revision, std::move(made));
    if (!quiz_.fullMapReady()) {
        startFullMap(); // the places changed meanwhile
        return;
    }
    statusBar()->clearMessage();
    refreshFindings();
    map_->update();
}

void EditorWindow::openedFullMapJudged(std::uint64_t revision, Quiz::MadeFullMap made) {
    if (made.image != openedFull_)
        return; // the teacher's own
    const bool unchanged = revision == quiz_.revision();
    if (!quiz_.dropOpenedFullMap(openedFull_))
        return;
    sourceFull_ = QImage();
    openedFull_ = QImage();
    if (unchanged)
        quiz_.setFullMap(quiz_.revision(), std::move(made));
    updateActions();
}

void EditorWindow::refreshFindings() {
    shown_ = quiz_.findings();
    if (!quiz_.fullMapProblem().isEmpty()) {
        shown_.push_back(
            {engine::Finding::Severity::Error,
             tr("plnú mapu nemožno urobiť s názvami: %1").arg(quiz_.fullMapProblem())});
    }
    for (std::size_t i : quiz_.unplaced()) {
        if (i < static_cast<std::size_t>(quiz_.count())) {
            shown_.push_back({engine::Finding::Severity::Warning,
                              tr("názov %1 sa na plnú mapu nezmestil; posuňte miesto alebo "
                                 "niektoré susedné vynechajte")
                                  .arg(engine::inQuotes(quiz_.place(static_cast<int>(i)).name)),
                              {i}});
        }
    }
    for (engine::Finding& f : pinFindings(quiz_.points(), quiz_.names(), quiz_.fullMapLabels(),
                                          pinsFor(quiz_.pins(), quiz_.names())))
        shown_.push_back(std::move(f));
    // A new quiz with no place yet is no error, only a start.
    const bool empty = quiz_.count() == 0 && quiz_.folder().isEmpty();
    if (empty) {
        std::erase_if(shown_, [](const engine::Finding& f) {
            return f.places.empty() && f.text.contains(QStringLiteral("žiadne mesto"));
        });
    }
    std::map<int, MapView::Mark> marks;
    for (const engine::Finding& f : shown_) {
        if (f.places.empty())
            continue;
        const bool error = f.severity == engine::Finding::Severity::Error;
        auto [it, fresh] = marks.emplace(static_cast<int>(f.places.front()),
                                         error ? MapView::Mark::Error : MapView::Mark::Warning);
        if (!fresh && error)
            it->second = MapView::Mark::Error;
    }
    // A long list is read from the top: past a hundred lines it only costs time. The lines
    // are set in place, so that an edit relays out only those whose text changed.
    struct Row {
        QString text;
        QIcon icon;
        QVariant index, place, mend;
        bool link = false; // a mend: bold, in the link colour
    };
    std::vector<Row> rows;
    const QIcon errorIcon = QIcon::fromTheme(QStringLiteral("dialog-error"));
    const QIcon warningIcon = QIcon::fromTheme(QStringLiteral("dialog-warning"));
    const QIcon mendIcon = QIcon::fromTheme(QStringLiteral("tools-check-spelling"));
    const std::size_t listed = std::min(shown_.size(), LISTED_FINDINGS);
    for (std::size_t k = 0; k < listed; ++k) {
        const engine::Finding& f = shown_[k];
        const bool error = f.severity == engine::Finding::Severity::Error;
        rows.push_back(
            {(error ? tr("Chyba: ") : tr("Varovanie: ")) + f.text,
             error ? errorIcon : warningIcon,
             static_cast<int>(k),
             f.places.empty() ? QVariant() : QVariant(static_cast<int>(f.places.front())),
             {}});
        if (f.mend != engine::Mend::None)
            rows.push_back({mendText(f.mend), mendIcon, {}, {}, static_cast<int>(f.mend), true});
    }
    const BodyQuirks& quirks = quiz_.quirks();
    if ((quirks.blankFileSize != engine::QUIZ_FRAME || quirks.fullFileSize != engine::QUIZ_FRAME) &&
        !source_.isNull()) {
        rows.push_back({tr("Opraviť: prispôsobiť obrázky rámu %1 × %2 (miesta sa posunú s "
                           "obrázkom)")
                            .arg(engine::QUIZ_FRAME.width())
                            .arg(engine::QUIZ_FRAME.height()),
                        {},
                        {},
                        {},
                        FIT_TO_FRAME,
                        true});
    }
    if (shown_.size() > listed) {
        rows.push_back({tr("… a ďalších %1 (opravte najprv tie vyššie)")
                            .arg(engine::countOf(static_cast<qsizetype>(shown_.size() - listed),
                                                 "zistenie", "zistenia", "zistení")),
                        {},
                        {},
                        {},
                        {}});
    }
    const QSignalBlocker quiet(findings_);
    while (findings_->count() > static_cast<int>(rows.size()))
        delete findings_->takeItem(findings_->count() - 1);
    QFont bold = findings_->font();
    bold.setBold(true);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        QListWidgetItem* item = static_cast<int>(r) < findings_->count()
                                    ? findings_->item(static_cast<int>(r))
                                    : new QListWidgetItem(findings_);
        item->setText(row.text);
        item->setIcon(row.icon);
        item->setData(FINDING_INDEX, row.index);
        item->setData(FINDING_PLACE, row.place);
        item->setData(FINDING_MEND, row.mend);
        item->setFont(row.link ? bold : findings_->font());
        item->setForeground(row.link ? palette().link() : palette().text());
    }
    if (empty && shown_.empty()) {
        findingsTitle_->setText(tr("<b>Kontrola:</b> %1").arg(FIRST_PLACE_HINT));
    } else if (shown_.empty()) {
        findingsTitle_->setText(tr("<b>Kontrola:</b> v poriadku, bez chýb a varovaní"));
    } else {
        findingsTitle_->setText(tr("<b>Kontrola:</b> %1").arg(engine::summary(shown_).mid(10)));
    }
    map_->setMarks(std::move(marks));
}

void EditorWindow::findingClicked(QListWidgetItem* item) {
    const QVariant mend = item->data(FINDING_MEND);
    if (mend.isValid() && mend.toInt() == FIT_TO_FRAME) {
        const engine::FittedPicture blank = engine::fitPicture(source_, quiz_.margin());
        const QImage own = sourceFull_.isNull()
                               ? quiz_.ownFullMap()
                               : engine::fitPicture(sourceFull_, quiz_.margin()).image;
        quiz_.fitToFrame(blank, own);
        fitStatus_ = blank.status;
        statusBar()->showMessage(tr("Slepá mapa: %1").arg(blank.status), 5000);
        refreshNow();
        return;
    }
    if (mend.isValid()) {
        quiz_.mend(static_cast<engine::Mend>(mend.toInt()));
        refreshNow();
        return;
    }
    const QVariant place = item->data(FINDING_PLACE);
    if (place.isValid() && place.toInt() < quiz_.count())
        map_->select(place.toInt());
}

bool EditorWindow::openPath(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return openFolder(path);
    if (info.fileName() == QString::fromStdString(SUBOR_BODY))
        return openFolder(info.absolutePath());
    if (engine::isQuizFile(path))
        return openQuizFile(path);
    return openPicture(path);
}

bool EditorWindow::openQuizFile(const QString& path) {
    // Opened from where the quiz program would read it; saved back into the file.
    const engine::UnpackedQuiz unpacked = engine::unpackQuizFile(path);
    if (!unpacked.ok()) {
        dialogs.tell(unpacked.error);
        return false;
    }
    if (!openFolder(unpacked.folder))
        return false;
    quiz_.setFolder(QFileInfo(path).absoluteFilePath());
    fitLabel_->setText(tr("Kvíz %1").arg(QDir::toNativeSeparators(quiz_.folder())));
    updateTitle();
    return true;
}

bool EditorWindow::openPicture(const QString& path) {
    if (!maybeKeepChanges())
        return false;
    engine::PictureRead read = engine::readPicture(path);
    if (read.image.isNull()) {
        dialogs.tell(read.error);
        return false;
    }
    const engine::FittedPicture fitted = engine::fitPicture(read.image, Qt::white);
    placing_->setLocator({});
    quiz_.setContext({});
    quiz_.setPlaceRule({});
    made_.reset();
    source_ = std::move(read.image);
    sourceFull_ = QImage();
    fitStatus_ = fitted.status;
    pictureName_ = QFileInfo(path).fileName();
    Opened opened;
    opened.picture = fitted.image;
    worker_->cancel();
    verdict_->cancel();
    openedFull_ = QImage();
    quiz_.reset(std::move(opened));
    fitLabel_->setText(tr("Obrázok %1: %2").arg(pictureName_, fitStatus_));
    statusBar()->showMessage(tr("Kliknite na mapu tam, kde má byť miesto."), 5000);
    showEditor();
    return true;
}

namespace {

// What the quiz's reader says of a folder's body.txt, when the teacher must hear it: why the
// folder is no quiz (refused), or what the editor opens of a file the quiz reads in part.
QString bodyTrouble(const QString& path, const engine::BodyFile& body, bool& refused) {
    refused = body.state == engine::BodyFile::State::Missing ||
              body.state == engine::BodyFile::State::Unreadable;
    if (refused && !body.refused.isEmpty()) {
        return EditorWindow::tr("Priečinok %1 nie je kvíz: body.txt sa nedá čítať, %2.")
            .arg(QDir::toNativeSeparators(path), body.refused);
    }
    if (refused) {
        return EditorWindow::tr("Priečinok %1 nie je kvíz: súbor body.txt %2 (hra hlási „%3“).")
            .arg(QDir::toNativeSeparators(path),
                 body.state == engine::BodyFile::State::Missing ? EditorWindow::tr("v ňom nie je")
                                                                : EditorWindow::tr("sa nedá čítať"),
                 body.readerMessage);
    }
    if (body.records.size() > MAX_PLACES) {
        refused = true;
        const QLocale slovak(QLocale::Slovak);
        return EditorWindow::tr("Kvíz v priečinku %1 má %2 miest, editor ich zvládne najviac %3. "
                                "Na úpravu ho rozdeľte na menšie kvízy.")
            .arg(QDir::toNativeSeparators(path),
                 slovak.toString(static_cast<qulonglong>(body.records.size())),
                 slovak.toString(static_cast<qulonglong>(MAX_PLACES)));
    }
    const bool utf16 = body.encoding == engine::TextEncoding::Utf16LE ||
                       body.encoding == engine::TextEncoding::Utf16BE;
    if (body.state == engine::BodyFile::State::Invalid && utf16) {
        return EditorWindow::tr("body.txt je uložený v kódovaní UTF-16, ktoré hra nečíta (hlási "
                                "„%1“ na riadku %2). Pod zoznamom miest ho jedným klikom "
                                "prevediete do UTF-8.")
            .arg(body.readerMessage)
            .arg(body.errorLine);
    }
    if (body.state == engine::BodyFile::State::Invalid) {
        return EditorWindow::tr("body.txt, riadok %1: hra tu hlási „%2“ a načíta len %3. Editor "
                                "otvorí tie isté záznamy.")
            .arg(body.errorLine)
            .arg(body.readerMessage)
            .arg(engine::countOf(static_cast<qsizetype>(body.records.size()), "záznam", "záznamy",
                                 "záznamov"));
    }
    return {};
}

// The places of the folder's body.txt and what the quiz's reader saw beyond them, with the
// file's bytes for a mend of its encoding.
Opened openedBody(const QString& path, const engine::BodyFile& body) {
    Opened opened;
    opened.folder = QDir(path).absolutePath();
    for (const engine::Record& r : body.records)
        opened.places.push_back({r.name, {r.x, r.y}});
    QFile original(QDir(path).filePath(QString::fromStdString(SUBOR_BODY)));
    if (original.open(QIODevice::ReadOnly))
        opened.quirks.original = original.readAll();
    opened.quirks.strayRecord = body.strayRecord;
    // Only as much as a finding quotes: the quirks are copied with every edit.
    opened.quirks.strayName = body.strayName.substr(0, engine::QUOTED_LENGTH + 1);
    opened.quirks.byteOrderMark = body.byteOrderMark;
    opened.quirks.encoding = body.encoding;
    return opened;
}

// The blank map as the quiz's loader read it for the checker, its dots lifted off; white
// with a note when it cannot be read, which stays an error finding, so that no save writes
// over it without a question. Returns the picture at its own size (null for none), which a
// fit into the frame starts from.
QImage openBlankMap(const engine::PictureFile& blank, Opened& opened, QStringList& notes) {
    opened.quirks.blankState = blank.state;
    opened.quirks.blankReason = blank.reason;
    if (blank.image.isNull()) {
        const QString why = blank.state == engine::PictureFile::State::Missing
                                ? EditorWindow::tr("súbor %1 chýba").arg(SUBOR_SLEPA_MAPA)
                                : blank.reason;
        notes << EditorWindow::tr("Slepá mapa sa nedá načítať (%1); editor ukazuje bielu plochu "
                                  "a uloženie sa najprv opýta, či ju má zapísať namiesto nej.")
                     .arg(why);
        opened.picture = QImage(engine::QUIZ_FRAME, QImage::Format_RGB32);
        opened.picture.fill(Qt::white);
        opened.dots = true;
        return {};
    }
    // Dots come off the picture at its own size, which a fit into the frame starts from.
    QImage picture = blank.image.convertToFormat(QImage::Format_RGB32);
    opened.dots = liftDots(picture, opened.places);
    opened.picture = asQuizShowsIt(picture);
    opened.quirks.blankFileSize = picture.size();
    return picture;
}

// cela.bmp, read on its own: the teacher's own full map until the names are found to make
// it (told on another thread). An unreadable one stays an error finding. Returns the own full
// map at its own size (null for none).
QImage openOwnFullMap(const engine::PictureFile& full, Opened& opened) {
    opened.quirks.fullState = full.state;
    opened.quirks.fullReason = full.reason;
    if (full.image.isNull())
        return {};
    opened.quirks.fullFileSize = full.image.size();
    opened.ownFull = asQuizShowsIt(full.image);
    return full.image;
}

} // namespace

bool EditorWindow::openFolder(const QString& path) {
    if (!maybeKeepChanges())
        return false;
    // A save into the folder that was cut short is finished (or undone) before it is read.
    const engine::SaveRecovery earlier =
        QFileInfo(path).isDir() ? engine::recoverSave(path, rename) : engine::SaveRecovery{};
    if (!earlier.message.isEmpty())
        dialogs.tell(earlier.message);
    const engine::QuizFolder read = engine::readQuizFolder(path);
    bool refused = false;
    const QString trouble = bodyTrouble(path, read.body, refused);
    if (!trouble.isEmpty())
        dialogs.tell(trouble);
    if (refused)
        return false;

    Opened opened = openedBody(path, read.body);
    ReadNamePins pins = readNamePinsFile(path);
    opened.pins = std::move(pins.pins);
    QStringList notes = pins.problems;
    source_ = openBlankMap(read.blank, opened, notes);
    QString recipeProblem;
    made_ = MadeQuiz::open(path, read.blank.image, opened.places, recipeProblem);
    if (!recipeProblem.isEmpty())
        notes << tr("Recept kviz.txt sa nedá použiť (%1); kvíz sa otvára ako každý iný a recept "
                    "pri uložení ostane, ako bol.")
                     .arg(recipeProblem);
    if (made_ && !source_.isNull()) {
        // Drawn again from the recipe: the dots go where the places are now.
        opened.picture = made_->blankWithoutDots();
        opened.dots = true;
        source_ = opened.picture;
    }
    // A pasted list of names finds its places in the recipe's area.
    placing_->setLocator(made_ ? made_->locator() : NameLocator());
    // The full map as the map maker drew it (made_ lives as long as the context is set).
    quiz_.setContext(
        made_ ? Quiz::ContextOf([made = made_.get()](const auto& points, const auto& names) {
            return made->context(points, names);
        })
              : Quiz::ContextOf());
    // A place in an inset's box goes through its projection, so it may stand only where the
    // recipe will put it again.
    quiz_.setPlaceRule(made_ ? Quiz::PlaceRule([made = made_.get()](QPoint p, QString& why) {
        return made->allowed(p, why);
    })
                             : Quiz::PlaceRule());
    sourceFull_ = openOwnFullMap(read.full, opened);
    // Without a blank map to make it of, the full map is the teacher's own for sure.
    openedFull_ = read.blank.image.isNull() ? QImage() : opened.ownFull;
    fitStatus_.clear();
    pictureName_.clear();
    worker_->cancel();
    verdict_->cancel();
    quiz_.reset(std::move(opened));
    if (!openedFull_.isNull()) {
        Quiz::FullMapJob job = quiz_.fullMapJob();
        job.own = QImage();
        verdict_->request(std::move(job));
    }
    fitLabel_->setText(tr("Kvíz %1").arg(QDir::toNativeSeparators(quiz_.folder())));
    showEditor();
    for (const QString& note : notes)
        dialogs.tell(note);
    return true;
}

bool EditorWindow::maybeKeepChanges() {
    if (!quiz_.isDirty())
        return true;
    const auto answer = dialogs.ask(tr("Kvíz má neuložené zmeny. Uložiť ich?"),
                                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Save)
        return save();
    return answer == QMessageBox::Discard;
}

bool EditorWindow::save() {
    if (!quiz_.hasPicture())
        return false;
    if (quiz_.folder().isEmpty())
        return saveAs();
    return writeTo(quiz_.folder());
}

bool EditorWindow::saveAs() {
    return quiz_.hasPicture() && saveAsTo(dialogs.chooseFolder());
}

bool EditorWindow::saveAsQuizFile() {
    return quiz_.hasPicture() && saveAsTo(dialogs.chooseQuizFile());
}

bool EditorWindow::saveAsTo(const QString& folder) {
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    if (engine::isQuizFile(folder) && QFileInfo(folder).absoluteFilePath() != quiz_.folder() &&
        QFileInfo::exists(folder)) {
        const auto answer = dialogs.ask(tr("Súbor %1 už existuje. Nahradiť ho týmto kvízom?")
                                            .arg(QDir::toNativeSeparators(folder)),
                                        QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    } else if (QDir(folder).absolutePath() != quiz_.folder() &&
               QFileInfo::exists(dir.filePath(QString::fromStdString(SUBOR_BODY)))) {
        const auto answer = dialogs.ask(tr("V priečinku %1 už je kvíz. Nahradiť ho týmto?")
                                            .arg(QDir::toNativeSeparators(folder)),
                                        QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    return writeTo(QDir(folder).absolutePath());
}

bool EditorWindow::writeTo(const QString& folder) {
    // The names may still have to be placed on the full map, which takes a while with many.
    statusBar()->showMessage(tr("Ukladám kvíz…"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    refreshNow();
    QApplication::restoreOverrideCursor();
    statusBar()->clearMessage();
    const auto errors = std::count_if(shown_.begin(), shown_.end(), [](const engine::Finding& f) {
        return f.severity == engine::Finding::Severity::Error;
    });
    if (errors > 0) {
        const auto answer =
            dialogs.ask(tr("Kontrola našla v kvíze %1. Hra s nimi nebude fungovať tak, ako má. "
                           "Uložiť kvíz aj tak?")
                            .arg(engine::countOf(errors, "chybu", "chyby", "chýb")),
                        QMessageBox::Save | QMessageBox::Cancel);
        if (answer != QMessageBox::Save)
            return false;
    }
    engine::Quiz out;
    out.records = quiz_.records();
    out.blank = quiz_.blankMap();
    out.full = quiz_.fullMap();
    const bool file = engine::isQuizFile(folder);
    // The names moved by hand go with the quiz, in the same change; none left, no file.
    const QByteArray pins = writeNamePins(quiz_.pins(), quiz_.names());
    out.more.push_back({QString::fromLatin1(NAME_PINS_FILE), pins, pins.isEmpty()});
    // A made quiz's recipe follows its places.
    if (made_)
        out.more.push_back({QString::fromLatin1(engine::RECIPE_FILE),
                            made_->recipeFor(quiz_.places(), folder), false});
    const QString failed =
        file ? engine::writeQuizFileVia(
                   folder, [&](const QString& scratch) { return engine::writeQuiz(scratch, out); })
             : engine::writeQuiz(folder, out, rename);
    if (!failed.isEmpty()) {
        dialogs.tell((file ? tr("Kvíz sa nepodarilo uložiť do súboru %1: %2. Súbor, ktorý tam bol, "
                                "ostal bez zmeny.")
                           : tr("Kvíz sa nepodarilo uložiť do priečinka %1: %2. Súbory, ktoré tam "
                                "boli, ostali bez zmeny."))
                         .arg(QDir::toNativeSeparators(folder), failed));
        return false;
    }
    quiz_.setFolder(folder);
    quiz_.markSaved();
    updateTitle();
    fitLabel_->setText(tr("Kvíz %1").arg(QDir::toNativeSeparators(folder)));
    statusBar()->showMessage(tr("Uložené do %1").arg(QDir::toNativeSeparators(folder)), 5000);
    return true;
}

bool EditorWindow::exportWebPage() {
    if (!quiz_.hasPicture())
        return false;
    const QFileInfo opened(quiz_.folder()); // a folder, or a quiz file NAME.kolvara
    const QString name = quiz_.folder().isEmpty() ? tr("kviz")
                         : opened.isFile()        ? opened.completeBaseName()
                                                  : opened.fileName();
    QString path = dialogs.chooseWebPage(
        QDir(quiz_.folder().isEmpty() ? QDir::homePath() : QFileInfo(quiz_.folder()).path())
            .filePath(name + QStringLiteral(".html")));
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive) &&
        !path.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive))
        path += QStringLiteral(".html");
    refreshNow(); // the page gets the quiz as a save would write it, its full map finished
    engine::web::WebQuiz page;
    page.title = name;
    page.records = quiz_.records();
    page.blank = quiz_.blankMap();
    page.full = quiz_.fullMap();
    const QString failed = engine::web::writeWebPage(path, page);
    if (!failed.isEmpty()) {
        dialogs.tell(failed);
        return false;
    }
    statusBar()->showMessage(tr("Webová stránka: %1").arg(QDir::toNativeSeparators(path)), 5000);
    return true;
}

QString EditorWindow::quizProgram() {
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kolvara"));
    const QFileInfo info(beside);
    if (info.isFile() && info.isExecutable())
        return beside;
    return QStandardPaths::findExecutable(QStringLiteral("kolvara"));
}

bool EditorWindow::tryQuiz() {
    if (!quiz_.hasPicture())
        return false;
    if ((quiz_.isDirty() || quiz_.folder().isEmpty()) && !save())
        return false;
    const QString program = quizProgram();
    if (program.isEmpty()) {
        dialogs.tell(tr("Hra kolvara sa nenašla (ani vedľa editora, ani v PATH); nainštalujte ju "
                        "a skúste znova."));
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(quiz_.folder());
    if (!process.startDetached()) {
        dialogs.tell(tr("Hru %1 sa nepodarilo spustiť: %2").arg(program, process.errorString()));
        return false;
    }
    statusBar()->showMessage(
        tr("Hra beží v priečinku %1").arg(QDir::toNativeSeparators(quiz_.folder())), 5000);
    return true;
}

void EditorWindow::chooseMargin() {
    if (source_.isNull())
        return;
    const QColor colour = dialogs.chooseColour(quiz_.margin());
    if (!colour.isValid() || colour == quiz_.margin())
        return;
    quiz_.setPictureAndMargin(engine::fitPicture(source_, colour).image, colour);
}

void EditorWindow::chooseOwnFullMap() {
    const QString path = dialogs.choosePicture();
    if (path.isEmpty())
        return;
    const engine::PictureRead read = engine::readPicture(path);
    if (read.image.isNull()) {
        dialogs.tell(read.error);
        return;
    }
    quiz_.setOwnFullMap(engine::fitPicture(read.image, quiz_.margin()).image);
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (maybeKeepChanges())
        event->accept();
    else
        event->ignore();
}

} // namespace editor
