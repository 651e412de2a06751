#pragma once

#include <mutex>
#include <unordered_set>

namespace ikat {

// The live objects of one handle type, so that a call given a destroyed or foreign handle
// can refuse it instead of using freed memory.
template<class T>
class LiveSet
{
public:
    static void add(const T *object)
    {
        std::lock_guard<std::mutex> lock(mutex());
        objects().insert(object);
    }
    static void remove(const T *object)
    {
        std::lock_guard<std::mutex> lock(mutex());
        objects().erase(object);
    }
    static bool contains(const T *object)
    {
        std::lock_guard<std::mutex> lock(mutex());
        return object && objects().count(object) > 0;
    }

private:
    static std::mutex &mutex()
    {
        static std::mutex instance;
        return instance;
    }
    static std::unordered_set<const T *> &objects()
    {
        static std::unordered_set<const T *> instance;
        return instance;
    }
};

} // namespace ikat
