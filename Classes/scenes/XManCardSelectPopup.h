#pragma once

#include "app/BasePopup.h"

#include <vector>

namespace eng {
class LabelTTF;
class MenuItem;
class Sprite;
} // namespace eng

// The currencies of the reveal's one-currency face (SetReward's kind).
enum _kRevealRewardKind : int {
    kRevealReward_Gold = 0,
    kRevealReward_Bulra = 1,
    kRevealReward_Gem = 2,
};

// The full-screen reveal of what the player has just received: up to four hero cards that fly in face
// down, spin, flip and glow, or one currency with a pulsing halo and its amount. The result scene, the
// shop, card fusion, the attendance popup, the puzzle board, the event list and the lobby all show their
// rewards through it.
//
// Opening (Open does it): create(960 x 640), setPosition(480, 320), SetParentType(opener, 1 for a scene or 2
// for a popup), optionally SetDelegate(opener), add at z-order 63; then the Set operations, then exactly one
// Display operation, which picks the face and starts the reveal:
//   DisplayXManCardBuy()        title 40030015, the card reveal (a bought card pack)
//   DisplayOneXManCardBuy()     title 40030023, the card reveal (one bought card)
//   DisplayXManCardFree(n)      title 34010141 with n, the card reveal (free cards)
//   DisplayResultReward()       the title the Set operations made; the card reveal when a card was set,
//                               else the currency face
//   DisplayAttendanceReward()   title 39010028, as DisplayResultReward
//   DisplayRewardMsg(id)        title of string id, the currency face
//   DisplayPuzzleReward(), DisplayGoogleReward(), DisplayFaceBookReward(), DisplayAdReward()
//                               titles 39010025, 39010033, 39010032, 39010037, the currency face
// A touch anywhere closes it once the reveal has ended (at once on the currency face), always with YES to
// the delegate, and sets the X-Man achievement counters from the collection. The card reveal sets the top
// bar's card badge. The popup takes no back key; its opener ignores the key while it is open. A popup left
// without a Display operation, or given a card Display without a card, shows the currency face, so it can
// always be closed.
class XManCardSelectPopup : public BasePopup {
public:
    static constexpr int kMaxCards = 4;

    // A card of an opener's list, as a reply names it.
    struct Card {
        int xmanBaseIdx = 0;
        int level = 0;
    };

    // Null when it cannot be built.
    static XManCardSelectPopup* create(const eng::Size& size);
    // Built and opened as every opener opens it: 960 x 640 at the screen centre, attached to the opener
    // with that parent type, at z-order 63. Null (and nothing opened) when it cannot be built.
    static XManCardSelectPopup* Open(eng::Node* opener, PopupParentType type);

    virtual bool initWithSize(const eng::Size& size);
    // Closes with YES, the popup itself as sender.
    virtual void ClosePopup();
    using BasePopup::ClosePopup;
    void destroy() override;
    void onEnter() override;

    // One card face for `slot` 0..3 (the card's place in the opener's list): X-Man base index, card level
    // 1..5, and the extreme wave the reward belongs to (0 for every other reward). A slot outside 0..3, or
    // values naming no X-Man or level, add nothing (logged for the values). The title becomes the wave's
    // text (34010137 with wave - 1) or string 39010027.
    void SetXManCard(int slot, int xmanBaseIdx, int level, int wave);
    // SetXManCard for each card of the list from slot 0, outside the extreme mode.
    void SetXManCards(const std::vector<Card>& cards);
    // The one-currency face: _kRevealRewardKind and amount, with the wave's title (empty for wave 0). A
    // kind outside the three shows no halo, amount or icon.
    void SetReward(int wave, int kind, int amount);

    void DisplayXManCardBuy();
    void DisplayOneXManCardBuy();
    void DisplayXManCardFree(int count);
    void DisplayResultReward();
    void DisplayAttendanceReward();
    void DisplayRewardMsg(int stringId);
    void DisplayPuzzleReward();
    void DisplayGoogleReward();
    void DisplayFaceBookReward();
    void DisplayAdReward();

    // The close area's handler.
    void ButtonClose(eng::Ref* sender);

    // The card reveal's steps.
    void AnimationStart(eng::Node* back);
    void AnimationIng(eng::Node* back);
    void AnimationFinish(eng::Node* back);
    void AnimationLast(eng::Node* back);
    void EffectDelayFinish(eng::Node* face);
    void EffectFinish(eng::Node* glow);

    int GetCardCount() const { return m_cardCount; }
    bool HasCards() const { return m_hasCards; }
    // Whether a touch now closes it.
    bool IsClosable() const;
    eng::Sprite* GetCardFace(int slot) const;
    eng::LabelTTF* GetTitleLabel() const { return m_title; }
    eng::LabelTTF* GetAmountLabel() const { return m_amount; }
    eng::LabelTTF* GetTextBarLabel() const { return m_textBarLabel; }
    eng::Sprite* GetRewardIcon() const { return m_rewardIcon; }

    std::string describe() const override { return "XManCardSelectPopup"; }

private:
    using BasePopup::initWithSize;

    eng::LabelTTF* AddLabel(float width, float height, float fontSize, const eng::Vec2& position);
    void SetTitle(const std::string& text, float fontSize);
    void SetTitle(int stringId, float fontSize);
    void ShowCaptions(bool visible);
    // The currency face: captions shown, closable at once.
    void ShowStaticFace();
    // A message face: that title over the currency face.
    void ShowMessage(int stringId, float fontSize);
    void StartCardReveal();
    // The result and attendance faces: the card reveal when a card was set, else the currency face.
    void ShowRewardFace();
    void CheckDisplayed(float dt);
    static int SlotOf(const eng::Node* node);

    int m_cardCount = 0;
    bool m_hasCards = false;
    bool m_displayed = false;
    eng::MenuItem* m_closeArea = nullptr;
    eng::Sprite* m_ribbon = nullptr;
    eng::LabelTTF* m_title = nullptr;
    eng::LabelTTF* m_amount = nullptr;
    eng::Sprite* m_textBar = nullptr;
    eng::LabelTTF* m_textBarLabel = nullptr;
    eng::Sprite* m_rewardIcon = nullptr;
    eng::Sprite* m_cardBacks[kMaxCards] = {};
    eng::Sprite* m_cardFaces[kMaxCards] = {};
};
