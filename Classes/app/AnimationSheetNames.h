#pragma once

#include "app/ResourceEnums.h"

#include <string>

// Names of the animation sheets and frames as the art is laid out: one plist sheet per character and
// state, per object and state, or per effect, whose frames are "<animation name>_01.png" onwards.
// The resource names are relative; the patch lookup turns them into paths. Arguments must be values of
// their enumeration's range with a non-empty name.

// "<character name><state suffix>", also the name of the character's sheet.
std::string CharacterAnimName(_kAnimChar character, _kAnimState state);
std::string ObjectAnimName(_kAnimObj object, _kAnimState state);

// Enemies under "AnimsEnemys/Ch_Enemy<letter>/", the cannon and skill heroes under their own folders of
// "Anims/Play/SkillType/", every other character under "Anims/Play/".
std::string CharacterSheetName(_kAnimChar character, _kAnimState state);
std::string PubSheetName(_kAnimChar character, _kAnimState state);
// "BasicUI/XmanGroup<slot / 10 + 1>/<slot>/" with slot = kind - 52.
std::string XmanSheetName(_kAnimChar kind, _kAnimState state);
std::string ObjectSheetName(_kAnimObj object, _kAnimState state);
// "Eff/" for the battle effects, "Eff/XmanEff/" for the Z-Uzi effects (73 and above).
std::string EffectSheetName(_kAnimEff effect);
// "Eff/<name>.plist" of a decoration effect outside the cache.
std::string NamedEffectSheetName(const std::string& name);

// "<base>_<two-digit index>.png".
std::string AnimFrameName(const std::string& base, int index);
