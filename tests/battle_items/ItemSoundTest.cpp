#include "ItemBattleTest.h"

#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kFirstItemSound = 82;
constexpr int kLastItemSound = 95;
constexpr int kDice = 52010005;
constexpr int kRentalCannon = 52010010;

struct Sound {
    int index;
    bool loop;
    bool operator==(const Sound& o) const { return index == o.index && loop == o.loop; }
};

std::ostream& operator<<(std::ostream& out, const Sound& s) {
    return out << s.index << (s.loop ? " looping" : "");
}

struct SoundCase {
    const char* name;
    int itemId;
    bool automatic;
    // Frames after the press (or after play began): long enough for every sound and the end of a loop.
    int frames;
    // The item sounds (battle sounds 82 to 95), in the order they start.
    std::vector<Sound> sounds;
};

// Dice face 4 (the battle's dice table is pinned to it below).
const SoundCase kCases[] = {
    {"goat", 52010001, false, 420, {{82, true}}},
    {"redcard", 52010002, false, 60, {}},
    {"pig", 52010003, false, 240, {{83, false}, {84, false}}},
    {"heal", 52010004, false, 60, {{88, false}}},
    {"dice", kDice, true, 10, {{90, false}, {92, false}}},
    {"manaheal", 52010006, false, 60, {{89, false}}},
    {"coaltar", 52010007, false, 130, {{86, false}}},
    {"recycle", 52010008, false, 30, {}},
    {"shield", 52010009, false, 11 * 64, {{95, true}}},
    {"rentalcannon", kRentalCannon, true, 10, {{87, false}}},
    {"sneeze", 52010011, false, 120, {{94, false}}},
};

void PinDiceFace(int face, GGGameData& data) {
    data.m_mapItemDiceRate = {{face, 10000}};
}

} // namespace

class ItemSoundTest : public ItemBattleTest, public ::testing::WithParamInterface<SoundCase> {
protected:
    // The item sounds played since call `from`, and whether each looping one was stopped afterwards.
    std::vector<Sound> ItemSoundsSince(std::size_t from, std::vector<bool>& stopped) const {
        const std::vector<eng::AudioEngine::Call> calls = eng::AudioEngine::getInstance().callsSince(from);
        std::map<std::string, int> indexOf;
        for (int i = kFirstItemSound; i <= kLastItemSound; ++i) {
            indexOf[SoundPath(i)] = i;
        }
        std::vector<Sound> played;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const auto& call = calls[i];
            const auto found = indexOf.find(call.path);
            if (call.op != eng::AudioEngine::Op::PlayEffect || found == indexOf.end()) {
                continue;
            }
            played.push_back({found->second, call.loop});
            bool stop = false;
            for (std::size_t j = i + 1; j < calls.size() && call.loop; ++j) {
                stop = stop || (calls[j].op == eng::AudioEngine::Op::StopEffect && calls[j].id == call.id);
            }
            stopped.push_back(stop);
        }
        return played;
    }
};

// Each item's sounds, and a looping one stops when the item (or its shield) ends.
TEST_P(ItemSoundTest, PlaysItsSoundsAndEndsItsLoop) {
    const SoundCase& c = GetParam();
    const std::size_t start = eng::AudioEngine::getInstance().callCount();
    PlayScene* layer = StartWithItems({c.itemId}, 1234, [](GGGameData& data) { PinDiceFace(4, data); });
    ASSERT_NE(nullptr, layer);
    const std::size_t from = c.automatic ? start : eng::AudioEngine::getInstance().callCount();
    if (c.automatic) {
        Frames(c.frames);
    } else {
        UseSlot(0, c.frames);
    }
    std::vector<bool> stopped;
    const std::vector<Sound> played = ItemSoundsSince(from, stopped);
    EXPECT_EQ(c.sounds, played);
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].loop, stopped[i]) << "sound " << played[i].index;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryItem, ItemSoundTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SoundCase>& info) {
                             return std::string(info.param.name);
                         });

// Two faces share each sound; a face the die does not have (a bad table) plays none and is logged.
TEST_F(ItemBattleTest, DiceFaceSounds) {
    const struct {
        int face;
        int sound;
    } cases[] = {{1, 91}, {2, 91}, {3, 92}, {4, 92}, {5, 93}, {6, 93}, {7, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        eng::Log::clear();
        const int face = c.face;
        ASSERT_NE(nullptr,
                  StartWithItems({kDice}, 1234, [face](GGGameData& data) { PinDiceFace(face, data); }));
        EXPECT_EQ(c.face, GGGameData::sharedGameData()->m_PlayInfo.DiceNum);
        const std::vector<std::string> sounds = SoundsSince(0);
        for (int sound = 91; sound <= 94; ++sound) {
            EXPECT_EQ(sound == c.sound ? 1 : 0, std::count(sounds.begin(), sounds.end(), SoundPath(sound)))
                << "sound " << sound;
        }
        EXPECT_EQ(c.sound == 0, eng::Log::contains("the dice table gave face " + std::to_string(c.face)));
        EndBattle();
    }
}

// The rental cannon hands over at once, so that a dice behind it still rolls before play; its level
// lasts the battle and the next battle has the account's cannon again.
TEST_F(ItemBattleTest, RentalCannonLastsItsBattleAndLetsTheDiceFollow) {
    const auto levelThree = [](GGGameData& data) { data.m_AccountInfo.CanonLevel = 3; };
    PlayScene* layer = StartWithItems({kRentalCannon, kDice}, 1234, levelThree);
    ASSERT_NE(nullptr, layer);
    GGGameData* data = GGGameData::sharedGameData();
    EXPECT_EQ(0, data->m_AccountInfo.ItemSlotIndex[0]);
    EXPECT_EQ(0, data->m_AccountInfo.ItemSlotIndex[1]) << "the dice was used too";
    EXPECT_FALSE(layer->autoItemRunning);
    EXPECT_EQ(50, data->GetBulletLevel());
    Frames(20 * 64);
    EXPECT_EQ(50, data->GetBulletLevel()) << "for the rest of the battle";
    ASSERT_NE(nullptr, layer->cannon);
    EXPECT_EQ(3, data->m_AccountInfo.CanonLevel) << "the account keeps its own cannon";
    EndBattle();

    ASSERT_NE(nullptr, StartWithItems({}, 1234, levelThree));
    EXPECT_EQ(3, data->GetBulletLevel());
}
