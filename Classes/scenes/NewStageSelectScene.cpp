/*
 * Builds the scrolling stage map, keeps the selected castle of each campaign and passes input
 * between the map and the stage page above it. init first settles campaign and selection from the
 * game data store, then creates the nodes of both campaigns at once, mostly hidden, and lets
 * PlayUnlockEffects show what the account has opened. From then on m_bHardMode and the two
 * selected indexes decide which of the shared nodes show and which castle a tap means. While the
 * page is up the map's menus are switched off, and closing the page with the back key switches
 * them on again.
 */
#include "scenes/NewStageSelectScene.h"

#include "actions/RepeatForever.h"
#include "app/EmptyScene.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGMenuItem.h"
#include "app/GGScrollView.h"
#include "app/GGSoundManager.h"
#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "app/ScrollMenu.h"
#include "base/Director.h"
#include "base/Random.h"
#include "data/GGGameData.h"
#include "platform/PlatformManager.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"
#include "scenes/NewStageSelectPage.h"
#include "scenes/PubScene.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* const kSheets[] = {
    "UI2/Select/map_button_castle_packing.plist",
    "Eff/Fx_click_01.plist",
    "Eff/Fx_click_02.plist",
    "Eff/Fx_unlock_01.plist",
    "BasicUI/item_thumb_packing.plist",
    "BasicUI/xman_thumb_packing.plist",
    "UI2/Select/map_enemy_packing.plist",
    "UI2/Select/stage_flag_packing.plist",
};
// The effect sheets the map gives back when it goes.
const char* const kEffectSheets[] = {"Eff/Fx_click_01.plist", "Eff/Fx_click_02.plist",
                                     "Eff/Fx_unlock_01.plist"};

// Order among the scene's own children: the page covers the banner and the main menu, which share
// one level, and the corner figure stands in front of its terminal. BuildFigures and BuildArrows
// use kTopZOrder inside the scroll view as well, where it ranks them only against the map's other
// content.
constexpr int kTopZOrder = 61;
constexpr int kCornerZOrder = 60;
constexpr int kTerminalZOrder = 59;
constexpr int kPageZOrder = 62;

const eng::Vec2 kBannerPosition(480, 604);
const eng::Vec2 kBackPosition(45, 40);
const eng::Vec2 kSwitchPosition(830, 46);
const eng::Vec2 kStarPosition(35, 0);
const eng::Size kCaptionBox(274, 40);
const eng::Vec2 kCaptionPosition(345, 53);
constexpr int kCupidCaption = 34010126;
constexpr int kDevilCaption = 34010127;
// The pictures common to the maps of each width; BuildBackground appends the ones that depend on
// the new-map flags.
constexpr int kBackgroundPictures = 4;

constexpr float kGlowSeconds = 0.8f;
constexpr int kMusicStageMap = 1;
constexpr int kAdvertKind = 4;
constexpr int kLevelTooLowMessage = 40010004;

// Bits of the first four castles' tutorials, in castle order.
constexpr int kCastleTutorials[] = {1, 2, 4, 8};

void PlayClick() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
}

// A sprite of a picture file (patched copy first), or null.
eng::Sprite* PictureSprite(const std::string& name) {
    return eng::Sprite::create(GGCommonUtil::FilePath_Smart(name));
}

// A null sprite passes straight through, so a caller can wrap a picture that may be absent and
// test the result once.
eng::Sprite* AddHidden(eng::Node* parent, eng::Sprite* sprite, int zOrder) {
    if (sprite) {
        sprite->setVisible(false);
        parent->addChild(sprite, zOrder);
    }
    return sprite;
}

bool HasFrame(const std::string& name) {
    return eng::SpriteFrameCache::instance().spriteFrameByName(name) != nullptr;
}

// An empty sprite playing an effect animation for ever, or null without its frames.
eng::Sprite* LoopingEffect(const char* name) {
    eng::Animate* animate =
        GGAnimationManager::sharedAnimationManager()->GetEffAnimateName(name, kGlowSeconds);
    if (!animate) {
        return nullptr;
    }
    eng::Sprite* sprite = eng::Sprite::create();
    sprite->runAction(eng::RepeatForever::create(animate));
    return sprite;
}

} // namespace

NewStageSelectScene::NewStageSelectScene() {
    SceneKind = 2;
}

eng::Scene* NewStageSelectScene::scene() {
    return MakeScene<NewStageSelectScene>(kSceneLayerStageSelect);
}

