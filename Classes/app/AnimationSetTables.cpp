/*
 * Holds the hand-written frame counts and pass lengths that say which prototypes each actor family
 * loads, and hands them out without copying. Enemies, heroes and Z-Uzi sit in arrays whose row
 * order is the lookup key: a kind, level or type becomes a position, and a position outside the
 * array becomes null. Flyers, lobby heroes and common battle effects are returned as whole lists,
 * while item effects are searched by type. The tables are built during static initialisation in
 * the order written, so shared row lists must stand above the sets that copy them, and static
 * initialisers elsewhere must not rely on the lookups.
 */
#include "app/AnimationSetTables.h"

// The rows are written with state values, not suffix texts, because several states share a suffix
// ("_attack" is 1, 54 and 58; "_attack_a" 2, 39 and 59; "_attack_b" 3, 40 and 60; "_die" 9 and 62;
// "_idle" 25, 52 and 57; "_appear" 29 and 55; "_move" 53 and 56). A shared suffix resolves by the actor
// family that loads it:
//  - the Z-Uzi (characters 52..71) use their own states 55..62;
//  - field objects use 52..54;
//  - the lobby heroes use 42..51;
//  - every other character (enemies, cannon hero, skill heroes, flyers, drummer) uses the lowest value
//    in 1..41: "_attack" 1, "_attack_a" 2, "_attack_b" 3, "_die" 9, "_idle" 25, "_appear" 29.
// So 39 and 40 are never loaded, and the battle code asks for the same values it finds here.

