#pragma once

#include "app/BasePopup.h"

class BaseScene;

// The read-only player profile that the top bar's level badge opens: nickname, level and experience,
// the cannon's and the mana storage's strengths with the level bonuses, four consumable counts, the
// equipped skills, battle items and Z-Uzi, and the global rank and ranking score. It grows out of the
// badge and switches its opener's own touch off while it is open.
//
// Opening, as the top bar does it: create, setPosition(480, 320), SetParentType(scene, 1),
// SetEnableParentTouch(false), SetEnableDimLayer(true), SetParentScene(scene, its kind),
// SetParentSceneTouchEnable(false), add at z-order 63.
class LevelInfoPopup : public BasePopup {
public:
    // The frame's size, whatever size is asked for.
    static constexpr float kWidth = 491;
    static constexpr float kHeight = 418;
    // Where the frame starts growing from: the level badge.
    static constexpr float kBadgeX = 44;
    static constexpr float kBadgeY = 596;

    // The size asked for becomes 491 x 418.
    static LevelInfoPopup* create(const eng::Size& size);

    // Gives the opener its own touch back (unless another popup is still open on it) and forgets it,
    // then the base close; a close the base would refuse (busy, or no sender) changes nothing.
    void ClosePopup(eng::Ref* sender) override;
    using BasePopup::setPosition;
    // Puts the frame on the level badge at scale 0.05, then grows it to scale 1 while moving it to
    // the position, both over 0.2 s.
    void setPosition(const eng::Vec2& position) override;
    // Builds the profile from the signed-in account and the content tables.
    virtual bool initWithSize(const eng::Size& size);

    // Remembers the opener and its scene kind.
    void SetParentScene(BaseScene* scene, int kind);
    // The opener's own touch switch, by its kind (1 lobby, 2 stage map, 3 ready, 5 result, 6 extreme
    // select); nothing for another kind or without an opener.
    void SetParentSceneTouchEnable(bool enable);

    BaseScene* GetParentScene() const { return m_pParentScene; }
    int GetParentKind() const { return m_nParentKind; }

    std::string describe() const override { return "LevelInfoPopup"; }

private:
    using BasePopup::initWithSize;

    void AddCloseMenu();
    void AddExperience();
    void AddCannonLines();
    void AddStorageLines();
    void AddConsumableCounts();
    void AddEquipment();
    void AddRanking();

    BaseScene* m_pParentScene = nullptr;
    int m_nParentKind = -1;
};
