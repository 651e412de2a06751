// Cost of boolean operations on the bodies BIM files give: a wall cut by 20 window openings one
// after another, the same openings taken away at once, and a half-space cut of that wall.
#include <CBooleanOperate.h>
#include <CPolyhedronBody.h>
#include <CRefPtr.h>

#include <benchmark/benchmark.h>
#include <vector>

using namespace vmk;

namespace {

CRefPtr<CPolyhedronBody> box(const CVec3 &min, const CVec3 &max)
{
    static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                    {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    CRefPtr<CPolyhedronBody> body(new CPolyhedronBody);
    for (int i = 0; i < 8; ++i)
        body->AddVertex(
            {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z});
    for (const auto &face : faces)
        body->AddFace({face[0], face[1], face[2], face[3]});
    body->CalFacesPlaneCoef();
    return body;
}

// A 24 m wall, 240 mm thick and 3 m high, in millimetres, with 20 windows of 800 x 1200.
constexpr int kOpenings = 20;

CRefPtr<CPolyhedronBody> wall()
{
    return box({0, 0, 0}, {24000, 240, 3000});
}

CRefPtr<CPolyhedronBody> opening(int i)
{
    const double x = 400 + 1200.0 * i;
    return box({x, -100, 900}, {x + 800, 340, 2100});
}

void BM_WallOpeningsOneByOne(benchmark::State &state)
{
    const CBooleanOperate op(true);
    std::vector<CRefPtr<CPolyhedronBody>> openings;
    for (int i = 0; i < kOpenings; ++i)
        openings.push_back(opening(i));
    for (auto _ : state) {
        CRefPtr<CPolyhedronBody> result = wall();
        for (const auto &cut : openings)
            result = CRefPtr<CPolyhedronBody>(op.Subtract(result.get(), cut.get()));
        benchmark::DoNotOptimize(result.get());
    }
}

void BM_WallOpeningsAtOnce(benchmark::State &state)
{
    const CBooleanOperate op(true);
    CRefPtr<CPolyhedronBody> openings = opening(0);
    for (int i = 1; i < kOpenings; ++i)
        openings = CRefPtr<CPolyhedronBody>(op.Unite(openings.get(), opening(i).get()));
    const CRefPtr<CPolyhedronBody> solid = wall();
    for (auto _ : state) {
        CRefPtr<CPolyhedronBody> result(op.Subtract(solid.get(), openings.get()));
        benchmark::DoNotOptimize(result.get());
    }
}

void BM_HalfSpaceCutOfWallWithOpenings(benchmark::State &state)
{
    const CBooleanOperate op(true);
    CRefPtr<CPolyhedronBody> cut = wall();
    for (int i = 0; i < kOpenings; ++i)
        cut = CRefPtr<CPolyhedronBody>(op.Subtract(cut.get(), opening(i).get()));
    const CRefPtr<CPolyhedronBody> halfSpace = box({-1e6, -1e6, 1500}, {1e6, 1e6, 1e6});
    for (auto _ : state) {
        CRefPtr<CPolyhedronBody> result(op.Subtract(cut.get(), halfSpace.get()));
        benchmark::DoNotOptimize(result.get());
    }
}

} // namespace

BENCHMARK(BM_WallOpeningsOneByOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WallOpeningsAtOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalfSpaceCutOfWallWithOpenings)->Unit(benchmark::kMillisecond);
