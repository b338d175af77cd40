#include "DataFileKey.h"
#include "base/Log.h"
#include "data/DataFileReader.h"
#include "net/GGEncryptManager.h"
#include "platform/FileUtils.h"

#include <benchmark/benchmark.h>
#include <json/reader.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The table that is copied a hundredfold: the text table, the largest the game ships.
constexpr char kLargeTableSource[] = "ListString_EN.json";
constexpr char kLargeTableName[] = "ListString_Hundredfold";
constexpr int kCopies = 100;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A content table: its data-file name and its plain JSON.
struct Table {
    std::string dataFile;
    std::string json;
};

// Every content table of the fixtures, as the game reads it ("Data/<name>.dat") and as plain JSON.
const std::vector<Table>& FixtureTables() {
    static const std::vector<Table> tables = [] {
        std::vector<Table> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(BENCH_PLAIN_DATA_DIR)) {
            if (entry.path().extension() == ".json") {
                found.push_back({"Data/" + entry.path().stem().string() + ".dat", ReadText(entry.path())});
            }
        }
        return found;
    }();
    return tables;
}

// The search root that holds the large table alone.
fs::path LargeTableRoot() {
    return fs::temp_directory_path() / "module_bench_data";
}

// The text table with its rows repeated a hundred times, enciphered into a folder of its own.
const Table& LargeTable() {
    static const Table table = [] {
        const std::string source = ReadText(fs::path(BENCH_PLAIN_DATA_DIR) / kLargeTableSource);
        const std::size_t open = source.find('[');
        const std::size_t close = source.rfind(']');
        const std::string rows = source.substr(open + 1, close - open - 1);
        std::string json = source.substr(0, open + 1);
        for (int copy = 0; copy < kCopies; ++copy) {
            json += copy == 0 ? rows : "," + rows;
        }
        json += source.substr(close);
        fs::create_directories(LargeTableRoot() / "Data");
        std::ofstream(LargeTableRoot() / "Data" / (std::string(kLargeTableName) + ".dat"), std::ios::binary)
            << GGEncryptManager::sharedEncrytManager()->Encrypt(json, kDataFileKey);
        return Table{"Data/" + std::string(kLargeTableName) + ".dat", json};
    }();
    return table;
}

void UseRoots(const std::vector<std::string>& roots) {
    eng::Log::setEcho(false);
    eng::FileUtils::getInstance().setSearchRoots(roots);
}

// One pass over the tables; out of line, as the parse below, so that callgrind's --toggle-collect can
// count the passes alone. False when a table does not read.
__attribute__((noinline)) bool ReadAll(const std::vector<const Table*>& tables) {
    for (const Table* table : tables) {
        Json::Value root;
        if (DataFileReader::Read(table->dataFile, root) != DataFileReader::Result::Ok) {
            return false;
        }
        benchmark::DoNotOptimize(root);
    }
    return true;
}

__attribute__((noinline)) bool ParseAll(Json::CharReader& reader, const std::vector<const Table*>& tables) {
    for (const Table* table : tables) {
        Json::Value root;
        const char* text = table->json.data();
        if (!reader.parse(text, text + table->json.size(), &root, nullptr)) {
            return false;
        }
        benchmark::DoNotOptimize(root);
    }
    return true;
}

// Reading, deciphering and parsing the tables as the game loads them.
void ReadDataFiles(benchmark::State& state, const std::vector<const Table*>& tables) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (!ReadAll(tables)) {
            state.SkipWithError("a table does not read");
            return;
        }
    }
    for (const Table* table : tables) {
        bytes += table->json.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// jsoncpp alone on the same plain JSON, already in memory, with one reader for every text.
void ParsePlainJson(benchmark::State& state, const std::vector<const Table*>& tables) {
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (!ParseAll(*reader, tables)) {
            state.SkipWithError("a table does not parse");
            return;
        }
    }
    for (const Table* table : tables) {
        bytes += table->json.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

std::vector<const Table*> AllFixtureTables() {
    std::vector<const Table*> all;
    for (const Table& table : FixtureTables()) {
        all.push_back(&table);
    }
    return all;
}

void BM_DataLoadFixtureTablesFromDataFiles(benchmark::State& state) {
    UseRoots({BENCH_FIXTURE_DATA_ROOT});
    ReadDataFiles(state, AllFixtureTables());
}
BENCHMARK(BM_DataLoadFixtureTablesFromDataFiles);

void BM_DataLoadFixtureTablesPlainJsonParse(benchmark::State& state) {
    ParsePlainJson(state, AllFixtureTables());
}
BENCHMARK(BM_DataLoadFixtureTablesPlainJsonParse);

void BM_DataLoadHundredfoldTableFromDataFile(benchmark::State& state) {
    const Table& table = LargeTable();
    UseRoots({LargeTableRoot().string()});
    ReadDataFiles(state, {&table});
}
// A pass takes a good part of a second: several per measurement.
BENCHMARK(BM_DataLoadHundredfoldTableFromDataFile)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_DataLoadHundredfoldTablePlainJsonParse(benchmark::State& state) {
    ParsePlainJson(state, {&LargeTable()});
}
BENCHMARK(BM_DataLoadHundredfoldTablePlainJsonParse)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
