#pragma once

#include <string>
#include <vector>

namespace testing_support {

// A sheet of same-sized frames side by side over a placeholder texture, at `sheet` (a resource name) in
// the patch folder under `writable`, which is searched before the package.
void WritePlaceholderSheet(const std::string& writable, const std::string& sheet,
                           const std::vector<std::string>& frames, int width = 40, int height = 40);

} // namespace testing_support
