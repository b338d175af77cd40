#pragma once

#include "app/BasePopup.h"

namespace eng {
class HttpClient;
class HttpResponse;
class MenuItem;
} // namespace eng

// What select_reward.do drew for the picked card (its reply's "Type").
enum _kSelectRewardType : int {
    kSelectReward_Nothing = -1,
    kSelectReward_Gold = 0,
    kSelectReward_Gem = 2,
    kSelectReward_Item = 4,
};

// The pick-one-of-three-cards popup (tag 101) a won stage with its mission met shows before the result
// scene. A tap on a face-down card asks the server what it holds (select_reward.do, id 67); the card
// flips into the reward with its picture and caption, the reward goes into the account and the pending
// reward list, and the reward card's OK button hands control back to whoever set the OK handler (the
// battle, which then leads to the result scene). A failed request gives the cards back for another pick,
// so the battle can always go on. The popup is never closed through the base popup's close road: the
// battle's scene change removes it.
class RewardPopup : public BasePopup {
public:
    using OKHandler = void (eng::Ref::*)(eng::Ref*);
    static constexpr int kCards = 3;
    static constexpr int kFirstCardTag = 1000;

    // Null when the popup cannot be built.
    static RewardPopup* create(const eng::Size& size);
    virtual bool initWithSize(const eng::Size& size);

    // What the reward card's OK button calls, with this popup as argument.
    template <class T, class H> void SetOKButtonHendler(T* target, void (H::*handler)(eng::Ref*)) {
        m_pOKTarget = static_cast<eng::Ref*>(target);
        m_pOKHandler = static_cast<OKHandler>(handler);
    }

    // The face-down cards' handler.
    void SelectBox(eng::Ref* card);
    void Request_Reward();
    void Response_Reward(eng::HttpClient* sender, eng::HttpResponse* response);
    // Applies the reward (unless it is _kSelectReward_Nothing, also into the pending reward list) and
    // flips the picked card into it.
    void DisplayReward(int type, int rewardIdx, int rewardLevel, int rewardValue, int resultValue);
    // The reward card's OK.
    void ButtonClick(eng::Ref* sender);
    // The end of the flip: the reward card held as the effect's user data shows.
    void AnimationFinish(eng::Node* effect);

    // The face-down card of that position 0..2, or null.
    eng::MenuItem* GetCard(int position) const;
    // The tag of the picked card, -1 before a pick.
    int GetPickedCard() const { return m_pickedCard; }
    // The reward card once the reply has come, shown when its flip ends.
    eng::Node* GetRewardCard() const { return m_rewardCard; }
    eng::MenuItem* GetOKButton() const { return m_okButton; }

    // Set by the battle while the reward-card tutorial step is not finished.
    bool m_bTutorial = false;

    std::string describe() const override { return "RewardPopup"; }

private:
    using BasePopup::initWithSize;

    void AddRewardPicture(eng::Node* card, int type, int rewardIdx, int rewardValue, int resultValue);

    GGMenu* m_cardMenu = nullptr;
    eng::Node* m_rewardCard = nullptr;
    eng::MenuItem* m_okButton = nullptr;
    eng::Ref* m_pOKTarget = nullptr;
    OKHandler m_pOKHandler = nullptr;
    bool m_closing = false;
    int m_pickedCard = -1;
};
