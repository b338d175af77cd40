/*
 * Writes a small property-list sprite sheet whose frames share one size, and creates the folders
 * above it first. The frame names fix the layout: they are placed from left to right in the order
 * given.
 */
#include "PlaceholderSheet.h"

#include <filesystem>
#include <fstream>

namespace testing_support {

void WritePlaceholderSheet(const std::string& writable, const std::string& sheet,
                           const std::vector<std::string>& frames, int width, int height) {
    const std::filesystem::path path = std::filesystem::path(writable) / "Resources" / sheet;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n"
           "<dict>\n";
    // The running left edge of the next frame: with the default width of 40, three frames start at
    // x 0, 40 and 80. An empty list leaves an empty frames dictionary.
    int x = 0;
    for (const std::string& frame : frames) {
        out << "<key>" << frame << "</key>\n<dict>\n<key>frame</key>\n<string>{{" << x << ",0},{" << width
            << "," << height << "}}</string>\n<key>offset</key>\n<string>{0,0}</string>\n<key>rotated</key>\n"
            << "<false/>\n<key>sourceSize</key>\n<string>{" << width << "," << height
            << "}</string>\n</dict>\n";
        x += width;
    }
    out << "</dict>\n</dict>\n</plist>\n";
}

} // namespace testing_support
