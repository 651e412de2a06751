// A large exchange file made of renumbered copies of a sample (the sample and fold - 1 copies),
// as the import benchmarks use it; and whether the temporary folder has the room for it.
#pragma once

#include <IfcReplicator.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline bool hasRoomFor(const std::filesystem::path &folder, std::uintmax_t bytes)
{
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(folder, error);
    return !error && space.available >= bytes;
}

inline bool writeReplicatedSample(const std::string &sample, int fold, const std::string &out)
{
    std::ifstream in(sample, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << IfcReplicator::replicate(text, text.size() * std::size_t(fold - 1) + 1);
    return in && file.good();
}
