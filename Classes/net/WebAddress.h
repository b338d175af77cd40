#pragma once

#include <string>

// Addresses that arrive from outside (the URL-information document) before the game sends anything to
// them or downloads from them.
class WebAddress {
public:
    // True for "http://" or "https://" (the scheme in any case) followed by a host name, with no blank
    // or control character anywhere.
    static bool IsHttp(const std::string& address);
};
