// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/name_drag.h"

#include "editor/map_view.h"
#include "editor/model/quiz.h"

#include "engine/picture/labels.h"
#include "engine/quiz/rules.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace editor {

// Drawn over the map while a name is dragged and until the full map shows it moved.
class NameDrag::Preview : public QWidget {
public:
    Preview(NameDrag& drag, QWidget* parent) : QWidget(parent), drag_(drag) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        NameDrag& d = drag_;
        const bool shown = d.quiz_.fullMapReady() && d.quiz_.revision() >= d.waitFor_;
        if (!d.map_.showsFull() || (d.dragged_ < 0 && (!d.waiting_ || shown))) {
            d.waiting_ = false;
            hide();
            return;
        }
        const double zoom = d.map_.zoom();
        const auto onWidget = [zoom](const QRect& r) {
            const auto at = [zoom](int v) { return static_cast<int>(std::floor(v * zoom)); };
            return QRect(QPoint(at(r.left()), at(r.top())),
                         QPoint(at(r.right() + 1) - 1, at(r.bottom() + 1) - 1));
        };
        QPainter painter(this);
        const QRect to = d.movedBox();
        // The name leaves its old place bare and shows where it goes.
        painter.drawImage(onWidget(d.from_), d.blank_, d.from_);
        const QPointF centre((d.point_.x() + 0.5) * zoom, (d.point_.y() + 0.5) * zoom);
        const QRectF box = onWidget(to);
        const QPointF end(std::clamp(centre.x(), box.left(), box.right() + 1.0),
                          std::clamp(centre.y(), box.top(), box.bottom() + 1.0));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor(0x40, 0x40, 0x40), std::max(1.0, zoom)));
        if (!engine::markerSquare(d.point_).adjusted(-2, -2, 2, 2).intersects(to))
            painter.drawLine(centre, end);
        painter.drawImage(onWidget(to), d.full_, d.from_);
        if (d.dragged_ >= 0) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(QColor(0x20, 0x60, 0xC0), 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(onWidget(to).adjusted(-1, -1, 0, 0));
        }
    }

private:
    NameDrag& drag_;
};

NameDrag::NameDrag(Quiz& quiz, MapView& map)
    : QObject(&map), quiz_(quiz), map_(map), preview_(new Preview(*this, &map)) {
    map_.installEventFilter(this);
    // Places removed or moved under the drag: it no longer holds what it took.
    connect(&quiz_, &Quiz::changed, this, [this] {
        if (dragged_ >= 0)
            cancel();
    });
}

int NameDrag::nameAt(QPoint pixel) const {
    if (!map_.showsFull() || !quiz_.ownFullMap().isNull() || !quiz_.fullMapReady())
        return -1;
    const auto& labels = quiz_.fullMapLabels();
    const int n = std::min(quiz_.count(), static_cast<int>(labels.size()));
    for (int i = 0; i < n; ++i) {
        const auto& label = labels[static_cast<std::size_t>(i)];
        if (label && label->box.contains(pixel))
            return i;
    }
    return -1;
}

QRect NameDrag::movedBox() const {
    return QRect(to_, from_.size());
}

void NameDrag::cancel() {
    dragged_ = -1;
    waiting_ = false;
    preview_->hide();
}

bool NameDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &map_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pixel = map_.toPixel(mouse->position());
        // A dot is dragged as everywhere; a name only where no dot is.
        if (mouse->button() != Qt::LeftButton || map_.nameField() || quiz_.placeAt(pixel) >= 0)
            return false;
        const int i = nameAt(pixel);
        if (i < 0)
            return false;
        const engine::Label& label = *quiz_.fullMapLabels()[static_cast<std::size_t>(i)];
        dragged_ = i;
        layout_ = label.layout;
        from_ = label.box;
        to_ = from_.topLeft();
        grabbed_ = pixel - from_.topLeft();
        point_ = quiz_.place(i).pos;
        moved_ = false;
        full_ = quiz_.fullMap();
        blank_ = quiz_.blankMap();
        map_.select(i);
        preview_->setGeometry(map_.rect());
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (dragged_ < 0 || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPoint pixel = map_.toPixel(mouse->position());
        // The whole box stays on the map.
        const QPoint to(
            std::clamp(pixel.x() - grabbed_.x(), 0, engine::QUIZ_FRAME.width() - from_.width()),
            std::clamp(pixel.y() - grabbed_.y(), 0, engine::QUIZ_FRAME.height() - from_.height()));
        if (to != to_) {
            to_ = to;
            moved_ = true;
            preview_->show();
            preview_->raise();
            preview_->update();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (dragged_ < 0 || mouse->button() != Qt::LeftButton)
            return false;
        const int i = std::exchange(dragged_, -1);
        // The places may have changed under the drag (an undo by key).
        if (moved_ && to_ != from_.topLeft() && i < quiz_.count()) {
            quiz_.pinName(quiz_.place(i).name, engine::PinnedLabel{to_, layout_});
            waitFor_ = quiz_.revision();
            waiting_ = true;
        }
        preview_->update();
        return true;
    }
    case QEvent::KeyPress:
        if (dragged_ >= 0 && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace editor
