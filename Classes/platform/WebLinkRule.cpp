/*
 * Decides whether an address may be opened, by allowing a few known beginnings and refusing the
 * rest. The web schemes are tried first, then the store page, whose remainder must be a bare
 * package name.
 */
#include "platform/WebLinkRule.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view kWebSchemes[] = {"http://", "https://"};
constexpr std::string_view kStorePage = "market://details?id=";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// ASCII only, whatever the C locale says.
bool IsPackageCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

bool IsPackageName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), IsPackageCharacter);
}

} // namespace

bool WebLinkRule::IsOpenable(const char* address) {
    if (!address) {
        return false;
    }
    const std::string_view text(address, std::strlen(address));
    for (std::string_view scheme : kWebSchemes) {
        if (StartsWithNoCase(text, scheme)) {
            return text.size() > scheme.size();
        }
    }
    if (StartsWithNoCase(text, kStorePage)) {
        // "com.a_b" passes; an empty name or "com.a&x=1" fails, because '&' is no package
        // character.
        return IsPackageName(text.substr(kStorePage.size()));
    }
    return false;
}
