// Reading and writing a 2000-record object file, as a level load and an editor save do.
// Each benchmark reports the time per record ("per_record").
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/level/ObjectFileHandler.h"
#include "game/level/ObjectFileReader.h"
#include "game/level/ObjectFileWriter.h"
#include "game/level/TextFile.h"
#include "support/TempFolder.h"

namespace {

constexpr int kRecords = 2000;

/// Counts the records, as cheaply as a handler can, so the reader's own cost shows.
class CountingLevel : public ObjectFileHandler {
public:
    void AddBarrel(double, int, const Vector2d&) override { ++count; }
    void AddCrate(double, int, const Vector2d&) override { ++count; }
    void AddCustomProp(const String&, const Vector2d&, double) override { ++count; }
    void AddFadingBitmap(const String&, const Vector2d&, double) override { ++count; }
    void AddMedkit(double, const Vector2d&) override { ++count; }
    void SpawnMarker(int, const Vector2d&) override { ++count; }
    void EnableOverCharge() override {}
    int count = 0;
};

std::vector<ObjectRecord> MakeRecords() {
    const char* prefixes[] = {"<Barrel id=[0",          "<Crate id=[2",  "<Custom id=[CrateStack",
                              "<HiddenBitmap id=[roof", "<Medkit id=[0", "<Dummy id=[0"};
    std::vector<ObjectRecord> records;
    for (int i = 0; i < kRecords; ++i) {
        records.push_back(
            {String(prefixes[i % 6]), {i * 3.25 - 1500.0, 4000.0 - i * 1.75}, (i % 720) - 360.5});
    }
    return records;
}

/// A temporary folder holding one object file, removed at the end.
class BenchFolder : public TempFolder {
public:
    BenchFolder() : TempFolder("korvel-bench") {}
    std::string FilePath() const { return File("levelData.txt"); }
};

void ReportPerRecord(benchmark::State& state) {
    // Shown as time per record ("1.2us").
    state.counters["per_record"] = benchmark::Counter(
        kRecords, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadObjectFile(benchmark::State& state) {
    BenchFolder folder;
    TextFile::Replace(folder.FilePath(), ObjectFileWriter::Compose(false, MakeRecords()));
    for (auto _ : state) {
        CountingLevel level;
        ObjectFileReader(level, [](const String&) {}).ReadFile(folder.FilePath());
        if (level.count != kRecords) state.SkipWithError("records lost");
        benchmark::DoNotOptimize(level.count);
    }
    ReportPerRecord(state);
}
BENCHMARK(BM_ReadObjectFile)->Unit(benchmark::kMicrosecond);

void BM_ReadObjectText(benchmark::State& state) {
    std::string text = ObjectFileWriter::Compose(false, MakeRecords());
    for (auto _ : state) {
        CountingLevel level;
        ObjectFileReader(level, [](const String&) {}).ReadText(text);
        benchmark::DoNotOptimize(level.count);
    }
    ReportPerRecord(state);
}
BENCHMARK(BM_ReadObjectText)->Unit(benchmark::kMicrosecond);

void BM_WriteObjectFile(benchmark::State& state) {
    BenchFolder folder;
    std::vector<ObjectRecord> records = MakeRecords();
    for (auto _ : state) {
        // What a save does short of its message box: compose, write, flush to disk, rename.
        bool written = TextFile::Replace(folder.FilePath(), ObjectFileWriter::Compose(true, records));
        if (!written) state.SkipWithError("write failed");
    }
    ReportPerRecord(state);
}
BENCHMARK(BM_WriteObjectFile)->Unit(benchmark::kMicrosecond);

void BM_ComposeObjectText(benchmark::State& state) {
    std::vector<ObjectRecord> records = MakeRecords();
    for (auto _ : state) benchmark::DoNotOptimize(ObjectFileWriter::Compose(true, records));
    ReportPerRecord(state);
}
BENCHMARK(BM_ComposeObjectText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
