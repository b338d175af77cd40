/*
 * Turns fixed numbers into the text names of animations, areas, music and sounds, with one
 * constant array for each kind. The position of a row is its number, so removing, inserting or
 * swapping rows silently gives other names to the numbers after that point; a new row belongs at
 * the end. Index 0 differs by table: it is empty for characters, objects and areas, a word for
 * states and effects, and a real entry for music and sounds. Indexing a plain array checks no
 * range, so a number must be tested against the table's size before use. After each array a
 * compile-time assertion rejects null entries.
 */
#include "app/ResourceTables.h"

#include "app/NameTable.h"

// Valid indexes are 0 to 72. Rows 0, 15, 51 and 72 are empty, so a number within range can still
// have no name, and a reader has to allow for that. Characters with variants take a base row
// followed by the variants in order, so a variant's row is the base plus its number: Ch_kimLv4 is
// 16 + 4 = 20 and Ch_youType3 is 29 + 3 = 32. Ch_kim has six variants while Ch_kang, Ch_you and
// Ch_lee have five, so a number one too high lands on the next character: 23 + 6 = 29 is Ch_you.
constexpr const char* AnimCharNames[] = {
    "",                 // 0
    "Ch_enemy_A",       // 1
    "Ch_enemy_B",       // 2
    "Ch_enemy_C",       // 3
    "Ch_enemy_D",       // 4
    "Ch_enemy_E",       // 5
    "Ch_enemy_F",       // 6
    "Ch_enemy_G",       // 7
    "Ch_enemy_H",       // 8
    "Ch_enemy_I",       // 9
    "Ch_enemy_J",       // 10
    "Ch_enemy_K",       // 11
    "Obj_coffin",       // 12
    "Ch_enemy_M",       // 13
    "Ch_enemy_N",       // 14
    "",                 // 15
    "Ch_kim",           // 16
    "Ch_kimLv1",        // 17
    "Ch_kimLv2",        // 18
    "Ch_kimLv3",        // 19
    "Ch_kimLv4",        // 20
    "Ch_kimLv5",        // 21
    "Ch_kimLv6",        // 22
    "Ch_kang",          // 23
    "Ch_kangType1",     // 24
    "Ch_kangType2",     // 25
    "Ch_kangType3",     // 26
    "Ch_kangType4",     // 27
    "Ch_kangType5",     // 28
    "Ch_you",           // 29
    "Ch_youType1",      // 30
    "Ch_youType2",      // 31
    "Ch_youType3",      // 32
    "Ch_youType4",      // 33
    "Ch_youType5",      // 34
    "Ch_lee",           // 35
    "Ch_leeType1",      // 36
    "Ch_leeType2",      // 37
    "Ch_leeType3",      // 38
    "Ch_leeType4",      // 39
    "Ch_leeType5",      // 40
    "Ch_goat",          // 41
    "Ch_cupid",         // 42
    "Item_goldL",       // 43
    "Item_goldS",       // 44
    "Item_healpotionL", // 45
    "Item_healpotionS", // 46
    "Item_manapotionL", // 47
    "Item_manapotionS", // 48
    "Item_bulra",       // 49
    "Ch_drummer",       // 50
    "",                 // 51
    "Ch_pumpkinhead",   // 52
    "Ch_minimi",        // 53
    "Ch_pina",          // 54
    "Ch_donguus",       // 55
    "Ch_slagter",       // 56
    "Ch_firebug",       // 57
    "Ch_nina",          // 58
    "Ch_ghost",         // 59
    "Ch_firstborn",     // 60
    "Ch_secondborn",    // 61
    "Ch_thirdborn",     // 62
    "Ch_doorumy",       // 63
    "Ch_nuke",          // 64
    "Ch_onhodrim",      // 65
    "Ch_ravensark",     // 66
    "Ch_victor",        // 67
    "Ch_vizen",         // 68
    "Ch_sleeper",       // 69
    "Ch_agrius",        // 70
    "Ch_noton",         // 71
    "",                 // 72
};
// The test compares pointers with null and never looks at the text. The four empty rows therefore
// pass, and so would a misspelt or misplaced name; the numbers beside the rows are the guide to
// the order. It runs during compilation and costs nothing when the program starts.
static_assert(IsFullNameTable(AnimCharNames), "AnimCharNames is missing entries");

