/*
 * Keeps one registry pointer without owning it; a later Install replaces it.
 */
#include "battle/EffUnitQuery.h"

namespace {
EffUnitQuery* installed = nullptr;
}

EffUnitQuery* EffUnitQuery::Installed() {
    return installed;
}

void EffUnitQuery::Install(EffUnitQuery* query) {
    installed = query;
}
