// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/timer.h"

namespace toolkit {

// Passes on a QTimer's timeouts as timer(). enabled_ is kept apart from the running state, so
// wake() can resume after sleep() but not after setEnabled(false).
Timer::Timer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::timer);
}

void Timer::setEnabled(bool on) {
    enabled_ = on;
    if (on)
        wake();
    else
        timer_.stop();
}

void Timer::sleep() {
    timer_.stop();
}

void Timer::wake() {
    // Starting a running QTimer would begin its interval anew and delay the tick.
    if (enabled_ && !timer_.isActive())
        timer_.start();
}

} // namespace toolkit
