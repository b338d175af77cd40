#pragma once

// Attributes of an X-Man or skill row ("Data/HeroSkillInfo_All.dat"), keyed by XManIdx. Attribute type t
// names the text 34010071 + t; a type below 1 is an empty entry.
struct HeroSkillInfo {
    static constexpr int kAttributeCount = 4;

    int XManIdx = 0;
    // "AttributeType1" to "AttributeType4" with "AttributeValue1" to "AttributeValue4".
    int AttributeType[kAttributeCount] = {};
    float AttributeValue[kAttributeCount] = {};
};
