/*
 * Builds the tavern lobby, keeps its badges and props current, and takes it down again. The order
 * in init matters: sprite sheets are loaded before sprites are looked up by frame name, and the
 * Add methods gather their menu items in one vector that becomes a single menu at the end. "New"
 * badges are children of the lobby itself, not of the menu, and NewCheck finds them by tag to
 * match them to the account's flags. The holiday flag selects sheets and frame names together, so
 * both have to agree. Leaving the scene stops the tick, sound and animations but keeps the nodes.
 */
#include "scenes/PubScene.h"

#include "actions/ActionFade.h"
#include "actions/ActionScale.h"
#include "actions/Delay.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/GGAnimationManager.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "app/PopupTypes.h"
#include "base/Random.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/PuzzleManager.h"
#include "input/MenuItemSprite.h"
#include "platform/PlatformManager.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"

namespace {

const char* const kSheets[] = {
    "BasicUI/Pub/pub_button_packing.plist",
    "BasicUI/common01_button_packing.plist",
    "UI1/Popup/popup_etc_packing.plist",
    "UI1/Popup/pub_flag3_packing.plist",
};
// This list and the holiday one must have the same length: init picks between them with ?: inside
// a range-for, and arrays of different sizes would decay to pointers, which the loop cannot walk.
const char* const kSheetsPlain[] = {"BasicUI/Pub/Ch_woodendoll_pubidle.plist",
                                    "BasicUI/Pub/Pub_prop_packing.plist"};
const char* const kSheetsHoliday[] = {"BasicUI/Pub/Ch_woodendoll_pubidle_hh.plist",
                                      "BasicUI/Pub/Pub_prop_hh_packing.plist"};

// The interval of Update_HalfSec, which is a full second whatever the method's name suggests.
constexpr float kTickSeconds = 1.0f;
// One above the menu, so that a badge is drawn over the button it belongs to.
constexpr int kBadgeZOrder = 61;
constexpr int kMenuZOrder = 60;
constexpr int kLobbyMusic = 0;
// Chance in 100 that the tavern keeper speaks up when no puzzle piece waits.
constexpr long kTalkChance = 5;

// The buttons along the bottom and the event list, each with a "new" badge that carries its tag.
struct BadgedButton {
    const char* stem;
    bool hasDisabledFrame;
    eng::Vec2 position;
    // Set on the menu item and on its badge alike. The item is a child of the menu and the badge a
    // child of the lobby, so getChildByTag on the lobby reaches the badge.
    int tag;
    void (PubScene::*handler)(eng::Ref*);
};

const BadgedButton kBadgedButtons[] = {
    {"pub_button_trophy", true, {45, 40}, 7, &PubScene::menuTrophyCallback},
    {"pub_button_friend", true, {118, 40}, 8, &PubScene::menuBarrackCallback},
    {"pub_button_mail", true, {191, 40}, 9, &PubScene::menuMailCallback},
    {"pub_button_setup", true, {264, 40}, 10, &PubScene::menuSetupCallback},
    {"pub_button_rank", true, {337, 40}, 14, &PubScene::menuRankCallback},
    {"pub_button_event", false, {903, 363}, 6, &PubScene::menuEventCallback},
};
constexpr int kEventListTag = 6;

// The account's flag of each badge, by the tag of the lobby's child it shows. The badge of tag 11 has
// no child: none of the lobby's direct children carries that tag.
struct BadgeFlag {
    int tag;
    // A pointer to a member, so one table can name different fields of the account and the value
    // is read afresh at each look-up.
    std::uint8_t AccountInfo::*flag;
};

const BadgeFlag kBadgeFlags[] = {
    {7, &AccountInfo::NewAchieveBadge},  {8, &AccountInfo::NewFriendBadge},   {9, &AccountInfo::NewMailBadge},
    {10, &AccountInfo::NewSettingBadge}, {11, &AccountInfo::LobbyFifthBadge},
};

// Whether the badge of that tag shows; the buttons without a flag never show theirs.
bool BadgeShown(int tag) {
    const AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    for (const BadgeFlag& badge : kBadgeFlags) {
        if (badge.tag == tag) {
            // The member pointer is applied to the account: for tag 9 this reads
            // account.NewMailBadge.
            return account.*badge.flag != 0;
        }
    }
    return false;
}

// Invisible areas over the tavern's figures.
struct HitArea {
    eng::Vec2 centre;
    eng::Size size;
    int tag;
    void (PubScene::*handler)(eng::Ref*);
};

const HitArea kHitAreas[] = {
    {{261, 329}, {190, 220}, 0, &PubScene::menuClickHero},
    {{815, 347}, {120, 150}, 1, &PubScene::menuClickHero},
    {{89, 297}, {140, 150}, 2, &PubScene::menuClickHero},
    {{805, 190}, {140, 150}, 3, &PubScene::menuClickHero},
    {{466, 202}, {180, 290}, 4, &PubScene::menuClickHero},
    {{572, 288}, {100, 140}, 5, &PubScene::menuIntroCallback},
    // The bell takes the tap and does nothing, not even a click.
    {{443, 385}, {33, 85}, 6, nullptr},
    {{267, 191}, {182, 55}, eng::Node::kInvalidTag, &PubScene::menuPuzzleCallback},
    {{61, 153}, {122, 199}, eng::Node::kInvalidTag, &PubScene::menuXManFigureCallback},
};

// The tavern props that a completed puzzle set places.
struct Prop {
    // Index of the puzzle set, counted from 0. A set may place several props: sets 2 and 3 have
    // two entries.
    int set;
    const char* stem;
    eng::Vec2 position;
};

const Prop kProps[] = {
    {0, "Pub_prop_01", {237, 597}}, {1, "Pub_prop_03", {639, 488}}, {2, "Pub_prop_04", {120, 441}},
    {2, "Pub_prop_05", {164, 366}}, {3, "Pub_prop_02", {543, 529}}, {3, "Pub_prop_06", {645, 366}},
};
// Used when a prop fades in during the lobby's life; props already complete at init go in at order
// 0, except those of the last set.
constexpr int kPropZOrder = 2;
constexpr int kPropZOrderLastSet = 5;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

bool IsHoliday() {
    return Data()->m_HolidayEvent;
}

// The plain name, or its holiday variant ("_hh" before the ending).
std::string Seasonal(const std::string& stem, const char* ending) {
    // The ending comes after the holiday mark: "Pub_prop_01" with ".png" gives "Pub_prop_01.png"
    // or "Pub_prop_01_hh.png". Callers that add their own suffix, such as "_01.png", pass an empty
    // ending.
    return stem + (IsHoliday() ? "_hh" : "") + ending;
}

eng::Sprite* FrameSprite(const std::string& name) {
    return eng::Sprite::createWithSpriteFrameName(name);
}

// A button of frames "<stem>_n.png", "<stem>_c.png" and, when it has one, "<stem>_d.png".
eng::MenuItemSprite* FrameButton(PubScene* lobby, const std::string& stem, bool hasDisabledFrame,
                                 void (PubScene::*handler)(eng::Ref*)) {
    // The normal frame is the one a button cannot do without. When it is missing the result is
    // null, and callers must skip the button.
    eng::Sprite* normal = FrameSprite(stem + "_n.png");
    if (!normal) {
        return nullptr;
    }
    eng::Sprite* disabled = hasDisabledFrame ? FrameSprite(stem + "_d.png") : nullptr;
    return eng::MenuItemSprite::create(normal, FrameSprite(stem + "_c.png"), disabled, lobby, handler);
}

// A label of the string id in a box, at a point of its parent.
void AddText(eng::Node* parent, int stringId, const eng::Size& box, const eng::Vec2& position) {
    // Lets a caller pass on the result of AddPicture unchecked: when the picture did not load, its
    // text is left out too.
    if (!parent) {
        return;
    }
    if (eng::LabelTTF* label = Data()->GetStringLabelTTF(stringId, box)) {
        label->setPosition(position);
        parent->addChild(label);
    }
}

eng::Sprite* AddPicture(eng::Node* parent, const char* file, const eng::Vec2& position, bool visible) {
    eng::Sprite* sprite = eng::Sprite::create(GGCommonUtil::FilePath_Smart(file));
    if (sprite) {
        sprite->setPosition(position);
        sprite->setVisible(visible);
        parent->addChild(sprite);
    }
    return sprite;
}

void SetVisible(eng::Node* node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

eng::RepeatForever* FadeInAndBack(float seconds) {
    // A full cycle lasts twice the given time: 0.8 means 0.8 seconds in and 0.8 seconds out.
    return eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeIn::create(seconds), eng::FadeOut::create(seconds)));
}

} // namespace

