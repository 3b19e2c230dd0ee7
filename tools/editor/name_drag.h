// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <cstddef>
#include <cstdint>

namespace editor {

class MapView;
class Quiz;

// Moving a name on the full map: a drag of a name made by the label placement puts it where
// it is dropped, for good (the placement keeps it there and the other names off it), one
// undo step. Until the names are placed again the map shows the name moved over the last
// full map, its line to the point following it. Esc during the drag puts it back.
class NameDrag : public QObject {
    Q_OBJECT
public:
    NameDrag(Quiz& quiz, MapView& map);

    // The place whose name lies under the map pixel on the full map shown; -1 for none.
    int nameAt(QPoint pixel) const;
    bool dragging() const { return dragged_ >= 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Preview;
    QRect movedBox() const;
    void cancel();

    Quiz& quiz_;
    MapView& map_;
    Preview* preview_;
    int dragged_ = -1;
    std::size_t layout_ = 0;
    QRect from_;     // the box on the full map
    QPoint to_;      // where its top-left corner goes
    QPoint grabbed_; // the pixel of the box that the pointer holds
    QPoint point_;   // the place's own pixel
    bool moved_ = false;
    QImage full_;  // the full map the drag started on
    QImage blank_; // and the blank map under it
    // After the drop: the full map of this revision shows the name where it was put.
    std::uint64_t waitFor_ = 0;
    bool waiting_ = false;
};

} // namespace editor
