/*
 * Runs a jigsaw screen of four boards from the piece maps PuzzleManager holds. Drawing reads each
 * piece's IsSet: set pieces go onto the board, the rest into the scrolling strip. A tap starts a
 * flight and a server request side by side, and either may finish first, so m_bAnimationLock
 * covers the flight, the base's busy flag covers the request, and m_bPlacementRefused carries a
 * refusal over to the landing. The popup sets IsSet only on the server's yes; when that fills the
 * board, the reward is requested and its amount waits in m_nPendingReward for the completion
 * effect to end.
 */
#include "popups/social/PuzzlePopup.h"

#include "actions/ActionMove.h"
#include "actions/ActionScale.h"
#include "actions/Animate.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/EaseElastic.h"
#include "actions/EaseRate.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "app/GGScrollView.h"
#include "app/GGSoundManager.h"
#include "app/ScrollMenu.h"
#include "app/TextFormat.h"
#include "base/RefPtr.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "data/PuzzleManager.h"
#include "input/MenuItemSprite.h"
#include "nodes/Layer.h"
#include "popups/social/LobbyHooks.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"
#include "popups/social/PuzzleSlots.h"
#include "popups/social/RewardReveal.h"
#include "resources/CreateHelpers.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <cstdio>
#include <vector>

namespace {

const eng::Size kScreen(960, 640);
const char* const kSheets[] = {"UI1/Popup/puzzle_01.plist", "UI1/Popup/puzzle_02.plist",
                               "UI1/Popup/puzzle_03.plist", "UI1/Popup/puzzle_04.plist",
                               "UI1/Popup/puzzle_button.plist"};
const eng::Vec2 kBoardButtons[PuzzlePopup::kBoardCount] = {{197, 47}, {281, 47}, {365, 47}, {452, 47}};
const eng::Vec2 kBoardPicturePlace(480, 394);
constexpr int kBoardPictureTag = 10000;
constexpr int kStripTag = 12345;
const eng::Size kStripSize(422, 66);
const eng::Vec2 kStripPlace(523, 10);
constexpr float kStripPitch = 80;
const eng::Vec2 kStripFirst(40, 38);
// Where a piece leaves the strip for its slot: its point in the strip, this far right on the frame.
constexpr float kFlightStartShift = 550;
constexpr int kTitle = 34010125;
constexpr int kRewardSound = 11;
constexpr int kPlaceSound = 6;
constexpr int kGemReward = 2;
// The placed-piece tags cleared when a board leaves the view.
struct TagRange {
    long first;
    long last;
};
// Both ends are included. The numbers are the piece ids that RefreashUI and SetPuzzle give their
// sprites as tags; a piece outside its board's range would stay on the frame after a change of
// board.
constexpr TagRange kPlacedTags[PuzzlePopup::kBoardCount] = {
    {1, 32}, {1001, 1051}, {2001, 2073}, {3001, 3129}};
constexpr float kPieceScales[PuzzlePopup::kBoardCount] = {0.5f, 0.6f, 0.7f, 0.8f};

float PieceScale(int board) {
    return board >= 1 && board <= PuzzlePopup::kBoardCount ? kPieceScales[board - 1] : kPieceScales[0];
}

// The id just before the board's first piece, so an id minus this gives the slot counted from 1:
// on board 3 it is 2000, and piece 2005 is slot 5.
long FirstPieceId(int board) {
    return static_cast<long>(board - 1) * 1000;
}

std::string PieceFrame(int board, long id) {
    char name[32];
    std::snprintf(name, sizeof name, "puzzle_%02d_%03ld.png", board, id - FirstPieceId(board));
    return name;
}

// Boards count from 1 here, the manager's sets from 0. The result may be null, and the callers
// test it before use.
PuzzleManager::PieceMap* PiecesOf(int board) {
    return PuzzleManager::sharedPuzzleManager()->GetPuzzleSet(board - 1);
}

bool IsComplete(int board) {
    return PuzzleManager::sharedPuzzleManager()->IsSetComplete(board - 1);
}

// An effect animation once on the sprite, then `finish`; without its frames, `finish` at once.
void PlayOnce(eng::Sprite* sprite, const char* effect, float seconds, eng::FiniteTimeAction* before,
              eng::FiniteTimeAction* finish) {
    // The finish step goes in whatever else is missing, since the callers' callbacks remove the
    // sprite and, for a landed piece, release the lock.
    std::vector<eng::FiniteTimeAction*> steps;
    if (before) {
        steps.push_back(before);
    }
    if (eng::Animate* animation =
            GGAnimationManager::sharedAnimationManager()->GetEffAnimateName(effect, seconds)) {
        steps.push_back(animation);
    }
    steps.push_back(finish);
    sprite->runAction(eng::Sequence::create(steps));
}

} // namespace

