// SPDX-License-Identifier: GPL-3.0-or-later
#include "opener/chooser_window.h"

#include "engine/quiz/dropped_path.h"
#include "engine/quiz/quiz_archive.h"

#include "atlas/mapa.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace opener {

namespace {

// Shows the shelf and the recent quizzes in two lists and starts the one chosen. Items carry their
// path and a remember flag as data. Enter, double click, the start button, the file dialog and a
// drop all end in ChooserWindow::open, which closes the window only when the quiz has started;
// otherwise the message goes to tell and the window stays.
constexpr QSize THUMBNAIL(154, 116); // a fifth of the quiz's 770 × 580
constexpr int PATH_ROLE = Qt::UserRole;
// False on shelf items and true on recent ones, so starting a shelf quiz leaves the recent list as
// it is.
constexpr int REMEMBER_ROLE = Qt::UserRole + 1;

// Enter on a list starts its quiz, as a double click does.
class QuizList : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Must be set before a key arrives, since calling an empty std::function throws;
    // ChooserWindow's constructor sets it on both lists.
    std::function<void(QListWidgetItem*)> onStart;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The base class can emit itemActivated for Enter, which is connected to startItem as
        // well. Returning without calling it keeps one key press from starting the quiz twice.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
            onStart(currentItem());
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

} // namespace

// Gives a null image when the map is missing, unreadable or too big; the chooser then lists the
// quiz without a picture.
QImage quizThumbnail(const QString& folder) {
    QImageReader reader(QDir(folder).filePath(SUBOR_SLEPA_MAPA), "BMP");
    // Big pictures are refused rather than decoded for a thumbnail.
    if (!reader.canRead() || reader.size().width() * qint64(reader.size().height()) > 16'000'000)
        return {};
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    // The picture fits inside the box without being stretched: 770 × 580 fills it exactly, while
    // 1000 × 500 becomes 154 × 77.
    return image.scaled(THUMBNAIL, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

ChooserWindow::ChooserWindow(const std::vector<ShelfQuiz>& shelf, const QStringList& recent,
                             QWidget* parent)
    : QWidget(parent) {
    setWindowTitle(tr("Kolvara – výber kvízu"));
    setAcceptDrops(true);
    // tell and chooseQuiz are looked up at the moment of use, so replacing them after construction
    // takes effect.
    tell = [this](const QString& text) { QMessageBox::warning(this, tr("Kolvara"), text); };
    chooseQuiz = [this] {
        return QFileDialog::getOpenFileName(
            this, tr("Otvoriť kvíz"), QDir::homePath(),
            tr("Kvíz (*.%1 body.txt);;Všetky súbory (*)").arg(engine::QUIZ_FILE_SUFFIX));
    };

    auto* heading = new QLabel(tr("Vyberte kvíz a stlačte Enter alebo naň dvakrát kliknite."));
    // The local pointer keeps the QuizList type, needed further down to set onStart; the member is
    // a plain QListWidget.
    auto* shelfList = new QuizList;
    shelf_ = shelfList;
    shelf_->setObjectName(QStringLiteral("shelf"));
    shelf_->setViewMode(QListView::IconMode);
    shelf_->setIconSize(THUMBNAIL);
    // Each cell is 194 × 168, which leaves room under the picture for a wrapped title.
    shelf_->setGridSize(THUMBNAIL + QSize(40, 52));
    shelf_->setResizeMode(QListView::Adjust);
    shelf_->setMovement(QListView::Static);
    shelf_->setWordWrap(true);
    shelf_->setUniformItemSizes(true);
    for (const ShelfQuiz& quiz : shelf) {
        // Passing the list as parent adds the item to it and gives the list ownership.
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(quizThumbnail(quiz.folder))),
                                         quiz.title, shelf_);
        item->setToolTip(quiz.comment);
        item->setData(PATH_ROLE, quiz.folder);
        item->setData(REMEMBER_ROLE, false);
    }
    shelf_->setCurrentRow(0);

    recentTitle_ = new QLabel(tr("Naposledy otvorené"));
    auto* recentList = new QuizList;
    recent_ = recentList;
    recent_->setObjectName(QStringLiteral("recent"));
    for (const QString& path : recent) {
        auto* item = new QListWidgetItem(
            QIcon::fromTheme(QFileInfo(path).isDir() ? QStringLiteral("folder")
                                                     : QStringLiteral("application-x-kolvara-quiz"),
                             windowIcon()),
            titleOf(path), recent_);
        item->setToolTip(QDir::toNativeSeparators(path));
        item->setData(PATH_ROLE, path);
        item->setData(REMEMBER_ROLE, true);
    }
    // At most four rows show and the rest scroll. The height is measured on row 0, so the list
    // must already have an item.
    if (!recent.isEmpty())
        recent_->setMaximumHeight(recent_->sizeHintForRow(0) * 4 + 2 * recent_->frameWidth());
    recentTitle_->setVisible(!recent.isEmpty());
    recent_->setVisible(!recent.isEmpty());

    auto* openButton = new QPushButton(tr("Otvoriť kvíz…"));
    openButton->setObjectName(QStringLiteral("open"));
    start_ = new QPushButton(tr("Spustiť"));
    start_->setObjectName(QStringLiteral("start"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openButton);
    buttons->addStretch();
    buttons->addWidget(start_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(shelf_, 1);
    layout->addWidget(recentTitle_);
    layout->addWidget(recent_);
    layout->addLayout(buttons);

    for (QuizList* list : {shelfList, recentList}) {
        list->onStart = [this](QListWidgetItem* item) { startItem(item); };
        connect(list, &QListWidget::itemActivated, this, &ChooserWindow::startItem);
    }
    // One selection across both lists, so that "Spustiť" knows which.
    connect(shelf_, &QListWidget::itemPressed, recent_,
            [this] { recent_->setCurrentItem(nullptr); });
    // itemPressed comes from the mouse, not from setCurrentItem, so the two handlers clearing each
    // other's list do not set each other off.
    connect(recent_, &QListWidget::itemPressed, shelf_,
            [this] { shelf_->setCurrentItem(nullptr); });
    connect(start_, &QPushButton::clicked, this, &ChooserWindow::startSelected);
    connect(openButton, &QPushButton::clicked, this, [this] {
        // An empty path means that the dialog was cancelled.
        const QString path = chooseQuiz();
        if (!path.isEmpty())
            open(path, true);
    });
    shelf_->setFocus(); // Enter starts the first quiz at once
    resize(860, 640);
}

bool ChooserWindow::open(const QString& path, bool remember) {
    // Replaced on every attempt, so after a failure lastStarted() holds the error and not an
    // earlier success.
    started_ = openQuiz(path);
    if (!started_.ok()) {
        tell(started_.error);
        return false;
    }
    if (remember)
        rememberQuiz(path);
    close();
    return true;
}

void ChooserWindow::startItem(QListWidgetItem* item) {
    // A null item is ignored: startSelected passes one when neither list has a current item.
    if (item)
        open(item->data(PATH_ROLE).toString(), item->data(REMEMBER_ROLE).toBool());
}

void ChooserWindow::startSelected() {
    // The recent list goes first; pressing an item on the shelf clears its current item, so the
    // shelf's choice then counts.
    startItem(recent_->currentItem() ? recent_->currentItem() : shelf_->currentItem());
}

void ChooserWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the drop only if the drag was accepted here, so anything without a usable path
    // is turned away at the edge.
    if (!engine::droppedPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void ChooserWindow::dropEvent(QDropEvent* event) {
    const QString path = engine::droppedPath(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    open(path, true);
}

} // namespace opener
