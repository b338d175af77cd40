#pragma once

class PlayScene;

// The battle loop's step for the skill heroes: each hero present takes its frame, in the order Kang,
// You, Lee, and its skill button is then set by the mana shown, the hero-button restriction, the
// cool-time overlay and, for You's bomb traps, whether any trap is still on the field.
class HeroFrames {
public:
    static constexpr int kTagKangButton = 139;
    static constexpr int kTagYouButton = 140;
    static constexpr int kTagLeeButton = 141;
    static constexpr int kTagCoolTimeOverlay = 244;

    static void Update(PlayScene& layer, float dt);
};