bool NewStageSelectScene::init() {
    // Empties the frame cache before refilling it, so it has to run before anything here looks up
    // a frame by name.
    LoadSheets();
    if (!BaseScene::init()) {
        return false;
    }
    const GGGameData* data = GGGameData::sharedGameData();
    // The extent sets the container's width and the number of castles, islands and figures. It is
    // needed before SetSelectedCastle, which limits the key by it.
    m_extent = StageMapLayout::ExtentOf(data->m_NewMap01, data->m_NewMap02);
    // May replace StageKey, so it comes before SetSelectedCastle reads that key.
    ApplyCampaignAfterSpecialBattle();
    SetSelectedCastle();

    const eng::Size window = eng::Director::instance().getWinSize();
    eng::Layer* container = eng::Layer::create();
    // One window width for each background picture's place: in a window 960 wide, an extent of 8
    // widths gives a container 7680 wide.
    container->setContentSize(eng::Size(window.width * m_extent.widths, window.height));
    BuildBackground(container);
    // A child of the scene and not of the container, so it stays in place while the map scrolls.
    if (eng::Sprite* banner = PictureSprite("UI2/Select/map_upper_01.png")) {
        banner->setPosition(kBannerPosition);
        addChild(banner, kTopZOrder);
    }
    m_pScrollView = GGScrollView::create(window, container);
    m_pScrollView->setPosition(0, 0);
    m_pScrollView->setDelegate(this);
    m_pScrollView->EnableTouchArea(eng::Rect(0, 0, window.width, window.height));
    addChild(m_pScrollView);

    BuildMenus();
    BuildDecoration();
    BuildContinents(container);
    BuildCastles(container);
    BuildFigures();
    BuildArrows();
    // Needs the decorations, switch buttons, islands, castles and arrows to exist, because it
    // works by switching their visibility. The glows in particular are created visible and are
    // first hidden here.
    PlayUnlockEffects();
    TutorialCheck();
    OpenPage();

    GGSoundManager* sound = GGSoundManager::sharedSoundManager();
    sound->StopBGM();
    sound->PlayBGM(kMusicStageMap, true);
    ShowAdvert();
    return true;
}

void NewStageSelectScene::LoadSheets() {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    // Drops the frames of whatever scene came before, so a lookup by name finds only what is
    // loaded from here on.
    frames.removeSpriteFrames();
    for (const char* sheet : kSheets) {
        frames.addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
}

void NewStageSelectScene::ApplyCampaignAfterSpecialBattle() {
    GGGameData* data = GGGameData::sharedGameData();
    // These two kinds of battle leave a StageKey that is not taken as a campaign choice. The last
    // normal castle is written back to the store itself, so that SetSelectedCastle and OpenPage
    // both work from the same castle.
    if (data->StageKind == kStageKind_Extreme || data->StageKind == kStageKind_Event) {
        const int castle = data->m_AccountInfo.LastNormalCastle;
        data->StageKey = castle;
        data->StageKind = GGGameData::GetStageNumWithCastleNum(castle);
    }
}

// Turns the stored key into a zero-based index within its campaign. The mode is set first because
// LastCastle and CampaignBase depend on it, and the other campaign's index is left alone. With a
// hard base of 1000, key 1007 gives 1007 - 1000 - 1 = 6; key 0 in the normal campaign gives -1,
// which is raised to 0.
void NewStageSelectScene::SetSelectedCastle() {
    const int key = GGGameData::sharedGameData()->StageKey;
    m_bHardMode = StageMapLayout::IsHardCastle(key);
    // A key outside the campaign (none chosen yet) selects its first or last castle.
    const int index = std::min(key, LastCastle()) - CampaignBase() - 1;
    (m_bHardMode ? m_nSelectedHard : m_nSelectedNormal) = std::max(index, 0);
}

// A castle key, not an index: it counts from 1 and, in the hard campaign, includes the base.
int NewStageSelectScene::LastCastle() const {
    return m_bHardMode ? m_extent.lastHardCastle : m_extent.castles;
}

void NewStageSelectScene::BuildBackground(eng::Node* container) {
    const GGGameData* data = GGGameData::sharedGameData();
    std::vector<std::string> pictures;
    for (int k = 1; k <= kBackgroundPictures; ++k) {
        char name[48];
        std::snprintf(name, sizeof name, "UI2/Select/map_bg_%02d.png", k);
        pictures.push_back(name);
    }
    // The tail decides the map's length: both flags give 4 + 4 = 8 pictures, the first alone 4 + 2
    // = 6, and neither 4 + 1 = 5. The second flag without the first counts as neither. The number
    // of pictures has to agree with the extent's widths, which size the container.
    if (data->m_NewMap01 && data->m_NewMap02) {
        for (const char* name : {"UI2/Select/map_bg_05.png", "UI2/Select/map_bg_06.png",
                                 "UI2/Select/map_bg_07.png", "UI2/Select/map_bg_08.png"}) {
            pictures.push_back(name);
        }
    } else if (data->m_NewMap01) {
        pictures.push_back("UI2/Select/map_bg_05.png");
        pictures.push_back("UI2/Select/map_bg_06_old.png");
    } else {
        pictures.push_back("UI2/Select/map_bg_05_old.png");
    }
    const float width = eng::Director::instance().getWinSize().width;
    // The place follows from k and not from the pictures loaded so far, so a missing picture
    // leaves a gap and the later ones still line up with the castles.
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        if (eng::Sprite* background = PictureSprite(pictures[k])) {
            background->setAnchorPoint(eng::Vec2(0, 0));
            background->setPosition(width * static_cast<float>(k), 0);
            container->addChild(background);
        }
    }
}