// Except for row 0, each text begins with an underscore, so it can follow a character name without
// a separator: Ch_enemy_A and _run make Ch_enemy_A_run. Several texts occur more than once:
// _attack is at 1, 54 and 58, _attack_a at 2, 39 and 59, _attack_b at 3, 40 and 60, _idle at 25,
// 52 and 57, _appear at 29 and 55, _die at 9 and 62, and _move at 53 and 56. A number gives one
// text, but a text does not give back one number, so code must keep the number and compare
// numbers, not texts.
constexpr const char* AnimStateNames[] = {
    "None",            // 0
    "_attack",         // 1
    "_attack_a",       // 2
    "_attack_b",       // 3
    "_NSattack_a",     // 4
    "_NSattack_b",     // 5
    "_climb",          // 6
    "_descend",        // 7
    "_die_descend",    // 8
    "_die",            // 9
    "_NSdie",          // 10
    "_fall",           // 11
    "_fall_weapon",    // 12
    "_die_fall",       // 13
    "_run",            // 14
    "_run_back",       // 15
    "_run_weapon",     // 16
    "_run_weapon_a",   // 17
    "_run_weapon_b",   // 18
    "_NSrun",          // 19
    "_NSrun_weapon",   // 20
    "_stun",           // 21
    "_knockback",      // 22
    "_knockback_a",    // 23
    "_knockback_b",    // 24
    "_idle",           // 25
    "_idle_a",         // 26
    "_idle_b",         // 27
    "_immotalidle",    // 28
    "_appear",         // 29
    "_appear2",        // 30
    "_crawl_out_a",    // 31
    "_crawl_out_b",    // 32
    "_stretch_a",      // 33
    "_stretch_b",      // 34
    "_hurt",           // 35
    "_walk",           // 36
    "_walk_back",      // 37
    "_fly",            // 38
    "_attack_a",       // 39
    "_attack_b",       // 40
    "_play",           // 41
    "_pubidle",        // 42
    "_pubidle_a",      // 43
    "_pubidle_b",      // 44
    "_pubevent",       // 45
    "_pubevent_a",     // 46
    "_pubevent_b",     // 47
    "_pubevent_c",     // 48
    "_pubinteraction", // 49
    "_pubidle_hh",     // 50
    "_pubevent_hh",    // 51
    "_idle",           // 52
    "_move",           // 53
    "_attack",         // 54
    "_appear",         // 55
    "_move",           // 56
    "_idle",           // 57
    "_attack",         // 58
    "_attack_a",       // 59
    "_attack_b",       // 60
    "_disappear",      // 61
    "_die",            // 62
};
// Row 0 holds the word None, which is neither null nor empty. It passes this test, and a reader
// that wants to skip it has to compare the index with 0, since a test for an empty text lets it
// through.
static_assert(IsFullNameTable(AnimStateNames), "AnimStateNames is missing entries");

