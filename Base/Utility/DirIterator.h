#pragma once

#include "vtString.h"

#include <memory>
#include <string>

namespace vtutil {

// Walks one folder's entries ("." and ".." included). A path that is not a folder but names an
// entry gives that one entry. Symbolic links are reported as such, never followed.
class DirIterator
{
public:
    // The ended iterator, to compare with.
    DirIterator();
    explicit DirIterator(const vtString &path);
    explicit DirIterator(const std::u16string &path);
    ~DirIterator();
    DirIterator(DirIterator &&) noexcept;
    DirIterator &operator=(DirIterator &&) noexcept;

    bool atEnd() const;
    // Moves to the next entry; after the last one the iterator has ended.
    void next();
    // They differ when exactly one of them has ended.
    bool operator!=(const DirIterator &other) const { return atEnd() != other.atEnd(); }

    bool isDirectory() const;
    bool isSymbolicLink() const;
    // A name starting with '.' ("." and ".." aside).
    bool isHidden() const;
    std::u16string currentName() const;
    // The 8-bit form: the name's bytes as the file system holds them (UTF-8).
    void currentName(std::string &name) const;

private:
    void open(const std::string &path);

    struct State;
    std::unique_ptr<State> m_state; // null once ended
};

} // namespace vtutil
