#pragma once

// JSON key names of server replies, data files and local files, addressed by a fixed index that is
// shared by every reader. Indexes 0..363 are keys (0 is the empty key); the 20 entries after them are
// language names that no lookup returns.

constexpr int kPacketKeyLast = 363;
constexpr int kLanguageNameCount = 20;
constexpr int kPacketKeyTableSize = kPacketKeyLast + 1 + kLanguageNameCount;

extern const char* const PacketKeyTable[kPacketKeyTableSize];

// The key text of index 0..363, valid for the whole run; nullptr for any other index, including the
// language names, so a wrong index shows up at the caller instead of reading a language as a key.
const char* PacketKeyName(int index);