// Valid indexes are 0 to 93. Numbered runs can be computed only inside their own range:
// Fx_explosion_character_01 to _06 are 10 plus the number, Fx_explosion_floor_01 to _06 are 16
// plus the number, and Fx_attack_05 to _10 are 22 plus the number. The run of attacks then breaks,
// because 11 and 13 each take two rows, _a and _b; from 14 to 17 the row is 24 plus the number, so
// Fx_attack_15 is 39. Fx_attack_02 stands alone at 26.
constexpr const char* AnimEffNames[] = {
    "Undefined",                  // 0
    "Bullet",                     // 1
    "Ch_enemy_A_weapon_spin",     // 2
    "Ch_enemy_B_weapon_spin",     // 3
    "Ch_enemy_C_weapon_spin",     // 4
    "Ch_enemy_D_weapon_spin",     // 5
    "Ch_enemy_E_weapon_spin",     // 6
    "Ch_enemy_F_weapon_spin",     // 7
    "Ch_enemy_N_weapon_spin",     // 8
    "Fx_explosion_bird_01",       // 9
    "Fx_explosion_cannon_01",     // 10
    "Fx_explosion_character_01",  // 11
    "Fx_explosion_character_02",  // 12
    "Fx_explosion_character_03",  // 13
    "Fx_explosion_character_04",  // 14
    "Fx_explosion_character_05",  // 15
    "Fx_explosion_character_06",  // 16
    "Fx_explosion_floor_01",      // 17
    "Fx_explosion_floor_02",      // 18
    "Fx_explosion_floor_03",      // 19
    "Fx_explosion_floor_04",      // 20
    "Fx_explosion_floor_05",      // 21
    "Fx_explosion_floor_06",      // 22
    "Fx_explosion_missile_01",    // 23
    "Fx_smoke_01",                // 24
    "Fx_smoke_03",                // 25
    "Fx_attack_02",               // 26
    "Fx_attack_05",               // 27
    "Fx_attack_06",               // 28
    "Fx_attack_07",               // 29
    "Fx_attack_08",               // 30
    "Fx_attack_09",               // 31
    "Fx_attack_10",               // 32
    "Fx_attack_11_a",             // 33
    "Fx_attack_11_b",             // 34
    "Fx_attack_12",               // 35
    "Fx_attack_13_a",             // 36
    "Fx_attack_13_b",             // 37
    "Fx_attack_14",               // 38
    "Fx_attack_15",               // 39
    "Fx_attack_16",               // 40
    "Fx_attack_17",               // 41
    "Fx_attack_goat",             // 42
    "Fx_attack_bigpig",           // 43
    "Fx_attack_bombpig_a",        // 44
    "Fx_attack_bombpig_b",        // 45
    "Fx_damage_01",               // 46
    "Fx_damage_03",               // 47
    "Fx_damage_04",               // 48
    "Fx_damage_05",               // 49
    "Fx_damage_06",               // 50
    "Fx_buff_01",                 // 51
    "Fx_buff_02",                 // 52
    "Fx_buff_03",                 // 53
    "Fx_get_01",                  // 54
    "Fx_get_02",                  // 55
    "Fx_get_03",                  // 56
    "loading_circle",             // 57
    "Fx_stun_02",                 // 58
    "Fx_fire_01",                 // 59
    "Fx_stagedeco_02",            // 60
    "Fx_stagedeco_03",            // 61
    "Fx_stagedeco_04",            // 62
    "Fx_addon_missilelauncher_a", // 63
    "Fx_addon_missilelauncher_b", // 64
    "Fx_target_01",               // 65
    "Fx_dice_a",                  // 66
    "Fx_oil_a",                   // 67
    "Fx_oil_b",                   // 68
    "Fx_shieldtype1",             // 69
    "Fx_attack_jobs_a",           // 70
    "Fx_attack_jobs_b",           // 71
    "Fx_buff_06",                 // 72
    "Fx_spawnType1_a",            // 73
    "Fx_spawnType1_b",            // 74
    "Ch_Pumpkinhead_weapon_spin", // 75
    "Ch_pina_weapon_spin",        // 76
    "Fx_pina_illusion",           // 77
    "Ch_slagter_weapon_spin",     // 78
    "Ch_firebug_weapon_spin",     // 79
    "Ch_nina_weapon_spin",        // 80
    "Fx_buff_03_a",               // 81
    "Fx_buff_03_b",               // 82
    "Fx_buff_04_a",               // 83
    "Fx_buff_04_b",               // 84
    "Fx_buff_05_a",               // 85
    "Fx_buff_05_b",               // 86
    "Ch_nuke_weapon_spin",        // 87
    "Fx_creeper_a",               // 88
    "Fx_creeper_b",               // 89
    "Ch_ravensark_weapon_spin",   // 90
    "Ch_victor_weapon_spin",      // 91
    "Ch_vizen_weapon_spin",       // 92
    "Ch_agrius_weapon_spin",      // 93
};
// Names of one family are not all together. The _weapon_spin rows are 2 to 8, 75, 76, 78 to 80, 87
// and 90 to 93, so a range test cannot recognise them. Fx_buff_03 at 53 and the pair Fx_buff_03_a
// and _b at 81 and 82 are separate entries. Upper and lower case count too: row 75 writes
// Ch_Pumpkinhead, while the character table writes Ch_pumpkinhead, so joining that character name
// with _weapon_spin does not give this text.
static_assert(IsFullNameTable(AnimEffNames), "AnimEffNames is missing entries");

