/*
 * Passes two requests on to the opener if it is a PubScene; any other opener, null included, is
 * ignored.
 */
#include "popups/social/LobbyHooks.h"

#include "scenes/PubScene.h"

void LobbyHooks::WatchInstall(eng::Node* opener) {
    if (auto* lobby = dynamic_cast<PubScene*>(opener)) {
        lobby->SetInstallCheck(true);
    }
}

void LobbyHooks::RefreshProps(eng::Node* opener) {
    if (auto* lobby = dynamic_cast<PubScene*>(opener)) {
        lobby->RefreshProps();
    }
}