PubScene::PubScene() {
    SceneKind = 1;
}

eng::Scene* PubScene::scene() {
    return MakeScene<PubScene>(kSceneLayerPub);
}

bool PubScene::init() {
    PlatformManager::sharedPlatformManager()->CheckReward();
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    // Frames of earlier scenes are dropped before this scene's sheets go in. Every sprite made by
    // frame name below depends on these loads, so they have to stay ahead of the Add calls.
    frames.removeSpriteFrames();
    for (const char* sheet : kSheets) {
        frames.addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    for (const char* sheet : IsHoliday() ? kSheetsHoliday : kSheetsPlain) {
        frames.addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    if (!BaseScene::init()) {
        return false;
    }
    schedule(&PubScene::Update_HalfSec, kTickSeconds);

    AccountInfo& account = Data()->m_AccountInfo;
    account.AutoPlayResult = 0;
    if (eng::Sprite* background = eng::Sprite::create(GGCommonUtil::FilePath_Smart(
            IsHoliday() ? "BasicUI/Pub/Pub_01_hh.png" : "BasicUI/Pub/Pub_01.png"))) {
        background->setAnchorPoint(eng::Vec2(0, 0));
        background->setPosition(0, 0);
        addChild(background);
    }
    // Cleared before the refresh so that an old flag does not linger, and both come before
    // AddBadgedButtons, which reads it for the trophy badge.
    account.NewAchieveBadge = 0;
    AchieveManager::sharedAchieveManager()->RefreshAchieveNew();

    // Plain pointers that own nothing; the items are handed to the menu further down in this same
    // call.
    std::vector<eng::MenuItem*> items;
    AddBadgedButtons(items);
    AddCountryRankingButton(items);
    AddEventStageButton(items);
    AddModeButtons(items);
    AddHitAreas(items);
    AddDecorations();
    AddBookFigure();
    PlaceCompletedProps();
    AddActors();

    GGSoundManager* sound = GGSoundManager::sharedSoundManager();
    sound->StopBGM();
    sound->PlayBGM(kLobbyMusic, true);

    m_pMainMenu = GGMenu::createWithArray(items);
    if (!m_pMainMenu) {
        return false;
    }
    m_pMainMenu->setPosition(0, 0);
    addChild(m_pMainMenu, kMenuZOrder);

    TutorialCheck();
    m_startupQueue.Fill(GGCommonUtil::getCurrentTime());
    // While start-up entries wait, the menu is held off, unless a tutorial is running.
    // SetMenuActive then ignores requests to switch it on until the queue is empty.
    if (m_startupQueue.Pending() > 0 && !IsTutorialRunning()) {
        SetMenuActive(false);
    }
    NewCheck();
    if (account.XManTrainingResult != 0) {
        // Called without a menu item, so the handler has to cope with a null sender.
        menuXManTraningCallback(nullptr);
    }
    // The remainders 0 to 4 out of 0 to 99 let the talk bubble appear. A waiting puzzle piece ends
    // the test first, and then no random number is drawn.
    if (!PuzzleManager::sharedPuzzleManager()->IsNewPuzzleItem() && eng::Random::next() % 100 < kTalkChance) {
        SetVisible(m_pPubTalk, true);
    }
    if (IsHoliday()) {
        ShowHolidayEvent();
    }
    return true;
}

void PubScene::AddBadgedButtons(std::vector<eng::MenuItem*>& items) {
    for (const BadgedButton& button : kBadgedButtons) {
        eng::MenuItemSprite* item = FrameButton(this, button.stem, button.hasDisabledFrame, button.handler);
        if (!item) {
            continue;
        }
        item->setPosition(button.position);
        item->setTag(button.tag);
        items.push_back(item);
        if (eng::Sprite* badge = FrameSprite("common_new.png")) {
            const eng::Size& size = item->getContentSize();
            // Near the top right corner, 5 in from each edge: for a 70 by 60 button at (45, 40)
            // the offset is (30, 25) and the badge lands at (75, 65).
            badge->setPosition(button.position + eng::Vec2(size.width / 2 - 5, size.height / 2 - 5));
            badge->setVisible(BadgeShown(button.tag));
            addChild(badge, kBadgeZOrder, button.tag);
        }
        // Without an event the button is still created and stays in the menu, but it is hidden and
        // cannot be pressed.
        if (button.tag == kEventListTag && !Data()->IsEvent()) {
            item->setVisible(false);
            item->setEnabled(false);
        }
    }
}

void PubScene::AddCountryRankingButton(std::vector<eng::MenuItem*>& items) {
    eng::MenuItemSprite* item =
        FrameButton(this, "pub_button_countryrank", true, &PubScene::menuRankNationCallback);
    if (!item) {
        return;
    }
    item->setPosition(410, 40);
    items.push_back(item);
    const char* nation = Data()->m_AccountInfo.RankNation;
    // With no nation on the account the button remains usable and simply carries no flag.
    if (nation[0] == '\0') {
        return;
    }
    const std::string frame = std::string("pub_flag3_") + nation + ".png";
    // The frame is looked up before a sprite is made from it, so a nation without a flag of its
    // own gets the ETC one.
    eng::Sprite* flag = eng::SpriteFrameCache::instance().spriteFrameByName(frame)
                            ? FrameSprite(frame)
                            : FrameSprite("pub_flag3_ETC.png");
    if (flag) {
        const eng::Size& size = item->getContentSize();
        flag->setPosition(size.width / 2, size.height / 2);
        item->addChild(flag);
    }
}

void PubScene::AddEventStageButton(std::vector<eng::MenuItem*>& items) {
    eng::MenuItemSprite* item =
        FrameButton(this, "pub_button_dungeon", true, &PubScene::menuEventStageCallback);
    if (!item) {
        return;
    }
    item->setPosition(903, 528);
    // The button starts disabled and its two countdown labels start hidden. The members keep
    // pointers to them so that their state can be changed later.
    item->setEnabled(false);
    items.push_back(item);
    m_pEventStageButton = item;
    const eng::Size& size = item->getContentSize();
    if (eng::Sprite* halo = FrameSprite("pub_button_dungeon_halo.png")) {
        halo->setPosition(size.width / 2, size.height / 2);
        halo->runAction(FadeInAndBack(0.8f));
        // Runs alongside the fade with the same 0.8 second halves, so the halo is fully opaque
        // just as it reaches scale 1.1, and both start over after 1.6 seconds.
        halo->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(0.8f, 1.1f), eng::ScaleTo::create(0.8f, 1.0f))));
        item->addChild(halo);
    }
    const AccountInfo& account = Data()->m_AccountInfo;
    auto countdownLabel = [&](const char* text) {
        eng::LabelTTF* label = Data()->CreateTTF(
            text, account.BoldFontName, 16, eng::Color4B{255, 255, 255, 255}, eng::TextHAlignment::Center,
            eng::TextVAlignment::Center, false, eng::Size(70, 21));
        if (label) {
            // Both countdown labels are put on this same spot, so showing them together would draw
            // one over the other.
            label->setPosition(40, 18);
            label->setVisible(false);
            item->addChild(label, kBadgeZOrder);
        }
        return label;
    };
    m_pEventStartLabel = countdownLabel("0Day 00:00:00");
    m_pEventEndLabel = countdownLabel("00:00");
}