PuzzlePopup* PuzzlePopup::create() {
    return eng::createWith<PuzzlePopup>([](PuzzlePopup& popup) { return popup.initWithSize(); });
}

bool PuzzlePopup::initWithSize() {
    m_nPendingReward = 0;
    // Loaded before the buttons are built, because PopupParts finds their pictures by frame name
    // and gives null for a frame that is missing.
    for (const char* sheet : kSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    if (!BasePopup::initWithSize(kScreen, "UI1/Popup/puzzle_frame.png", kPopupBtn10, true)) {
        return false;
    }
    std::vector<eng::MenuItem*> items;
    m_pBackButton = PopupParts::Button("common_button_back_n.png", "common_button_back_c.png",
                                       "common_button_back_n.png", this, &PuzzlePopup::ClosePopup);
    if (m_pBackButton) {
        m_pBackButton->setPosition(45, 40);
        items.push_back(m_pBackButton);
    }
    for (int board = 1; board <= kBoardCount; ++board) {
        char normal[32];
        char disabled[32];
        std::snprintf(normal, sizeof normal, "puzzle_button_%02d_n.png", board);
        std::snprintf(disabled, sizeof disabled, "puzzle_button_%02d_d.png", board);
        eng::MenuItem* button =
            PopupParts::Button(normal, normal, disabled, this, &PuzzlePopup::ImageBtnCallback);
        if (button) {
            button->setPosition(kBoardButtons[board - 1]);
            button->setTag(board);
            items.push_back(button);
        }
        m_pBoardButtons[board - 1] = button;
    }
    AddButtonMenu(items);
    m_nBoardCount = kBoardCount;
    // The count doubles as the number of the board to open: 3 opens board 3. It is set before
    // UpdateBoardButtons and RefreashUI, which both read it.
    m_nCurrentBoard = PuzzleManager::sharedPuzzleManager()->GetShowPuzzleCount();
    UpdateBoardButtons();
    m_bAnimationLock = false;
    RefreashUI();
    return true;
}

// --- sliding in and out ---

void PuzzlePopup::setPosition(const eng::Vec2&) {
    BasePopup::setPosition(eng::Vec2(0, kPopupCenterY));
    m_frame->runAction(eng::EaseElasticOut::create(
        eng::MoveTo::create(0.5f, eng::Vec2(kPopupCenterX, kPopupCenterY)), 1.0f));
}

// Busy first: a frame that slid out while the base still refused to close would leave the board off
// screen and the popup open.
void PuzzlePopup::ClosePopup(eng::Ref* sender) {
    if (m_bAnimationLock || IsBusy() || !m_frame) {
        return;
    }
    SetEnableDimLayer(false);
    // The callback runs 0.3 s later, so it holds references of its own to the popup and the
    // sender; either might otherwise be released during the slide.
    eng::RefPtr<PuzzlePopup> self(this);
    eng::RefPtr<eng::Ref> closer(sender);
    m_frame->runAction(eng::Sequence::create(
        eng::EaseIn::create(eng::MoveTo::create(0.3f, eng::Vec2(0, kPopupCenterY)), 3.0f),
        eng::CallbackAction::create([self, closer] { self->FinishAnimCallback(closer.get()); })));
}

// A loose piece tapped under a popup of the board's own (a refusal's message) would send another placement.
void PuzzlePopup::SetMenuActive(bool active) {
    if (auto* strip = dynamic_cast<GGScrollView*>(m_frame ? m_frame->getChildByTag(kStripTag) : nullptr)) {
        strip->setTouchEnabled(active);
    }
    BasePopup::SetMenuActive(active);
}

void PuzzlePopup::FinishAnimCallback(eng::Ref* sender) {
    // The lobby is reached through getParent(), so it is refreshed while the popup is still
    // attached, before the base closes it.
    LobbyHooks::RefreshProps(getParent());
    BasePopup::ClosePopup(sender);
}

// --- the boards ---

void PuzzlePopup::ImageBtnCallback(eng::Ref* sender) {
    // A flying piece carries its id as tag, so ShowBoard would remove it along with the placed
    // ones and leave m_pFlyingPiece pointing at a sprite that is gone. The board steps test the
    // lock for the same reason.
    if (m_bAnimationLock) {
        return;
    }
    PopupParts::PlayClick();
    ShowBoard(PopupParts::TagOf(sender));
}

// The steps share the board buttons' change, so the old board's pieces leave with it.
void PuzzlePopup::PrevBtnCallback(eng::Ref*) {
    if (!m_bAnimationLock) {
        ShowBoard(m_nCurrentBoard > 1 ? m_nCurrentBoard - 1 : m_nBoardCount);
    }
}

void PuzzlePopup::NextBtnCallback(eng::Ref*) {
    if (!m_bAnimationLock) {
        ShowBoard(m_nCurrentBoard < m_nBoardCount ? m_nCurrentBoard + 1 : 1);
    }
}

void PuzzlePopup::ShowBoard(int board) {
    if (board < 1 || board > m_nBoardCount) {
        return;
    }
    // The old board's tags must be cleared before m_nCurrentBoard changes: RefreashUI only adds
    // placed sprites and would leave these among the new ones.
    const TagRange& placed = kPlacedTags[m_nCurrentBoard - 1];
    for (long id = placed.first; id <= placed.last; ++id) {
        m_frame->removeChildByTag(static_cast<int>(id));
    }
    m_nCurrentBoard = board;
    UpdateBoardButtons();
    RefreashUI();
}

// The board in view shows its button disabled.
void PuzzlePopup::UpdateBoardButtons() {
    for (int board = 1; board <= kBoardCount; ++board) {
        if (eng::MenuItem* button = m_pBoardButtons[board - 1]) {
            button->setEnabled(board != m_nCurrentBoard);
            button->setVisible(true);
        }
    }
}

void PuzzlePopup::RefreashUI() {
    const int board = m_nCurrentBoard;
    m_frame->removeChildByTag(kStripTag);
    m_frame->removeChildByTag(board + kBoardPictureTag);
    char file[40];
    std::snprintf(file, sizeof file, "UI1/Popup/puzzle_back_%02d.png", board);
    if (eng::Sprite* picture = PopupParts::AddPicture(m_frame, file, kBoardPicturePlace, 1)) {
        picture->setTag(board + kBoardPictureTag);
        // AddString below supplies the style and the box; its raw pattern is then replaced by this
        // text, formatted with 30 and 3 for board 3.
        const std::string title =
            TextFormat::Format(GGGameData::sharedGameData()->GetStringData(kTitle), {board * 10, board});
        if (eng::LabelTTF* label =
                PopupParts::AddString(picture, kTitle, eng::Size(275, 90), eng::Vec2(414, 85))) {
            label->setString(title);
            label->setOpacity(204);
        }
    }
    if (const PuzzleManager::PieceMap* pieces = PiecesOf(board)) {
        for (const auto& piece : *pieces) {
            eng::Vec2 slot;
            if (piece.second.IsSet &&
                PuzzleSlots::Point(board, static_cast<int>(piece.first - FirstPieceId(board)), slot)) {
                if (eng::Sprite* placed =
                        PopupParts::AddFrame(m_frame, PieceFrame(board, piece.first), slot, 1)) {
                    placed->setTag(static_cast<int>(piece.first));
                }
            }
        }
    }
    BuildStrip();
    // A board that is already full plays the effect each time it is shown; with no reward pending,
    // onFinishCompleteAnim then just removes the sprite.
    if (IsComplete(board)) {
        StartCompleteEffect();
    }
}

void PuzzlePopup::BuildStrip() {
    m_frame->removeChildByTag(kStripTag);
    std::vector<eng::MenuItem*> items;
    const int board = m_nCurrentBoard;
    if (const PuzzleManager::PieceMap* pieces = PiecesOf(board)) {
        for (const auto& piece : *pieces) {
            if (piece.second.IsSet) {
                continue;
            }
            const std::string frame = PieceFrame(board, piece.first);
            eng::MenuItemSprite* item =
                PopupParts::Button(frame, frame, "", this, &PuzzlePopup::menuPuzzleSelectCallback);
            if (!item) {
                continue;
            }
            item->setScale(PieceScale(board));
            // Placed by the number of buttons made so far, not by the piece's number, so placed or
            // missing pieces leave no gap: the third loose piece stands at (200, 38).
            item->setPosition(kStripFirst + eng::Vec2(kStripPitch * static_cast<float>(items.size()), 0));
            item->setTag(static_cast<int>(piece.first));
            items.push_back(item);
        }
    }
    // The strip is as wide as its view whatever the number of pieces.
    eng::Layer* strip = eng::Layer::create();
    strip->setContentSize(kStripSize);
    ScrollMenu* menu = ScrollMenu::createWithArray(items);
    if (menu) {
        strip->addChild(menu);
    }
    GGScrollView* view = GGScrollView::create(kStripSize, strip);
    if (!view) {
        return;
    }
    view->setAnchorPoint(eng::Vec2(0, 0));
    view->setPosition(kStripPlace);
    view->setDirection(eng::ScrollView::Direction::Horizontal);
    view->setScrollMenu(menu);
    // Rebuilt while the menus are off (a refused piece taken back under its message), it stays off.
    view->setTouchEnabled(IsMenuActive());
    m_frame->addChild(view, 0, kStripTag);
}

// --- placing a piece ---

// Also nothing while set_puzzleitem.do is out: its reply names no piece, so one placement waits at a time.
void PuzzlePopup::menuPuzzleSelectCallback(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (m_bAnimationLock || IsBusy() || !item) {
        return;
    }
    PopupParts::PlayClick();
    // Hidden, not removed: its tag and position are read next, and the strip is rebuilt from IsSet
    // when the reply comes, without the piece after a yes and with it again after a no.
    item->setVisible(false);
    SetPuzzle(item->getTag(), item->getPosition());
}

void PuzzlePopup::SetPuzzle(long id, const eng::Vec2& point) {
    const int board = m_nCurrentBoard;
    const PuzzleManager::PieceMap* pieces = PiecesOf(board);
    eng::Vec2 slot;
    // These returns must stay ahead of the lock, because only the end of a flight, in
    // onFinishEffectAnim, clears it.
    if (!pieces || !pieces->count(id) ||
        !PuzzleSlots::Point(board, static_cast<int>(id - FirstPieceId(board)), slot)) {
        return;
    }
    // The piece is marked placed only once the server agrees (the reply).
    const eng::Vec2 start(point.x + kFlightStartShift, point.y);
    // The first loose piece, at (40, 38) in the strip, starts at (590, 38) on the frame. Depth 3
    // keeps it above the placed pieces at 1 and the landing effect at 2.
    eng::Sprite* piece = PopupParts::AddFrame(m_frame, PieceFrame(board, id), start, 3, PieceScale(board));
    if (!piece) {
        // Without its art the piece still flies, unseen, so the placement ends as any other.
        piece = eng::Sprite::create();
        piece->setPosition(start);
        m_frame->addChild(piece, 3);
    }
    piece->setTag(static_cast<int>(id));
    // The piece grows to 1.3 on the way, rests, dips to 0.9 and settles at the full size of a
    // placed piece; the callback comes after 0.42 s (0.15 + 0.25 + 0.01 + 0.01).
    piece->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.15f, 1.3f), eng::MoveTo::create(0.15f, slot)),
        eng::Delay::create(0.25f), eng::ScaleTo::create(0.01f, 0.9f), eng::ScaleTo::create(0.01f, 1.0f),
        eng::CallbackAction::create(this, &PuzzlePopup::onFinishMoveAnim)));
    m_pFlyingPiece = piece;
    // Set before the request goes out, so that a reply, however quick, finds the flight marked as
    // running and puts a refusal off until the landing.
    m_bAnimationLock = true;
    if (m_pBackButton) {
        m_pBackButton->setEnabled(false);
    }
    Request_SetPuzzleItem(id);
}

