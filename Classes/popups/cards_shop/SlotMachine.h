#pragma once

#include "base/Geometry.h"
#include "nodes/Layer.h"

#include <functional>

namespace eng {
class Sprite;
}

// The slot machine of the X-Man upgrade screen: a head, a lever to pull down, a reel between two arrows
// and ten lights. A pull of at least half the lever's travel (or a swipe from the lever's upper half down
// past its bottom on the left) spins it: the reel runs, the arrows swing, the head shakes and the lights
// flicker until the upgrade's outcome stops it; a spin tells its owner once it has run for a moment that
// grows with the pull. Stopping shows the outcome (the reel's face, a banner, fireworks on a success) and
// hands the machine back after 2.5 s.
//
// Its points are its own, with the origin at the bottom left; it takes touches only while usable.
class SlotMachine : public eng::Layer {
public:
    static constexpr int kLightCount = 10;
    static constexpr float kFinishSeconds = 2.5f;

    // `onPulled` runs when a spin has been pulled; `onFinished` when a stopped machine is usable again.
    // Null when it cannot be built.
    static SlotMachine* create(std::function<void()> onPulled, std::function<void()> onFinished);
    virtual bool init(std::function<void()> onPulled, std::function<void()> onFinished);

    // Touch, the lever and the pull sign together.
    void SetCanUseSlotMachine(bool usable);
    // Whether a spin started since the last call.
    bool IsStartSlotMachine();

    void StartSlotMachineAnimation(float pull);
    // The outcome of a spin, shown; the machine is usable again kFinishSeconds later.
    void StopSlotMachineAnimation(bool success);

    void touchesBegan(const eng::TouchSet& touches, eng::Event* event) override;
    void touchesMoved(const eng::TouchSet& touches, eng::Event* event) override;
    void touchesEnded(const eng::TouchSet& touches, eng::Event* event) override;
    void touchesCancelled(const eng::TouchSet& touches, eng::Event* event) override;
    // A machine that leaves mid-spin takes its looping spin sound with it.
    void onExit() override;

    // The lever's touch rectangle, in the machine's points.
    const eng::Rect& GetLeverRect() const { return m_leverRect; }
    eng::Sprite* GetLever() const { return m_pLever; }
    eng::Sprite* GetPullSign() const { return m_pPullSign; }
    eng::Sprite* GetReel() const { return m_pReel; }
    eng::Sprite* GetHead() const { return m_pHead; }
    eng::Sprite* GetLight(int light) const;
    bool IsSpinning() const { return m_bSpinning; }

    std::string describe() const override { return "SlotMachine"; }

private:
    using eng::Layer::init;

    void PullEnded(float dt);
    void FlickerLights(float dt);
    void Finish(float dt);
    void SpringBack();
    void ShowBanner(const char* frame);
    void LaunchFireworks();

    eng::Sprite* m_pHead = nullptr;
    eng::Sprite* m_pLever = nullptr;
    eng::Sprite* m_pBody = nullptr;
    eng::Sprite* m_pReel = nullptr;
    eng::Sprite* m_pArrows[2] = {};
    eng::Sprite* m_pPullSign = nullptr;
    eng::Sprite* m_pLights[kLightCount] = {};
    eng::Rect m_leverRect;
    eng::Vec2 m_touchStart;
    bool m_bTouchStarted = false;
    bool m_bStarted = false;
    bool m_bSpinning = false;
    unsigned m_spinSound = 0;
    std::function<void()> m_onPulled;
    std::function<void()> m_onFinished;
};
