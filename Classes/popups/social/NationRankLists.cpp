/*
 * Holds the one shared NationRankLists, built at the first Shared() call.
 */
#include "popups/social/NationRankLists.h"

NationRankLists& NationRankLists::Shared() {
    static NationRankLists lists;
    return lists;
}