void PuzzlePopup::onFinishMoveAnim() {
    if (!m_pFlyingPiece) {
        return;
    }
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kPlaceSound, false);
    eng::Sprite* effect = eng::Sprite::create();
    effect->setPosition(m_pFlyingPiece->getPosition());
    effect->setScale(2.0f);
    m_frame->addChild(effect, 2);
    PlayOnce(effect, "Fx_click_03", 0.5f, nullptr,
             eng::CallbackAction::create(this, &PuzzlePopup::onFinishEffectAnim));
}

void PuzzlePopup::onFinishEffectAnim(eng::Node* effect) {
    if (effect) {
        effect->stopAllActions();
        effect->removeFromParent(true);
    }
    // From here the sprite is an ordinary placed piece at depth 1. The pointer is dropped before
    // the lock opens, because ShowBoard and TakeBackPlacement may then remove the sprite.
    if (m_pFlyingPiece) {
        m_frame->reorderChild(m_pFlyingPiece, 1);
    }
    m_pFlyingPiece = nullptr;
    if (m_pBackButton) {
        m_pBackButton->setEnabled(true);
    }
    m_bAnimationLock = false;
    // The reply may have come during the flight. A refusal is carried out now; a yes that filled
    // the board skipped its effect in ConfirmPlacement and plays it here. With the reply still out
    // neither holds, and the response acts by itself.
    if (m_bPlacementRefused) {
        m_bPlacementRefused = false;
        TakeBackPlacement(m_nPlacingId);
    } else if (IsComplete(m_nCurrentBoard)) {
        StartCompleteEffect();
    }
}