void PubScene::AddModeButtons(std::vector<eng::MenuItem*>& items) {
    if (eng::MenuItemSprite* combo =
            FrameButton(this, "pup_button_combo", false, &PubScene::menuComoboModeCallback)) {
        combo->setPosition(903, 448);
        items.push_back(combo);
    }
    constexpr int kEventCrossPromotion = 17;
    if (Data()->IsEventTypeOn(kEventCrossPromotion)) {
        if (eng::MenuItemSprite* cross =
                FrameButton(this, "pup_button_gold", false, &PubScene::menuTarvoltCallback)) {
            cross->setPosition(903, 278);
            items.push_back(cross);
        }
    }
    const eng::Vec2 googlePlay(42, 526);
    if (eng::Sprite* normal = FrameSprite("pub_button_googleplay_n.png")) {
        // A node can have just one parent, so the pressed state needs a second sprite even though
        // it shows the same frame.
        eng::MenuItemSprite* item = eng::MenuItemSprite::create(
            normal, FrameSprite("pub_button_googleplay_n.png"), this, &PubScene::menuGooglePopCallback);
        item->setPosition(googlePlay);
        items.push_back(item);
    }
    if (eng::Sprite* signedOut = FrameSprite("pub_button_googleplay_d.png")) {
        eng::MenuItemSprite* item =
            eng::MenuItemSprite::create(signedOut, nullptr, this, &PubScene::menuGooglePopCallback);
        item->setPosition(googlePlay);
        // Shares its place with the item above and starts hidden. Whatever shows one of the two
        // has to hide the other.
        item->setVisible(false);
        items.push_back(item);
    }
    constexpr int kExtremeTag = 12;
    // The same number as the LobbyFifthBadge entry in kBadgeFlags. There is no clash while this
    // button is a child of the menu: NewCheck searches the lobby's direct children, and as one of
    // those the button would be shown and hidden like a badge.
    constexpr int kStageTag = 11;
    if (GGButtonItem* extreme = GGButtonItem::NewCreate(
            this, "common01_button_01", &PubScene::menuExtreamCallback, 33010287, 0, eng::Vec2())) {
        extreme->setPosition(610, 47);
        extreme->setTag(kExtremeTag);
        items.push_back(extreme);
    }
    if (GGButtonItem* stage = GGButtonItem::NewCreate(
            this, "common01_button_01", &PubScene::menuStageCallback, 33010286, 0, eng::Vec2())) {
        stage->setPosition(829, 47);
        stage->setTag(kStageTag);
        items.push_back(stage);
    }
}

