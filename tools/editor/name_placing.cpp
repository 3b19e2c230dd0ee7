// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/name_placing.h"

#include "editor/map_view.h"
#include "editor/model/quiz.h"

#include "engine/quiz/rules.h"
#include "engine/text/text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QShortcut>
#include <QStatusBar>
#include <QUndoStack>

namespace editor {

NamePlacing::NamePlacing(Quiz& quiz, MapView& map, QMainWindow& window)
    : QObject(&window), quiz_(quiz), map_(map), window_(window) {
    enterNames = [this] {
        return QInputDialog::getMultiLineText(
            &window_, tr("Vložiť zoznam názvov"),
            tr("Názvy miest, jeden na riadok (alebo stĺpec skopírovaný z tabuľky). Potom "
               "kliknite na mape na každé v poradí zoznamu."),
            QApplication::clipboard()->text());
    };
    fromDialog_ = new QAction(QIcon::fromTheme(QStringLiteral("format-list-unordered")),
                              tr("Vložiť zoznam názvov…"), &window);
    fromDialog_->setObjectName(QStringLiteral("placeNames"));
    connect(fromDialog_, &QAction::triggered, this, [this] {
        const QString text = enterNames();
        if (!text.isEmpty())
            start(text);
    });
    // Ctrl+V of a column copied from a spreadsheet; a text field takes its own Ctrl+V first.
    fromClipboard_ = new QAction(QIcon::fromTheme(QStringLiteral("edit-paste")),
                                 tr("Vložiť názvy zo schránky"), &window);
    fromClipboard_->setObjectName(QStringLiteral("pasteNames"));
    fromClipboard_->setShortcuts(QKeySequence::Paste);
    connect(fromClipboard_, &QAction::triggered, this, [this] {
        const QString text = QApplication::clipboard()->text();
        if (text.trimmed().isEmpty()) {
            window_.statusBar()->showMessage(tr("V schránke nie je žiadny text s názvami."), 5000);
            return;
        }
        start(text);
    });
    for (QAction* a : {fromDialog_, fromClipboard_}) {
        a->setEnabled(false);
        window.addAction(a);
    }
    connect(&quiz_, &Quiz::pictureChanged, this, [this] {
        fromDialog_->setEnabled(quiz_.hasPicture());
        fromClipboard_->setEnabled(quiz_.hasPicture());
    });

    back_ = new QShortcut(QKeySequence(Qt::Key_Backspace), &window, [this] { goBack(); });
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), &window, [this] {
        finish(tr("Vkladanie názvov zastavené: umiestnené %1 z %2.")
                   .arg(queue_->position())
                   .arg(queue_->total()));
    });
    back_->setEnabled(false);
    escape_->setEnabled(false);

    // On the scroll area's viewport, so that it stays in sight wherever the map is scrolled.
    banner_ = new QLabel(map_.parentWidget() ? map_.parentWidget() : &map_);
    banner_->setObjectName(QStringLiteral("namePrompt"));
    banner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette colours = banner_->palette();
    colours.setColor(QPalette::Window, QColor(0xFF, 0xF3, 0xB0));
    colours.setColor(QPalette::WindowText, Qt::black);
    banner_->setPalette(colours);
    // Not the dark surround's roles, which the map's children would take.
    banner_->setBackgroundRole(QPalette::Window);
    banner_->setForegroundRole(QPalette::WindowText);
    banner_->setAutoFillBackground(true);
    banner_->setFrameStyle(QFrame::Box | QFrame::Plain);
    banner_->setMargin(4);
    QFont bold = banner_->font();
    bold.setBold(true);
    banner_->setFont(bold);
    banner_->hide();
    status_ = new QLabel(&window);
    status_->setObjectName(QStringLiteral("namePromptStatus"));
    window.statusBar()->insertPermanentWidget(0, status_, 1);
    status_->hide();

    connect(quiz_.undoStack(), &QUndoStack::indexChanged, this, &NamePlacing::undone);
}

