/*
 * Pins the resource name tables to the numbers that index them. The first tests fix the table
 * lengths and sample texts, the next ones tie enumerators and sound categories to their values,
 * and the last walks the X-Man sounds against the character names. The tables are read by plain
 * index, so an entry inserted or removed in the middle shifts each later name, and these tests are
 * meant to fail when that happens.
 */
#include "app/ResourceTables.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <iterator>
#include <string>

namespace {

// Lets the X-Man test compare sound paths with character names whatever their case. The cast to
// unsigned char is needed because tolower is undefined for a negative char.
std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST(ResourceTablesTest, TablesHaveTheirEntryCounts) {
    struct Case {
        const char* table;
        std::size_t size;
        std::size_t expected;
    };
    // The sizes are taken here, where each table is still an array of known length; std::size
    // would not compile on the plain pointers that the sample test below passes around. The counts
    // include empty entries, such as index 72 of the 73 character names.
    const Case cases[] = {
        {"AnimCharNames", std::size(AnimCharNames), 73},
        {"AnimStateNames", std::size(AnimStateNames), 63},
        {"AnimEffNames", std::size(AnimEffNames), 94},
        {"AnimObjNames", std::size(AnimObjNames), 7},
        {"AreaNames", std::size(AreaNames), 6},
        {"BgmNames", std::size(BgmNames), 5},
        {"SoundEffUiNames", std::size(SoundEffUiNames), 25},
        {"SoundEffPubNames", std::size(SoundEffPubNames), 10},
        {"SoundEffPlayNames", std::size(SoundEffPlayNames), 116},
        {"SoundEffResultNames", std::size(SoundEffResultNames), 9},
        {"SoundEffXmanNames", std::size(SoundEffXmanNames), 66},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.size, c.expected) << c.table;
    }
}

TEST(ResourceTablesTest, SampleEntriesMatchTheResourceNames) {
    struct Case {
        const char* table;
        const char* const* names;
        int index;
        const char* expected;
    };
    // The first and the last entry of each table are among the samples, so a shift anywhere in a
    // table shows at its end: index 115 is the last of 116 battle sounds. Odd spellings such as
    // "UI/botton_001" and "Play2/xman enter_ in" are part of the expected text and must stay
    // exactly as they are.
    const Case cases[] = {
        {"AnimCharNames", AnimCharNames, 0, ""},
        {"AnimCharNames", AnimCharNames, 1, "Ch_enemy_A"},
        {"AnimCharNames", AnimCharNames, 12, "Obj_coffin"},
        {"AnimCharNames", AnimCharNames, 15, ""},
        {"AnimCharNames", AnimCharNames, 22, "Ch_kimLv6"},
        {"AnimCharNames", AnimCharNames, 40, "Ch_leeType5"},
        {"AnimCharNames", AnimCharNames, 49, "Item_bulra"},
        {"AnimCharNames", AnimCharNames, 51, ""},
        {"AnimCharNames", AnimCharNames, 52, "Ch_pumpkinhead"},
        {"AnimCharNames", AnimCharNames, 71, "Ch_noton"},
        {"AnimCharNames", AnimCharNames, 72, ""},
        {"AnimStateNames", AnimStateNames, 0, "None"},
        {"AnimStateNames", AnimStateNames, 28, "_immotalidle"},
        {"AnimStateNames", AnimStateNames, 39, "_attack_a"},
        {"AnimStateNames", AnimStateNames, 51, "_pubevent_hh"},
        {"AnimStateNames", AnimStateNames, 62, "_die"},
        {"AnimEffNames", AnimEffNames, 0, "Undefined"},
        {"AnimEffNames", AnimEffNames, 57, "loading_circle"},
        {"AnimEffNames", AnimEffNames, 75, "Ch_Pumpkinhead_weapon_spin"},
        {"AnimEffNames", AnimEffNames, 93, "Ch_agrius_weapon_spin"},
        {"AnimObjNames", AnimObjNames, 0, ""},
        {"AnimObjNames", AnimObjNames, 1, "Obj_barrier"},
        {"AnimObjNames", AnimObjNames, 6, "Obj_note_c"},
        {"AreaNames", AreaNames, 0, ""},
        {"AreaNames", AreaNames, 5, "IRONFELL"},
        {"BgmNames", BgmNames, 0, "BGM/Sd_home_bgm_01"},
        {"BgmNames", BgmNames, 4, "BGM/Sd_play_bgm_03"},
        {"SoundEffUiNames", SoundEffUiNames, 0, "UI/botton_001"},
        {"SoundEffUiNames", SoundEffUiNames, 3, "UI/mission result enter"},
        {"SoundEffUiNames", SoundEffUiNames, 24, "UI/Success_bell"},
        {"SoundEffPubNames", SoundEffPubNames, 0, "Pub/Ch_kim_pubidle"},
        {"SoundEffPubNames", SoundEffPubNames, 9, "Pub/Ch_goat_pubevent"},
        {"SoundEffPlayNames", SoundEffPlayNames, 0, "Play/Sd_play_explosion_01"},
        {"SoundEffPlayNames", SoundEffPlayNames, 40, "Play2/xman enter_ in"},
        {"SoundEffPlayNames", SoundEffPlayNames, 60, "Play2/GetCacha"},
        {"SoundEffPlayNames", SoundEffPlayNames, 91, "Play2/Fx_dice_b_01~02"},
        {"SoundEffPlayNames", SoundEffPlayNames, 115, "Play2/Ch_leeType5_attack_a"},
        {"SoundEffResultNames", SoundEffResultNames, 0, "Result/Sd_end_event_01_003(Victory)"},
        {"SoundEffResultNames", SoundEffResultNames, 8, "Result/firework_04"},
        {"SoundEffXmanNames", SoundEffXmanNames, 0, "Xman/Ch_pumpkinhead_attack_a"},
        {"SoundEffXmanNames", SoundEffXmanNames, 65, "Xman/Ch_noton_die"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.names[c.index], c.expected) << c.table << "[" << c.index << "]";
    }
}

