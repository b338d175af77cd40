/*
 * Maps one t onto a list of parts by giving each a begin and end fraction of the total duration.
 * init computes the fractions, startWithTarget rewinds to the first part, and update walks
 * current_ forward, starting, finishing and stopping parts as t passes their ends. currentStarted_
 * tells whether update has left the current part running between calls, which is what stop() needs
 * to know.
 */
#include "actions/Sequence.h"

#include "base/Create.h"
#include "base/Log.h"

#include <algorithm>

namespace eng {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& parts) {
    return createAutoreleased<Sequence>(parts);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& parts) {
    if (std::find(parts.begin(), parts.end(), nullptr) != parts.end()) {
        Log::write("Sequence: a part is null");
        return false;
    }
    double total = 0;
    for (const FiniteTimeAction* part : parts) {
        total += part->getDuration();
    }
    // Both sums add the same durations in the same order, so they end up equal and the last
    // division gives 1. Durations 1 and 3 give the ranges 0 to 0.25 and 0.25 to 1.
    double reached = 0;
    parts_.reserve(parts.size());
    for (FiniteTimeAction* part : parts) {
        const float begin = parts_.empty() ? 0.0f : parts_.back().end;
        reached += part->getDuration();
        // The last timed part ends at exactly 1, so t = 1 always finishes everything.
        parts_.push_back(Part{part, begin, total > 0 ? static_cast<float>(reached / total) : 0.0f});
    }
    // With a total of 0 every end is 0, so the first update at t = 0 runs all the parts.
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    while (current_ < parts_.size()) {
        FiniteTimeAction* part = parts_[current_].action.get();
        const float begin = parts_[current_].begin;
        const float end = parts_[current_].end;
        // An instant part has begin equal to end, so it cannot get past both tests below, and the
        // division never sees a zero range.
        if (t < end) {
            if (t >= begin) {
                if (!currentStarted_) {
                    part->startWithTarget(target_);
                    currentStarted_ = true;
                }
                // At t = 0.5 a part that spans 0.25 to 1 gets 0.25 / 0.75, a third of its own way.
                part->update((t - begin) / (end - begin));
            }
            return;
        }
        // A part passed over within one step was never started, and it needs its target before it
        // gets t = 1.
        if (!currentStarted_) {
            part->startWithTarget(target_);
        }
        part->update(1);
        part->stop();
        currentStarted_ = false;
        ++current_;
    }
}

void Sequence::stop() {
    if (currentStarted_) {
        parts_[current_].action->stop();
        currentStarted_ = false;
    }
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Part& part : parts_) {
        copies.push_back(part.action->clone());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto part = parts_.rbegin(); part != parts_.rend(); ++part) {
        FiniteTimeAction* back = part->action->reverse();
        if (!back) {
            Log::write("Sequence: a part has no reverse");
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

} // namespace eng
