/*
 * Decides by its text alone whether an address is a web address with a host, without resolving or
 * contacting anything.
 */
#include "net/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower() is undefined for negative values, which a plain char may hold, hence
               // the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

bool WebAddress::IsHttp(const std::string& address) {
    const bool unprintable = std::any_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    if (unprintable) {
        return false;
    }
    for (const std::string scheme : {"http://", "https://"}) {
        if (StartsWithNoCase(address, scheme)) {
            const std::size_t host = scheme.size();
            return host < address.size() && address.find_first_of("/:?#", host) != host;
        }
    }
    return false;
}