TEST(ResourceTablesTest, EnumeratorsIndexTheirNames) {
    struct Case {
        int value;
        int expectedValue;
        const char* name;
        const char* expected;
    };
    // An enumerator and its text need not resemble each other: kAnimChar_Enemy_L is 12 and names
    // "Obj_coffin", and kAnimChar_Xman_Chichi is 63 and names "Ch_doorumy". The value is checked
    // as well as the text, so renumbering an enumerator fails even if its name moves along with
    // it.
    const Case cases[] = {
        {kAnimChar_UnDefined, 0, AnimCharNames[kAnimChar_UnDefined], ""},
        {kAnimChar_Enemy_L, 12, AnimCharNames[kAnimChar_Enemy_L], "Obj_coffin"},
        {kAnimChar_Kim, 16, AnimCharNames[kAnimChar_Kim], "Ch_kim"},
        {kAnimChar_Kang_Type3, 26, AnimCharNames[kAnimChar_Kang_Type3], "Ch_kangType3"},
        {kAnimChar_Drummer, 50, AnimCharNames[kAnimChar_Drummer], "Ch_drummer"},
        {kAnimChar_Xman_PumpkinHead, 52, AnimCharNames[kAnimChar_Xman_PumpkinHead], "Ch_pumpkinhead"},
        {kAnimChar_Xman_Chichi, 63, AnimCharNames[kAnimChar_Xman_Chichi], "Ch_doorumy"},
        {kAnimChar_Xman_Bolt, 64, AnimCharNames[kAnimChar_Xman_Bolt], "Ch_nuke"},
        {kAnimChar_Xman_Noton, 71, AnimCharNames[kAnimChar_Xman_Noton], "Ch_noton"},
        {kAnimState_Climb, 6, AnimStateNames[kAnimState_Climb], "_climb"},
        {kAnimState_Fly, 38, AnimStateNames[kAnimState_Fly], "_fly"},
        {kAnimState_ObjMove, 53, AnimStateNames[kAnimState_ObjMove], "_move"},
        {kAnimState_XmanDisappear, 61, AnimStateNames[kAnimState_XmanDisappear], "_disappear"},
        {kAnimEff_Fx_attack_06, 28, AnimEffNames[kAnimEff_Fx_attack_06], "Fx_attack_06"},
        {kAnimEff_Fx_spawnType1_a, 73, AnimEffNames[kAnimEff_Fx_spawnType1_a], "Fx_spawnType1_a"},
        {kAnimObj_Balloon, 3, AnimObjNames[kAnimObj_Balloon], "Obj_balloon"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value, c.expectedValue) << c.expected;
        EXPECT_STREQ(c.name, c.expected);
    }
}

