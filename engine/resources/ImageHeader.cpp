#include "resources/ImageHeader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace eng {
namespace {

constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool readBytes(std::istream& in, unsigned char* out, std::size_t count) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount()) == count;
}

std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = (value << 8) | p[i];
    }
    return value;
}

std::optional<PixelSize> positive(std::uint32_t width, std::uint32_t height) {
    constexpr std::uint32_t kLimit = 1u << 30;
    if (width == 0 || height == 0 || width >= kLimit || height >= kLimit) {
        return std::nullopt;
    }
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

// After the signature: the IHDR chunk must come first, 13 bytes long.
std::optional<PixelSize> readPng(std::istream& in) {
    unsigned char chunk[16];
    if (!readBytes(in, chunk, sizeof chunk) || bigEndian(chunk, 4) != 13 ||
        std::string(chunk + 4, chunk + 8) != "IHDR") {
        return std::nullopt;
    }
    return positive(bigEndian(chunk + 8, 4), bigEndian(chunk + 12, 4));
}

// Start-of-frame markers carry the size; C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic conditioning) share the range but are not frames.
bool isStartOfFrame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isStandalone(unsigned char marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// Walks the segments after SOI until the first frame header; the image data (after SOS) is
// never reached when the file is well formed.
std::optional<PixelSize> readJpeg(std::istream& in) {
    for (;;) {
        unsigned char byte = 0;
        if (!readBytes(in, &byte, 1) || byte != 0xFF) {
            return std::nullopt;
        }
        unsigned char marker = 0xFF;
        while (marker == 0xFF) { // fill bytes may pad before a marker
            if (!readBytes(in, &marker, 1)) {
                return std::nullopt;
            }
        }
        if (isStandalone(marker)) {
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) {
            return std::nullopt; // end of image or scan data before any frame header
        }
        unsigned char length[2];
        if (!readBytes(in, length, 2) || bigEndian(length, 2) < 2) {
            return std::nullopt;
        }
        const std::uint32_t body = bigEndian(length, 2) - 2;
        if (isStartOfFrame(marker)) {
            unsigned char frame[5]; // precision, height, width
            if (body < sizeof frame || !readBytes(in, frame, sizeof frame)) {
                return std::nullopt;
            }
            return positive(bigEndian(frame + 3, 2), bigEndian(frame + 1, 2));
        }
        if (!in.seekg(body, std::ios::cur)) {
            return std::nullopt;
        }
    }
}

} // namespace

std::optional<PixelSize> ImageHeader::readSize(std::istream& in) {
    unsigned char start[8];
    if (!readBytes(in, start, 2)) {
        return std::nullopt;
    }
    if (start[0] == 0xFF && start[1] == 0xD8) {
        return readJpeg(in);
    }
    if (!readBytes(in, start + 2, 6) || !std::equal(kPngSignature.begin(), kPngSignature.end(), start)) {
        return std::nullopt;
    }
    return readPng(in);
}

std::optional<PixelSize> ImageHeader::readFileSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return readSize(in);
}

} // namespace eng
