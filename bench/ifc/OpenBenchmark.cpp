// Opening IFC files with the engine: the samples and a generated ~100 MB file.
// Reports the time per open and the peak resident memory of one open (peak_MiB, measured with
// the kernel's resettable high-water mark) and the file size. "walk/" times the geometry
// interpretation of an open document (units, relationships and the product walk, without the
// conversion into bodies). "enum4/" times open plus EnumIfcObjects4 with both callbacks, the
// importer's whole use of the engine, and counts the objects, instances and shared shapes.
// "enum1/" times EnumIfcObjects (the first interpreter, openings cut by the polyhedral kernel)
// over an open document, with the peak resident memory of open plus enumeration.
//
// The large file is made once from carwash-tekla.ifc (the StepweaveReplicate library) under
// $TMPDIR, or taken from $LOFTWISE_IFC_BIG when set.
#include "IfcReplicator.h"
#include "PeakMemory.h"
#include "interp/QvGeometryContext.h"
#include "stepweave/Stepweave.h"
#include "store/IfcDocument.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string kSampleDir = LOFTWISE_SOURCE_DIR "/ifc/engine/tests/data/";

long fileSize(const std::string &path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<long>(in.tellg()) : -1;
}

std::string bigFile()
{
    if (const char *given = std::getenv("LOFTWISE_IFC_BIG"))
        return given;
    const char *tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp ? tmp : "/tmp") + "/loftwise-ifc-100mb.ifc";
    if (fileSize(path) > 0)
        return path;
    std::ifstream in(kSampleDir + "carwash-tekla.ifc", std::ios::binary);
    std::stringstream sample;
    sample << in.rdbuf();
    std::ofstream(path, std::ios::binary) << IfcReplicator::replicate(sample.str(), 100000000);
    return path;
}

void openFile(benchmark::State &state, const std::string &path)
{
    StepweaveHandle server = Stepweave_CreateServer();
    // The schema is read on the first open of the process; keep it out of the timing.
    Stepweave_CloseHandle(IfcSvr_OpenDocument(server, path.c_str()));
    double peak = 0.0;
    for (auto _ : state) {
        resetPeakResident();
        StepweaveHandle document = IfcSvr_OpenDocument(server, path.c_str());
        state.PauseTiming();
        peak = std::max(peak, peakResidentSinceResetMegabytes());
        if (!document)
            state.SkipWithError("open failed");
        Stepweave_CloseHandle(document);
        state.ResumeTiming();
    }
    Stepweave_CloseHandle(server);
    state.counters["peak_MiB"] = peak;
    state.counters["file_MB"] = static_cast<double>(fileSize(path)) / 1e6;
}

void walkFile(benchmark::State &state, const std::string &path)
{
    StepweaveHandle server = Stepweave_CreateServer();
    StepweaveHandle document = IfcSvr_OpenDocument(server, path.c_str());
    if (!document) {
        state.SkipWithError("open failed");
        Stepweave_CloseHandle(server);
        return;
    }
    auto &doc = *static_cast<Stepweave::IfcDocument *>(
        static_cast<Stepweave::IRefCountedObject *>(document));
    size_t reported = 0;
    for (auto _ : state) {
        Stepweave::QvGeometryContext context;
        context.skipAssemblies = true;
        context.objectCallback = [&](Stepweave::IfcEntity *, Stepweave::GeomPtr,
                                     const Stepweave::QvPlacement *, int32_t) { ++reported; };
        context.walkDocument(doc);
    }
    state.counters["products"] =
        static_cast<double>(reported) / static_cast<double>(state.iterations());
    Stepweave_CloseHandle(document);
    Stepweave_CloseHandle(server);
}

struct Enum4Counts
{
    size_t objects = 0;
    size_t instances = 0;
    size_t shapes = 0;
    size_t blobBytes = 0;
};

void countObject(int, StepweaveHandle, int, int, const void *, int length, const double *,
                 const double *, void *user)
{
    auto &counts = *static_cast<Enum4Counts *>(user);
    ++(length > 0 ? counts.objects : counts.instances);
    counts.blobBytes += static_cast<size_t>(length);
}

void countShape(int, const void *, int length, const double *, void *user)
{
    auto &counts = *static_cast<Enum4Counts *>(user);
    ++counts.shapes;
    counts.blobBytes += static_cast<size_t>(length);
}

void openAndEnumerate(benchmark::State &state, const std::string &path)
{
    StepweaveHandle server = Stepweave_CreateServer();
    Stepweave_CloseHandle(IfcSvr_OpenDocument(server, path.c_str()));
    Enum4Counts counts;
    for (auto _ : state) {
        counts = Enum4Counts();
        StepweaveHandle document = IfcSvr_OpenDocument(server, path.c_str());
        if (!document || !EnumIfcObjects4(document, countObject, countShape, &counts))
            state.SkipWithError("open or enumeration failed");
        Stepweave_CloseHandle(document);
    }
    Stepweave_CloseHandle(server);
    state.counters["objects"] = static_cast<double>(counts.objects);
    state.counters["instances"] = static_cast<double>(counts.instances);
    state.counters["shapes"] = static_cast<double>(counts.shapes);
    state.counters["blob_MB"] = static_cast<double>(counts.blobBytes) / 1e6;
}

int countKernelObject(int, StepweaveHandle, int, int, const void *, int length, void *user)
{
    auto &counts = *static_cast<Enum4Counts *>(user);
    ++counts.objects;
    counts.blobBytes += static_cast<size_t>(length);
    return 1;
}

void enumerateKernelObjects(benchmark::State &state, const std::string &path)
{
    StepweaveHandle server = Stepweave_CreateServer();
    Stepweave_CloseHandle(IfcSvr_OpenDocument(server, path.c_str()));
    resetPeakResident();
    StepweaveHandle document = IfcSvr_OpenDocument(server, path.c_str());
    if (!document) {
        state.SkipWithError("open failed");
        Stepweave_CloseHandle(server);
        return;
    }
    Enum4Counts counts;
    for (auto _ : state) {
        counts = Enum4Counts();
        if (!EnumIfcObjects(document, 0, countKernelObject, &counts))
            state.SkipWithError("enumeration failed");
    }
    state.counters["peak_MiB"] = peakResidentSinceResetMegabytes();
    state.counters["objects"] = static_cast<double>(counts.objects);
    state.counters["blob_MB"] = static_cast<double>(counts.blobBytes) / 1e6;
    Stepweave_CloseHandle(document);
    Stepweave_CloseHandle(server);
}

void registerAll()
{
    for (const char *name :
         {"carwash-tekla.ifc", "duplex-revit.ifc", "office-a-revit.ifc", "sample-entities.ifc"}) {
        const std::string path = kSampleDir + name;
        benchmark::RegisterBenchmark((std::string("open/") + name).c_str(),
                                     [path](benchmark::State &s) { openFile(s, path); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("walk/") + name).c_str(),
                                     [path](benchmark::State &s) { walkFile(s, path); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("enum4/") + name).c_str(),
                                     [path](benchmark::State &s) { openAndEnumerate(s, path); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            (std::string("enum1/") + name).c_str(),
            [path](benchmark::State &s) { enumerateKernelObjects(s, path); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("enum1/replicated-100MB.ifc",
                                 [](benchmark::State &s) { enumerateKernelObjects(s, bigFile()); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("open/replicated-100MB.ifc",
                                 [](benchmark::State &s) { openFile(s, bigFile()); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

} // namespace

int main(int argc, char **argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
