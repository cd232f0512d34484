// Speed of the save file: encoding and decoding the record, and the whole Save (encode,
// temporary file, flush to disk, rename) and Load (read, decode) against the bare file
// operations on the same bytes as baselines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchDir.h"
#include "core/SaveLoad.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace {

SaveData Record() {
    SaveData s(nrbf::DateTime::Make(638515766731234567, nrbf::DateTimeKind::Local));
    for (int i = 0; i < 10; ++i) {
        s.singleNormalScores[i] = i;
        s.singleMatchScores[i] = 10 - i;
        s.extraFloatVars[i] = 0.25f * static_cast<float>(i);
    }
    s.scoreNormalEndless = 1234;
    return s;
}


void BM_Encode(benchmark::State& state) {
    const SaveData s = Record();
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoad::Encode(s));
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
    const auto bytes = SaveLoad::Encode(Record());
    SaveData out;
    std::string error;
    for (auto _ : state) {
        bool ok = SaveLoad::Decode(bytes, {}, out, error);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Decode);

// Baseline: the atomic replace of the same bytes, without encoding.
void BM_WriteAtomicBaseline(benchmark::State& state) {
    BenchDir dir;
    const auto bytes = SaveLoad::Encode(Record());
    const std::string path = dir.path + "/VEXOSF";
    Storage storage(dir.path);
    for (auto _ : state) benchmark::DoNotOptimize(storage.WriteAtomic(path, bytes));
}
BENCHMARK(BM_WriteAtomicBaseline)->Unit(benchmark::kMicrosecond);

void BM_Save(benchmark::State& state) {
    BenchDir dir;
    Storage storage(dir.path);
    const SaveData s = Record();
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoad::Save(storage, s, "VEXOSF", error));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

// Baseline: reading the file's bytes, without decoding.
void BM_ReadBaseline(benchmark::State& state) {
    BenchDir dir;
    const std::string path = dir.path + "/VEXOSF";
    Storage storage(dir.path);
    storage.WriteAtomic(path, SaveLoad::Encode(Record()));
    std::vector<unsigned char> bytes;
    for (auto _ : state) benchmark::DoNotOptimize(storage.ReadAll(path, bytes));
}
BENCHMARK(BM_ReadBaseline)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    BenchDir dir;
    Storage storage(dir.path);
    Log log;
    std::string error;
    SaveLoad::Save(storage, Record(), "VEXOSF", error);
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoad::Load(storage, log, "VEXOSF", {}));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace
