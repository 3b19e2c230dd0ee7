// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/map_view.h"

#include "editor/model/quiz.h"
#include "editor/name_field.h"

#include "engine/picture/labels.h"
#include "engine/picture/picture_fit.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace editor {

namespace {

// Whole factors above 1:1 keep every map pixel a square of whole screen pixels.
constexpr std::array<double, 8> ZOOMS = {0.25, 0.5, 1, 2, 3, 4, 6, 8};

const QColor MARKER(0x80, 0x00, 0x00, 150); // the quiz's marker outline, dimmed
const QColor SELECTED(0xFF, 0xD0, 0x00);
const QColor WARNING(0xFF, 0x8C, 0x00);
const QColor ERROR(0xE0, 0x00, 0x00);

} // namespace

MapView::MapView(Quiz& quiz, QItemSelectionModel& selection, QWidget* parent)
    : QWidget(parent), quiz_(quiz), selection_(selection), field_(new QLineEdit(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Mapa"));
    setFixedSize(sizeHint());
    field_->hide();
    field_->setPlaceholderText(tr("Názov miesta"));
    field_->setAccessibleName(tr("Názov miesta"));
    guardNameField(field_);
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::returnPressed, this, [this] { closeField(true); });
    connect(&quiz_, &Quiz::changed, this, [this] {
        if (renaming_ >= quiz_.count())
            closeField(false);
        update();
    });
    // Whatever changed the places under a drag ended it; the dot is back where it was.
    connect(&quiz_, &Quiz::dragCancelled, this, [this] {
        dragged_ = -1;
        moved_ = false;
    });
    connect(&selection_, &QItemSelectionModel::currentRowChanged, this, [this] { update(); });
    connect(&selection_, &QItemSelectionModel::selectionChanged, this, [this] { update(); });
    // Another quiz or picture: its full map is not the last one's.
    connect(&quiz_, &Quiz::pictureChanged, this, [this] { lastFull_ = QImage(); });
}

QSize MapView::sizeHint() const {
    return {static_cast<int>(std::lround(engine::QUIZ_FRAME.width() * zoom_)),
            static_cast<int>(std::lround(engine::QUIZ_FRAME.height() * zoom_))};
}

void MapView::setZoom(double zoom, QPoint anchor) {
    zoom = std::clamp(zoom, ZOOMS.front(), ZOOMS.back());
    if (zoom == zoom_)
        return;
    // The map point under the anchor (the pointer, or the middle of what is seen) stays put.
    QPoint inViewport;
    if (area_) {
        const QWidget* viewport = area_->viewport();
        if (anchor.x() < 0)
            anchor = mapFrom(viewport, viewport->rect().center());
        inViewport = mapTo(viewport, anchor);
    }
    const QPointF mapPoint(anchor.x() / zoom_, anchor.y() / zoom_);
    zoom_ = zoom;
    setFixedSize(sizeHint());
    if (area_) {
        area_->horizontalScrollBar()->setValue(static_cast<int>(std::lround(mapPoint.x() * zoom_)) -
                                               inViewport.x());
        area_->verticalScrollBar()->setValue(static_cast<int>(std::lround(mapPoint.y() * zoom_)) -
                                             inViewport.y());
    }
    placeField();
    update();
    emit zoomChanged(zoom_);
}

void MapView::zoomIn() {
    const auto next = std::upper_bound(ZOOMS.begin(), ZOOMS.end(), zoom_);
    if (next != ZOOMS.end())
        setZoom(*next);
}

void MapView::zoomOut() {
    const auto at = std::lower_bound(ZOOMS.begin(), ZOOMS.end(), zoom_);
    if (at != ZOOMS.begin())
        setZoom(*(at - 1));
}

void MapView::setShowFull(bool full) {
    showFull_ = full;
    update();
}

QPoint MapView::toPixel(QPointF position) const {
    return {static_cast<int>(std::floor(position.x() / zoom_)),
            static_cast<int>(std::floor(position.y() / zoom_))};
}

QPoint MapView::toWidget(QPoint pixel) const {
    return {static_cast<int>(std::floor((pixel.x() + 0.5) * zoom_)),
            static_cast<int>(std::floor((pixel.y() + 0.5) * zoom_))};
}

QRect MapView::onWidget(const QRect& pixels) const {
    const auto at = [this](int v) { return static_cast<int>(std::floor(v * zoom_)); };
    return QRect(QPoint(at(pixels.left()), at(pixels.top())),
                 QPoint(at(pixels.right() + 1) - 1, at(pixels.bottom() + 1) - 1));
}

QRect MapView::outline(const QRect& pixels) const {
    // A pen draws a rectangle one pixel wider and higher than the rectangle.
    return onWidget(pixels).adjusted(0, 0, -1, -1);
}

bool MapView::insideFrame(QPoint pixel) const {
    return QRect(QPoint(0, 0), engine::QUIZ_FRAME).contains(pixel);
}

int MapView::current() const {
    const QModelIndex index = selection_.currentIndex();
    if (!index.isValid() || !selection_.isRowSelected(index.row()))
        return -1;
    return index.row();
}

void MapView::select(int place) {
    if (place < 0) {
        selection_.clear();
        return;
    }
    selection_.setCurrentIndex(selection_.model()->index(place, 0),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MapView::setMarks(std::map<int, Mark> marks) {
    marks_ = std::move(marks);
    update();
}

void MapView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    QImage shown;
    if (showFull_) {
        // While the names are being placed again, the last full map stands in (the blank
        // one before the first).
        if (quiz_.fullMapReady())
            lastFull_ = quiz_.fullMap();
        shown = lastFull_.isNull() ? quiz_.blankMap() : lastFull_;
    } else {
        shown = quiz_.blankMap();
    }
    if (shown.isNull()) {
        painter.fillRect(exposed, palette().window());
        return;
    }
    // Only the exposed pixels, each drawn as one square: no smoothing at any zoom.
    const QRect source =
        QRect(toPixel(exposed.topLeft()), toPixel(exposed.bottomRight())).intersected(shown.rect());
    painter.fillRect(exposed, palette().dark());
    painter.drawImage(onWidget(source), shown, source);

    painter.setBrush(Qt::NoBrush);
    const int selected = current();
    const QRect seen(toPixel(exposed.topLeft()) - QPoint(10, 10),
                     toPixel(exposed.bottomRight()) + QPoint(10, 10));
    // The markers by their pen, each kind in one call: thousands of places stay quick. Errors
    // come last, on top.
    std::vector<QRect> plain;
    std::vector<QRect> warned;
    std::vector<QRect> wrong;
    const std::vector<Place>& places = quiz_.places();
    plain.reserve(places.size());
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        const QPoint p = places[static_cast<std::size_t>(i)].pos;
        if (!seen.contains(p) || i == selected)
            continue;
        const auto mark = marks_.find(i);
        auto& into = mark == marks_.end() ? plain : mark->second == Mark::Error ? wrong : warned;
        into.push_back(outline(engine::markerSquare(p)));
    }
    QPen thin(MARKER, 1);
    thin.setCosmetic(true); // the same pixels, drawn as lines rather than stroked outlines
    for (const auto& [rects, pen] : {std::pair{&plain, thin}, std::pair{&warned, QPen(WARNING, 2)},
                                     std::pair{&wrong, QPen(ERROR, 2)}}) {
        painter.setPen(pen);
        painter.drawRects(rects->data(), static_cast<int>(rects->size()));
    }
    const auto highlight = [&](QPoint p) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(outline(engine::markerSquare(p).adjusted(-2, -2, 2, 2)));
        painter.setPen(QPen(SELECTED, 2));
        painter.drawRect(outline(engine::markerSquare(p).adjusted(-1, -1, 1, 1)));
    };
    if (selected >= 0)
        highlight(quiz_.place(selected).pos);
    if (adding_)
        highlight(newAt_);
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (field_->isVisible())
        closeField(true);
    const QPoint pixel = toPixel(event->position());
    if (!insideFrame(pixel) || !quiz_.hasPicture())
        return;
    const int hit = quiz_.placeAt(pixel);
    if (hit >= 0) {
        select(hit);
        dragged_ = hit;
        pressPixel_ = pixel;
        dragStart_ = quiz_.place(hit).pos;
        moved_ = false;
        return;
    }
    select(-1);
    openField(pixel, {});
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pixel = toPixel(event->position());
    emit hovered(pixel, insideFrame(pixel));
    if (dragged_ >= 0 && dragged_ < quiz_.count() && (event->buttons() & Qt::LeftButton)) {
        QPoint to = dragStart_ + (pixel - pressPixel_);
        to.setX(std::clamp(to.x(), 0, engine::QUIZ_FRAME.width() - 1));
        to.setY(std::clamp(to.y(), 0, engine::QUIZ_FRAME.height() - 1));
        if (to != quiz_.place(dragged_).pos) {
            quiz_.dragTo(dragged_, to);
            moved_ = true;
        }
        return;
    }
    setCursor(quiz_.placeAt(pixel) >= 0 ? Qt::SizeAllCursor : Qt::CrossCursor);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragged_ >= 0) {
        const int i = std::exchange(dragged_, -1);
        if (moved_ && i < quiz_.count())
            quiz_.movePlace(i, quiz_.place(i).pos);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int hit = quiz_.placeAt(toPixel(event->position()));
    if (hit >= 0) {
        select(hit);
        renameCurrent();
    }
}

