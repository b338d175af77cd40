#pragma once

#include "input/TouchDelegates.h"

#include <vector>

namespace eng {

// Delivers the back key to every registered handler, oldest registration first, until one of them
// takes the press. Handlers registered during a delivery first hear the next key; removals take
// effect at once (a removed handler is not called later in the same delivery).
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool isRegistered(const KeypadDelegate* delegate) const;
    void removeAllDelegates();

    void dispatchBackKey();
    // Called by the handler that acts on the press: the handlers after it do not hear it. Nothing
    // outside a delivery.
    void takeBackKey();

private:
    std::vector<KeypadDelegate*> delegates_;
    std::vector<KeypadDelegate*> pendingAdds_;
    int dispatching_ = 0;
    bool taken_ = false;
};

} // namespace eng