bool NamePlacing::start(const QString& text) {
    if (!quiz_.hasPicture())
        return false;
    stop();
    const NameList list = parseNameList(text);
    NameQueue queue(list.names, quiz_.names());
    QStringList notes;
    if (list.leftOut > 0)
        notes << tr("zoznam je dlhší ako %1 názvov, ďalších %2 sa vynecháva")
                     .arg(MAX_LISTED_NAMES)
                     .arg(list.leftOut);
    if (!queue.skippedNote().isEmpty())
        notes << queue.skippedNote();

    // Names the gazetteer knows go on the map at once, together one step.
    std::size_t located = 0;
    if (locator_ && !queue.done()) {
        const auto found = queue.takeLocated(locator_);
        if (!found.empty()) {
            quiz_.undoStack()->beginMacro(tr("Umiestniť názvy podľa databázy miest"));
            for (const auto& [name, pixel] : found)
                quiz_.addPlace(quiz_.count(), {name, pixel});
            quiz_.undoStack()->endMacro();
            located = found.size();
            notes.prepend(
                tr("%1 podľa databázy miest.")
                    .arg(engine::countOf(static_cast<qsizetype>(located), "umiestnený názov",
                                         "umiestnené názvy", "umiestnených názvov")));
        }
    }

    if (queue.done()) {
        if (located == 0)
            notes.prepend(tr("Zo zoznamu nie je čo umiestniť."));
        window_.statusBar()->showMessage(notes.join(QStringLiteral(" ")), 10000);
        return false;
    }
    queue_ = std::move(queue);
    steps_.clear();
    undoneSteps_.clear();
    note_ = notes.join(QStringLiteral(" "));
    map_.installEventFilter(this);
    back_->setEnabled(true);
    escape_->setEnabled(true);
    map_.select(-1);
    map_.setFocus(Qt::OtherFocusReason);
    ask();
    return true;
}

void NamePlacing::stop() {
    if (!queue_)
        return;
    queue_.reset();
    steps_.clear();
    undoneSteps_.clear();
    map_.removeEventFilter(this);
    back_->setEnabled(false);
    escape_->setEnabled(false);
    banner_->hide();
    status_->hide();
}

void NamePlacing::finish(const QString& message) {
    stop();
    window_.statusBar()->showMessage(message, 10000);
}

void NamePlacing::ask() {
    if (!queue_)
        return;
    if (queue_->done()) {
        finish(tr("Hotovo: všetky názvy zo zoznamu sú na mape (%1).").arg(queue_->total()));
        return;
    }
    const QString prompt = queue_->prompt();
    banner_->setText(prompt);
    banner_->adjustSize();
    banner_->move(6, 6);
    banner_->show();
    banner_->raise();
    // The note about the names left out stays until the first click.
    status_->setText(queue_->position() == 0 && !note_.isEmpty()
                         ? prompt + QStringLiteral(" · ") + note_
                         : prompt + tr(" · Backspace: späť, Esc: koniec"));
    status_->show();
}

void NamePlacing::place(QPoint pixel) {
    const int row = quiz_.count();
    undoneSteps_.clear(); // the push drops what could be redone
    // Refused where the map cannot have it (under an inset's box): the name is asked again.
    if (!quiz_.addPlace(row, {queue_->current(), pixel}))
        return;
    steps_.push_back(quiz_.undoStack()->index());
    queue_->placed(row);
    map_.select(row);
    ask();
}

void NamePlacing::goBack() {
    if (!queue_ || queue_->position() == 0)
        return;
    QUndoStack* undo = quiz_.undoStack();
    if (undo->index() == steps_.back()) {
        undo->undo(); // undone() steps the queue back
        return;
    }
    // Something else was done since: the place made for the name goes as a step of its own.
    undoneSteps_.clear();
    steps_.pop_back();
    const std::optional<int> row = queue_->back();
    if (row && *row < quiz_.count() && quiz_.place(*row).name == queue_->current())
        quiz_.removePlace(*row, tr("Späť na predchádzajúci názov"));
    ask();
}

void NamePlacing::undone(int index) {
    if (!queue_)
        return;
    if (quiz_.undoStack()->count() == 0) {
        stop(); // another quiz
        return;
    }
    bool stepped = false;
    while (!steps_.empty() && index < steps_.back()) {
        const std::optional<int> row = queue_->back();
        undoneSteps_.push_back({steps_.back(), row.value_or(-1)});
        steps_.pop_back();
        stepped = true;
    }
    // A redo brings a click's place back, and the name after it is asked for again.
    while (!undoneSteps_.empty() && index >= undoneSteps_.back().first && !queue_->done()) {
        steps_.push_back(undoneSteps_.back().first);
        queue_->placed(undoneSteps_.back().second);
        undoneSteps_.pop_back();
        stepped = true;
    }
    if (stepped)
        ask();
}

bool NamePlacing::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &map_ || !queue_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A quick second click is the next name, not a rename.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const QPoint pixel = map_.toPixel(mouse->position());
        if (QRect(QPoint(0, 0), engine::QUIZ_FRAME).contains(pixel))
            place(pixel);
        return true;
    }
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    default:
        return false;
    }
}

} // namespace editor
