/*
 * Builds relative sheet and frame names by joining a folder, a name from the resource tables, a
 * state suffix and the extension. The enumeration values index the name tables directly and
 * without a range check, so callers must pass values inside them. The frame names use the same
 * base as the sheet but carry no folder.
 */
#include "app/AnimationSheetNames.h"

#include "app/ResourceTables.h"

#include <cstdio>

namespace {

constexpr char kSheetExtension[] = ".plist";

// Folder of a character's sheets, by character range.
std::string CharacterFolder(_kAnimChar character) {
    // The letter comes from the distance to kAnimChar_Enemy_A, so the enemies must stay
    // consecutive: a distance of 2 gives 'C' and "AnimsEnemys/Ch_EnemyC/".
    if (character >= kAnimChar_Enemy_A && character <= kAnimChar_Enemy_N) {
        const char letter = static_cast<char>('A' + (character - kAnimChar_Enemy_A));
        return std::string("AnimsEnemys/Ch_Enemy") + letter + "/";
    }
    if (character >= kAnimChar_Kim && character <= kAnimChar_Kim_Lv6) {
        return "Anims/Play/SkillType/Ch_Kim/";
    }
    if (character >= kAnimChar_Kang && character <= kAnimChar_Kang_Type5) {
        return "Anims/Play/SkillType/Ch_Kang/";
    }
    if (character >= kAnimChar_You && character <= kAnimChar_You_Type5) {
        return "Anims/Play/SkillType/Ch_You/";
    }
    if (character >= kAnimChar_Lee && character <= kAnimChar_Lee_Type5) {
        return "Anims/Play/SkillType/Ch_Lee/";
    }
    return "Anims/Play/";
}

} // namespace

std::string CharacterAnimName(_kAnimChar character, _kAnimState state) {
    return std::string(AnimCharNames[character]) + AnimStateNames[state];
}

std::string ObjectAnimName(_kAnimObj object, _kAnimState state) {
    return std::string(AnimObjNames[object]) + AnimStateNames[state];
}

std::string CharacterSheetName(_kAnimChar character, _kAnimState state) {
    return CharacterFolder(character) + CharacterAnimName(character, state) + kSheetExtension;
}

std::string PubSheetName(_kAnimChar character, _kAnimState state) {
    return "AnimsPub/" + CharacterAnimName(character, state) + kSheetExtension;
}

std::string XmanSheetName(_kAnimChar kind, _kAnimState state) {
    const int slot = kind - kAnimChar_Xman_PumpkinHead;
    // Integer division puts ten kinds in a group: kind 65 is slot 13, which gives
    // "BasicUI/XmanGroup2/13/".
    return "BasicUI/XmanGroup" + std::to_string(slot / 10 + 1) + "/" + std::to_string(slot) + "/" +
           CharacterAnimName(kind, state) + kSheetExtension;
}

std::string ObjectSheetName(_kAnimObj object, _kAnimState state) {
    return "Eff/Object/" + ObjectAnimName(object, state) + kSheetExtension;
}

std::string EffectSheetName(_kAnimEff effect) {
    const char* folder = effect >= kAnimEff_Fx_spawnType1_a ? "Eff/XmanEff/" : "Eff/";
    return folder + std::string(AnimEffNames[effect]) + kSheetExtension;
}

std::string NamedEffectSheetName(const std::string& name) {
    return "Eff/" + name + kSheetExtension;
}

std::string AnimFrameName(const std::string& base, int index) {
    char number[16];
    // Index 7 gives "_07.png", and 100 simply widens to three digits. Sixteen bytes hold the
    // underscore, ten digits, ".png" and the terminator.
    std::snprintf(number, sizeof number, "_%02d.png", index);
    return base + number;
}