namespace {

// These short names stand for the low state values and serve the enemy, hero, flyer and drummer
// rows. The Z-Uzi rows need the X names defined further down, because a shared suffix does not
// mean a shared state value.
constexpr _kAnimState Attack = kAnimState_Attack;
constexpr _kAnimState AttackA = kAnimState_Attack_a;
constexpr _kAnimState AttackB = kAnimState_Attack_b;
constexpr _kAnimState Die = kAnimState_Die;
constexpr _kAnimState Idle = kAnimState_Idle;
constexpr _kAnimState Climb = kAnimState_Climb;
constexpr _kAnimState Run = kAnimState_Run;
constexpr _kAnimState RunWeapon = kAnimState_RunWeapon;
// The enemies use this pair of knockback states, while the cannon hero's rows use the separate
// kAnimState_Knockback, so the three are not interchangeable.
constexpr _kAnimState KnockbackA = kAnimState_Knockback_a;
constexpr _kAnimState KnockbackB = kAnimState_Knockback_b;
constexpr _kAnimState Fly = kAnimState_Fly;

// --- enemies ---

// The four dragons (kinds 7..10) move and fight alike; only their hit effects differ.
const std::vector<AnimSetRow> kDragonRows = {
    {Fly, 10, 0.7f}, {Die, 16, 1.12f}, {AttackA, 9, 0.63f}, {AttackB, 12, 0.84f}};

// The row order must follow the enumeration from kAnimChar_Enemy_A, because EnemyAnimSet finds a
// row by position alone and does not compare Character. Kind 7 gives position 6, the
// kAnimChar_Enemy_G row; a row inserted or dropped in the middle would shift every later kind to
// the wrong set. Seconds cover the whole pass, so 5 frames in 0.25 s show each frame for 0.05 s,
// and changing a frame count alone changes the playing speed.
const AnimSet kEnemySets[] = {
    {kAnimChar_Enemy_A,
     {{AttackA, 5, 0.25f},
      {AttackB, 4, 0.2f},
      {Climb, 5, 0.2f},
      {kAnimState_Descend, 7, 0.5f},
      {kAnimState_DieDescend, 10, 0.5f},
      {Run, 9, 0.45f},
      {RunWeapon, 9, 0.45f},
      {Die, 16, 0.8f},
      {KnockbackA, 10, 0.7f},
      {KnockbackB, 6, 0.6f},
      {kAnimState_NSAttack_a, 5, 0.25f},
      {kAnimState_NSAttack_b, 4, 0.2f},
      {kAnimState_NSDie, 16, 0.8f},
      {kAnimState_NSRun, 9, 0.45f},
      {kAnimState_NSRunWeapon, 9, 0.45f}},
     {},
     {{kAnimEff_Ch_enemy_A_weapon_spin, 6, 0.24f}}},
    {kAnimChar_Enemy_B,
     {{AttackA, 6, 0.24f},
      {AttackB, 6, 0.24f},
      {Climb, 10, 0.5f},
      {Run, 12, 0.7f},
      {RunWeapon, 12, 0.7f},
      {Die, 16, 0.8f},
      {KnockbackA, 10, 0.7f},
      {KnockbackB, 6, 0.6f}},
     {},
     {{kAnimEff_Ch_enemy_B_weapon_spin, 6, 0.24f}}},
    {kAnimChar_Enemy_C,
     {{AttackA, 16, 0.64f},
      {AttackB, 6, 0.24f},
      {Climb, 5, 0.2f},
      {Run, 9, 0.45f},
      {RunWeapon, 9, 0.9f},
      {Die, 16, 0.8f},
      {KnockbackA, 10, 0.7f},
      {KnockbackB, 6, 0.6f}},
     {},
     {{kAnimEff_Ch_enemy_C_weapon_spin, 9, 0.36f}}},
    {kAnimChar_Enemy_D,
     {{AttackA, 8, 0.48f},
      {AttackB, 2, 0.12f},
      {Climb, 10, 0.6f},
      {Run, 10, 0.6f},
      {RunWeapon, 10, 0.6f},
      {Die, 21, 1.05f},
      {KnockbackA, 8, 0.48f},
      {KnockbackB, 9, 0.54f}},
     {},
     {{kAnimEff_Ch_enemy_D_weapon_spin, 6, 0.24f}}},
    // E throws D's weapon.
    {kAnimChar_Enemy_E,
     {{Climb, 5, 0.2f},
      {kAnimState_DieFall, 16, 0.64f},
      {Die, 16, 0.8f},
      {kAnimState_Fall, 8, 1.0f},
      {kAnimState_FallWeapon, 8, 1.0f},
      {Run, 9, 0.45f},
      {AttackA, 4, 0.2f},
      {AttackB, 4, 0.2f},
      {KnockbackA, 10, 0.7f},
      {KnockbackB, 6, 0.6f}},
     {},
     {{kAnimEff_Ch_enemy_D_weapon_spin, 6, 0.24f}}},
    {kAnimChar_Enemy_F,
     {{Idle, 5, 0.75f},
      {Die, 30, 2.4f},
      {Run, 12, 1.2f},
      {AttackA, 12, 1.2f},
      {AttackB, 7, 0.7f},
      {KnockbackA, 19, 1.52f},
      {KnockbackB, 6, 0.72f}},
     {},
     {{kAnimEff_Ch_enemy_F_weapon_spin, 8, 0.56f}}},
    {kAnimChar_Enemy_G, kDragonRows, {}, {{kAnimEff_Fx_attack_05, 5, 0.4f}}},
    {kAnimChar_Enemy_H, kDragonRows, {}, {{kAnimEff_Fx_attack_15, 8, 0.24f}}},
    {kAnimChar_Enemy_I, kDragonRows, {}, {{kAnimEff_Fx_attack_16, 8, 0.24f}}},
    {kAnimChar_Enemy_J, kDragonRows, {}, {{kAnimEff_Fx_attack_17, 8, 0.24f}}},
    {kAnimChar_Enemy_K,
     {{kAnimState_Appear, 10, 1.0f},
      {kAnimState_Appear2, 6, 0.9f},
      {Climb, 5, 0.2f},
      {Die, 15, 1.12f},
      {Run, 12, 1.8f},
      {KnockbackA, 10, 0.7f},
      {KnockbackB, 6, 0.6f}},
     {},
     {}},
    // L's sheets are named after the coffin it rises from.
    {kAnimChar_Enemy_L, {{kAnimState_Appear, 17, 1.8f}, {Idle, 1, 1.0f}, {Die, 16, 1.19f}}, {}, {}},
    {kAnimChar_Enemy_M,
     {{Fly, 8, 0.4f}, {AttackA, 10, 0.5f}, {AttackB, 6, 0.2f}},
     {},
     {{kAnimEff_Fx_explosion_bird_01, 16, 0.8f}}},
    {kAnimChar_Enemy_N,
     {{AttackA, 10, 0.8f},
      {AttackB, 15, 1.2f},
      {kAnimState_RunWeapon_a, 8, 0.32f, true},
      {kAnimState_RunWeapon_b, 8, 0.32f, true},
      {KnockbackA, 10, 0.7f},
      {KnockbackB, 6, 0.6f},
      {Die, 16, 0.8f}},
     {},
     {{kAnimEff_Ch_enemy_N_weapon_spin, 9, 0.36f}}},
};

// --- cannon hero, one set per cannon level ---

const std::vector<AnimSetRow> kKimRows = {
    {Idle, 4, 0.2f}, {Die, 16, 1.3f}, {kAnimState_Stun, 6, 0.6f}, {kAnimState_Knockback, 12, 1.0f}};

// Position is the cannon level minus 1, so level 1 must stay first. Each set copies the same four
// rows, which means that a timing changed in kKimRows reaches all six levels.
const AnimSet kKimSets[] = {
    {kAnimChar_Kim_Lv1, kKimRows, {}, {}}, {kAnimChar_Kim_Lv2, kKimRows, {}, {}},
    {kAnimChar_Kim_Lv3, kKimRows, {}, {}}, {kAnimChar_Kim_Lv4, kKimRows, {}, {}},
    {kAnimChar_Kim_Lv5, kKimRows, {}, {}}, {kAnimChar_Kim_Lv6, kKimRows, {}, {}},
};

// --- skill heroes, one set per skill type ---

const AnimSet kKangSets[] = {
    {kAnimChar_Kang_Type1,
     {{Idle, 10, 1.0f}, {AttackA, 9, 0.63f}, {AttackB, 14, 0.98f}},
     {},
     {{kAnimEff_Fx_attack_11_a, 6, 0.24f}, {kAnimEff_Fx_attack_11_b, 10, 0.5f}}},
    {kAnimChar_Kang_Type2, {{Idle, 10, 1.0f}, {AttackA, 9, 0.7f}, {AttackB, 23, 1.85f}}, {}, {}},
    {kAnimChar_Kang_Type3, {{Idle, 10, 1.0f}, {AttackA, 4, 0.4f}, {AttackB, 5, 0.2f}}, {}, {}},
    {kAnimChar_Kang_Type4,
     {{Idle, 10, 1.0f}, {AttackA, 7, 0.56f}, {AttackB, 11, 0.88f}},
     {{kAnimObj_Barrier, kAnimState_ObjIdle, 2, 1.0f}, {kAnimObj_Barrier, kAnimState_ObjMove, 11, 0.88f}},
     {}},
    {kAnimChar_Kang_Type5,
     {{Idle, 10, 1.0f}, {AttackA, 13, 1.04f}, {AttackB, 13, 1.04f}},
     {},
     {{kAnimEff_Fx_attack_07, 9, 0.72f}, {kAnimEff_Fx_attack_08, 3, 0.24f}}},
};

// Shared by types 3, 4 and 5, which differ only in their effects. The attack spreads 13 frames
// over 0.78 s, or 0.06 s a frame.
const std::vector<AnimSetRow> kYouThrowRows = {{Idle, 10, 1.0f}, {Attack, 13, 0.78f}};

// Position is the skill type minus 1. Type 2 alone has the AttackA and AttackB pair; the other
// four types have the single Attack state, so code that plays an attack must choose the state by
// type. Type 2 also brings the trap, whose idle, move and attack rows use the field-object states
// and not the character states of the same suffix.
const AnimSet kYouSets[] = {
    {kAnimChar_You_Type1, {{Idle, 10, 1.0f}, {Attack, 11, 0.55f}}, {}, {}},
    {kAnimChar_You_Type2,
     {{Idle, 10, 1.0f}, {AttackA, 12, 0.72f}, {AttackB, 5, 0.3f}},
     {{kAnimObj_Trap, kAnimState_ObjIdle, 2, 0.1f},
      {kAnimObj_Trap, kAnimState_ObjMove, 6, 0.24f},
      {kAnimObj_Trap, kAnimState_ObjAttack, 14, 0.84f}},
     {}},
    {kAnimChar_You_Type3, kYouThrowRows, {}, {{kAnimEff_Fx_attack_06, 6, 0.3f}}},
    {kAnimChar_You_Type4, kYouThrowRows, {}, {{kAnimEff_Fx_attack_09, 8, 0.4f}}},
    {kAnimChar_You_Type5,
     kYouThrowRows,
     {},
     {{kAnimEff_Fx_attack_12, 8, 0.64f},
      {kAnimEff_Fx_attack_13_a, 8, 0.64f},
      {kAnimEff_Fx_attack_13_b, 5, 0.25f}}},
};

// Shared by types 1 to 4. Both attacks keep their own pace: 13 frames in 0.65 s is 0.05 s a frame,
// and 15 frames in 0.9 s is 0.06 s.
const std::vector<AnimSetRow> kLeeRows = {{Idle, 10, 1.0f}, {AttackA, 13, 0.65f}, {AttackB, 15, 0.9f}};

// Position is the skill type minus 1. Type 5 leaves the shared rows: it idles at 0.2 s a frame (14
// frames in 2.8 s) and has one Attack state in place of the AttackA and AttackB pair. Type 3 is
// the one that brings several effects, so its list has to be loaded along with the character rows.
const AnimSet kLeeSets[] = {
    {kAnimChar_Lee_Type1, kLeeRows, {}, {}},
    {kAnimChar_Lee_Type2, kLeeRows, {}, {}},
    {kAnimChar_Lee_Type3,
     kLeeRows,
     {},
     {{kAnimEff_Fx_attack_10, 8, 0.4f},
      {kAnimEff_Fx_target_01, 7, 0.5f},
      {kAnimEff_Fx_addon_missilelauncher_a, 10, 0.7f},
      {kAnimEff_Fx_addon_missilelauncher_b, 2, 0.2f}}},
    {kAnimChar_Lee_Type4, kLeeRows, {}, {}},
    {kAnimChar_Lee_Type5, {{Idle, 14, 2.8f}, {Attack, 10, 1.5f}}, {}, {{kAnimEff_Fx_attack_14, 8, 0.24f}}},
};

// --- flyers and the drummer ---

const std::vector<AnimSetRow> kFlyRows = {{Fly, 10, 1.0f}};

// No lookup here indexes this list; it is handed out whole, so its order does not have to follow
// the enumeration as the arrays above must. The drummer travels with the flyers but has idle and
// play rows in place of the single fly row.
const std::vector<AnimSet> kFlyerSets = {
    {kAnimChar_Cupid, kFlyRows, {}, {}},
    {kAnimChar_Item_GoldL, kFlyRows, {}, {}},
    {kAnimChar_Item_GoldS, kFlyRows, {}, {}},
    {kAnimChar_Item_HealPotionL, kFlyRows, {}, {}},
    {kAnimChar_Item_HealPotionS, kFlyRows, {}, {}},
    {kAnimChar_Item_ManaPotionL, kFlyRows, {}, {}},
    {kAnimChar_Item_ManaPotionS, kFlyRows, {}, {}},
    {kAnimChar_Drummer, {{Idle, 10, 1.0f}, {kAnimState_Play, 20, 1.0f}}, {}, {}},
};

// --- Z-Uzi: appear 4/0.28 and disappear 6/0.48 unless a kind has its own ---

constexpr AnimSetRow kXmanAppear = {kAnimState_XmanAppear, 4, 0.28f};
// Both defaults are entries copied into the sets, so an edit here changes each kind that names
// them. Three kinds write a row of their own instead: Ghost appears in 10 frames over 1.0 s, Pina
// disappears in 8 over 0.4 s, and Agrius in 5 over 0.4 s.
constexpr AnimSetRow kXmanDisappear = {kAnimState_XmanDisappear, 6, 0.48f};
// These names carry the Z-Uzi's own state values. A row written with Idle would build the same
// "_idle" sheet name but carry state 25 where 57 is expected, so the mix-up would not show in the
// file name.
constexpr _kAnimState XIdle = kAnimState_XmanIdle;
constexpr _kAnimState XAttackA = kAnimState_XmanAttack_a;
constexpr _kAnimState XAttackB = kAnimState_XmanAttack_b;
constexpr _kAnimState XDie = kAnimState_XmanDie;

// Position is the kind minus kAnimChar_Xman_PumpkinHead, so the twenty rows must stay in
// enumeration order: kind 52 is position 0 and kind 71 is position 19. Each entry writes its
// enumerator twice, once as text for the log and once as the value, and nothing checks that the
// two agree, so change them together. Not every kind has the same states: Minimi has a move row
// and no attack, and Sleeper has the single kAnimState_XmanAttack in place of the a and b pair.
const XmanAnimSet kXmanSets[] = {
    {"kAnimChar_Xman_PumpkinHead",
     {kAnimChar_Xman_PumpkinHead,
      {kXmanAppear,
       {XIdle, 10, 1.2f},
       {XAttackA, 11, 1.1f},
       {XAttackB, 6, 0.6f},
       {XDie, 16, 0.8f},
       kXmanDisappear},
      {},
      {{kAnimEff_Ch_Pumpkinhead_weapon_spin, 8, 0.16f}}}},
    {"kAnimChar_Xman_Minimi",
     {kAnimChar_Xman_Minimi,
      {kXmanAppear, {kAnimState_XmanMove, 10, 0.5f}, {XIdle, 8, 1.2f}, {XDie, 16, 2.4f}, kXmanDisappear},
      {},
      {}}},
    {"kAnimChar_Xman_Pina",
     {kAnimChar_Xman_Pina,
      {kXmanAppear,
       {XIdle, 10, 1.0f},
       {XAttackA, 7, 0.49f},
       {XAttackB, 7, 0.49f},
       {XDie, 18, 1.26f},
       {kAnimState_XmanDisappear, 8, 0.4f}},
      {},
      {{kAnimEff_Ch_pina_weapon_spin, 3, 0.18f}, {kAnimEff_Fx_pina_illusion, 4, 0.2f}}}},
    {"kAnimChar_Xman_Donguus",
     {kAnimChar_Xman_Donguus,
      {kXmanAppear,
       {XIdle, 10, 1.0f},
       {XAttackA, 14, 1.2f},
       {XAttackB, 7, 0.07f},
       {XDie, 15, 1.0f},
       kXmanDisappear},
      {},
      {}}},
    {"kAnimChar_Xman_Slagter",
     {kAnimChar_Xman_Slagter,
      {kXmanAppear,
       {XIdle, 20, 2.0f},
       {XAttackA, 9, 0.63f},
       {XAttackB, 7, 0.49f},
       {XDie, 16, 0.8f},
       kXmanDisappear},
      {},
      {{kAnimEff_Ch_slagter_weapon_spin, 2, 0.1f}}}},
    {"kAnimChar_Xman_Firebug",
     {kAnimChar_Xman_Firebug,
      {kXmanAppear,
       {XIdle, 10, 1.0f},
       {XAttackA, 8, 0.64f},
       {XAttackB, 7, 0.56f},
       {XDie, 16, 0.8f},
       kXmanDisappear},
      {},
      {{kAnimEff_Ch_firebug_weapon_spin, 8, 0.16f}}}},
    {"kAnimChar_Xman_Nina",
     {kAnimChar_Xman_Nina,
      {kXmanAppear,
       {XIdle, 9, 0.9f},
       {XAttackA, 5, 0.2f},
       {XAttackB, 6, 0.24f},
       {XDie, 16, 1.12f},
       kXmanDisappear},
      {},
      {{kAnimEff_Ch_nina_weapon_spin, 10, 0.4f}}}},
    {"kAnimChar_Xman_Ghost",
     {kAnimChar_Xman_Ghost,
      {{kAnimState_XmanAppear, 10, 1.0f},
       {XIdle, 14, 1.4f},
       {XAttackA, 7, 0.7f},
       {XAttackB, 10, 1.0f},
       {XDie, 16, 0.8f},
       kXmanDisappear},
      {},
      {}}},
    {"kAnimChar_Xman_Firstborn",
     {kAnimChar_Xman_Firstborn,
      {kXmanAppear,
       {XIdle, 9, 0.9f},
       {XAttackA, 12, 1.2f},
       {XAttackB, 6, 0.6f},
       {XDie, 21, 2.1f},
       kXmanDisappear},
      {},
      {{kAnimEff_Fx_buff_03_a, 10, 1.0f}, {kAnimEff_Fx_buff_03_b, 10, 1.0f}}}},
    {"kAnimChar_Xman_Secondborn",
     {kAnimChar_Xman_Secondborn,
      {kXmanAppear,
       {XIdle, 10, 1.0f},
       {XAttackA, 14, 1.4f},
       {XAttackB, 9, 0.9f},
       {XDie, 21, 2.1f},
       kXmanDisappear},
      {},
      {{kAnimEff_Fx_buff_04_a, 10, 1.0f}, {kAnimEff_Fx_buff_04_b, 10, 1.0f}}}},
    {"kAnimChar_Xman_Thirdborn",
     {kAnimChar_Xman_Thirdborn,
      {kXmanAppear,
       {XIdle, 10, 1.0f},
       {XAttackA, 11, 1.4f},
       {XAttackB, 6, 0.9f},
       {XDie, 21, 2.1f},
       kXmanDisappear},
      {},
      {{kAnimEff_Fx_buff_05_a, 6, 0.48f}, {kAnimEff_Fx_buff_05_b, 6, 0.48f}}}},
    {"kAnimChar_Xman_Chichi",
     {kAnimChar_Xman_Chichi,
      {kXmanAppear,
       {XIdle, 12, 1.2f},
       {XAttackA, 7, 0.7f},
       {XAttackB, 6, 0.6f},
       {XDie, 16, 1.6f},
       kXmanDisappear},
      {},
      {}}},
    {"kAnimChar_Xman_Bolt",
     {kAnimChar_Xman_Bolt,
      {kXmanAppear,
       {XIdle, 11, 1.1f},
       {XAttackA, 7, 0.7f},
       {XAttackB, 6, 0.6f},
       {XDie, 14, 1.4f},
       kXmanDisappear},
      {},
      {{kAnimEff_Ch_nuke_weapon_spin, 4, 0.2f}}}},
    {"kAnimChar_Xman_Onhodrim",
     {kAnimChar_Xman_Onhodrim,
      {kXmanAppear,
       {XIdle, 9, 1.35f},
       {XAttackA, 8, 0.8f},
       {XAttackB, 6, 0.9f},
       {XDie, 16, 2.4f},
       kXmanDisappear},
      {},
      {}}},
    {"kAnimChar_Xman_Ravensark",
     {kAnimChar_Xman_Ravensark,
      {kXmanAppear,
       {XIdle, 10, 1.5f},
       {XAttackA, 8, 0.8f},
       {XAttackB, 8, 0.8f},
       {XDie, 18, 1.8f},
       kXmanDisappear},
      {},
      {{kAnimEff_Ch_ravensark_weapon_spin, 4, 0.32f}}}},
    {"kAnimChar_Xman_Victor",
     {kAnimChar_Xman_Victor,
      {kXmanAppear,
       {XIdle, 10, 1.0f},
       {XAttackA, 11, 1.1f},
       {XAttackB, 7, 0.7f},
       {XDie, 22, 1.54f},
       kXmanDisappear},
      {},
      {{kAnimEff_Ch_victor_weapon_spin, 4, 0.16f}}}},
    {"kAnimChar_Xman_Vizen",
     {kAnimChar_Xman_Vizen,
      {kXmanAppear,
       {XIdle, 10, 1.0f},
       {XAttackA, 8, 0.8f},
       {XAttackB, 9, 0.9f},
       {XDie, 20, 2.0f},
       kXmanDisappear},
      {},
      {{kAnimEff_Ch_vizen_weapon_spin, 2, 1.0f}}}},
    {"kAnimChar_Xman_Sleeper",
     {kAnimChar_Xman_Sleeper,
      {kXmanAppear, {XIdle, 12, 1.2f}, {kAnimState_XmanAttack, 12, 1.2f}, {XDie, 16, 1.6f}, kXmanDisappear},
      {},
      {}}},
    {"kAnimChar_Xman_Agrius",
     {kAnimChar_Xman_Agrius,
      {kXmanAppear,
       {XIdle, 14, 2.1f},
       {XAttackA, 9, 1.0f},
       {XAttackB, 8, 0.96f},
       {XDie, 16, 2.4f},
       {kAnimState_XmanDisappear, 5, 0.4f}},
      {},
      {{kAnimEff_Ch_agrius_weapon_spin, 2, 1.0f}}}},
    {"kAnimChar_Xman_Noton",
     {kAnimChar_Xman_Noton,
      {kXmanAppear,
       {XIdle, 14, 2.8f},
       {XAttackA, 5, 1.0f},
       {XAttackB, 8, 1.2f},
       {XDie, 16, 1.92f},
       kXmanDisappear},
      {},
      {}}},
};

// --- effects ---

const std::vector<EffSetRow> kBattleEffects = {
    {kAnimEff_Fx_explosion_cannon_01, 12, 0.5f},
    {kAnimEff_Fx_explosion_character_01, 8, 0.4f},
    {kAnimEff_Fx_explosion_character_02, 8, 0.4f},
    {kAnimEff_Fx_explosion_character_03, 8, 0.4f},
    {kAnimEff_Fx_explosion_character_04, 8, 0.4f},
    {kAnimEff_Fx_explosion_character_05, 8, 0.4f},
    {kAnimEff_Fx_explosion_character_06, 8, 0.4f},
    {kAnimEff_Fx_explosion_floor_01, 11, 0.55f},
    {kAnimEff_Fx_explosion_floor_02, 11, 0.55f},
    {kAnimEff_Fx_explosion_floor_03, 11, 0.55f},
    {kAnimEff_Fx_explosion_floor_04, 11, 0.55f},
    {kAnimEff_Fx_explosion_floor_05, 11, 0.55f},
    {kAnimEff_Fx_explosion_floor_06, 11, 0.55f},
    {kAnimEff_Fx_explosion_missile_01, 8, 0.4f},
    {kAnimEff_Fx_smoke_01, 6, 0.5f},
    {kAnimEff_Fx_smoke_03, 4, 0.4f},
    {kAnimEff_Fx_attack_02, 10, 0.4f},
    {kAnimEff_Fx_damage_01, 6, 0.5f},
    {kAnimEff_Fx_damage_03, 4, 0.25f},
    {kAnimEff_Fx_damage_04, 4, 0.25f},
    {kAnimEff_Fx_damage_05, 4, 0.25f},
    {kAnimEff_Fx_damage_06, 4, 0.25f},
    {kAnimEff_Fx_buff_01, 5, 0.25f},
    {kAnimEff_Fx_buff_02, 5, 0.25f},
    {kAnimEff_Fx_get_01, 11, 0.55f},
    {kAnimEff_Fx_get_02, 11, 0.55f},
    {kAnimEff_Fx_get_03, 11, 0.55f},
    {kAnimEff_Fx_stun_02, 4, 0.4f},
    {kAnimEff_Fx_shieldtype1, 9, 0.45f},
    {kAnimEff_Fx_spawnType1_a, 11, 0.55f},
    {kAnimEff_Fx_spawnType1_b, 4, 0.2f},
};

// Battle item types (_kUseItemType) that bring effects of their own.
struct ItemEffects {
    // Compared for equality and never used as a position, so the types may have gaps between them.
    int ItemType;
    std::vector<EffSetRow> Rows;
};

// The order is free, but a type should appear once, because the search stops at the first match
// and a second entry would never be reached. Type 9 lists the same shield effect, with the same 9
// frames and 0.45 s, as the common battle effects; keep the two rows equal so that the result does
// not depend on which list is loaded.
const ItemEffects kItemEffects[] = {
    {1, {{kAnimEff_Fx_attack_goat, 10, 0.4f}}},
    {3,
     {{kAnimEff_Fx_attack_bigpig, 4, 0.24f},
      {kAnimEff_Fx_attack_bombpig_a, 7, 0.35f},
      {kAnimEff_Fx_attack_bombpig_b, 8, 0.4f}}},
    {5, {{kAnimEff_Fx_dice_a, 13, 0.65f}}},
    {7, {{kAnimEff_Fx_oil_a, 12, 0.72f}, {kAnimEff_Fx_oil_b, 13, 0.78f}}},
    {9, {{kAnimEff_Fx_shieldtype1, 9, 0.45f}}},
    {11, {{kAnimEff_Fx_attack_jobs_a, 4, 0.6f}, {kAnimEff_Fx_attack_jobs_b, 5, 0.75f}}},
};

// --- lobby heroes: idle, then an event state; frames counted from the sheets ---

AnimSet PubSet(_kAnimChar hero, _kAnimState idle, float idleSeconds, _kAnimState event, float eventSeconds) {
    // The zeros are the "count the sheet's frames" mark, so the seconds alone fix the length of a
    // pass: a sheet of 10 frames at 1.0 s would show each for 0.1 s. Loop keeps its default of
    // false, and the two empty lists mean that a lobby hero brings no objects or effects.
    return {hero, {{idle, 0, idleSeconds}, {event, 0, eventSeconds}}, {}, {}};
}

// The event state differs by hero: Kang, Lee and Goat use the a variant, You and Kim the b
// variant. Whoever plays the event has to ask for the same variant as the one loaded here.
const std::vector<AnimSet> kPubSets = {
    PubSet(kAnimChar_Kang, kAnimState_PubIdle, 1.0f, kAnimState_PubEvent_a, 2.0f),
    PubSet(kAnimChar_You, kAnimState_PubIdle, 1.75f, kAnimState_PubEvent_b, 2.0f),
    PubSet(kAnimChar_Lee, kAnimState_PubIdle, 1.35f, kAnimState_PubEvent_a, 2.1f),
    PubSet(kAnimChar_Kim, kAnimState_PubIdle, 0.6f, kAnimState_PubEvent_b, 2.0f),
    PubSet(kAnimChar_Goat, kAnimState_PubIdle, 1.8f, kAnimState_PubEvent_a, 1.2f),
};

// Same heroes, order and seconds as the everyday list; only the states change, and here all heroes
// share one event state. A timing changed in one list has to be changed in the other as well if
// the costumes are to keep the same pace.
const std::vector<AnimSet> kPubHolidaySets = {
    PubSet(kAnimChar_Kang, kAnimState_PubIdle_hh, 1.0f, kAnimState_PubEvent_hh, 2.0f),
    PubSet(kAnimChar_You, kAnimState_PubIdle_hh, 1.75f, kAnimState_PubEvent_hh, 2.0f),
    PubSet(kAnimChar_Lee, kAnimState_PubIdle_hh, 1.35f, kAnimState_PubEvent_hh, 2.1f),
    PubSet(kAnimChar_Kim, kAnimState_PubIdle_hh, 0.6f, kAnimState_PubEvent_hh, 2.0f),
    PubSet(kAnimChar_Goat, kAnimState_PubIdle_hh, 1.8f, kAnimState_PubEvent_hh, 1.2f),
};

// The array length N is deduced from the argument, so adding a row to a table widens the accepted
// range with no constant to update. It takes real arrays only, which is why the indexed tables are
// arrays and not vectors.
template <class T, std::size_t N> const T* AtPosition(const T (&table)[N], int position) {
    // The lower bound is tested first, and N is cast to int so that the comparison stays signed.
    // The result points into the static table, so callers neither own nor free it.
    return position >= 0 && position < static_cast<int>(N) ? &table[position] : nullptr;
}

} // namespace

