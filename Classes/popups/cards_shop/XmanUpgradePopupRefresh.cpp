/*
 * Draws the upgrade state of the X-Man in the selected slot and takes an upgrade reply back into
 * it. RefreshUI reads the account and the data tables, fills in stars, texts, costs and material
 * counts, and works out two flags that CheckEnable passes on to the options and the slot machine.
 * Both reply handlers go through StoreUpgrade, which stores the new balance and X-Man first,
 * redraws from them, and ends the spin last through CheckSlotSccess. That order matters, because
 * the redraw can start a chance bar animation which a successful result has to cancel.
 */
#include "popups/cards_shop/XmanUpgradePopup.h"

#include "actions/ActionProgress.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "app/EffectOnce.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGScrollView.h"
#include "app/GGSoundManager.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "input/MenuItemSprite.h"
#include "popups/cards_shop/LevelStepText.h"
#include "popups/cards_shop/SlotMachine.h"
#include "popups/cards_shop/XmanReplyStore.h"
#include "popups/social/PopupRequest.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Materials have consecutive item numbers: place 0 of a recipe's ItemNum is item 54010001, place 1
// is 54010002, and so on.
constexpr int kFirstMaterial = 54010001;
constexpr int kTopLevel = 5;
const char kMaxLevel[] = "MAX LEVEL";
constexpr int kGoldChanceText = 33010316;
constexpr int kGemChanceText = 33010315;
constexpr float kFullChance = 100;
// Success rates come in hundredths of a per cent.
constexpr float kRateUnit = 100;
constexpr float kChanceDelay = 0.4f;
constexpr float kChanceSeconds = 0.4f;
const eng::Color3B kShort{255, 0, 0};
const eng::Color3B kEnough{255, 255, 255};
const eng::Vec2 kBellPosition(462, 542);
constexpr float kBellSeconds = 1.0f;
constexpr int kSuccessSound = 22;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

std::string Chance(int textId, float chance) {
    char text[128];
    // A caption too long for the buffer is cut at its end, which loses the percentage first.
    std::snprintf(text, sizeof text, "%s %.2f%%", Data()->GetStringData(textId), chance);
    return text;
}

std::string Cost(int amount) {
    char text[32];
    std::snprintf(text, sizeof text, "x %d", amount);
    return text;
}

void SetText(eng::LabelTTF* label, const std::string& text) {
    if (label) {
        label->setString(text);
    }
}

void SetFrame(eng::Sprite* sprite, const std::string& frame) {
    eng::SpriteFrame* loaded = eng::SpriteFrameCache::instance().spriteFrameByName(frame);
    // A frame the cache does not return leaves the sprite's present picture in place.
    if (sprite && loaded) {
        sprite->setDisplayFrame(loaded);
    }
}

int OwnedCount(int item) {
    const ItemInfo* owned = Data()->GetItemInfoByItemIndex(item);
    return owned ? owned->ItemNum : 0;
}

} // namespace

