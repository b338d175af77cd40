/*
 * Writes the opening bytes of a PNG file: signature, header chunk and the given size, with no
 * image data after them. Missing parent folders are created first.
 */
#include "PngHeader.h"

#include <fstream>

namespace testing_support {

void WritePngHeader(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode matters: text mode on some platforms would rewrite the 0x0A bytes.
    std::ofstream out(path, std::ios::binary);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A,
                                       0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    out.write(reinterpret_cast<const char*>(signature), sizeof signature);
    // PNG stores numbers with the high byte first, so a width of 300 goes out as 0, 0, 1, 44.
    for (std::uint32_t value : {width, height}) {
        const char bytes[] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                              static_cast<char>(value >> 8), static_cast<char>(value)};
        out.write(bytes, sizeof bytes);
    }
    const char rest[] = {8, 6, 0, 0, 0, 0, 0, 0, 0};
    out.write(rest, sizeof rest);
}

} // namespace testing_support
