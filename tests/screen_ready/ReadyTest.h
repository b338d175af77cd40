#pragma once

#include "ScreenTest.h"

#include "scenes/ReadyScene.h"

#include <string>

class BasePopup;
class PopupDelegate;

namespace ready_test {

// The ready scene as the stage page (or another opener) leaves it: the fixture account signed in, the
// battle mode and stage key set in the game data, the scene run on its own up to its first update.
class ReadyTest : public testing_support::ScreenTest {
protected:
    void SetUp() override;

    // A string-table text replaced for the test (the fixture texts hold no conversions).
    static void SetText(int id, const std::string& text);

    ReadyScene* OpenReady(int stageKind, int stageKey);
    ReadyScene* Ready() const { return runningLayer<ReadyScene>(); }
    void ShowTab(int tab);
    // The popup with that tag on the ready scene, if it is a T.
    template <class T> T* PopupOf(int tag) const {
        return dynamic_cast<T*>(Ready() ? Ready()->getChildByTag(tag) : nullptr);
    }
    // The running scene's first layer is the transition towards, or already, the loading scene.
    bool LeftFor(const std::string& layerName);
    // A popup on the ready scene of parent type 3, which no screen opens, with a close button (tag 1) and a
    // standard button (tag 4): only its delegate hears that it closed.
    BasePopup* OpenDelegatePopup(PopupDelegate* delegate);
    // The ready scene's child that the pages' taps take away.
    void AddTakenByTaps();
    bool HoldsTakenByTaps() const;
};

} // namespace ready_test
