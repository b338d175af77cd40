/*
 * Feeds hand-made PNG and JPEG beginnings to the header reader and checks the size it finds, or
 * that it finds none. Small builders put together signatures, chunks and segments byte by byte; a
 * table of cases joins them into streams, and one parameterised test reads each. A last test goes
 * through real paths instead of streams.
 */
#include "resources/ImageHeader.h"

#include <cctype>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using eng::ImageHeader;

// Takes ints so that values above 0x7F can be listed without a narrowing error, and appends them
// one at a time so that zero bytes stay in the string.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out += static_cast<char>(v);
    }
    return out;
}

const std::string kPngSignature = bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});

// The length fills just the lowest of its four big-endian bytes, so it must stay below 256. The
// size bytes are passed raw, which lets a case give too few of them and cut the header short.
std::string ihdr(int length, const char* type, std::initializer_list<int> size) {
    return bytes({0, 0, 0, length}) + type + bytes(size);
}

// APP0 (JFIF) segment of 16 bytes, skipped by its length.
const std::string kApp0 = bytes({0xFF, 0xE0, 0, 16}) + std::string(14, 'j');
// A Huffman table segment: its marker lies in the frame range but is not a frame.
const std::string kDht = bytes({0xFF, 0xC4, 0, 5, 1, 2, 3});
// Frame header: precision 8, height 0x01E0 (480), width 0x0280 (640).
std::string sof(int marker) {
    // The length 11 counts its own two bytes, then 1 for precision, 4 for the size, 1 for the
    // component count and 3 for one component. Height comes before width, unlike in a PNG.
    return bytes({0xFF, marker, 0, 11, 8, 0x01, 0xE0, 0x02, 0x80, 3, 1, 0x22, 0});
}

struct HeaderCase {
    const char* what;
    std::string data;
    int width; // 0: not readable
    int height;
};

class ImageHeaderCases : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeaderCases, ReadsSizeOrRefuses) {
    std::istringstream in(GetParam().data);
    const auto size = ImageHeader::readSize(in);
    // Width 0 in the table marks data that must be refused, so the height of such a case is not
    // looked at.
    if (GetParam().width == 0) {
        EXPECT_FALSE(size.has_value());
        return;
    }
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, GetParam().width);
    EXPECT_EQ(size->height, GetParam().height);
}

// Sizes are big-endian: 0, 0, 1, 0x2C is 256 + 44 = 300. The segment running past the end claims
// 0x4000 bytes and has two, so skipping by its length must end in a refusal.
INSTANTIATE_TEST_SUITE_P(
    Headers, ImageHeaderCases,
    ::testing::Values(
        HeaderCase{"png", kPngSignature + ihdr(13, "IHDR", {0, 0, 1, 0x2C, 0, 0, 0, 0xC8}), 300, 200},
        HeaderCase{"png without IHDR first", kPngSignature + ihdr(13, "IDAT", {0, 0, 1, 0, 0, 0, 1, 0}), 0,
                   0},
        HeaderCase{"png IHDR of wrong length", kPngSignature + ihdr(12, "IHDR", {0, 0, 1, 0, 0, 0, 1, 0}), 0,
                   0},
        HeaderCase{"png of zero width", kPngSignature + ihdr(13, "IHDR", {0, 0, 0, 0, 0, 0, 1, 0}), 0, 0},
        HeaderCase{"png cut short", kPngSignature + ihdr(13, "IHDR", {0, 0, 1}), 0, 0},
        HeaderCase{"bad signature",
                   bytes({0x89, 'P', 'N', 'X', 0x0D, 0x0A, 0x1A, 0x0A}) +
                       ihdr(13, "IHDR", {0, 0, 1, 0, 0, 0, 1, 0}),
                   0, 0},
        HeaderCase{"jpeg baseline after APP0", bytes({0xFF, 0xD8}) + kApp0 + sof(0xC0), 640, 480},
        HeaderCase{"jpeg progressive after tables and fill bytes",
                   bytes({0xFF, 0xD8}) + kDht + bytes({0xFF, 0xFF}) + sof(0xC2), 640, 480},
        HeaderCase{"jpeg scan before any frame", bytes({0xFF, 0xD8}) + kApp0 + bytes({0xFF, 0xDA, 0, 2}), 0,
                   0},
        HeaderCase{"jpeg segment running past the end", bytes({0xFF, 0xD8, 0xFF, 0xE1, 0x40, 0}) + "xx", 0,
                   0},
        HeaderCase{"jpeg frame header cut short", bytes({0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 1}), 0, 0},
        HeaderCase{"text", "hello, this is not an image", 0, 0}, HeaderCase{"empty", "", 0, 0}),
    [](const auto& info) {
        // gtest accepts just letters, digits and underscores in these names, and they must differ:
        // "png cut short" becomes png_cut_short. The cast is needed because isalnum is undefined
        // for negative char values.
        std::string name;
        for (const char* p = info.param.what; *p; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST(ImageHeader, ReadsTheSizeOfAPngFileAndRefusesAMissingFile) {
    const auto size = ImageHeader::readFileSize(FIXTURE_DIR "/engine/sheet.png");
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 128);
    EXPECT_EQ(size->height, 64);
    EXPECT_FALSE(ImageHeader::readFileSize(FIXTURE_DIR "/engine/no_such_image.png").has_value());
    // A directory exists, and on some platforms opens as a stream that fails on the first read, so
    // it is a different case from a missing file.
    EXPECT_FALSE(ImageHeader::readFileSize(FIXTURE_DIR "/engine").has_value());
}

} // namespace
