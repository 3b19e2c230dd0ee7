// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/picture/labels.h"
#include "engine/picture/map_context.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace editor {

class Quiz;

// What the full map is made of, to make it on another thread while the teacher works on.
struct FullMapJob {
    std::uint64_t revision = 0;
    QImage blank;
    QImage own;
    bool dots = true;
    std::vector<QPoint> points;
    std::vector<std::string> names;
    std::vector<std::optional<engine::PinnedLabel>> pins;
    engine::MapContext context;
};

struct MadeFullMap {
    QImage image;
    std::vector<std::size_t> unplaced;
    std::vector<std::optional<engine::Label>> labels; // empty for an own full map
    QString problem;      // why no name could be placed (no font for them); empty when fine
    bool stopped = false; // the job was stopped before it ended: nothing made
};

// Never throws: a full map that cannot get its names is the blank map with the problem.
// A stop requested on the way ends it soon, with nothing made.
MadeFullMap makeFullMap(const FullMapJob& job, std::stop_token stop = {});

// The quiz's two maps, made from it when first asked for after a change and kept until the
// next one. Each change is a new revision; a full map belongs to one.
class MapCache {
public:
    // The quiz changed: both maps are made anew when next asked for.
    void invalidate();
    std::uint64_t revision() const { return revision_; }

    const QImage& blankMap(const Quiz& quiz) const;
    const QImage& fullMap(const Quiz& quiz) const;
    FullMapJob fullMapJob(const Quiz& quiz) const;
    // Kept only when nothing changed since the job was taken.
    void setFullMap(std::uint64_t revision, MadeFullMap made);
    bool fullMapReady() const { return fullReady_; }
    const std::vector<std::size_t>& unplaced() const { return unplaced_; }
    const std::vector<std::optional<engine::Label>>& labels() const { return labels_; }
    QString problem() const { return fullProblem_; }

private:
    void keep(MadeFullMap made) const;

    std::uint64_t revision_ = 0;
    mutable QImage blank_;
    mutable bool blankReady_ = false;
    mutable QImage full_;
    mutable std::vector<std::size_t> unplaced_;
    mutable std::vector<std::optional<engine::Label>> labels_;
    mutable QString fullProblem_;
    mutable bool fullReady_ = false;
};

} // namespace editor
