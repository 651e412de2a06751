// One stored copy of each distinct text a file repeats (names, labels, enumerations): a large
// file writes the same few thousand texts millions of times. The texts sit together in the
// pool's own arena, which lives as long as the document, so that a lookup finds them in the
// cache; the table that finds them is needed only while the file is read.
#pragma once

#include "BlockArena.h"
#include "Value.h"

#include <string_view>
#include <vector>

namespace Stepweave {

class TextPool
{
public:
    TextPool()
        : m_arena(kBlockSize)
    {}

    // The stored text equal to `text`, placed in the arena on its first sight.
    const StoredText *intern(std::string_view text);
    // Gives the table back once a read is done; a later text starts a new one.
    void release();
    // Keeps the other pool's texts alive with this one's (a part read on another thread); they
    // are not entered in this pool's table.
    void adoptTexts(TextPool &other)
    {
        m_arena.adopt(other.m_arena);
        other.release();
    }

private:
    const StoredText *store(std::string_view text);
    void grow();

    // Blocks of a small page: most files hold a few hundred kilobytes of distinct texts.
    static constexpr size_t kBlockSize = 64 << 10;

    BlockArena m_arena;
    // Open addressing, size a power of two, at most half full. A slot holds a text's address
    // and, in the bits above it, part of the text's hash: a probe reads a text only when
    // those bits match.
    std::vector<uint64_t> m_slots;
    // Every text in the table with its hash, so that a larger table is filled without hashing
    // the texts again.
    struct Stored
    {
        const StoredText *text;
        uint64_t hash;
    };
    std::vector<Stored> m_stored;
};

} // namespace Stepweave
