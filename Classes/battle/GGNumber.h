#pragma once

#include <string>

namespace eng {
class Node;
}

// The look of a floating number: frames "..._b_..." or "..._s_...".
enum NUMBER_TYPE : int {
    NUMBER_TYPE_BIG = 0,
    NUMBER_TYPE_SMALL = 1,
};

// Builds floating numbers out of the combo digit frames: each piece waits 0.3 s, then fades out
// while rising 50 points over 1.2 s. The caller positions, animates, adds and (after 1.5 s) removes
// the returned node. Main thread only.
class GGNumber {
public:
    static GGNumber* sharedGameData();

    virtual ~GGNumber() = default;
    GGNumber(const GGNumber&) = delete;
    GGNumber& operator=(const GGNumber&) = delete;

    // The digits left to right, then the "combo" word when `withSuffix`; a container centred on them.
    // Characters without a frame (anything but 0 to 9, or a frame missing from the sheet) are left
    // out with a log line.
    eng::Node* CreateNumberCombo(NUMBER_TYPE type, const std::string& digits, bool withSuffix);
    eng::Node* CreateNumberCombo(NUMBER_TYPE type, int value, bool withSuffix);

private:
    GGNumber() = default;
};