void PubScene::AddHitAreas(std::vector<eng::MenuItem*>& items) {
    for (const HitArea& area : kHitAreas) {
        eng::MenuItem* item =
            area.handler ? eng::MenuItem::create(this, area.handler) : eng::MenuItem::create();
        // There is no picture to give the item a size, so this is what makes it touchable. The
        // bell's 33 by 85 around (443, 385) covers x from 426.5 to 459.5 and y from 342.5 to
        // 427.5.
        item->setContentSize(area.size);
        item->setPosition(area.centre);
        item->setTag(area.tag);
        items.push_back(item);
    }
}

eng::Sprite* PubScene::AddEffect(const std::string& name, float seconds, const eng::Vec2& position,
                                 int zOrder) {
    // The sprite is made and added even when the animation is not found; it then stays empty.
    // Callers use the returned pointer without a check and rely on this.
    eng::Sprite* sprite = eng::Sprite::create();
    if (eng::Animate* animate =
            GGAnimationManager::sharedAnimationManager()->GetEffAnimateName(name, seconds)) {
        sprite->runAction(eng::RepeatForever::create(animate));
    }
    sprite->setPosition(position);
    addChild(sprite, zOrder);
    return sprite;
}

void PubScene::AddDecorations() {
    // The farmer and the bell stand at the centres of their entries in kHitAreas. Moving a figure
    // means moving its area as well.
    AddEffect(Seasonal("Ch_farmer_pubidle", ""), 1.0f, {572, 288});
    m_pPubTalk = AddPicture(this, "BasicUI/Pub/pup_talk_02.png", {711, 362}, false);
    AddText(m_pPubTalk, 39010024, {163, 60}, {118, 39});
    AddEffect(Seasonal("Ch_bell_pubidle", ""), 1.2f, {443, 385});
    // Placed at the badge order so that the sparkle is not covered by the menu. It stays hidden
    // until NewCheck finds a new puzzle piece.
    m_pPuzzleNew = AddEffect("Ch_puzzle_pubidle", 1.0f, {267, 224}, kBadgeZOrder);
    m_pPuzzleNew->setVisible(false);
    m_pPuzzleTalk = AddPicture(this, "BasicUI/Pub/pup_talk_01.png", {448, 415}, false);
    AddText(m_pPuzzleTalk, 39010022, {245, 30}, {160, 52});
    AddText(m_pPuzzleTalk, 39010023, {245, 30}, {160, 24});
}