void PuzzlePopup::ConfirmPlacement(long id) {
    // Taken from the piece, not from the view: once the piece has landed, another board may be
    // opened while the request is still out.
    const int board = PuzzleManager::GetSetOfPiece(id) + 1;
    PuzzleManager::PieceMap* pieces = PiecesOf(board);
    const auto piece = pieces ? pieces->find(id) : PuzzleManager::PieceMap::iterator();
    if (!pieces || piece == pieces->end()) {
        return;
    }
    piece->second.IsSet = 1;
    BuildStrip();
    if (!IsComplete(board)) {
        return;
    }
    // The reveal needs the reply by the end of the effect, so the request goes out first.
    Request_RewardPuzzle(board);
    // A piece still flying plays the effect when it lands.
    if (!m_bAnimationLock && board == m_nCurrentBoard) {
        StartCompleteEffect();
    }
}

void PuzzlePopup::TakeBackPlacement(long id) {
    // IsSet was never raised for this piece, so the rebuilt strip lists it again if its board is
    // in view.
    m_frame->removeChildByTag(static_cast<int>(id));
    BuildStrip();
}

// --- a full board ---

void PuzzlePopup::StartCompleteEffect() {
    eng::Sprite* effect = eng::Sprite::create();
    effect->setPosition(kBoardPicturePlace);
    effect->setScale(4.0f);
    m_frame->addChild(effect, 5);
    PlayOnce(effect, "Fx_gain_05", 0.2f, eng::Delay::create(0.2f),
             eng::CallbackAction::create(this, &PuzzlePopup::onFinishCompleteAnim));
}

