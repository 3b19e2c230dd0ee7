// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/map_cache.h"

#include "editor/model/quiz.h"

#include "engine/picture/full_map.h"

#include <utility>

namespace editor {

// The quiz's own full map goes before a drawn one and brings no labels; with neither picture the
// result stays empty. Everything is read from the job alone, so the quiz may change meanwhile.
MadeFullMap makeFullMap(const FullMapJob& job, std::stop_token stop) {
    MadeFullMap made;
    if (!job.own.isNull()) {
        made.image = job.own.convertToFormat(QImage::Format_RGB32);
        if (job.dots)
            engine::drawDots(made.image, job.points);
    } else if (!job.blank.isNull()) {
        try {
            engine::FullMap full =
                engine::drawFullMap(job.blank, job.points, job.names, job.pins, stop, job.context);
            made.image = std::move(full.image);
            made.unplaced = std::move(full.unplaced);
            made.labels = std::move(full.labels);
        } catch (const engine::PlacementStopped&) {
            made = {};
            made.stopped = true;
        } catch (const std::exception& e) {
            made.image = job.blank;
            made.problem = QString::fromUtf8(e.what());
        }
    }
    return made;
}

// Only the flags and the number change; the old pictures and labels stay until new ones replace
// them.
void MapCache::invalidate() {
    ++revision_;
    blankReady_ = false;
    fullReady_ = false;
}

const QImage& MapCache::blankMap(const Quiz& quiz) const {
    if (!blankReady_) {
        blank_ = quiz.picture().convertToFormat(QImage::Format_RGB32);
        if (quiz.dots() && !blank_.isNull())
            engine::drawDots(blank_, quiz.points());
        // Set for a null picture too, so that it is not converted again at every call.
        blankReady_ = true;
    }
    return blank_;
}

FullMapJob MapCache::fullMapJob(const Quiz& quiz) const {
    const std::vector<std::string> names = quiz.names();
    FullMapJob job{revision_,     blankMap(quiz), quiz.ownFullMap(),           quiz.dots(),
                   quiz.points(), names,          pinsFor(quiz.pins(), names), {}};
    // Worked out here, while the quiz is at hand, so that makeFullMap needs only the job.
    if (quiz.context())
        job.context = quiz.context()(job.points, job.names);
    return job;
}

const QImage& MapCache::fullMap(const Quiz& quiz) const {
    // No stop token is passed, so the making runs to its end before this returns.
    if (!fullReady_)
        keep(makeFullMap(fullMapJob(quiz)));
    return full_;
}

void MapCache::setFullMap(std::uint64_t revision, MadeFullMap made) {
    // A job taken at revision 4 and finished after a change to 5 shows the old quiz, so its result
    // is dropped.
    if (revision != revision_ || made.stopped)
        return;
    keep(std::move(made));
}

void MapCache::keep(MadeFullMap made) const {
    full_ = std::move(made.image);
    unplaced_ = std::move(made.unplaced);
    labels_ = std::move(made.labels);
    fullProblem_ = std::move(made.problem);
    fullReady_ = true;
}

} // namespace editor
