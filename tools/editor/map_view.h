// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QLineEdit>
#include <QPoint>
#include <QWidget>
#include <map>

class QItemSelectionModel;
class QScrollArea;

namespace editor {

class Quiz;

// The map at a chosen zoom, 1:1 by default. A left click on an empty spot adds a place and
// opens a name field there; a click on a dot selects it and a drag moves it. A widget
// position always means the map pixel under it, whatever the zoom.
class MapView : public QWidget {
    Q_OBJECT
public:
    enum class Mark { Warning, Error };

    MapView(Quiz& quiz, QItemSelectionModel& selection, QWidget* parent = nullptr);

    // The scroll area the view sits in, so that zooming keeps the point under the pointer.
    void setScrollArea(QScrollArea* area) { area_ = area; }

    double zoom() const { return zoom_; }
    void setZoom(double zoom, QPoint anchor = QPoint(-1, -1));
    void zoomIn();
    void zoomOut();

    // Shows the full map (as students see it in "Celá mapa") instead of the blank one.
    void setShowFull(bool full);
    bool showsFull() const { return showFull_; }

    QPoint toPixel(QPointF position) const;
    // The centre of the pixel's square on the widget.
    QPoint toWidget(QPoint pixel) const;

    // The selected place, or -1.
    int current() const;
    void select(int place);
    // Opens the name field on the selected place.
    void renameCurrent();
    // The name field, while it is open.
    QLineEdit* nameField() const { return field_->isVisible() ? field_ : nullptr; }

    // The places that have a finding, drawn in the finding's colour.
    void setMarks(std::map<int, Mark> marks);

    QSize sizeHint() const override;

signals:
    void hovered(QPoint pixel, bool inside);
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool insideFrame(QPoint pixel) const;
    QRect onWidget(const QRect& pixels) const;
    // The rectangle a pen draws round exactly those pixels.
    QRect outline(const QRect& pixels) const;
    void openField(QPoint pixel, const QString& text);
    void closeField(bool keep);
    void placeField();

    Quiz& quiz_;
    QItemSelectionModel& selection_;
    QScrollArea* area_ = nullptr;
    QLineEdit* field_;
    double zoom_ = 1;
    bool showFull_ = false;
    QImage lastFull_;
    std::map<int, Mark> marks_;

    // The name field: for a new place at newAt_, or for renaming the place renaming_.
    QPoint newAt_;
    int renaming_ = -1;
    bool adding_ = false;

    int dragged_ = -1;
    QPoint pressPixel_;
    QPoint dragStart_;
    bool moved_ = false;
};

} // namespace editor
