#include "net/GGEncryptManager.h"

#include "DataFileKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>

namespace {

const GGEncryptManager& Cipher() {
    return *GGEncryptManager::sharedEncrytManager();
}

TEST(GGEncryptManagerTest, IsOneSharedInstance) {
    EXPECT_NE(GGEncryptManager::sharedEncrytManager(), nullptr);
    EXPECT_EQ(GGEncryptManager::sharedEncrytManager(), GGEncryptManager::sharedEncrytManager());
}

struct UrlCase {
    const char* url;
    int key;
    const char* expected;
};

const UrlCase kUrlCases[] = {
    // Key 0 (no crypto key yet) leaves everything, even a second "?", untouched.
    {"http://s.example/a.do?x=1", 0, "http://s.example/a.do?x=1"},
    {"a.do?ab?cd", 0, "a.do?ab?cd"},
    // Without a query only the path comes back, without "?".
    {"http://s.example/a.do", 5, "http://s.example/a.do"},
    {"http://s.example/a.do?", 5, "http://s.example/a.do"},
    {"http://s.example/a.do???", 5, "http://s.example/a.do"},
    // 'a' 0x61 + 1 = 62, 'b' 0x62 + 1 = 63; the text from a second "?" on is lost, a run of "?" is one.
    {"a.do?ab?cd", 1, "a.do?data=6263"},
    {"a.do??ab", 1, "a.do?data=6263"},
    {"a.do?ab??cd?ef", 1, "a.do?data=6263"},
    // 'x' 0x78, '=' 0x3D, '1' 0x31: multiples of 256 shift nothing but still rewrite the query.
    {"a.do?x=1", 256, "a.do?data=783D31"},
    {"a.do?x=1", -256, "a.do?data=783D31"},
    {"a.do?x=1", INT_MIN, "a.do?data=783D31"},
    // 'a' 0x61, '=' 0x3D, '0' 0x30 shifted down by one; 255 and INT_MAX are -1 modulo 256.
    {"a.do?a=0", -1, "a.do?data=603C2F"},
    {"a.do?a=0", 255, "a.do?data=603C2F"},
    {"a.do?a=0", INT_MAX, "a.do?data=603C2F"},
    {"a.do?a=0", 257, "a.do?data=623E31"},
    // Bytes wrap modulo 256 both ways.
    {"a.do?\xFF\x80", 1, "a.do?data=0081"},
    {"a.do?\x01", -2, "a.do?data=FF"},
    // A UTF-8 nickname ("q=" then C3 A9) shifts like any other byte; the digits are upper case.
    {"a.do?q=\xC3\xA9", 16, "a.do?data=814DD3B9"},
    {"a.do?z", 0x30, "a.do?data=AA"},
    // Host and operation stay readable: "uidx=7" is 75 69 64 78 3D 37, each + 3.
    {"http://s.example/refresh_bulra.do?uidx=7", 3, "http://s.example/refresh_bulra.do?data=786C677B403A"},
};

TEST(GGEncryptManagerTest, EnciphersTheQueryOfAUrl) {
    for (const UrlCase& c : kUrlCases)
        EXPECT_EQ(Cipher().Encrypt(c.url, c.key), c.expected) << c.url << " key " << c.key;
}

const UrlCase kFieldCases[] = {
    {"a?b", 0, "a?b"},
    {"", 7, ""},
    // No split at "?": '?' 0x3F + 1 = 40.
    {"a?b", 1, "624063"},
    {"x=1", 256, "783D31"},
    {"a=0", -1, "603C2F"},
    {"\xFF\xC3", 1, "00C4"},
};

TEST(GGEncryptManagerTest, EnciphersAWholeField) {
    for (const UrlCase& c : kFieldCases)
        EXPECT_EQ(Cipher().EncryptData(c.url, c.key), c.expected) << c.url << " key " << c.key;
}

// Byte 0 pairs with the last key character '3' (0x33), byte 1 with 'a' (0x61), and so on.
const std::string kKey = "abcdefghi0123";

struct FileCase {
    std::string plain;
    std::string enciphered;
};

const FileCase kFileCases[] = {
    // '{' 0x7B + '3' 0x33 = AE, '}' 0x7D + 'a' 0x61 = DE; AE DE in Base64 is "rt4=".
    {"{}", "rt4="},
    // Fourteen NUL bytes shift to the key characters themselves, last one first, wrapping after 13:
    // Base64 of "3abcdefghi0123".
    {std::string(14, '\0'), "M2FiY2RlZmdoaTAxMjM="},
    // 0x00 - '3' wraps to CD.
    {"\xCD", "AA=="},
    {"", ""},
};

TEST(GGEncryptManagerTest, DataFileCipherMatchesHandWorkedVectors) {
    for (const FileCase& c : kFileCases) {
        EXPECT_EQ(Cipher().Encrypt(c.plain, kKey), c.enciphered);
        EXPECT_EQ(Cipher().Decription(c.enciphered.data(), c.enciphered.size(), kKey), c.plain)
            << c.enciphered;
    }
}

TEST(GGEncryptManagerTest, DecriptionIgnoresLineBreaksAndPaddingAndReadsOnlyLengthBytes) {
    const std::string wrapped = "M2FiY2Rl\r\nZmdoaTAx\nMjM\n";
    EXPECT_EQ(Cipher().Decription(wrapped.data(), wrapped.size(), kKey), std::string(14, '\0'));
    const std::string followed = "rt4=M2Fi";
    EXPECT_EQ(Cipher().Decription(followed.data(), 4, kKey), "{}");
}

TEST(GGEncryptManagerTest, AnotherKeyOrAnEmptyKeyDoesNotGiveThePlainText) {
    const std::string enciphered = Cipher().Encrypt(std::string("{\"a\":1}"), kKey);
    EXPECT_NE(Cipher().Decription(enciphered.data(), enciphered.size(), "abcdefghi0124"), "{\"a\":1}");
    EXPECT_EQ(Cipher().Decription(enciphered.data(), enciphered.size(), ""), "");
    EXPECT_EQ(Cipher().Encrypt(std::string("{}"), std::string()), "");
}

// Lengths 0..39 cover every remainder modulo 3 and modulo 13, with all byte values in the text.
TEST(GGEncryptManagerTest, DataFileCipherRoundTripsEveryLength) {
    for (const std::string& key : {kKey, std::string(kDataFileKey)}) {
        for (size_t length = 0; length < 40; ++length) {
            std::string plain;
            for (size_t i = 0; i < length; ++i)
                plain += static_cast<char>(i * 97 + 200);
            const std::string enciphered = Cipher().Encrypt(plain, key);
            EXPECT_EQ(enciphered.size(), (length + 2) / 3 * 4) << length;
            const size_t padding = enciphered.size() - (enciphered.find_last_not_of('=') + 1);
            EXPECT_EQ(padding, (3 - length % 3) % 3) << length;
            EXPECT_EQ(Cipher().Decription(enciphered.data(), enciphered.size(), key), plain) << length;
        }
    }
}

// init sets the digit alphabet again: the cipher still writes upper-case digits afterwards.
TEST(GGEncryptManagerTest, InitKeepsTheUpperCaseDigits) {
    GGEncryptManager* cipher = GGEncryptManager::sharedEncrytManager();
    EXPECT_TRUE(cipher->init());
    EXPECT_EQ(cipher->EncryptData("\xF9\x0A", 1), "FA0B");
}

// The buffer forms count what they write: the encoder its text and the terminating zero (four
// characters per started group of three, plus one), the decoder the bytes, never more than capacity.
TEST(GGEncryptManagerTest, Base64BufferFormsReturnTheirSizes) {
    const unsigned char bytes[] = {'f', 'o', 'o', 'b', 0xFF};
    for (std::size_t length = 0; length <= sizeof bytes; ++length) {
        char text[16];
        std::fill(std::begin(text), std::end(text), '#');
        const std::size_t written = Cipher().Base64_Encode(bytes, length, text);
        EXPECT_EQ(written, (length + 2) / 3 * 4 + 1) << length;
        EXPECT_EQ(text[written - 1], '\0') << length;
        EXPECT_EQ(text[written], '#') << length;

        unsigned char decoded[8] = {};
        EXPECT_EQ(Cipher().Base64_Decode(text, decoded, sizeof decoded), length);
        EXPECT_TRUE(std::equal(bytes, bytes + length, decoded)) << length;
    }

    unsigned char cut[4] = {0, 0, 0, 0x55};
    EXPECT_EQ(Cipher().Base64_Decode("Zm9vYmFy", cut, 3), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(cut), 3), "foo");
    EXPECT_EQ(cut[3], 0x55);
    EXPECT_EQ(Cipher().Base64_Decode(nullptr, cut, sizeof cut), 0u);
}

} // namespace