void PubScene::AddBookFigure() {
    const eng::Vec2 place(61, 153);
    const std::string stem = Seasonal("Ch_woodendoll_pubidle", "");
    for (eng::Sprite** doll : {&m_pDoll, &m_pDollLit}) {
        // The assignment is meant as the condition: the first pass stores the "_01" frame in
        // m_pDoll, the second the "_02" frame in m_pDollLit. A missing frame leaves null, which
        // ShowBookBadge tolerates.
        if ((*doll = FrameSprite(stem + (doll == &m_pDoll ? "_01.png" : "_02.png")))) {
            (*doll)->setPosition(place);
            addChild(*doll, kMenuZOrder);
        }
    }
    if (m_pDollLit) {
        if (eng::Sprite* glow = FrameSprite(stem + "_ef.png")) {
            const eng::Size& size = m_pDollLit->getContentSize();
            glow->setPosition(size.width / 2, size.height / 2);
            glow->runAction(FadeInAndBack(0.5f));
            // As a child of the lit doll, the glow appears and disappears with it and needs no
            // switching of its own.
            m_pDollLit->addChild(glow);
        }
    }
    m_pBookTalk = AddPicture(this, "BasicUI/Pub/pup_talk_03.png", {211, 472}, true);
    AddText(m_pBookTalk, 39010029, {224, 60}, {118, 82});
    AddText(m_pBookTalk, 39010030, {224, 60}, {118, 58});
    ShowBookBadge(Data()->m_AccountInfo.LobbyXmanBadge != 0);
}

