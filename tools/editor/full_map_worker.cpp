// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/full_map_worker.h"

#include <QThread>

namespace editor {

FullMapWorker::FullMapWorker(QObject* parent) : QObject(parent) {}

FullMapWorker::~FullMapWorker() {
    if (thread_) {
        stop_.request_stop();
        thread_->wait();
        delete thread_;
    }
}

void FullMapWorker::request(Quiz::FullMapJob job) {
    if (!thread_) {
        start(std::move(job));
        return;
    }
    if (job.revision != revision_) {
        stop_.request_stop();
        next_ = std::move(job);
    }
}

void FullMapWorker::stopUnless(std::uint64_t revision) {
    if (thread_ && revision_ != revision)
        stop_.request_stop();
}

void FullMapWorker::finishNow(std::uint64_t revision) {
    next_.reset();
    if (!thread_)
        return;
    stopUnless(revision);
    deliver();
}

void FullMapWorker::cancel() {
    next_.reset();
    if (!thread_)
        return;
    stop_.request_stop();
    thread_->wait();
    thread_->deleteLater();
    thread_ = nullptr;
    result_.reset();
}

void FullMapWorker::start(Quiz::FullMapJob job) {
    stop_ = std::stop_source();
    revision_ = job.revision;
    auto result = std::make_shared<Quiz::MadeFullMap>();
    result_ = result;
    thread_ = QThread::create([job = std::move(job), result, stop = stop_.get_token()] {
        *result = Quiz::makeFullMap(job, stop);
    });
    QThread* thread = thread_;
    connect(thread, &QThread::finished, this, [this, thread] {
        if (thread_ == thread) // not already delivered by finishNow
            deliver();
    });
    thread_->start(QThread::LowPriority);
}

void FullMapWorker::deliver() {
    thread_->wait();
    thread_->deleteLater();
    thread_ = nullptr;
    Quiz::MadeFullMap map = std::move(*result_);
    result_.reset();
    const std::uint64_t revision = revision_;
    if (next_) {
        Quiz::FullMapJob job = std::move(*next_);
        next_.reset();
        start(std::move(job));
    }
    if (!map.stopped)
        emit made(revision, std::move(map));
}

} // namespace editor
