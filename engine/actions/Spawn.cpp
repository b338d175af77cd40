/*
 * Drives several parts from one t, scaling it by the ratio of durations into each part's own
 * progress. update finishes and stops the shorter parts and marks them in finished_; stop() ends
 * the ones still unmarked, so a part is not stopped twice in one run. The flags are rebuilt at
 * each start, which lets the same spawn run again.
 */
#include "actions/Spawn.h"

#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "base/Create.h"
#include "base/Log.h"

#include <algorithm>

namespace eng {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts) {
    return createAutoreleased<Spawn>(parts);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& parts) {
    if (std::find(parts.begin(), parts.end(), nullptr) != parts.end()) {
        Log::write("Spawn: a part is null");
        return false;
    }
    float longest = 0;
    for (FiniteTimeAction* part : parts) {
        parts_.emplace_back(part);
        longest = std::max(longest, part->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(parts_.size(), false);
    for (const auto& part : parts_) {
        part->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction* part = parts_[i].get();
        const float own = part->getDuration();
        // Parts as long as the spawn never reach the finishing branch; stop() ends them. The
        // second test keeps instant parts out when the whole spawn has no duration, as they must
        // finish below.
        if (own >= duration_ && own > 0) {
            part->update(t);
            continue;
        }
        // In a spawn of 4 seconds, a part of 1 second is at 0.5 when t is 0.125 and finishes when
        // t reaches 0.25.
        const float local = own > 0 ? t * duration_ / own : 1.0f;
        if (local < 1) {
            part->update(local);
            continue;
        }
        part->update(1);
        part->stop();
        finished_[i] = true;
    }
}

void Spawn::stop() {
    // Counts over finished_ and not parts_, because the flags are empty until the first start and
    // no part may be stopped before then.
    for (std::size_t i = 0; i < finished_.size(); ++i) {
        if (!finished_[i]) {
            parts_[i]->stop();
            finished_[i] = true;
        }
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& part : parts_) {
        copies.push_back(part->clone());
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& part : parts_) {
        FiniteTimeAction* back = part->reverse();
        if (!back) {
            Log::write("Spawn: a part has no reverse");
            return nullptr;
        }
        // In a spawn of 4 seconds, a part of 1 second waits 3 seconds and then runs reversed.
        const float wait = duration_ - part->getDuration();
        reversed.push_back(wait > 0 ? Sequence::create(Delay::create(wait), back) : back);
    }
    return create(reversed);
}

} // namespace eng