// The two dolls stand on the same spot, so one is hidden whenever the other shows; the speech
// bubble goes with the lit one.
void PubScene::ShowBookBadge(bool on) {
    SetVisible(m_pDoll, !on);
    SetVisible(m_pDollLit, on);
    SetVisible(m_pBookTalk, on);
}

void PubScene::PlaceCompletedProps() {
    PuzzleManager* puzzles = PuzzleManager::sharedPuzzleManager();
    for (int set = 0; set < PuzzleManager::kSetCount; ++set) {
        // Remembered for RefreshProps, which then adds just the sets completed after the lobby was
        // built.
        m_propPlaced[set] = puzzles->IsSetComplete(set);
        if (m_propPlaced[set]) {
            PlaceProps(set, false);
        }
    }
}

void PubScene::RefreshProps() {
    PuzzleManager* puzzles = PuzzleManager::sharedPuzzleManager();
    for (int set = 0; set < PuzzleManager::kSetCount; ++set) {
        // The flag is what keeps a set from being placed a second time on a later refresh.
        if (!m_propPlaced[set] && puzzles->IsSetComplete(set)) {
            PlaceProps(set, true);
            m_propPlaced[set] = true;
        }
    }
}

void PubScene::PlaceProps(int set, bool fadeIn) {
    const bool lastSet = set == PuzzleManager::kSetCount - 1;
    for (const Prop& prop : kProps) {
        if (prop.set != set) {
            continue;
        }
        eng::Sprite* sprite = FrameSprite(Seasonal(prop.stem, ".png"));
        if (!sprite) {
            continue;
        }
        sprite->setPosition(prop.position);
        // At init the prop simply stands there, with no white picture and no fade.
        if (!fadeIn) {
            addChild(sprite, lastSet ? kPropZOrderLastSet : 0);
            continue;
        }
        const int zOrder = lastSet ? kPropZOrderLastSet : kPropZOrder;
        if (eng::Sprite* white = FrameSprite(Seasonal(std::string(prop.stem) + "_white", ".png"))) {
            white->setPosition(prop.position);
            // The white shape goes one order below its prop, at 4 for the last set and 1 for the
            // others. It shows at once, and the prop then fades in over it within a second.
            addChild(white, zOrder - 1);
        }
        // Without this the prop could be drawn at full strength before the fade's first step.
        sprite->setOpacity(0);
        sprite->runAction(eng::FadeIn::create(1.0f));
        addChild(sprite, zOrder);
    }
}

