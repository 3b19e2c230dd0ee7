// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

namespace toolkit {

// A timer with an interval and an enabled switch; it ticks while enabled. A handler that
// knows its next ticks would change nothing can let the timer sleep: it stays enabled but
// does not wake the program until wake() is called.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    void setInterval(int milliseconds) { timer_.setInterval(milliseconds); }
    int interval() const { return timer_.interval(); }
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    void sleep();
    void wake();

signals:
    void timer();

private:
    QTimer timer_;
    bool enabled_ = false;
};

} // namespace toolkit