// Row 0 is empty and the names fill 1 to 6. The three Obj_note rows follow one another, so variant
// a, b or c is 4 plus 0, 1 or 2. Obj_coffin is not here despite its prefix: it is row 12 of the
// character table, and the prefix alone does not tell which table a name belongs to.
constexpr const char* AnimObjNames[] = {
    "",            // 0
    "Obj_barrier", // 1
    "Obj_trap",    // 2
    "Obj_balloon", // 3
    "Obj_note_a",  // 4
    "Obj_note_b",  // 5
    "Obj_note_c",  // 6
};
static_assert(IsFullNameTable(AnimObjNames), "AnimObjNames is missing entries");

// Areas count from 1, so an area number indexes the table directly without subtracting one, and 5
// is the last valid number. Row 0 gives an empty text for no area.
constexpr const char* AreaNames[] = {
    "",          // 0
    "GRAVEYARD", // 1
    "MIDLAND",   // 2
    "BLACKSOIL", // 3
    "GOLDMINE",  // 4
    "IRONFELL",  // 5
};
static_assert(IsFullNameTable(AreaNames), "AreaNames is missing entries");

// Music counts from 0, so 0 is a real track and cannot stand for silence or for an unset value.
// The three play tracks sit at 1 plus their number: Sd_play_bgm_03 is row 4. The texts carry the
// folder but no file extension.
constexpr const char* BgmNames[] = {
    "BGM/Sd_home_bgm_01", // 0
    "BGM/Sd_map_bgm_01",  // 1
    "BGM/Sd_play_bgm_01", // 2
    "BGM/Sd_play_bgm_02", // 3
    "BGM/Sd_play_bgm_03", // 4
};
static_assert(IsFullNameTable(BgmNames), "BgmNames is missing entries");

// Row 0 is a real sound here as well. The texts are data, not identifiers: spaces, capitals and
// spelling are part of the name, so tidying one changes what is asked for. Paired sounds lie side
// by side, as with RouletteRoll_001 and _002 at 19 and 20 or Gaugeup_01 and _02 at 22 and 23, so
// the second is one above the first.
constexpr const char* SoundEffUiNames[] = {
    "UI/botton_001",            // 0
    "UI/choice",                // 1
    "UI/map sellect",           // 2
    "UI/mission result enter",  // 3
    "UI/point gold",            // 4
    "UI/star_001",              // 5
    "UI/pick botton_001",       // 6
    "UI/play botton",           // 7
    "UI/good_001",              // 8
    "UI/great_002",             // 9
    "UI/exellent_001",          // 10
    "UI/get",                   // 11
    "UI/Upgrade",               // 12
    "UI/skill Upgrade",         // 13
    "UI/castle sellect",        // 14
    "UI/PubCh_camera_pubevent", // 15
    "UI/CastleOpen_001",        // 16
    "UI/CastleOpen_002",        // 17
    "UI/RouletteLever",         // 18
    "UI/RouletteRoll_001",      // 19
    "UI/RouletteRoll_002",      // 20
    "UI/RouletteEnd",           // 21
    "UI/Gaugeup_01",            // 22
    "UI/Gaugeup_02",            // 23
    "UI/Success_bell",          // 24
};
static_assert(IsFullNameTable(SoundEffUiNames), "SoundEffUiNames is missing entries");

// Idle sounds come first, in rows 0 to 3, and event sounds follow in 4 to 9. No fixed step leads
// from a character's idle sound to its event sound: Ch_kim goes from 0 to 4, Ch_lee from 1 to 8.
// Ch_kang and Ch_you have event sounds only, and Ch_goat has two idle sounds but one event sound,
// so each row has to be addressed by its own number.
constexpr const char* SoundEffPubNames[] = {
    "Pub/Ch_kim_pubidle",    // 0
    "Pub/Ch_lee_pubidle",    // 1
    "Pub/Ch_goat_pubidle_a", // 2
    "Pub/Ch_goat_pubidle_b", // 3
    "Pub/Ch_kim_pubevent",   // 4
    "Pub/Ch_kang_pubevent",  // 5
    "Pub/Ch_you_pubevent_a", // 6
    "Pub/Ch_you_pubevent_b", // 7
    "Pub/Ch_lee_pubevent",   // 8
    "Pub/Ch_goat_pubevent",  // 9
};
static_assert(IsFullNameTable(SoundEffPubNames), "SoundEffPubNames is missing entries");