void XmanUpgradePopup::RefreshUI() {
    GGGameData* data = Data();
    // Without a selected slot base stays 0 and the lookups below are skipped, so name and
    // description are empty and both chances read MAX LEVEL.
    const int base = m_nSelectedSlot >= 0 ? GGGameData::GetAllienceXmanBaseIndexBySlot(m_nSelectedSlot) : 0;
    const XmanInfo* owned = base > 0 ? data->GetOwnedXmanInfoByBaseIndex(base) : nullptr;
    // An X-Man not owned counts as level 0. The level is also the offset from the base index in
    // the enemy table: at level 2, base + 2 is the present state, base + 3 the next one, and the
    // recipe asked for is that of level 3.
    const int level = owned && owned->XManLevel > 0 ? owned->XManLevel : 0;
    const ListEnemyData* from = base > 0 ? data->GetEnemyData(base + level) : nullptr;
    const ListEnemyData* to = base > 0 ? data->GetEnemyData(base + level + 1) : nullptr;
    const XManMixInfo* mix = base > 0 ? data->GetXManMixInfo(base, level + 1) : nullptr;

    for (int star = 0; star < kTopLevel; ++star) {
        SetFrame(m_pStars[star], star < level ? "xman_star_04.png" : "xman_star_03.png");
    }
    // Where only one of the two levels has data, its values are shown alone, without a step or
    // gains. The name prefers the next level's entry.
    const ListEnemyData* named = to ? to : from;
    SetText(m_pNameLabel, named ? data->GetStringData(static_cast<int>(named->NameStrIndex)) : "");
    std::string description;
    if (from && to) {
        description = LevelStepText::Step(from->Level, to->Level) + LevelStepText::Gains(*from, *to);
    } else if (named) {
        description = LevelStepText::Single(named->Level) + LevelStepText::Values(*named);
    }
    SetText(m_pDescLabel, description);

    m_bGoldEnabled = false;
    m_bGemEnabled = false;
    // A missing recipe for the next level is shown as the top level. Both flags were cleared
    // above, so this branch and the next leave both options off.
    if (!mix) {
        SetText(m_pGoldChance, kMaxLevel);
        SetText(m_pGemChance, kMaxLevel);
        SetText(m_pGoldCost, "");
        SetText(m_pGemCost, "");
    } else if (mix->NormalSuccessRate == 0) {
        // A recipe with a normal rate of zero offers no upgrade: chances and costs go blank,
        // though ShowMaterials still lists what it needs.
        for (eng::LabelTTF* label : {m_pGoldChance, m_pGemChance, m_pGoldCost, m_pGemCost}) {
            SetText(label, "");
        }
    } else {
        // The bonus counts only above level 0 and is already in per cent, unlike the recipe's
        // rates. A normal rate of 4550 with a bonus of 3 gives 45.5 + 3 = 48.50%; 9900 with the
        // same bonus would be 102 and is held at 100.
        const float added = level > 0 ? data->GetXManMixAddRate(base) : 0;
        const float gold =
            std::min(kFullChance, static_cast<float>(mix->NormalSuccessRate) / kRateUnit + added);
        const float gem = std::min(kFullChance, static_cast<float>(mix->GemSuccessRate) / kRateUnit + added);
        SetText(m_pGoldChance, Chance(kGoldChanceText, gold));
        SetText(m_pGemChance, Chance(kGemChanceText, gem));
        SetText(m_pGoldCost, Cost(mix->NeedGold));
        SetText(m_pGemCost, Cost(mix->NeedGem));
        if (m_pChanceBar) {
            // The bar shows the gold chance; the gem chance appears as text only.
            m_pChanceBar->runAction(eng::Sequence::create(eng::Delay::create(kChanceDelay),
                                                          eng::ProgressTo::create(kChanceSeconds, gold)));
        }
        const AccountInfo& account = data->m_AccountInfo;
        bool materials = true;
        for (int material = 0; material < kMaterialCount; ++material) {
            // A need of zero or less passes without a look at the account, and one shortage fails
            // the whole set.
            materials = materials && (mix->ItemNum[material] <= 0 ||
                                      OwnedCount(kFirstMaterial + material) >= mix->ItemNum[material]);
        }
        m_bGoldEnabled = account.Gold >= mix->NeedGold && materials;
        // The gem option depends on gems alone, so it can be on while materials are short.
        m_bGemEnabled = account.Gem >= mix->NeedGem;
    }
    ShowMaterials(mix);
    CheckEnable();
}

// With a null recipe the needs read 0 and nothing is marked short; the owned counts are still
// shown.
void XmanUpgradePopup::ShowMaterials(const XManMixInfo* mix) {
    for (int material = 0; material < kMaterialCount; ++material) {
        const int owned = OwnedCount(kFirstMaterial + material);
        const int needed = mix ? mix->ItemNum[material] : 0;
        SetText(m_pMaterialOwned[material], std::to_string(owned));
        SetText(m_pMaterialNeed[material], std::to_string(needed));
        if (m_pMaterialNeed[material]) {
            m_pMaterialNeed[material]->setColor(needed > 0 && owned < needed ? kShort : kEnough);
        }
    }
}

void XmanUpgradePopup::CheckEnable() {
    if (m_pGoldOption) {
        m_pGoldOption->setEnabled(m_bGoldEnabled);
    }
    if (m_pGemOption) {
        m_pGemOption->setEnabled(m_bGemEnabled);
    }
    if (m_pMachine) {
        m_pMachine->SetCanUseSlotMachine(m_bGoldEnabled);
    }
}

