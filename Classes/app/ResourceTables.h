#pragma once

#include "app/ResourceEnums.h"

// Resource names by enumeration value: file and frame name parts, used exactly as written (spaces and
// case included). The tables are constant, defined once, and indexed only with values of their range.

constexpr int kAnimCharCount = 73;
constexpr int kAnimStateCount = 63;
constexpr int kAnimEffCount = 94;
constexpr int kAnimObjCount = 7;
constexpr int kSoundEffCategoryCount = 5;
constexpr int kAreaCount = 6;
constexpr int kBgmCount = 5;
constexpr int kSoundEffUiCount = 25;
constexpr int kSoundEffPubCount = 10;
constexpr int kSoundEffPlayCount = 116;
constexpr int kSoundEffResultCount = 9;
constexpr int kSoundEffXmanCount = 66;

static_assert(kAnimChar_Max + 1 == kAnimCharCount, "_kAnimChar and AnimCharNames differ in size");
static_assert(kAnimState_XmanDie + 1 == kAnimStateCount, "_kAnimState and AnimStateNames differ in size");
static_assert(kAnimEff_Ch_agrius_weapon_spin + 1 == kAnimEffCount,
              "_kAnimEff and AnimEffNames differ in size");
static_assert(kAnimObj_Note_c + 1 == kAnimObjCount, "_kAnimObj and AnimObjNames differ in size");
static_assert(kSoundEffCategory_Xman + 1 == kSoundEffCategoryCount, "one sound table per category");

extern const char* const AnimCharNames[kAnimCharCount];
extern const char* const AnimStateNames[kAnimStateCount];
extern const char* const AnimEffNames[kAnimEffCount];
extern const char* const AnimObjNames[kAnimObjCount];
extern const char* const AreaNames[kAreaCount];
extern const char* const BgmNames[kBgmCount];

// Effect sounds, one table per _kSoundEffCategory, each path relative to the sound folder.
extern const char* const SoundEffUiNames[kSoundEffUiCount];
extern const char* const SoundEffPubNames[kSoundEffPubCount];
extern const char* const SoundEffPlayNames[kSoundEffPlayCount];
extern const char* const SoundEffResultNames[kSoundEffResultCount];
extern const char* const SoundEffXmanNames[kSoundEffXmanCount];