void NewStageSelectScene::BuildMenus() {
    eng::Sprite* up = eng::Sprite::createWithSpriteFrameName("common_button_back_n.png");
    eng::Sprite* down = eng::Sprite::createWithSpriteFrameName("common_button_back_c.png");
    eng::Sprite* off = eng::Sprite::createWithSpriteFrameName("common_button_back_d.png");
    std::vector<eng::MenuItem*> items;
    // Without the normal picture there is no back button and m_pBackButton stays null, which
    // onBackKey allows for.
    if (up) {
        m_pBackButton = GGMenuItem::create(up, down, off, this, &NewStageSelectScene::menuHomeCallback);
        m_pBackButton->setPosition(kBackPosition);
        m_pBackButton->setTag(kBackButtonTag);
        items.push_back(m_pBackButton);
    }
    // The pairs hold the addresses of the two members, so the loop fills them directly. Both
    // buttons share one position; RefreshUI shows only the one that leads to the other campaign.
    for (auto [item, frame] : {std::make_pair(&m_pToNormalButton, "map_easy_button.png"),
                               std::make_pair(&m_pToHardButton, "map_hard_button.png")}) {
        if (eng::Sprite* image = eng::Sprite::createWithSpriteFrameName(frame)) {
            *item = GGMenuItem::create(image, nullptr, this, &NewStageSelectScene::menuChangeModeCallback);
            (*item)->setPosition(kSwitchPosition);
            (*item)->setVisible(false);
            items.push_back(*item);
        }
    }
    m_pMainMenu = GGMenu::createWithArray(items);
    m_pMainMenu->setPosition(0, 0);
    addChild(m_pMainMenu, kTopZOrder);
}

NewStageSelectScene::Decoration NewStageSelectScene::AddDecoration(const char* terminal, const char* figure,
                                                                   int caption) {
    Decoration decoration;
    decoration.figure = AddHidden(this, PictureSprite(figure), kCornerZOrder);
    if (decoration.figure) {
        decoration.figure->setAnchorPoint(eng::Vec2(0, 0));
        GGGameData* data = GGGameData::sharedGameData();
        // The caption hangs on the figure, so hiding or showing the figure takes its text along.
        if (eng::LabelTTF* label =
                data->GetStringLabelTTF(caption, data->GetStringData(caption), kCaptionBox)) {
            label->disableShadow();
            label->setPosition(kCaptionPosition);
            decoration.figure->addChild(label);
        }
    }
    decoration.terminal = AddHidden(this, PictureSprite(terminal), kTerminalZOrder);
    if (decoration.terminal) {
        decoration.terminal->setAnchorPoint(eng::Vec2(0, 0));
    }
    return decoration;
}

void NewStageSelectScene::BuildDecoration() {
    m_normalDecoration =
        AddDecoration("UI2/Select/map_terminal_01.png", "UI2/Select/map_cupid_01.png", kCupidCaption);
    m_hardDecoration =
        AddDecoration("UI2/Select/map_terminal_02.png", "UI2/Select/map_devil_01.png", kDevilCaption);
}

