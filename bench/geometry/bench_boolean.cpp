// Cost of boolean operations on the bodies BIM files give: a wall cut by 20 window openings one
// after another, the same openings taken away at once, a half-space cut of that wall, and a
// steel beam with bolt holes and end cuts.
#include <CRefPtr.h>
#include <bodies/CPolyhedronBody.h>
#include <booleans/CBooleanOperate.h>

#include <benchmark/benchmark.h>
#include <cmath>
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

// A 12 m steel beam as the IFC engine meets it in steel models: bolt holes (16-sided
// prisms) bunched at both ends, then each end cut square by a half-space box. Many small
// corners in two places and long edges between them.
CRefPtr<CPolyhedronBody> boltHole(double x, double z)
{
    constexpr int kSides = 16;
    CRefPtr<CPolyhedronBody> body(new CPolyhedronBody);
    for (int i = 0; i < 2 * kSides; ++i) {
        const double angle = 2 * M_PI * (i % kSides) / kSides;
        body->AddVertex(
            {x + 11 * std::cos(angle), i < kSides ? -50.0 : 350.0, z + 11 * std::sin(angle)});
    }
    std::vector<int> near, far;
    for (int i = 0; i < kSides; ++i) {
        near.push_back(kSides - 1 - i);
        far.push_back(kSides + i);
        body->AddFace({i, (i + 1) % kSides, kSides + (i + 1) % kSides, kSides + i});
    }
    body->AddFace(near);
    body->AddFace(far);
    body->CalFacesPlaneCoef();
    body->OrientOutward();
    return body;
}

void BM_BeamWithBoltHolesAndEndCuts(benchmark::State &state)
{
    const CBooleanOperate op(true);
    std::vector<CRefPtr<CPolyhedronBody>> cutters;
    for (double end : {60.0, 11800.0})
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 4; ++row)
                cutters.push_back(boltHole(end + 50.0 * column, 60 + 60.0 * row));
    cutters.push_back(box({-1e6, -1e6, -1e6}, {20, 1e6, 1e6}));
    cutters.push_back(box({11980, -1e6, -1e6}, {1e6, 1e6, 1e6}));
    const CRefPtr<CPolyhedronBody> beam = box({0, 0, 0}, {12000, 300, 300});
    for (auto _ : state) {
        CRefPtr<CPolyhedronBody> result(beam->Clone());
        for (const auto &cut : cutters)
            result = CRefPtr<CPolyhedronBody>(op.Subtract(result.get(), cut.get()));
        if (!result)
            state.SkipWithError("a cut failed");
        benchmark::DoNotOptimize(result.get());
    }
}

} // namespace

BENCHMARK(BM_BeamWithBoltHolesAndEndCuts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WallOpeningsOneByOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WallOpeningsAtOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalfSpaceCutOfWallWithOpenings)->Unit(benchmark::kMillisecond);
