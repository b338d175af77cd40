#pragma once

#include <cstdint>
#include <filesystem>

namespace testing_support {

// A picture file of that size for the engine, which reads only the size from a picture: the PNG signature
// and header chunk, nothing more. Its folders are made as needed.
void WritePngHeader(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height);

} // namespace testing_support