void NewStageSelectScene::BuildContinents(eng::Node* container) {
    for (int island = 0; island < m_extent.continents; ++island) {
        const StageMapLayout::Continent& continent = StageMapLayout::ContinentAt(island);
        eng::Sprite* sprite = AddHidden(container, PictureSprite(continent.file), 0);
        if (sprite) {
            sprite->setPosition(continent.point);
        }
        // A null is stored too, so that the position in the vector remains the island's number
        // when a picture is missing.
        m_continents.push_back(sprite);
    }
}

void NewStageSelectScene::BuildCastles(eng::Node* container) {
    std::vector<eng::MenuItem*> markers;
    // Sized before the loop, so each castle has an entry at its own index even if its marker
    // picture is missing and the entry's pointers stay null.
    m_castles.resize(static_cast<std::size_t>(m_extent.castles));
    for (int index = 0; index < m_extent.castles; ++index) {
        Castle& castle = m_castles[static_cast<std::size_t>(index)];
        const eng::Vec2 point = StageMapLayout::CastlePoint(index);
        // "%02d" names castles 1 to 9 with two digits and the rest as they are.
        char frame[32];
        std::snprintf(frame, sizeof frame, "castle_%02d_n.png", index + 1);
        if (eng::Sprite* image = eng::Sprite::createWithSpriteFrameName(frame)) {
            castle.marker =
                GGMenuItem::create(image, nullptr, this, &NewStageSelectScene::menuCastleCallback);
            castle.marker->setPosition(point);
            // The tag carries the index without a campaign; menuCastleCallback adds the base of
            // the shown campaign, which is how one marker serves two castles.
            castle.marker->setTag(index);
            castle.marker->setVisible(false);
            castle.normalStar =
                AddHidden(castle.marker, eng::Sprite::createWithSpriteFrameName("map_star_a_01.png"), 0);
            castle.hardStar =
                AddHidden(castle.marker, eng::Sprite::createWithSpriteFrameName("map_star_b_01.png"), 0);
            // Both stars sit on the same spot, since RefreshCastle shows at most the one of the
            // current campaign.
            for (eng::Sprite* star : {castle.normalStar, castle.hardStar}) {
                if (star) {
                    star->setPosition(kStarPosition);
                }
            }
            AddCastleFlag(castle.marker, index);
            markers.push_back(castle.marker);
        }
        // The glow belongs to the container and not to the marker, so its visibility is switched
        // separately and it does not move when the marker drops in.
        if ((castle.glow = LoopingEffect("Fx_click_01_c"))) {
            castle.glow->setPosition(point);
            container->addChild(castle.glow);
        }
    }
    ScrollMenu* menu = ScrollMenu::createWithArray(markers);
    // A tap begun before the page opened still reaches its castle, which then ignores it.
    menu->SetCancelTapWhileTouchOff(false);
    m_pScrollView->addChild(menu);
    m_pScrollView->setScrollMenu(menu);
}

void NewStageSelectScene::AddCastleFlag(eng::Node* marker, int index) {
    char frame[32];
    // The buffer takes 31 characters and the fixed parts use 15, which leaves 16 for the nation. A
    // nation without a frame of its own gets the general flag below, and if that is missing too
    // the marker goes without one.
    std::snprintf(frame, sizeof frame, "stage_flag_%s.png",
                  GGGameData::sharedGameData()->m_AccountInfo.Nation);
    const std::string name = HasFrame(frame) ? frame : "pub_flag_ETC.png";
    if (!HasFrame(name)) {
        return;
    }
    eng::Sprite* flag = eng::Sprite::createWithSpriteFrameName(name);
    flag->setPosition(StageMapLayout::FlagPoint(index));
    // As a child of the marker the flag appears, hides and drops in with its castle.
    marker->addChild(flag);
}

void NewStageSelectScene::BuildFigures() {
    for (int figure = 1; figure <= m_extent.figures; ++figure) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "map_figure_%02d.png", figure);
        if (!HasFrame(frame)) {
            continue;
        }
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
        // Files count from 1 and points from 0, so map_figure_03.png stands at FigurePoint(2). A
        // skipped number does not shift the figures after it.
        sprite->setPosition(StageMapLayout::FigurePoint(figure - 1));
        m_pScrollView->addChild(sprite, kTopZOrder);
    }
}

