#pragma once

// The addresses the platform is allowed to open: web pages ("http://", "https://") and the store's app
// pages ("market://details?id=" and a package name of letters, digits, '.' and '_'). The texts behind
// the links come from patchable tables, so nothing else (other schemes, store links that carry more
// than a package name) may reach the platform's opener.
namespace WebLinkRule {

// False for null; schemes are matched without regard to case.
bool IsOpenable(const char* address);

} // namespace WebLinkRule
