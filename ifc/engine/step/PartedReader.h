// Reads the instances of an exchange file in parts on several threads. The file is cut where
// an instance seems to begin (a ";", blanks, "#", digits, blanks, "="), each thread reads whole
// parts from the file into a part document of its own, and the whole document files every
// part's instances in file order. A part must end exactly where the next one begins, which
// proves that the cut was not inside a text or a comment. Anything else (an error, a cut that
// does not fit, a type name spelt in other letter cases in another part) gives up the read, for
// the read in one pass to give the document or the errors as always.
#pragma once

#include "../store/IfcDocument.h"
#include "Tokenizer.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace Stepweave {

namespace QVIFC {

class Reader;

// How a file is cut for reading in parts.
struct ReadSplit
{
    // Threads that read parts; fewer than two read the file in one pass on the caller's thread.
    unsigned threads = 1;
    // Text per part; 0 chooses from the file's size (several parts per thread).
    size_t partBytes = 0;
    // Files smaller than this are read in one pass.
    size_t smallestFile = 0;

    // A thread per processor this process may use, for files where that pays.
    static ReadSplit forThisMachine();
};

class PartedReader
{
public:
    // Fills at most `capacity` bytes at `buffer` with the file's bytes from `offset`; 0 at its
    // end. Called from several threads at once.
    using ReadAt = std::function<size_t(size_t offset, char *buffer, size_t capacity)>;

    PartedReader(size_t size, ReadAt readAt, const ReadSplit &split);

    // Reads the file into an empty document; false when it is to be read in one pass instead
    // (a small file, one processor, or the reasons above), the document then being unusable.
    bool read(IfcDocument &document);

private:
    struct Part
    {
        size_t begin = 0;
        // Where the next part begins; the file's size for the last.
        size_t end = 0;
        IfcDocument::PartMade made;
        // The count of the instances before the part.
        size_t first = 0;
        bool read = false;
        bool ok = false;
    };

    bool readStart(IfcDocument &document, size_t &dataStart);
    void cut(size_t dataStart);
    size_t instanceStart(size_t from, size_t limit) const;
    Tokenizer::Input inputFrom(size_t offset, size_t end) const;
    void work(IfcDocument &part);
    void readParts(IfcDocument &part);
    void readPart(Part &part, bool last, Tokenizer &tokenizer, Reader &reader);
    void numberParts();
    void keepError();
    void fail();
    bool fileParts();

    size_t m_size;
    ReadAt m_readAt;
    ReadSplit m_split;
    bool m_utf8 = false;
    std::vector<Part> m_parts;
    IfcDocument *m_document = nullptr;
    std::atomic<size_t> m_nextPart = 0;
    std::atomic<size_t> m_nextNumbered = 0;
    std::mutex m_mutex;
    // A part read, every part filed, or the read given up.
    std::condition_variable m_progress;
    bool m_filed = false;
    bool m_failed = false;
    std::exception_ptr m_error;
};

} // namespace QVIFC
} // namespace Stepweave
