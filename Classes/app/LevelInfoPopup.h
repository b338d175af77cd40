#pragma once

#include "app/BasePopup.h"

class BaseScene;

// The player profile that the top bar's level badge opens; it switches its opener's own touch off
// while it is open.
class LevelInfoPopup : public BasePopup {
public:
    // The size asked for becomes 491 x 418.
    static LevelInfoPopup* create(const eng::Size& size);
    bool init(const eng::Size& size);

    // Remembers the opener and its scene kind.
    void SetParentScene(BaseScene* scene, int kind);
    // The opener's own touch switch, by its kind (lobby, stage map, ready, result, extreme select);
    // nothing for another kind or without an opener.
    void SetParentSceneTouchEnable(bool enable);
    void ClosePopup(eng::Ref* sender) override;

    std::string describe() const override { return "LevelInfoPopup"; }

private:
    BaseScene* m_pParentScene = nullptr;
    int m_nParentKind = -1;
};
