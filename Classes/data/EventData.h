#pragma once

#include <string>

// One running event ("Data/EventList_AOS.dat"), keyed by Index. Type is the event's kind (0 one-day
// notice, 1 package sale, 2 attendance, ..., 18 the partner shop's address).
struct EventData {
    int Index = 0;
    int Type = 0;
    int TitleStringIndex = 0;
    int ButtonStringIndex = 0;
    // A web address or an app package name for the events that need one.
    std::string Data;
};
