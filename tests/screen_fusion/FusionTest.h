#pragma once

#include "MessageOf.h"
#include "ReplyFaults.h"
#include "ScreenTest.h"

#include "popups/cards_shop/CardUpgradePopup.h"
#include "scenes/ReadyScene.h"

#include <string>

class BasePopup;

namespace fusion_test {

using testing_support::kFaultMessage;
using testing_support::kReplyFaults;
using testing_support::MessageOf;
using testing_support::ReplyFault;

// The fusion popup as the player meets it: the fixture account signed in (five cards: 1001 slot 0 at level
// 3 with 40 experience, 1002 and 1003 slot 1 at levels 1 (5 experience) and 2, 1004 slot 4 at level 5, 1005
// slot 6 at level 1, whose X-Man has no fusion rows), ten of each of the fusion items 54010001 and 54010002
// on top, the attribute tables of slots 0 and 1 (attack 10 and 11 at level 1, 3 more a level, and
// defence 5.5, 2.5 more a level), the ready scene run on its X-Man page and
// the fusion opened by a touch at the page's upgrade button.
class FusionTest : public testing_support::ScreenTest {
protected:
    void SetUp() override;

    ReadyScene* Ready() const { return runningLayer<ReadyScene>(); }
    // Taps the X-Man page's upgrade button (or the top bar's card button) and waits for the slide-in.
    CardUpgradePopup* OpenFusion(bool fromTopBar = false);
    CardUpgradePopup* Fusion() const;
    // A tap at the card's face in the inventory, or in the material strip.
    void TapCard(int dbIdx);
    void TapMaterial(int dbIdx);
    // Choose the target, then the materials, by touch.
    void Choose(int target, std::initializer_list<int> materials);
    static std::string Text(int id);
    static int Owned(int itemIndex);
};

} // namespace fusion_test
