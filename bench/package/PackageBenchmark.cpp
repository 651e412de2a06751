// Saving, opening and reading packages of n EDOs, and the same-body intake of repeated blobs.

#include "iKAT.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Times three paths through the package library: saving a model to a file, opening that file and
// walking its attributes, and handing in one geometry blob many times under different placements.
// The first two fill their model through buildModel and write below the scratch folder, which each
// removes when its loop is done. The third stays in memory and feeds the cubeBlob bytes to a new
// model in each iteration. Item counts are iterations times the benchmark's argument, so rates
// read as EDOs per second.
const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

fs::path scratch()
{
    // The path is fixed, so a later call names the same folder again, and create_directories
    // accepts one that already exists.
    const fs::path folder = fs::temp_directory_path() / "ikat-bench";
    fs::create_directories(folder);
    return folder;
}

// A unit cube as a polyhedron blob.
std::vector<uint8_t> cubeBlob()
{
    std::vector<uint8_t> blob;
    // Appends the value's raw bytes in host order. The argument's type sets the field width, so
    // the casts below are part of the layout: dropping int16_t(4) to 4 would write four bytes
    // instead of two.
    auto put = [&](auto value) {
        const auto *p = reinterpret_cast<const uint8_t *>(&value);
        blob.insert(blob.end(), p, p + sizeof value);
    };
    put(int32_t(0));
    put(int32_t(8));
    for (int i = 0; i < 8; ++i) {
        // The bits of i give x, y and z: corner 5 is binary 101, so it lies at (1, 0, 1).
        put(double(i & 1));
        put(double((i >> 1) & 1));
        put(double((i >> 2) & 1));
    }
    const int16_t faces[] = {0, 2, 3, 1, 4, 5, 7, 6, 0, 1, 5, 4,
                             2, 6, 7, 3, 0, 4, 6, 2, 1, 3, 7, 5};
    // 24 indices, four for each of the six faces; the first face 0, 2, 3, 1 is the side at z = 0.
    put(int32_t(24));
    for (int16_t i : faces)
        put(i);
    put(int32_t(6));
    for (int i = 0; i < 6; ++i)
        put(int16_t(4));
    put(int32_t(6));
    for (int i = 0; i < 6; ++i)
        put(int16_t(1));
    return blob;
}

_IW_STRUCT *buildModel(int edos)
{
    _IW_STRUCT *model = iwInitializeModel();
    _IW_STRUCT *file = iwCreateSourceFile(model);
    _IW_STRUCT *floor = iwCreateFloor(model);
    const uint8_t body[64] = {4};
    for (int i = 0; i < edos; ++i) {
        _IW_STRUCT *edo = iwCreateEDO(model);
        // The number cycles through 1000 to 1049, so EDO 50 gets 1000 again.
        iwEDOSet(edo, u"edo", u"key", 1000 + i % 50, floor, nullptr, file);
        iwEDOSetAttribute(edo, u"Material", u"材质", u"", 0, u"C30", u"C30", true, 1);
        iwEDOSetQuantity(edo, u"V", u"体积", 1.5, u"m3", 0, u"L*W*H", true);
        iwEDOSetGeometryWithOutAnalyseSameBody(edo, body, sizeof body, kIdentity);
    }
    return model;
}

void BM_SavePackage(benchmark::State &state)
{
    _IW_STRUCT *model = buildModel(int(state.range(0)));
    const std::u16string path = (scratch() / "save.ikat").u16string();
    for (auto _ : state)
        benchmark::DoNotOptimize(iwModelSaveToFile(model, path.c_str()));
    iwDestroyModel(model);
    fs::remove_all(scratch());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SavePackage)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_OpenAndReadEdos(benchmark::State &state)
{
    _IW_STRUCT *model = buildModel(int(state.range(0)));
    const fs::path folder = scratch();
    const std::u16string path = (folder / "read.ikat").u16string();
    iwModelSaveToFile(model, path.c_str());
    // The model is gone before timing starts; the loop works from the saved file alone.
    iwDestroyModel(model);
    const std::u16string extract = (folder / "extract").u16string();
    for (auto _ : state) {
        IRPackage *package = irOpenModel(path.c_str(), extract.c_str(), nullptr);
        IRIterator *it = irCreateIterator(package, IR_EDO_PROPERTY);
        const char16_t *value = nullptr;
        // Any result other than IR_ROW ends the walk, not just the end of the rows.
        while (irGetEDOAttribute(it, nullptr, nullptr, nullptr, nullptr, nullptr, &value, nullptr,
                                 nullptr, nullptr) == IR_ROW)
            benchmark::DoNotOptimize(value);
        irDestroyIterator(it);
        irCloseModel(package);
    }
    fs::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenAndReadEdos)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_SameBodyIntake(benchmark::State &state)
{
    const std::vector<uint8_t> blob = cubeBlob();
    double placed[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (auto _ : state) {
        state.PauseTiming();
        _IW_STRUCT *model = iwInitializeModel();
        state.ResumeTiming();
        for (int i = 0; i < state.range(0); ++i) {
            // Only this element changes, 0, 3, 6 and so on, so the blob's bytes stay identical
            // while each placement differs.
            placed[12] = i * 3.0;
            iwEDOSetGeometry(iwCreateEDO(model), blob.data(), int32_t(blob.size()), placed);
        }
        state.PauseTiming();
        iwDestroyModel(model);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SameBodyIntake)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