// The upgrade the ticked option would pay for has no request in this system: the spin goes on and the
// screen stays locked.
void XmanUpgradePopup::Response_SlotMachineStart() {
    Lock();
}

// Ends the spin with its result. A miss or a failed request stops the machine at once; a success
// fills the bar for 0.4 seconds first, then plays the bell and stops the machine.
void XmanUpgradePopup::CheckSlotSccess(bool success) {
    if (!m_pMachine) {
        return;
    }
    if (!success) {
        m_pMachine->StopSlotMachineAnimation(false);
        return;
    }
    if (m_pChanceBar) {
        // RefreshUI may just have queued a delayed run to the new gold chance. Left alone, it
        // would start 0.4 seconds later and pull the bar back from 100.
        m_pChanceBar->stopAllActions();
        m_pChanceBar->runAction(eng::ProgressTo::create(kChanceSeconds, kFullChance));
    }
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kSuccessSound, false);
    m_pMachine->runAction(
        eng::Sequence::create(eng::Delay::create(kChanceSeconds), eng::CallbackAction::create([this] {
                                  PlayEffectOnce(m_frame, "Fx_bell_01", kBellSeconds, kBellPosition);
                                  m_pMachine->StopSlotMachineAnimation(true);
                              })));
}

// Gives touch back to the machine, the menu and the list. Which options are enabled stays as
// CheckEnable left it.
void XmanUpgradePopup::SlotFinish() {
    if (m_pMachine) {
        m_pMachine->setTouchEnabled(true);
    }
    if (m_menu) {
        m_menu->setTouchEnabled(true);
    }
    if (m_pList) {
        m_pList->setTouchEnabled(true);
    }
}

void XmanUpgradePopup::Response_GoldXmanUpgrade(eng::HttpClient*, eng::HttpResponse* response) {
    StoreUpgrade(API_GOLD_XMANUPGRADE, response, true);
}

void XmanUpgradePopup::Response_GemXmanUpgrade(eng::HttpClient*, eng::HttpResponse* response) {
    StoreUpgrade(API_GEM_XMANUPGRADE, response, false);
}

void XmanUpgradePopup::StoreUpgrade(kHTTPSendAPI id, eng::HttpResponse* response, bool withGold) {
    Json::Value json;
    if (!PopupRequest::Receive(this, id, response, json, nullptr)) {
        // A reply that cannot be used must still end the spin, or the machine would keep turning.
        CheckSlotSccess(false);
        return;
    }
    const bool success = JsonRead::Int(json, "Success") == 1;
    AccountInfo& account = Data()->m_AccountInfo;
    if (withGold) {
        account.SetGoldFromReply(json);
    } else {
        account.SetGemFromReply(json);
    }
    const Json::Value& xman = JsonRead::Member(json, "XManInfo");
    XmanReplyStore::StoreXman(xman);
    // Item counts are taken over only on the gold road, the one whose option requires materials.
    if (withGold) {
        for (const Json::Value& entry : JsonRead::Array(json, "ItemInfo")) {
            ItemInfo item;
            item.ItemIdx = JsonRead::Int(entry, "ItemIdx");
            item.ItemNum = JsonRead::Int(entry, "ItemNum");
            // An item the table does not know is logged and passed over; the entries after it are
            // still stored.
            if (!Data()->GetItemData(item.ItemIdx)) {
                GGCommonUtil::LOG("X-Man upgrade reply: item %d is unknown, not stored", item.ItemIdx);
                continue;
            }
            Data()->SetAccountItemInfo(item);
        }
    }
    const int slot = GGGameData::GetXmanSlotNumByIndex(JsonRead::Int(xman, "XManBaseIdx"));
    // The thumbnail belongs to the selected slot, so a reply for another slot leaves it alone.
    // Slot 3 gives "xman_thumb_03_a.png".
    if (slot >= 0 && slot == m_nSelectedSlot) {
        char frame[40];
        std::snprintf(frame, sizeof frame, "xman_thumb_%02d_a.png", slot);
        SetFrame(m_pThumbnail, frame);
    }
    // Must follow the stores above: it reads level, balances and item counts back from the game
    // data.
    RefreshUI();
    XmanReplyStore::RefreshAssets();
    CheckSlotSccess(success);
}