// With kinds starting at 1, kind 0 becomes position -1 and kind 15 becomes position 14, one past
// the last row; both give null, which the caller must test for.
const AnimSet* EnemyAnimSet(int kind) {
    return AtPosition(kEnemySets, kind - kAnimChar_Enemy_A);
}

// Level 6 reads position 5, the last row; level 0 and level 7 both fall outside and give null.
const AnimSet* KimAnimSet(int level) {
    return AtPosition(kKimSets, level - 1);
}

// Type 4 reads position 3, the one set of this hero that also brings a field object, the barrier
// with its idle and move rows.
const AnimSet* KangAnimSet(int type) {
    return AtPosition(kKangSets, type - 1);
}

// Types count from 1, so type 2 reads position 1, the set with the trap; 0 or 6 gives null.
const AnimSet* YouAnimSet(int type) {
    return AtPosition(kYouSets, type - 1);
}

// Same rule as the other skill heroes: type 5 reads position 4, the set with its own rows, and a
// type outside 1 to 5 gives null.
const AnimSet* LeeAnimSet(int type) {
    return AtPosition(kLeeSets, type - 1);
}

// Returns the table itself by reference, so walking it costs no copy of the nested vectors;
// binding the result to a plain value would make one.
const std::vector<AnimSet>& FlyerAnimSets() {
    return kFlyerSets;
}

