#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The cipher of server requests and of the data files under "Data/". Both forms are fixed by the game
// server and by the shipped data files. They keep queries and tables from being read as plain text; they
// are obfuscation, not security: the request shift has only 256 keys and the data-file key ships inside
// the app.
//
// Request and field cipher: each byte b becomes two upper-case hex digits of (b + key) mod 256, so only
// the low 8 bits of the account's crypto key count. A key of 0 leaves the text plain (no crypto key yet).
//
// Data-file cipher: Base64 over the bytes shifted up by a repeating key text. Byte i is paired with
// key[(i - 1) mod L]: byte 0 with the last key character, byte 1 with the first, and so on.
class GGEncryptManager {
public:
    // Created on first use, with init run.
    static GGEncryptManager* sharedEncrytManager();

    virtual ~GGEncryptManager() = default;
    GGEncryptManager(const GGEncryptManager&) = delete;
    GGEncryptManager& operator=(const GGEncryptManager&) = delete;

    // Sets the hex digit alphabet of the request and field cipher again (the constructor sets it).
    bool init();

    // Leaves the base URL and the operation name readable and enciphers only the query:
    // "path?query" -> "path?data=HEX". The query runs from the first "?" (a run of "?" counts as one) up to
    // the next "?"; anything from that second "?" on is dropped. Without a query the path comes back
    // alone, without the "?".
    std::string Encrypt(const std::string& url, int key) const;

    // The whole text as hex digits, with no split at "?" and no "data=" (single form fields).
    std::string EncryptData(const std::string& text, int key) const;

    // Deciphers a data file: data is its raw Base64 text (length bytes, not terminated), key the data-file
    // key. The result holds exactly the decoded bytes; text that is not Base64 of this key's output simply
    // decodes to something the JSON reader rejects. An empty key gives an empty result.
    std::string Decription(const char* data, size_t length, std::string_view key) const;
    // The same in place: the data file's text becomes its plain text.
    void Decription(std::string& data, std::string_view key) const;

    // The exact inverse of Decription: shifts the text up by the key and Base64-encodes it, without line
    // breaks. Used by the data-file tool; an empty key gives an empty result. Both parameters are
    // std::string so that a request key of 0 can never convert into a null key text here.
    std::string Encrypt(const std::string& text, const std::string& key) const;

    // The data-file cipher's Base64 layer into a caller's buffer. Decode reads the terminated text
    // (null reads as empty), writes at most capacity bytes and returns the count written. Encode
    // writes Base64::EncodedSize(length) bytes, the text and its terminating zero, and returns that
    // count; out must hold that many.
    std::size_t Base64_Decode(const char* text, unsigned char* out, std::size_t capacity) const;
    std::size_t Base64_Encode(const unsigned char* src, std::size_t length, char* out) const;

private:
    GGEncryptManager();

    std::string ToHex(std::string_view bytes, int key) const;

    std::string m_hexDigits;
};
