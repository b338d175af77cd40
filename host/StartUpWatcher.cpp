/*
 * Turns the signs of a running start-up into numbered steps for the transcript. Request paths, a
 * Java method name and the title scene's labels come in through three separate entry points, and
 * each hands its step to reach, which moves forward and drops a step already passed. The highest
 * step, the last progress text and the last state of the touch label are kept between calls, so a
 * sign is written when it changes and not on each frame.
 */
#include "StartUpWatcher.h"

#include "input/MenuItem.h"
#include "nodes/Node.h"
#include "resources/LabelTTF.h"
#include "scenes/TitleScene.h"

#include <string>

namespace {

struct StepName {
    StartUpWatcher::Step step;
    const char* word;
    const char* name;
};

constexpr StepName kSteps[] = {
    {StartUpWatcher::kUrlInformation, "urlinfo", "URL information"},
    {StartUpWatcher::kVersion, "version", "version"},
    {StartUpWatcher::kPatch, "patch", "patch"},
    {StartUpWatcher::kDataLoad, "data", "data load"},
    {StartUpWatcher::kSignIn, "sign-in", "sign-in"},
    {StartUpWatcher::kLogin, "login", "login"},
    {StartUpWatcher::kAccount, "account", "account"},
    {StartUpWatcher::kReady, "ready", "Touch to Play!!!"},
};

// The lengths are compared first, because the subtraction would wrap around for a text shorter
// than the ending.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const TitleScene* TitleOf(const eng::Node* scene) {
    // front() must not be called on an empty list; a first child of another class becomes null in
    // the cast below.
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return dynamic_cast<const TitleScene*>(scene->getChildren().front());
}

} // namespace

StartUpWatcher::Step StartUpWatcher::stepNamed(const std::string& name) {
    for (const StepName& step : kSteps) {
        if (name == step.word) {
            return step.step;
        }
    }
    return kNone;
}

const char* StartUpWatcher::nameOf(Step step) {
    for (const StepName& each : kSteps) {
        if (each.step == step) {
            return each.name;
        }
    }
    return "none";
}

std::string StartUpWatcher::describe(Step step) {
    return std::to_string(step) + "/" + std::to_string(kReady) + ": " + nameOf(step);
}

void StartUpWatcher::restart() {
    *this = StartUpWatcher();
}

void StartUpWatcher::reach(Step step, Transcript& transcript) {
    // Steps may be skipped: login straight after data load prints 6/8, and a sign-in noticed later
    // is dropped because 5 <= 6.
    if (step <= reached_) {
        return;
    }
    reached_ = step;
    transcript.write("start-up step " + describe(step));
}

void StartUpWatcher::noteRequest(const std::string& path, Transcript& transcript) {
    if (EndsWith(path, "/URLInfo.json")) {
        reach(kUrlInformation, transcript);
    } else if (EndsWith(path, "/check_newversion.do")) {
        reach(kVersion, transcript);
    } else if (EndsWith(path, "/login_kav.do")) {
        reach(kLogin, transcript);
    } else if (EndsWith(path, "/get_userinfo.do")) {
        reach(kAccount, transcript);
    }
}

void StartUpWatcher::noteJavaCall(const std::string& method, Transcript& transcript) {
    // A Login call made before the data load step does not count as the sign-in.
    if (method == "Login" && reached_ >= kDataLoad) {
        reach(kSignIn, transcript);
    }
}

void StartUpWatcher::check(const eng::Node* scene, Transcript& transcript) {
    const TitleScene* title = TitleOf(scene);
    if (!title) {
        return;
    }
    const eng::LabelTTF* progress = title->GetProgressLabel();
    // A hidden or absent label counts as empty text, so the same words are written again when it
    // returns.
    const std::string text = progress && progress->isVisible() ? progress->getString() : std::string();
    if (!text.empty() && text != progress_) {
        transcript.write("title says \"" + text + "\"");
        const bool dataLoad = text.rfind("Loading Data", 0) == 0;
        // Any text without that prefix means patch; after data load it is still written but moves
        // no step.
        reach(dataLoad ? kDataLoad : kPatch, transcript);
    }
    progress_ = text;
    const eng::MenuItem* guest = title->GetGuestButton();
    if (guest && guest->isVisible()) {
        reach(kSignIn, transcript);
    }
    const bool touch = title->GetTouchLabel() && title->GetTouchLabel()->isVisible();
    if (touch && !touchShown_) {
        transcript.write("title shows \"Touch to Play!!!\"");
        reach(kReady, transcript);
    }
    touchShown_ = touch;
}