void NewStageSelectScene::BuildArrows() {
    // Each pair names the member to fill and the index its arrow starts at. If an effect has no
    // frames the member stays null, and MoveArrow then moves only the glow.
    const std::pair<eng::Sprite**, int> arrows[] = {{&m_pNormalArrow, m_nSelectedNormal},
                                                    {&m_pHardArrow, m_nSelectedHard}};
    const char* const effects[] = {"Fx_click_01_a", "Fx_click_01_b"};
    for (int k = 0; k < 2; ++k) {
        eng::Sprite* arrow = LoopingEffect(effects[k]);
        if (!arrow) {
            continue;
        }
        // The same offset as kArrowOffset in the refresh code, which places these arrows again on
        // each move; the two must stay equal.
        arrow->setPosition(StageMapLayout::CastlePoint(arrows[k].second) + eng::Vec2(-45, 30));
        *arrows[k].first = AddHidden(m_pScrollView, arrow, kTopZOrder);
    }
}

void NewStageSelectScene::OpenPage() {
    m_page = NewStageSelectPage::create();
    // Without a page the map still opens, but menuCastleCallback ignores taps on castles.
    if (!m_page) {
        return;
    }
    m_page->setPosition(0, 0);
    m_page->SetOwner(this);
    m_page->Show(false);
    addChild(m_page.get(), kPageZOrder);
    const GGGameData* data = GGGameData::sharedGameData();
    // Back from an instant auto-play clear: the page of that castle again, the map without input under it.
    if (data->m_AccountInfo.AutoPlayResult) {
        m_page->Show(true);
        m_page->RefreshPage(data->StageKey);
        SetMenuActive(false);
    }
}

void NewStageSelectScene::ShowAdvert() {
    // Given a random value from 0 up to but not including 1, the draw is a whole number from 0 to
    // 99. A rate of 30 then lets the draws 0 to 29 through, 30 in 100, while a rate of 0 shows no
    // advert. A running tutorial rules the advert out whatever the draw.
    const int draw = static_cast<int>(eng::Random::nextReal() * 100);
    if (IsTutorialRunning()) {
        PlatformManager::sharedPlatformManager()->Save();
    } else if (draw < GGGameData::sharedGameData()->GetAdmobRate(kAdvertKind)) {
        PlatformManager::sharedPlatformManager()->ShowAd();
    }
}

void NewStageSelectScene::TutorialCheck() {
    m_nPendingTutorialMask = 0;
    GGGameData* data = GGGameData::sharedGameData();
    for (int castle = 1; castle <= static_cast<int>(std::size(kCastleTutorials)); ++castle) {
        const StageInfo* record = data->GetStageInfoWithCastleNum(castle);
        if (record && record->Star > 0) {
            // Assigned and not combined, so the highest of these castles with a star wins: stars
            // on castles 1 and 2 leave 2, stars on all four leave 8, and no star leaves 0.
            m_nPendingTutorialMask = kCastleTutorials[castle - 1];
        }
    }
}

