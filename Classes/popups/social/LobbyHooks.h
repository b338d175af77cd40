#pragma once

namespace eng {
class Node;
}

// What the event list and the puzzle board ask of the lobby they were opened on. A popup opened on another
// scene asks nothing.
class LobbyHooks {
public:
    // The event list sent the player to a promoted app's store page: the lobby watches for its install.
    static void WatchInstall(eng::Node* opener);
    // The puzzle board closed: the lobby places the props of the boards completed meanwhile.
    static void RefreshProps(eng::Node* opener);
};
