// Converts each public sample from IFC to a saved package through the plug-in's calls, as the
// program does: load, file type, convert with empty rules, unload. Reports the time per
// conversion and the process's peak resident memory; run one sample per process
// (--benchmark_filter) for a per-sample peak.

#include <intaker/Intaker.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <string>

namespace {

const char *const kSamples[] = {"carwash-tekla.ifc", "duplex-revit.ifc", "office-a-revit.ifc"};

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void convertSample(benchmark::State &state)
{
    const std::string name = kSamples[state.range(0)];
    const std::string input = std::string(LOFTWISE_SOURCE_DIR "/ifc/engine/tests/data/") + name;
    const std::string output =
        (std::filesystem::temp_directory_path() / ("bench-importer-" + name + ".ikat")).string();
    const IntakerConversionParameters parameters;
    for (auto _ : state) {
        void *document = IfcLoadFile(input.c_str(), nullptr);
        if (!document) {
            state.SkipWithError("the sample cannot be read");
            return;
        }
        const bool written = IfcConvert2IKAT(IfcGetFileType(document), document, output.c_str(),
                                             &parameters, nullptr);
        IfcUnloadFile(document);
        if (!written) {
            state.SkipWithError("the package was not written");
            return;
        }
    }
    state.SetLabel(name);
    state.counters["peak_MB"] = peakResidentMegabytes();
    std::filesystem::remove(output);
}

} // namespace

BENCHMARK(convertSample)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