void NewStageSelectScene::onExit() {
    if (m_page) {
        // The page is reference counted and can outlive this scene if something else holds it, so
        // its way back to the map is cut before the scene goes.
        m_page->SetOwner(nullptr);
    }
    BaseScene::onExit();
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    for (const char* sheet : kEffectSheets) {
        frames.removeSpriteFramesFromFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    // Comes after the frames are dropped, because a texture that a cached frame still refers to
    // counts as used.
    eng::TextureCache::instance().removeUnusedTextures();
}

void NewStageSelectScene::menuCastleCallback(eng::Ref* sender) {
    auto* marker = dynamic_cast<eng::Node*>(sender);
    // With the page up, a tap that still arrives must not change the selection beneath it.
    if (!marker || !m_page || m_page->IsShown()) {
        return;
    }
    PlayClick();
    const int index = marker->getTag();
    // Index 6 means castle 7 in the normal campaign and the hard base plus 7 in the hard one.
    const int castle = CampaignBase() + index + 1;
    GGGameData* data = GGGameData::sharedGameData();
    // An account level equal to the limit is enough. When it is too low the method returns before
    // the selection changes, so arrow and glow stay where they were.
    if (data->GetNormalStageLimitLevel(castle) > data->m_AccountInfo.Level) {
        if (MessagePopup* popup = ShowMessagePopup(kLevelTooLowMessage)) {
            popup->SetParentType(this, POPUP_PARENT_SCENE);
            popup->setPosition(kPopupCenterX, kPopupCenterY);
            addChild(popup, kPopupZOrder);
            // Undone by NotifyFromChildPopup when the message closes. It is done only if a popup
            // was really created, as otherwise nothing would give the touch back.
            SetTouchEnable(false);
        }
        return;
    }
    (m_bHardMode ? m_nSelectedHard : m_nSelectedNormal) = index;
    m_page->Show(true);
    // No scrolling, since the castle just tapped is already in view.
    MoveArrow(false);
    m_page->RefreshPage(castle);
    SetMenuActive(false);
}

void NewStageSelectScene::menuChangeModeCallback(eng::Ref*) {
    PlayClick();
    // Flipped before the refreshes, which all read it to choose the castles, stars, islands and
    // arrow to show.
    m_bHardMode = !m_bHardMode;
    // The unlock effects belong to the map's opening, not to a switch.
    RefreshUI();
    // The results of this call and the next are dropped and the unlock flags kept. A castle still
    // waiting for its effect therefore stays hidden after a switch, until the map is opened anew
    // in its campaign.
    RefreshCastle();
    RefreshContinents();
    // Scrolls to the other campaign's own selected castle, which was kept while this one was
    // shown.
    RefreshArrow(true);
}

void NewStageSelectScene::menuHomeCallback(eng::Ref*) {
    GGSoundManager::sharedSoundManager()->StopBGM();
    PlayClick();
    eng::Director::instance().replaceScene(EmptyScene<PubScene>::scene());
}

void NewStageSelectScene::SetTouchEnable(bool enable) {
    if (m_pMainMenu) {
        m_pMainMenu->setTouchEnabled(enable);
    }
    if (m_pScrollView) {
        m_pScrollView->setTouchEnabled(enable);
    }
}

// Used when the page takes over or gives back the input: the base class is told as well, whereas a
// message popup needs only SetTouchEnable.
void NewStageSelectScene::SetMenuActive(bool active) {
    SetTouchEnable(active);
    BaseScene::SetMenuActive(active);
}

void NewStageSelectScene::SetScrollActive(bool active) {
    if (m_pScrollView) {
        m_pScrollView->setScrollLock(!active);
    }
}

void NewStageSelectScene::NotifyFromChildPopup(eng::Node* popup) {
    BaseScene::NotifyFromChildPopup(popup);
    // The base class hears of the call even when the popup is null, but touch is given back only
    // for a real one.
    if (!popup) {
        return;
    }
    // A message over the shown page (a reply error) gives the page its buttons back, not the map.
    if (m_page && m_page->IsShown()) {
        m_page->SetMenuActive(true);
    } else {
        SetTouchEnable(true);
    }
}

void NewStageSelectScene::onBackKey() {
    // The checks run from the topmost layer down, and the first that applies uses up the key.
    // During a tutorial it does nothing at all.
    if (IsTutorialRunning()) {
        return;
    }
    if (m_page && m_page->IsShown()) {
        // The popup of the page takes the key itself, and a request out must find the page.
        if (!m_page->IsBusy()) {
            m_page->Show(false);
            SetMenuActive(true);
        }
        return;
    }
    // With a popup still open over the map, the key must not leave for the lobby from underneath
    // it.
    if (m_nChildPopupCount > 0) {
        return;
    }
    // The key stands in for the back button only while that button could be pressed; otherwise it
    // goes on to the base class.
    if (m_pMainMenu && m_pMainMenu->isTouchEnabled() && m_pBackButton && m_pBackButton->isEnabled()) {
        menuHomeCallback(m_pBackButton);
        return;
    }
    BaseScene::onBackKey();
}

void NewStageSelectScene::scrollViewDidScroll(eng::ScrollView* view) {
    const eng::Vec2 offset = view->getContentOffset();
    const eng::Vec2 low = view->minContainerOffset();
    const eng::Vec2 high = view->maxContainerOffset();
    const auto within = [](float value, float least, float most) {
        return value < least ? least : (value > most ? most : value);
    };
    const eng::Vec2 clamped(within(offset.x, low.x, high.x), within(offset.y, low.y, high.y));
    // Written back only if the limit changed something. If setting the offset reports another
    // scroll, that second call finds the value within range and ends there. With limits of -4800
    // and 0, an offset of 30 becomes 0 and one of -5000 becomes -4800.
    if (clamped.x != offset.x || clamped.y != offset.y) {
        view->setContentOffset(clamped);
    }
}
