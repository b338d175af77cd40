/*
 * Keeps the intro script in memory as a map from element id to placement and actions. LoadIfEmpty
 * merges the file's rows by id, and Find looks an element up by parts of its id, giving null as
 * long as no load has succeeded.
 */
#include "scenes/IntroScript.h"

#include "data/DataFileReader.h"
#include "data/JsonRead.h"

IntroScript& IntroScript::Shared() {
    static IntroScript script;
    return script;
}

void IntroScript::LoadIfEmpty(float windowHeight) {
    if (!IsEmpty()) {
        return;
    }
    Json::Value root;
    if (DataFileReader::Read("Data/Intro_All.dat", root) != DataFileReader::Result::Ok) {
        return;
    }
    for (const Json::Value& row : JsonRead::Array(root, "IntroList")) {
        const unsigned id = JsonRead::Uint(row, "Type");
        auto [element, added] = elements_.try_emplace(id);
        if (added) {
            element->second.Id = id;
            element->second.StringIndex = JsonRead::Uint(row, "StringIndex");
            // In a window 640 high, PosY 100 becomes y 540.
            element->second.Position =
                eng::Vec2(JsonRead::Float(row, "PosX"), windowHeight - JsonRead::Float(row, "PosY"));
            element->second.Size = eng::Size(JsonRead::Float(row, "Width"), JsonRead::Float(row, "Height"));
        }
        // Rows add their action in file order, which is the order in which the element runs them.
        element->second.Actions.push_back(
            IntroAction{JsonRead::Uint(row, "ActionType"), JsonRead::Uint(row, "StartValue"),
                        JsonRead::Uint(row, "EndValue"), JsonRead::Float(row, "Timer")});
    }
}

const IntroData* IntroScript::Find(unsigned id) const {
    for (const auto& [key, element] : elements_) {
        // The type is left out, so 100000101 finds 100020101. If two types share a show, the lower
        // id wins, as the map is sorted.
        if (GetIntroIndex(key) == GetIntroIndex(id) && GetCutIndex(key) == GetCutIndex(id) &&
            GetShowIndex(key) == GetShowIndex(id)) {
            return &element;
        }
    }
    return nullptr;
}
