/*
 * Runs battles with equipped items frame by frame through a replay, with a local server answering
 * the requests. SetUp prepares the art and the server; StartWithItems fills the account before the
 * battle is built, adds the item buttons in the first frame and runs on until play begins. UseSlot
 * and Frames then drive the battle, counting from the replay's own frame number. The free
 * functions put enemies on the field and complete the table rows that X-Men need.
 */
#include "ItemBattleTest.h"

#include "BattleFixtureData.h"
#include "HeroAccount.h"
#include "PlaceholderSheet.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "audio/AudioEngine.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitXBase.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/ListEnemyData.h"
#include "data/ListSkillData.h"
#include "data/PlayInfo.h"
#include "input/MenuItem.h"
#include "net/GGHttpCommunicator.h"
#include "net/HttpClient.h"
#include "platform/FileUtils.h"

#include <cstdio>

using testing_support::BattleReplay;
using testing_support::ReplayInput;

namespace {

// Given to the server in SetUp and to the account in StartWithItems, so that both ends hold the
// same key.
constexpr int kCryptoKey = 37;
constexpr int kFirstXmanRow = 72000000;
constexpr int kFirstEnemyXmanRow = 73000000;
constexpr int kXmanSkillBase = 64000000;

// Runs after the base set-up and again after EndBattle has cleared the state, so that the next
// battle finds these roots too.
void SetSearchRoots() {
    // The item effects' sheets give the pushing items their hit boxes.
    eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT, std::string(FIXTURE_DIR) + "/anim/"});
}

// The X-Man board: its buttons, marks and the thumbnails of the twenty X-Men.
void WriteXmanBoardArt(const std::string& writable) {
    std::vector<std::string> thumbs;
    for (const char* state : {"a", "d"}) {
        for (int i = 0; i < 20; ++i) {
            char name[40];
            std::snprintf(name, sizeof name, "xman_thumb_%02d_%s.png", i, state);
            thumbs.push_back(name);
        }
    }
    testing_support::WritePlaceholderSheet(writable, "BasicUI/xman_thumb_packing.plist", thumbs);
}

} // namespace

void ItemBattleTest::SetUp() {
    BattleFieldTest::SetUp();
    SetSearchRoots();
    // The item board itself, so that the battle has an item menu to hold the buttons.
    testing_support::WriteSkillBoardSheet(writable.path(), {"play_button_x_n.png", "play_button_x_c.png",
                                                            "play_xbar_n.png", "play_xbar_a.png"});
    WriteXmanBoardArt(writable.path());
    // A failed start ends SetUp here and the test body is skipped; the address is read only from a
    // running server.
    ASSERT_TRUE(server.start());
    server.setCryptoKey(kCryptoKey);
    GGHttpCommunicator::sharedHttpCommunicator()->SetBaseURL(server.baseUrl());
}

void ItemBattleTest::TearDown() {
    server.stop();
    BattleFieldTest::TearDown();
}

// The list is a copy because it is brought to exactly three entries: {kPig} becomes {kPig, 0, 0},
// and entries past the third are dropped.
PlayScene* ItemBattleTest::StartWithItems(std::vector<int> items, unsigned seed,
                                          std::function<void(GGGameData&)> prepare) {
    items.resize(3, 0);
    BattleReplay::Options options;
    options.seed = seed;
    // The test's own prepare runs first, so the slots written below win over any it set. Both
    // captures are copies, so the callback does not depend on this function's locals.
    options.prepare = [items, prepare](GGGameData& data) {
        data.m_AccountInfo.CryptoKey = kCryptoKey;
        if (prepare) {
            prepare(data);
        }
        for (int slot = 0; slot < 3; ++slot) {
            data.m_AccountInfo.ItemSlotIndex[slot] = items[slot];
            if (items[slot] > 0) {
                // Keyed by item id, so the same item in two slots shares one entry with the same
                // values.
                data.m_AccountInfo.ItemInfoMap[items[slot]] = ItemInfo{items[slot], 1, 0};
            }
        }
    };
    if (!replay.Start(options)) {
        return nullptr;
    }
    // The buttons need the live layer, so they are added from a call in frame 1. Slot 0 gets tag
    // 145 and slot 2 gets 147, the tags UseSlot presses; an empty slot gets no button.
    Frames(1, {CallAt(1, [items](PlayScene& layer) {
               GGGameData::sharedGameData()->m_PlayInfo.bInvincible = true;
               for (int slot = 0; slot < 3 && layer.itemMenu; ++slot) {
                   if (items[slot] > 0) {
                       eng::MenuItem* button = eng::MenuItem::create(&layer, &PlayScene::menuItemCallback);
                       layer.itemMenu->addChild(button, 0, kButtonTag + slot);
                   }
               }
           })});
    // An automatic item holds the countdown until it is done, so this may take longer than RunToPlay.
    GGGameData* data = GGGameData::sharedGameData();
    // One frame at a time, so that the test takes over on the first frame found in play. The frame
    // limit and the layer check end the wait when play never comes, and the result is then null.
    while (data->PlayState != kPlayState_Play && replay.Frame() < kStartLimit && BattleReplay::Layer()) {
        Frames(1);
    }
    return data->PlayState == kPlayState_Play ? BattleReplay::Layer() : nullptr;
}

