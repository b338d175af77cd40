#include "data/DataFileReader.h"

#include "app/GGCommonUtil.h"
#include "data/JsonRead.h"

#include <cstring>

namespace DataFileReader {

Result Read(const std::string& path, Json::Value& root) {
    // Kept from read to read, so that a load of many tables does not allocate a buffer for each; it is as
    // large as the largest table read.
    thread_local std::string text;
    if (!GGCommonUtil::getFileText_Smart(path, true, text)) {
        return Result::Missing;
    }
    // The text ends at its first NUL, as it always has for the reader of a NUL-terminated buffer.
    const void* nul = std::memchr(text.data(), '\0', text.size());
    const std::size_t length = nul ? static_cast<const char*>(nul) - text.data() : text.size();
    if (!JsonRead::Parse(text.data(), length, root)) {
        GGCommonUtil::LOG("Json Parsing Failed : %s", path.c_str());
        return Result::Unparsable;
    }
    return Result::Ok;
}

} // namespace DataFileReader
