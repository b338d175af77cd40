#pragma once

#include <json/value.h>

#include <string>

// Reads one enciphered JSON data file of the game ("Data/....dat", the patch folder first).
namespace DataFileReader {

enum class Result { Ok, Missing, Unparsable };

// Missing: the file reader has logged it. Unparsable: logged here as "Json Parsing Failed : <path>",
// with `root` null.
Result Read(const std::string& path, Json::Value& root);

} // namespace DataFileReader
