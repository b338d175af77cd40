#pragma once

#include "app/BasePopup.h"

#include <string>

namespace eng {
class HttpClient;
class HttpResponse;
class LabelTTF;
class MenuItem;
class Sprite;
} // namespace eng

// The once-a-day pick, full screen on a dimmed layer without a frame: a clown idles; a tap on it sends
// select_dailyreward.do, the clown appears with the day's reward (gold, Bulra or gems) in large type, and
// a tap anywhere then closes the popup. The reward waits in the gift box. It takes no back key.
//
// Opening, as the lobby's start-up queue does it: create(621 x 318) (the size is not used),
// setPosition(480, 320), SetParentType(lobby, 1), the lobby as delegate, add at z-order 63.
class DailyRewardPopup : public BasePopup {
public:
    static DailyRewardPopup* create(const eng::Size& size);
    virtual bool initWithSize(const eng::Size& size);
    // Closes with the popup itself as sender.
    virtual void ClosePopup();
    using BasePopup::ClosePopup;

    // The layer grows in.
    using BasePopup::setPosition;
    void setPosition(const eng::Vec2& position) override;

    // The pick area and the close area.
    void SelectBox(eng::Ref* sender);
    void ButtonClose(eng::Ref* sender);
    void Request_DailyReward();
    void Response_DailyReward(eng::HttpClient* sender, eng::HttpResponse* response);

    // The clown's appearance, and the reward shown at its end.
    void DisplayAppearEffect();
    void AnimationFinish();

    eng::MenuItem* GetPickArea() const { return m_pSelectItem; }
    eng::MenuItem* GetCloseArea() const { return m_pCloseItem; }

    std::string describe() const override { return "DailyRewardPopup"; }

private:
    using BasePopup::initWithSize;

    eng::Sprite* m_pIdle = nullptr;
    eng::MenuItem* m_pSelectItem = nullptr;
    eng::MenuItem* m_pCloseItem = nullptr;
    eng::LabelTTF* m_pTitle = nullptr;
    eng::Sprite* m_pRibbon = nullptr;
    eng::LabelTTF* m_pTexts[2] = {nullptr, nullptr};
    eng::LabelTTF* m_pCaption = nullptr;
    eng::Sprite* m_pCaptionBar = nullptr;
    // 0 gold, 1 Bulra, 2 gems.
    int m_nRewardType = 0;
    int m_nRewardValue = 0;
};
