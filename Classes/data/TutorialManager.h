#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "data/TutorialData.h"

#include <vector>

namespace eng {
class Node;
}
class BaseScene;

// The game's tutorials: overlays of pictures, texts, animated hands and gauges laid over the running
// base scene in groups of steps from "Data/Tutorial_All.dat", with the cleared steps kept in
// "tutorialdata.sav" (one byte per step, file order) and handed to the platform's cloud save as a
// '0'/'1' text.
//
// A group is every uncleared step of one scene number, state and index; the first uncleared step in file
// order picks the index. While a group shows (IsTutorial), menus ask IsTouchPoint: a touch-gate step
// limits touches to its highlight rectangle. A tap on the overlay, or a release on the rectangle, clears
// the group and shows the next one. The overlay is a child of the base scene at z-order 64, tagged with
// the caller's mask; its nodes carry the group's step ids.
//
// The process-wide instance is made by GlobalInit (the title scene) and lives to the end; GetInstance is
// null before. Main thread only.
class TutorialManager : public eng::Ref {
public:
    static void GlobalInit();
    static TutorialManager* GetInstance();
    // Drops the instance so a test starts from a fresh manager; GetInstance is null afterwards.
    static void PurgeInstance();

    // scene x 100000000 + action x 1000000 + string type x 100000 + state x 100 + index.
    static unsigned int ConvertType(int scene, int action, int stringType, int state, int index);

    // Loads the table once, then the saved flags, and writes the save file back at full length.
    // 1 when it loaded; 0 on an unreadable or invalid table or when steps are already loaded.
    int Initialize();

    // Shows the next group of the base scene: its own (state 0) steps first, else the states 1 << i
    // (i = 0..8) whose bit is set in the mask, in that order. Ends the tutorial when none is left.
    // A mask of -1, or no base scene, does nothing.
    void StartTutorial(int mask);
    // The same for the steps of a popup's scene number, over the base scene; nothing while a group
    // shows or with a mask of -1. When none is left the base scene's menus stay off (the popup is modal).
    void StartPopupTutorial(int scene, int mask);

    bool IsTutorial() const { return shown_; }
    // True when every step of that scene number and state is cleared (also when there is none).
    bool IsTutorialFinish(int state, int scene) const;
    // With the touch gate on, true only inside the highlight rectangle (world coordinates); else true.
    bool IsTouchPoint(const eng::Vec2& point) const;

    // A release on the highlight rectangle (GGMenu): with the gate on, turns it off and advances.
    void NextTutorial();
    // The overlay's tap handler; the sender is the overlay's item (or first node). Clears its group,
    // saves, shows the next group and removes the old overlay, keeping both alive until it returns.
    void NextTutorial(eng::Ref* item);
    // Hides the tutorial state: the base scene's touch and menus back on, gate off; in the lobby the
    // flags go to the cloud save.
    void EndTutorial(int mask);

    // The first child of the running scene whose scene kind is 1 or more; null when there is none.
    BaseScene* GetBaseScene() const;

    // A new text of one '1' (cleared) or '0' per step, NUL-terminated; release with delete[].
    char* GetClearDataString() const;
    // Sets the flags from a '0'/'1' text (anything but '0' counts as cleared; characters beyond the
    // steps are ignored) and saves when at least one was applied. Null is ignored.
    void SetClearData(const char* flags);
    // Clears every step (in memory) when the account's castle 1 has a star.
    void TutorialSkipCheck();

    // "tutorialdata.sav": a missing or short file leaves the missing steps uncleared; writing replaces the
    // file whole, and a failed write leaves the old one and logs.
    void LoadData();
    void SaveData();

    // The id with its string type set to 0.
    static unsigned int GetParseringTag(unsigned int type);
    // True when the steps of that scene number and state do not all share the cleared flag of that
    // group's first step.
    bool IsTutorialError(int state, int scene) const;
    // Marks the steps of that scene number and state cleared.
    void SkipTutorial(int state, int scene);
    // Turns the touch gate off and empties the rectangle.
    void ClearTouch();

    // Called by the base scene's teardown: when the shown overlay sits on that scene, the tutorial state
    // goes with it (shown flag, gate and rectangle cleared), so the next scene takes touches again.
    void OnSceneTeardown(eng::Node* sceneLayer);

private:
    struct OverlayNode {
        eng::RefPtr<eng::Node> node;
        int zOrder = 0;
        bool backdrop = false;
    };
    struct Group {
        std::vector<OverlayNode> nodes; // backdrop first
        unsigned int id = 0;            // the id of the last step taken
    };

    TutorialManager() = default;

    // Builds the next group of that scene number and state; false when every step is cleared.
    bool GetItem(int state, int scene, Group& group);
    static void AddBackdrop(Group& group, int backScreen);
    // Finds and shows the group for a scene number; false when none is left.
    bool ShowGroup(BaseScene* base, int scene, int mask);
    void Advance(eng::Node* overlay, unsigned int groupId);
    void ClearGroup(unsigned int groupId);

    bool shown_ = false;
    std::vector<TutorialData> steps_;
    bool touchGate_ = false;
    eng::Rect highlight_;
    // The base scene that holds the shown overlay; compared, never followed.
    const eng::Node* overlayScene_ = nullptr;
    // The group whose overlay shows.
    unsigned int shownGroup_ = 0;
};
