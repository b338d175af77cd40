#pragma once

#include "app/BasePopup.h"

#include <string>

namespace eng {
class HttpClient;
class HttpResponse;
class MenuItem;
class Sprite;
} // namespace eng

// The lobby's picture puzzle, full screen: four boards of 32, 50, 72 and 128 pieces (the boards shown are
// those PuzzleManager::GetShowPuzzleCount allows), the board in view with its placed pieces on their slots
// and its loose pieces in a strip at the bottom. A tapped loose piece flies to its slot and
// set_puzzleitem.do places it; the server's yes marks it placed, its no takes it back to the strip. The
// last piece of a board claims the board's reward (reward_puzzle.do), which waits in the gift box and
// shows in the reveal after the completion effect.
//
// Opening, as the lobby does it: create(), setPosition (any point: it slides in from the left),
// SetParentType(lobby, 1), SetEnableParentTouch(false), SetEnableDimLayer(true), add at z-order 63. It
// slides out on closing and then has the lobby place its tavern props.
class PuzzlePopup : public BasePopup {
public:
    static constexpr int kBoardCount = 4;

    static PuzzlePopup* create();
    virtual bool initWithSize();

    using BasePopup::setPosition;
    void setPosition(const eng::Vec2& position) override;
    // Nothing while a piece flies or a request is out; otherwise the frame slides out, then closes.
    void ClosePopup(eng::Ref* sender) override;
    // The strip's touch, then the back and board buttons' menu.
    void SetMenuActive(bool active) override;
    void FinishAnimCallback(eng::Ref* sender);

    // The board buttons (tag: the board), a loose piece (tag: its id), and the board steps no button calls.
    void ImageBtnCallback(eng::Ref* sender);
    void menuPuzzleSelectCallback(eng::Ref* sender);
    void PrevBtnCallback(eng::Ref* sender);
    void NextBtnCallback(eng::Ref* sender);

    // Flies the loose piece of the board in view from the strip's point to its slot and asks the server to
    // place it; nothing for a piece the board does not own loose.
    void SetPuzzle(long id, const eng::Vec2& point);
    // The board in view, drawn afresh.
    void RefreashUI();

    void Request_SetPuzzleItem(long id);
    void Request_RewardPuzzle(int board);
    void Response_SetPuzzleItem(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_RewardPuzzle(eng::HttpClient* sender, eng::HttpResponse* response);

    int GetCurrentBoard() const { return m_nCurrentBoard; }
    bool IsAnimationLocked() const { return m_bAnimationLock; }
    int GetPendingReward() const { return m_nPendingReward; }

    std::string describe() const override { return "PuzzlePopup"; }

private:
    using BasePopup::initWithSize;

    // Another board in view: the old one's placed pieces go, its button comes back.
    void ShowBoard(int board);
    void UpdateBoardButtons();
    void BuildStrip();
    void StartCompleteEffect();
    void onFinishMoveAnim();
    void onFinishEffectAnim(eng::Node* effect);
    void onFinishCompleteAnim(eng::Node* effect);
    void ConfirmPlacement(long id);
    // A refused piece leaves its slot and goes back to the strip.
    void TakeBackPlacement(long id);

    eng::Sprite* m_pFlyingPiece = nullptr;
    int m_nCurrentBoard = 1;
    int m_nBoardCount = kBoardCount;
    eng::MenuItem* m_pBackButton = nullptr;
    eng::MenuItem* m_pBoardButtons[kBoardCount] = {};
    bool m_bAnimationLock = false;
    int m_nPendingReward = 0;
    // The piece set_puzzleitem.do is out for, and whether the server refused it while it was still flying.
    long m_nPlacingId = 0;
    bool m_bPlacementRefused = false;
};
