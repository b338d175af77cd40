/*
 * Gathers the tip ids into one list for the whole process and draws from it at random; LoadIfEmpty
 * must have run before Draw can find a tip.
 */
#include "scenes/LoadingTips.h"

#include "app/GGCommonUtil.h"
#include "data/DataFileReader.h"
#include "data/JsonRead.h"

LoadingTips& LoadingTips::Shared() {
    static LoadingTips tips;
    return tips;
}

void LoadingTips::LoadIfEmpty() {
    if (!ids_.empty()) {
        return;
    }
    Json::Value root;
    if (DataFileReader::Read("Data/Tip_All.dat", root) != DataFileReader::Result::Ok) {
        return;
    }
    for (const Json::Value& row : JsonRead::Array(root, "TipList")) {
        // A 0 is skipped, so a 0 from Draw can only mean an empty list.
        if (const int id = JsonRead::Int(row, "StringIndex")) {
            ids_.push_back(id);
        }
    }
}

int LoadingTips::Draw() const {
    if (ids_.empty()) {
        return 0;
    }
    // Every tip can come up, the last one too.
    return ids_[static_cast<std::size_t>(GGCommonUtil::RangeRand(0, static_cast<int>(ids_.size())))];
}