void PubScene::ShowHolidayEvent() {
    struct Candle {
        eng::Vec2 position;
        float scale;
    };
    for (const Candle& candle : {Candle{{885, 512}, 1.0f}, Candle{{41, 406}, 0.3f}, Candle{{397, 356}, 0.25f},
                                 Candle{{403, 349}, 0.2f}, Candle{{414, 348}, 0.2f}}) {
        AddEffect("Ch_candlelight_pubidle", 0.6f, candle.position)->setScale(candle.scale);
    }
    AddEffect("Ch_snow_pubidle", 1.6f, {147, 572});
    constexpr int kFireplaceZOrder = 4;
    AddEffect("Ch_fireplace_pubidle", 1.6f, {358, 286}, kFireplaceZOrder);
    // The two light bulbs alternate: one fades in while the other fades out.
    const float half = 0.5f;
    // One round takes 2 seconds. From 0 to 0.5 this bulb rises while the second falls, both hold
    // until 1.0, they swap until 1.5 and hold again until 2.0. The delays must match in both
    // sequences or the bulbs drift apart.
    if (eng::Sprite* first = AddPicture(this, "BasicUI/Pub/pub_lightbulb_01.png", {480, 320}, true)) {
        first->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeIn::create(half), eng::Delay::create(half),
                                  eng::FadeOut::create(half), eng::Delay::create(half))));
    }
    if (eng::Sprite* second = AddPicture(this, "BasicUI/Pub/pub_lightbulb_02.png", {480, 320}, true)) {
        second->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeOut::create(half), eng::Delay::create(half),
                                  eng::FadeIn::create(half), eng::Delay::create(half))));
    }
}

void PubScene::SetTouchEnable(bool enable) {
    // The menu is created late in init, so a call before that has nothing to switch and just
    // refreshes the badges.
    if (m_pMainMenu) {
        m_pMainMenu->setTouchEnabled(enable);
    }
    NewCheck();
}

void PubScene::SetMenuActive(bool active) {
    // Only switching on is held back; switching off goes through at any time. A caller that
    // finishes the last start-up entry must take it off the queue before asking for the menu.
    if (active && m_startupQueue.Pending() > 0) {
        return;
    }
    SetTouchEnable(active);
    BaseScene::SetMenuActive(active);
}

void PubScene::NewCheck() {
    for (const BadgeFlag& badge : kBadgeFlags) {
        // A tag without a matching child yields null here, which SetVisible ignores.
        SetVisible(getChildByTag(badge.tag), BadgeShown(badge.tag));
    }
    const bool newPiece = PuzzleManager::sharedPuzzleManager()->IsNewPuzzleItem();
    SetVisible(m_pPuzzleNew, newPiece);
    SetVisible(m_pPuzzleTalk, newPiece);
}

void PubScene::TutorialCheck() {
    constexpr int kTutorialStarOnCastle5 = 1;
    constexpr int kTutorialExtreme = 2;
    constexpr int kExtremeCastle = 10001;
    GGGameData* data = Data();
    // The value is assigned rather than combined, so it ends as 0, 1 or 2. A star on castle 5
    // gives 1, and an entry for castle 10001 replaces that with 2.
    m_nPendingTutorialMask = 0;
    const StageInfo* castle5 = data->GetStageInfoWithCastleNum(5);
    if (castle5 && castle5->Star > 0) {
        m_nPendingTutorialMask = kTutorialStarOnCastle5;
    }
    // A player who has reached both gets the later tutorial, the extreme mode's.
    if (data->GetStageInfoWithCastleNum(kExtremeCastle)) {
        m_nPendingTutorialMask = kTutorialExtreme;
    }
}

void PubScene::onExit() {
    // A platform result still pending for the lobby must not reach it once it has left.
    PlatformManager::sharedPlatformManager()->RemoveDelegate(this);
    // The base class leaves first, while the tick, the actors and the sound are still as it knew
    // them; destroy then winds them down.
    BaseScene::onExit();
    destroy();
}

// The node tree stays until the layer goes: a late reply may still reach the lobby and its nodes.
void PubScene::destroy() {
    unschedule(&PubScene::Update_HalfSec);
    StopActors();
    GGSoundManager* sound = GGSoundManager::sharedSoundManager();
    sound->StopBGM();
    sound->UnLoadEffPub();
    Data()->m_LobbyLeft = 1;
    // The cached animations are released before the texture sweep, since textures they still hold
    // would count as used. Those of the remaining nodes stay loaded for the same reason.
    GGAnimationManager::sharedAnimationManager()->ClearPubAnimations();
    eng::TextureCache::instance().removeUnusedTextures();
}
