#include "data/DataFileReader.h"

#include "app/GGCommonUtil.h"
#include "data/JsonRead.h"

#include <memory>

namespace DataFileReader {

Result Read(const std::string& path, Json::Value& root) {
    std::unique_ptr<char[]> text(GGCommonUtil::getFile_Smart(path, "rt", true));
    if (!text) {
        return Result::Missing;
    }
    if (!JsonRead::Parse(text.get(), root)) {
        GGCommonUtil::LOG("Json Parsing Failed : %s", path.c_str());
        return Result::Unparsable;
    }
    return Result::Ok;
}

} // namespace DataFileReader