// Valid indexes are 0 to 115. The first three rows lie under Play/ and the others under Play2/, so
// the folder must stay in the text and cannot be added by a reader. The character and floor
// explosions keep the order of the effect table at a distance of 37: effect 11 goes with sound 48
// and effect 22 with sound 59. This ends there, since effect 23, Fx_explosion_missile_01, has its
// sound at 38 and not at 60.
constexpr const char* SoundEffPlayNames[] = {
    "Play/Sd_play_explosion_01",          // 0
    "Play/Sd_play_explosion_02",          // 1
    "Play/Sd_play_die_07",                // 2
    "Play2/Ch_enemy_die_01",              // 3
    "Play2/Ch_enemy_die_02",              // 4
    "Play2/Ch_enemy_die_03",              // 5
    "Play2/Ch_enemy_die_04",              // 6
    "Play2/Ch_enemy_D_die",               // 7
    "Play2/Ch_enemy_F_die",               // 8
    "Play2/Ch_enemy_G_die",               // 9
    "Play2/Ch_enemy_D_run",               // 10
    "Play2/Ch_enemy_F_run",               // 11
    "Play2/Ch_enemy_G_fly_002",           // 12
    "Play2/Ch_enemy_F_attack_a",          // 13
    "Play2/Ch_enemy_G_attack_a",          // 14
    "Play2/Ch_enemy_A_weapon_spin",       // 15
    "Play2/Ch_enemy_C_weapon_spin_001",   // 16
    "Play2/Ch_enemy_D_weapon_spin",       // 17
    "Play2/Ch_enemy_F_weapon_spin",       // 18
    "Play2/Fx_attack_05",                 // 19
    "Play2/Fx_damage_01",                 // 20
    "Play2/fireball notice_002",          // 21
    "Play2/Fx_attack_02",                 // 22
    "Play2/Fx_attack_06",                 // 23
    "Play2/Fx_attack_09",                 // 24
    "Play2/Fx_attack_10",                 // 25
    "Play2/Fx_attack_11_a",               // 26
    "Play2/Fx_attack_11_b",               // 27
    "Play2/Fx_attack_12",                 // 28
    "Play2/Fx_attack_13_b",               // 29
    "Play2/Fx_attack_14",                 // 30
    "Play2/Fx_buff_01",                   // 31
    "Play2/Fx_buff_02",                   // 32
    "Play2/Fx_buff_03_a",                 // 33
    "Play2/Fx_buff_04_a",                 // 34
    "Play2/Fx_buff_05_a",                 // 35
    "Play2/Obj_barrier_move",             // 36
    "Play2/Fx_target_01",                 // 37
    "Play2/Fx_explosion_missile_01",      // 38
    "Play2/Fx_explosion_missile_02",      // 39
    "Play2/xman enter_ in",               // 40
    "Play2/xman enter_Out",               // 41
    "Play2/last wave_003",                // 42
    "Play2/success_001",                  // 43
    "Play2/fail_001",                     // 44
    "Play2/gameover_005",                 // 45
    "Play2/catsle notice",                // 46
    "Play2/Obj_balloon_attack",           // 47
    "Play2/Fx_explosion_character_01",    // 48
    "Play2/Fx_explosion_character_02",    // 49
    "Play2/Fx_explosion_character_03",    // 50
    "Play2/Fx_explosion_character_04",    // 51
    "Play2/Fx_explosion_character_05",    // 52
    "Play2/Fx_explosion_character_06",    // 53
    "Play2/Fx_explosion_floor_01",        // 54
    "Play2/Fx_explosion_floor_02",        // 55
    "Play2/Fx_explosion_floor_03",        // 56
    "Play2/Fx_explosion_floor_04",        // 57
    "Play2/Fx_explosion_floor_05",        // 58
    "Play2/Fx_explosion_floor_06",        // 59
    "Play2/GetCacha",                     // 60
    "Play2/highscore",                    // 61
    "Play2/card enter_003",               // 62
    "Play2/cardenter_003",                // 63
    "Play2/10combo",                      // 64
    "Play2/combo",                        // 65
    "Play2/combo/combo_01",               // 66
    "Play2/combo/combo_02",               // 67
    "Play2/combo/combo_03",               // 68
    "Play2/combo/combo_04",               // 69
    "Play2/combo/combo_05",               // 70
    "Play2/combo/combo_06",               // 71
    "Play2/combo/combo_07",               // 72
    "Play2/combo/combo_08",               // 73
    "Play2/combo/combo_09",               // 74
    "Play2/combo/combo_10",               // 75
    "Play2/Ch_drummer_play",              // 76
    "Play2/Ch_enemy_G_appear_001",        // 77
    "Play2/Item_goldL_fly",               // 78
    "Play2/Fx_get_01",                    // 79
    "Play2/Fx_get_02",                    // 80
    "Play2/Fx_get_03",                    // 81
    "Play2/Fx_attack_goat",               // 82
    "Play2/Fx_attack_bigpig",             // 83
    "Play2/Fx_attack_bombpig_a",          // 84
    "Play2/Fx_attack_bombpig_b_001",      // 85
    "Play2/Fx_oil",                       // 86
    "Play2/Fx_buff_06",                   // 87
    "Play2/food_001",                     // 88
    "Play2/stone",                        // 89
    "Play2/Fx_dice_a_001",                // 90
    "Play2/Fx_dice_b_01~02",              // 91
    "Play2/Fx_dice_b_03~04",              // 92
    "Play2/Fx_dice_b_05~06",              // 93
    "Play2/Fx_attack_jobs",               // 94
    "Play2/Fx_shieldType1",               // 95
    "Play2/Ch_kimLv1_die",                // 96
    "Play2/Ch_kim_Hit1",                  // 97
    "Play2/Ch_kim_Hit2",                  // 98
    "Play2/Ch_kangType1_attack_a",        // 99
    "Play2/Ch_kangType2_attack_a",        // 100
    "Play2/Ch_kangType3_attack_a",        // 101
    "Play2/Ch_kangType4_attack_b",        // 102
    "Play2/Ch_kangType5_attack_a",        // 103
    "Play2/Ch_youType1_attack",           // 104
    "Play2/Ch_youType2_attack",           // 105
    "Play2/Ch_youType3_attack_a_001_001", // 106
    "Play2/Ch_youType3_attack_b",         // 107
    "Play2/Ch_youType4_attack",           // 108
    "Play2/Ch_youType5_attack",           // 109
    "Play2/Ch_leeType1_attack_a",         // 110
    "Play2/Ch_leeType1_attack_b",         // 111
    "Play2/Ch_leeType2_attack_a",         // 112
    "Play2/Ch_leeType3_attack_a",         // 113
    "Play2/Ch_leeType4_attack_a",         // 114
    "Play2/Ch_leeType5_attack_a",         // 115
};
// Three more runs depend on their order. Combo_01 to combo_10 are 65 plus the number, with the
// plain combo sound at 65 itself. The Ch_kang attacks are 98 plus the type, so type 5 is 103. For
// Ch_you and Ch_lee one type has two sounds, which shifts the rest: Ch_you types 1 and 2 are 103
// plus the type, type 3 takes 106 and 107, and types 4 and 5 are 104 plus the type; Ch_lee type 1
// takes 110 and 111, and types 2 to 5 are 110 plus the type. Rows 62 and 63 differ only by a
// space.
static_assert(IsFullNameTable(SoundEffPlayNames), "SoundEffPlayNames is missing entries");

