// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/quiz.h"

#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>

class QThread;

namespace editor {

// Makes full maps on another thread, one job at a time, so that the window stays responsive
// while the names are placed. A job of an older revision is stopped as soon as a newer one is
// asked for; a save waits for the job of its own revision instead of making the map again.
class FullMapWorker : public QObject {
    Q_OBJECT
public:
    explicit FullMapWorker(QObject* parent = nullptr);
    // Stops the running job and waits for it.
    ~FullMapWorker() override;

    // Starts the job, unless one of the same revision runs; one of another revision is told
    // to stop, and this one starts when it has.
    void request(Quiz::FullMapJob job);
    // Tells a running job of another revision to stop.
    void stopUnless(std::uint64_t revision);
    bool busy() const { return thread_ != nullptr; }
    std::uint64_t revision() const { return revision_; }
    // Waits for the running job (stopped first when of another revision) and delivers it now;
    // a job asked for meanwhile is dropped.
    void finishNow(std::uint64_t revision);
    // Stops whatever runs and waits for it; nothing is delivered.
    void cancel();

signals:
    // A job ended and made its map (a stopped job makes none).
    void made(std::uint64_t revision, Quiz::MadeFullMap map);

private:
    void start(Quiz::FullMapJob job);
    void deliver();

    QThread* thread_ = nullptr;
    std::stop_source stop_;
    std::uint64_t revision_ = 0;
    std::shared_ptr<Quiz::MadeFullMap> result_;
    std::optional<Quiz::FullMapJob> next_;
};

} // namespace editor
