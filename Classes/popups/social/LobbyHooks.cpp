#include "popups/social/LobbyHooks.h"

#include "scenes/PubScene.h"

namespace {

// The lobby's install watch and tavern props come with the lobby itself; a lobby without them yet is told
// nothing. Once the lobby has both, the fallbacks below can go.
template <class Lobby> auto StartInstallWatch(Lobby* lobby, int) -> decltype(lobby->SetInstallCheck(true)) {
    lobby->SetInstallCheck(true);
}
template <class Lobby> void StartInstallWatch(Lobby*, long) {}

template <class Lobby> auto PlaceProps(Lobby* lobby, int) -> decltype(lobby->RefreshProps()) {
    lobby->RefreshProps();
}
template <class Lobby> void PlaceProps(Lobby*, long) {}

} // namespace

void LobbyHooks::WatchInstall(eng::Node* opener) {
    if (auto* lobby = dynamic_cast<PubScene*>(opener)) {
        StartInstallWatch(lobby, 0);
    }
}

void LobbyHooks::RefreshProps(eng::Node* opener) {
    if (auto* lobby = dynamic_cast<PubScene*>(opener)) {
        PlaceProps(lobby, 0);
    }
}