// Victory comes before defeat in rows 0 and 1, and the success shout before the fail shout in 3
// and 4. Row 2 is another victory sound without a defeat partner, so stepping through the table in
// twos does not work. The fireworks are 4 plus their number, 5 to 8, which suits a choice of 5
// plus a value from 0 to 3.
constexpr const char* SoundEffResultNames[] = {
    "Result/Sd_end_event_01_003(Victory)", // 0
    "Result/Sd_end_event_02_003(Defeat)",  // 1
    "Result/Sd_end_event_01_001(Victory)", // 2
    "Result/Success_shout",                // 3
    "Result/Fail_shout",                   // 4
    "Result/firework_01",                  // 5
    "Result/firework_02",                  // 6
    "Result/firework_03",                  // 7
    "Result/firework_04",                  // 8
};
static_assert(IsFullNameTable(SoundEffResultNames), "SoundEffResultNames is missing entries");

// The characters come in the same order as rows 52 to 71 of the character table, but each has from
// two to six sounds, so a row cannot be computed from the character number: Ch_minimi, character
// 53, starts at 3, and Ch_pina, character 54, starts at 5. Adding a sound inside a group would
// move every later group.
constexpr const char* SoundEffXmanNames[] = {
    "Xman/Ch_pumpkinhead_attack_a",    // 0
    "Xman/Ch_pumpkinhead_die",         // 1
    "Xman/Ch_pumpkinhead_weapon_spin", // 2
    "Xman/Ch_minimi_move",             // 3
    "Xman/Ch_minimi_die",              // 4
    "Xman/Ch_pina_attack_a",           // 5
    "Xman/Ch_pina_disappear",          // 6
    "Xman/Ch_pina_die",                // 7
    "Xman/Ch_pina_weapon_spin",        // 8
    "Xman/Ch_donguus_attack",          // 9
    "Xman/Ch_donguus_attack_a",        // 10
    "Xman/Ch_donguus_attack_b",        // 11
    "Xman/Ch_donguus_die",             // 12
    "Xman/Ch_slagter_attack",          // 13
    "Xman/Ch_slagter_die",             // 14
    "Xman/Ch_slagter_weapon_spin",     // 15
    "Xman/Ch_firebug_attack_a",        // 16
    "Xman/Ch_firebug_die",             // 17
    "Xman/Ch_firebug_weapon_spin",     // 18
    "Xman/Ch_nina_attack_a",           // 19
    "Xman/Ch_nina_die",                // 20
    "Xman/Ch_ghost_appear",            // 21
    "Xman/Ch_ghost_idle",              // 22
    "Xman/Ch_ghost_attack_a",          // 23
    "Xman/Ch_ghost_attack_b",          // 24
    "Xman/Ch_ghost_disappear",         // 25
    "Xman/Ch_ghost_die",               // 26
    "Xman/Ch_Firstborn_attack_a",      // 27
    "Xman/Ch_Firstborn_die",           // 28
    "Xman/Ch_Secondborn_attack_a",     // 29
    "Xman/Ch_Secondborn_die",          // 30
    "Xman/Ch_Thirdborn_attack_a",      // 31
    "Xman/Ch_Thirdborn_die",           // 32
    "Xman/Ch_doorumy_idle",            // 33
    "Xman/Ch_doorumy_attack_a",        // 34
    "Xman/Ch_doorumy_die",             // 35
    "Xman/Ch_nuke_idle",               // 36
    "Xman/Ch_nuke_attack_a",           // 37
    "Xman/Ch_nuke_die",                // 38
    "Xman/Ch_onhodrim_attack_a",       // 39
    "Xman/Ch_onhodrim_attack_b",       // 40
    "Xman/Ch_onhodrim_die",            // 41
    "Xman/Ch_ravensark_attack",        // 42
    "Xman/Ch_ravensark_attack_a",      // 43
    "Xman/Ch_ravensark_attack_b",      // 44
    "Xman/Ch_ravensark_die",           // 45
    "Xman/Ch_ravensark_weapon_spin",   // 46
    "Xman/Ch_victor_idle",             // 47
    "Xman/Ch_victor_attack",           // 48
    "Xman/Ch_victor_die",              // 49
    "Xman/Ch_victor_weapon_spin",      // 50
    "Xman/Ch_vizen_idle",              // 51
    "Xman/Ch_vizen_attack",            // 52
    "Xman/Ch_vizen_die",               // 53
    "Xman/Ch_vizen_weapon_spin",       // 54
    "Xman/Ch_sleeper_idle",            // 55
    "Xman/Ch_sleeper_attack_001",      // 56
    "Xman/Ch_sleeper_die",             // 57
    "Xman/Ch_agrius_idle",             // 58
    "Xman/Ch_agrius_attack_a",         // 59
    "Xman/Ch_agrius_attack_b",         // 60
    "Xman/Ch_agrius_die",              // 61
    "Xman/Ch_noton_idle",              // 62
    "Xman/Ch_noton_attack_a",          // 63
    "Xman/Ch_noton_attack_b",          // 64
    "Xman/Ch_noton_die",               // 65
};
// The order inside a group is not uniform either. The _die sound ends the group of Ch_nina at 20,
// but for Ch_pumpkinhead it is row 1 and the _weapon_spin sound follows at 2. Ch_nina, Ch_nuke and
// Ch_agrius have a _weapon_spin effect but no such sound here, so an effect name does not promise
// a matching sound.
static_assert(IsFullNameTable(SoundEffXmanNames), "SoundEffXmanNames is missing entries");
