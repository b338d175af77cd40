/*
 * Creates the one shared instance on the first call to Shared.
 */
#include "popups/social/BuddyLists.h"

BuddyLists& BuddyLists::Shared() {
    static BuddyLists lists;
    return lists;
}