// Sound users pass the category as a plain number (battle sounds are category 2).
TEST(ResourceTablesTest, SoundCategoriesKeepTheirNumbers) {
    const int categories[] = {kSoundEffCategory_UI, kSoundEffCategory_Pub, kSoundEffCategory_Play,
                              kSoundEffCategory_Result, kSoundEffCategory_Xman};
    // The loop runs to kSoundEffCategoryCount and indexes the list above, so a new category has to
    // be added there too, in number order.
    for (int i = 0; i < kSoundEffCategoryCount; ++i) {
        EXPECT_EQ(categories[i], i);
    }
}

// The three "_idle" and "_attack" states share their text; only the value tells them apart.
TEST(ResourceTablesTest, SharedStateSuffixesStayDistinctStates) {
    // Both lists hold the plain state first, then the object state, then the X-Man state; the
    // number checks below rely on that order.
    const int idle[] = {kAnimState_Idle, kAnimState_ObjIdle, kAnimState_XmanIdle};
    const int attack[] = {kAnimState_Attack, kAnimState_ObjAttack, kAnimState_XmanAttack};
    EXPECT_EQ(idle[0], 25);
    EXPECT_EQ(idle[1], 52);
    EXPECT_EQ(idle[2], 57);
    EXPECT_EQ(attack[0], 1);
    EXPECT_EQ(attack[1], 54);
    EXPECT_EQ(attack[2], 58);
    for (int state : idle) {
        EXPECT_STREQ(AnimStateNames[state], "_idle") << state;
    }
    for (int state : attack) {
        EXPECT_STREQ(AnimStateNames[state], "_attack") << state;
    }
}

// Each X-Man's sounds sit together, the X-Men in kind order 52..71, every one of them with sounds.
TEST(ResourceTablesTest, XmanSoundsAreGroupedInKindOrder) {
    const std::string folder = "xman/";
    // The kind being walked. It starts at 52 and moves up by one each time the sounds pass to
    // another owner.
    int kind = kAnimChar_Xman_PumpkinHead;
    for (const char* sound : SoundEffXmanNames) {
        const std::string name = Lower(sound);
        ASSERT_EQ(name.compare(0, folder.size(), folder), 0) << sound;
        // The search starts three characters after the folder to step over the underscore in
        // "ch_". For "xman/ch_pumpkinhead_attack_a" it starts at 8 and finds 19, so the owner is
        // the 14 characters "ch_pumpkinhead".
        const std::size_t end = name.find('_', folder.size() + 3);
        const std::string owner = name.substr(folder.size(), end - folder.size());
        // A new owner must be the very next kind. A kind without sounds, or a sound that goes back
        // to an earlier owner, leaves the names different after this single step and fails the
        // comparison below.
        if (owner != Lower(AnimCharNames[kind])) {
            ++kind;
        }
        // This stops the test at kind 72, before further steps could run past the end of the
        // character names.
        ASSERT_LE(kind, kAnimChar_Xman_Noton) << sound;
        EXPECT_EQ(owner, Lower(AnimCharNames[kind])) << sound;
    }
    // Ending on 71 proves that the walk reached the last kind and did not run out of sounds
    // earlier.
    EXPECT_EQ(kind, kAnimChar_Xman_Noton);
}

} // namespace