// The reveal shows only when the reward's reply came before the effect ended, as it always has; the gems
// are in the gift box either way.
void PuzzlePopup::onFinishCompleteAnim(eng::Node* effect) {
    if (effect) {
        effect->stopAllActions();
        effect->removeFromParent(true);
    }
    if (m_nPendingReward < 1) {
        return;
    }
    RewardReveal::Content content;
    content.hasReward = true;
    content.kind = kGemReward;
    content.amount = m_nPendingReward;
    content.display = RewardReveal::Display::Puzzle;
    RewardReveal::Open(this, content, false);
    // Cleared once shown, or the next full board opened would reveal the same reward again.
    m_nPendingReward = 0;
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kRewardSound, false);
}

// --- requests ---

void PuzzlePopup::Request_SetPuzzleItem(long id) {
    m_nPlacingId = id;
    ServerQuery query =
        ServerQuery::ForAccount("set_puzzleitem", GGGameData::sharedGameData()->m_AccountInfo, true);
    query.Int("puzzleitemidx", static_cast<int>(id));
    PopupRequest::Send(this, API_SET_PUZZLEITEM, query, &PuzzlePopup::Response_SetPuzzleItem);
}

void PuzzlePopup::Request_RewardPuzzle(int board) {
    ServerQuery query =
        ServerQuery::ForAccount("reward_puzzle", GGGameData::sharedGameData()->m_AccountInfo, true);
    query.Int("puzzlekind", board);
    // Receive has just cleared the busy flag for the placement; Send raises it again, so the popup
    // stays open until this reply too.
    PopupRequest::Send(this, API_REWARD_PUZZLE, query, &PuzzlePopup::Response_RewardPuzzle);
}

void PuzzlePopup::Response_SetPuzzleItem(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    // A yes is applied at once even in mid-flight, as it touches the map and the strip but not the
    // flying sprite. A no must wait for the landing, since removing the sprite would leave
    // m_pFlyingPiece dangling.
    if (PopupRequest::Receive(this, API_SET_PUZZLEITEM, response, json, nullptr)) {
        ConfirmPlacement(m_nPlacingId);
    } else if (m_bAnimationLock) {
        m_bPlacementRefused = true;
    } else {
        TakeBackPlacement(m_nPlacingId);
    }
}

void PuzzlePopup::Response_RewardPuzzle(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!PopupRequest::Receive(this, API_REWARD_PUZZLE, response, json, nullptr)) {
        return;
    }
    if (JsonRead::Int(json, "Mail") > 0) {
        GGGameData::sharedGameData()->m_AccountInfo.NewMailBadge = 1;
    }
    // An amount that comes after the effect has ended stays here until another completion effect
    // ends, as when a full board is opened again.
    m_nPendingReward = JsonRead::Int(json, "RewardValue");
}