void ItemBattleTest::EndBattle() {
    director().reset();
    testing_support::ClearBattleState();
    SetSearchRoots();
}

void ItemBattleTest::Frames(int n, const std::vector<ReplayInput>& inputs) {
    const int last = replay.Frame() + n;
    // Before the first frame the layer is not asked for; after it, a missing layer ends the loop
    // early, so fewer than `n` frames may run.
    while (replay.Frame() < last && (replay.Frame() == 0 || BattleReplay::Layer())) {
        eng::HttpClient::getInstance().waitForTransfers();
        replay.Run(replay.Frame() + 1, inputs);
    }
}

// The press is due in the very next frame, so `frames` must be at least 1 for it to be delivered.
void ItemBattleTest::UseSlot(int slot, int frames) {
    ReplayInput press;
    press.frame = Next();
    press.kind = ReplayInput::Kind::Press;
    press.tag = kButtonTag + slot;
    Frames(frames, {press});
}

GGUnit* EnemyAt(float x) {
    GGUnit* enemy =
        GGUnitManager::sharedUnitManager()->AddEnemy(kAnimChar_Enemy_A, kAnimState_Run, true, 0, 0, false);
    if (enemy) {
        // Only x is replaced; the height AddEnemy gave the unit is kept.
        enemy->setPosition(eng::Vec2(x, enemy->getPositionY()));
    }
    return enemy;
}

void GiveXmenSkillRows(GGGameData& data) {
    for (auto& [index, row] : data.m_mapEnemyData) {
        if (index < kFirstXmanRow) {
            continue;
        }
        ListSkillData skill;
        // The last six digits carry over: row 72000101 gets skill 64000101. An allied and an enemy
        // row with the same last digits share that skill row, and the one visited later fills it.
        skill.Index = static_cast<unsigned>(kXmanSkillBase + index % 1000000);
        skill.Level = row.Level;
        skill.Damage = 1;
        skill.DamageDelay = 2;
        skill.DamageInterval = 0.5f;
        skill.DamageRepeat = 2;
        skill.DamageDuration = 2;
        data.m_mapSkillData[static_cast<int>(skill.Index)] = skill;
        row.SkillIndex = skill.Index;
        if (index >= kFirstEnemyXmanRow) {
            // A stamina would make the enemy X-Man deaf to every damage.
            row.Stamina = 0;
        }
    }
}

GGUnitXBase* AppearEnemyXman(_kAnimChar kind, int slot) {
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    units->AddXmanAsync(kind, slot);
    return units->AppearXman(slot);
}

std::vector<std::string> ItemBattleTest::SoundsSince(std::size_t from) const {
    std::vector<std::string> sounds;
    const std::vector<std::string>& digest = replay.Digest();
    // `from` is a digest size taken earlier, so only later lines are looked at; one at or past the
    // end gives an empty list.
    for (std::size_t i = from; i < digest.size(); ++i) {
        // Matches only at the start of the line; the six characters of "sound " are then cut off,
        // which leaves text that can be compared with SoundPath.
        if (digest[i].rfind("sound ", 0) == 0) {
            sounds.push_back(digest[i].substr(6));
        }
    }
    return sounds;
}

std::string ItemBattleTest::SoundPath(int index) {
    // The sound table is the sound manager's own; playing the index once shows its file.
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, index, false);
    const auto& calls = eng::AudioEngine::getInstance().calls();
    return calls.empty() ? std::string() : calls.back().path;
}