void MapView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && dragged_ >= 0) {
        quiz_.cancelDrag();
        dragged_ = -1;
        return;
    }
    const int i = current();
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = {-1, 0};
        break;
    case Qt::Key_Right:
        step = {1, 0};
        break;
    case Qt::Key_Up:
        step = {0, -1};
        break;
    case Qt::Key_Down:
        step = {0, 1};
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (i < 0) {
        event->ignore();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        step *= 10;
    QPoint to = quiz_.place(i).pos + step;
    to.setX(std::clamp(to.x(), 0, engine::QUIZ_FRAME.width() - 1));
    to.setY(std::clamp(to.y(), 0, engine::QUIZ_FRAME.height() - 1));
    if (to != quiz_.place(i).pos)
        quiz_.nudgePlace(i, to);
}

void MapView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore(); // the scroll area scrolls
        return;
    }
    const QPoint anchor = event->position().toPoint();
    const int steps = event->angleDelta().y();
    if (steps == 0)
        return;
    const auto at = std::find(ZOOMS.begin(), ZOOMS.end(), zoom_);
    if (steps > 0 && at + 1 < ZOOMS.end())
        setZoom(*(at + 1), anchor);
    else if (steps < 0 && at != ZOOMS.begin())
        setZoom(*(at - 1), anchor);
    event->accept();
}

bool MapView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            closeField(false);
            return true;
        }
        if (event->type() == QEvent::FocusOut && field_->isVisible()) {
            closeField(true);
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MapView::renameCurrent() {
    const int i = current();
    if (i < 0)
        return;
    if (field_->isVisible())
        closeField(true);
    renaming_ = i;
    openField(quiz_.place(i).pos, displayName(quiz_.place(i).name));
}

void MapView::openField(QPoint pixel, const QString& text) {
    adding_ = renaming_ < 0;
    newAt_ = pixel;
    field_->setText(text);
    field_->selectAll();
    field_->resize(std::max(160, field_->sizeHint().width()), field_->sizeHint().height());
    placeField();
    field_->show();
    field_->setFocus(Qt::MouseFocusReason);
    if (area_)
        area_->ensureWidgetVisible(field_, 10, 10);
    update();
}

void MapView::placeField() {
    // Right of the marker, or left of it where the map ends.
    const QRect marker = onWidget(engine::markerSquare(newAt_));
    QPoint at(marker.right() + 4, marker.center().y() - field_->height() / 2);
    if (at.x() + field_->width() > width())
        at.setX(marker.left() - 4 - field_->width());
    at.setY(std::clamp(at.y(), 0, std::max(0, height() - field_->height())));
    field_->move(at);
}

void MapView::closeField(bool keep) {
    if (!field_->isVisible())
        return;
    const QString text = field_->text();
    const bool adding = std::exchange(adding_, false);
    const int renaming = std::exchange(renaming_, -1);
    field_->hide();
    setFocus(Qt::OtherFocusReason);
    // A new place with no name is no place; a name can be left empty only by renaming.
    if (keep && adding && !text.isEmpty()) {
        if (quiz_.addPlace(quiz_.count(), {text.toUtf8().toStdString(), newAt_}))
            select(quiz_.count() - 1);
    } else if (keep && renaming >= 0 && renaming < quiz_.count() &&
               text != displayName(quiz_.place(renaming).name)) {
        quiz_.renamePlace(renaming, text.toUtf8().toStdString());
    }
    update();
}

} // namespace editor