// Kind 71 less 52 is position 19, the last row, and kind 72 gives null. An enemy or hero value
// gives a negative position and also ends as null, so the call can double as a test for a Z-Uzi
// kind.
const XmanAnimSet* XmanAnimSetOf(int kind) {
    return AtPosition(kXmanSets, kind - kAnimChar_Xman_PumpkinHead);
}

const std::vector<EffSetRow>& BattleEffectRows() {
    return kBattleEffects;
}

// A linear search over six entries. Type 3 stops at the second entry and returns three rows; type
// 4 passes all the entries and gets the empty list.
const std::vector<EffSetRow>& ItemEffectRows(int itemType) {
    // Static because it is returned by reference and so must outlive the call.
    static const std::vector<EffSetRow> kNone;
    for (const ItemEffects& item : kItemEffects) {
        if (item.ItemType == itemType) {
            return item.Rows;
        }
    }
    // An empty list, unlike the null of the positional lookups, lets the caller loop over the
    // result without a test.
    return kNone;
}

// The choice between this list and the holiday one is left to the caller; nothing here looks at
// the date.
const std::vector<AnimSet>& PubAnimSets() {
    return kPubSets;
}

// The sets hold the "_hh" states, so code that plays these heroes must ask for those states and
// not for the everyday ones.
const std::vector<AnimSet>& PubHolidayAnimSets() {
    return kPubHolidaySets;
}
