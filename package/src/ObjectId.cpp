#include "ObjectId.h"

#include <mutex>
#include <random>

namespace ikat {

uint64_t newObjectId()
{
    // Uniform random 64-bit values from a generator seeded once from the system's entropy;
    // 0 is kept free because it means "no reference" in the package.
    static std::mutex mutex;
    static std::mt19937_64 generator([] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }());
    std::lock_guard<std::mutex> lock(mutex);
    uint64_t id = 0;
    while (id == 0)
        id = generator();
    return id;
}

} // namespace ikat
