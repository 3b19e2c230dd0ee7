#pragma once

#include <QObject>
#include <QTimer>

namespace toolkit {

// A timer with an interval and an enabled switch; it ticks while enabled.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    void setInterval(int milliseconds) { timer_.setInterval(milliseconds); }
    int interval() const { return timer_.interval(); }
    void setEnabled(bool on);
    bool enabled() const { return timer_.isActive(); }

signals:
    void timer();

private:
    QTimer timer_;
};

} // namespace toolkit
