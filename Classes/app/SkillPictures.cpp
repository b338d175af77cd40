/*
 * Builds frame names with the type padded to two digits: owner 102, type 3 and face 'a' give
 * "skill_thumb_you_03_a.png".
 */
#include "app/SkillPictures.h"

#include <cstdio>

const char* SkillOwnerWord(int owner) {
    switch (owner) {
    case 101:
        return "kang";
    case 102:
        return "you";
    case 103:
        return "lee";
    default:
        return "";
    }
}

std::string SkillThumbFrame(int owner, int type, char face) {
    char name[64];
    std::snprintf(name, sizeof name, "skill_thumb_%s_%02d_%c.png", SkillOwnerWord(owner), type, face);
    return name;
}
