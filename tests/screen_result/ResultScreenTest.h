#pragma once

#include "ScreenTest.h"

#include "data/GGGameData.h"
#include "java/JavaCall.h"
#include "scenes/ResultScene.h"

#include <functional>
#include <string>
#include <vector>

namespace result_test {

// The outcome a battle leaves for the result scene.
struct Outcome {
    int kind = 2;
    int key = 6;
    bool won = true;
    int score = 12000;
    int comboScore = 3000;
    int gold = 500;
    float climb = 70;
    int bestCombo = 25;
    // Kills of enemy A and of the first dragon.
    int killsA = 5;
    int killsDragon = 0;
    bool autoPlay = false;
};

// The result screens on the fixture account, against the local game server, with castle 6 its newest
// castle (opened by the win at castle 5, no star yet) and extreme runs starting at wave 10.
class ResultScreenTest : public testing_support::ScreenTest {
protected:
    void SetUp() override;

    static GGGameData* data() { return GGGameData::sharedGameData(); }
    static void LeaveOutcome(const Outcome& outcome);
    // The result scene running on the outcome; also kept in `scene`.
    ResultScene* runResult(const Outcome& outcome = Outcome());
    // Frames until the replies have made the scene ready.
    bool awaitReady();
    // Frames (counted, so a loaded machine cannot cut them short) until the condition holds; false once
    // `seconds` of frame time have passed.
    bool playUntil(const std::function<bool()>& done, double seconds = 30);
    // The reveal to its end: each popup it opens closed by a touch as the player would once it can be.
    // The number of reveal popups closed.
    int playReveal();
    // Frames until the running scene's layer is a T, through the transition.
    template <class T> bool leadsTo() {
        return playUntil([this] { return runningLayer<T>() != nullptr; }, 2);
    }

    // The operations the server received after the sign-in, in order.
    std::vector<std::string> operations() const;
    std::vector<eng::JavaCall> platformCalls(const std::string& method) const;
    // The scene's open child popup of type T, or null.
    template <class T> T* popupOf() const { return scene ? find<T>(scene) : nullptr; }

    ResultScene* scene = nullptr;

private:
    std::size_t m_signInRequests = 0;
};

} // namespace result_test
