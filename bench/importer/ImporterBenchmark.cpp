// Converts each public sample from IFC to a saved package through the plug-in's calls, as the
// program does: load, file type, convert with empty rules, unload. Reports the time per
// conversion and the process's peak resident memory; run one sample per process
// (--benchmark_filter) for a per-sample peak.
//
// "convertReplica" converts a 300-fold copy of carwash-tekla.ifc (about 1.2 GB), made on demand
// in the temporary folder and removed afterwards; it is skipped when that folder has too little
// room. Its peak covers the conversion only.

#include <IfcReplicator.h>
#include <intaker/Intaker.h>
#include "PeakMemory.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const char *const kSamples[] = {"carwash-tekla.ifc", "duplex-revit.ifc", "office-a-revit.ifc"};

const std::string kSampleDir = LOFTWISE_SOURCE_DIR "/ifc/engine/tests/data/";

// One conversion through the plug-in; false with the state's error when it failed.
bool convert(benchmark::State &state, const std::string &input, const std::string &output)
{
    const IntakerConversionParameters parameters;
    void *document = IfcLoadFile(input.c_str(), nullptr);
    if (!document) {
        state.SkipWithError("the file cannot be read");
        return false;
    }
    const bool written =
        IfcConvert2IKAT(IfcGetFileType(document), document, output.c_str(), &parameters, nullptr);
    IfcUnloadFile(document);
    if (!written)
        state.SkipWithError("the package was not written");
    return written;
}

void convertSample(benchmark::State &state)
{
    const std::string name = kSamples[state.range(0)];
    const std::string output =
        (std::filesystem::temp_directory_path() / ("bench-importer-" + name + ".ikat")).string();
    for (auto _ : state)
        if (!convert(state, kSampleDir + name, output))
            return;
    state.SetLabel(name);
    state.counters["peak_MB"] = peakResidentMegabytes();
    std::filesystem::remove(output);
}

void convertReplica(benchmark::State &state)
{
    constexpr int kCopies = 300;
    // The copy, its package and the conversion's temporary files.
    constexpr std::uintmax_t kRoomNeeded = std::uintmax_t(4) << 30;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    std::error_code error;
    if (std::filesystem::space(folder, error).available < kRoomNeeded || error) {
        state.SkipWithError("too little room in the temporary folder for the 300-fold copy");
        return;
    }
    const std::string input = (folder / "bench-importer-carwash-300.ifc").string();
    const std::string output = (folder / "bench-importer-carwash-300.ikat").string();
    {
        std::ifstream in(kSampleDir + "carwash-tekla.ifc", std::ios::binary);
        std::stringstream sample;
        sample << in.rdbuf();
        const std::string text = sample.str();
        std::ofstream(input, std::ios::binary)
            << IfcReplicator::replicate(text, text.size() * (kCopies - 1) + 1);
    }
    double peak = 0.0;
    for (auto _ : state) {
        resetPeakResident();
        if (!convert(state, input, output))
            break;
        peak = peakResidentSinceResetMegabytes();
    }
    state.counters["peak_MB"] = peak;
    state.counters["file_MB"] = double(std::filesystem::file_size(input, error)) / 1e6;
    std::filesystem::remove(input, error);
    std::filesystem::remove(output, error);
}

} // namespace

BENCHMARK(convertSample)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(convertReplica)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
