/*
 * Walks a folder by keeping the open reader and the entry read last in one heap-held state.
 * Opening reads the first entry at once, so its name and type are there before next is called. A
 * missing state marks the end: next drops it when the reader has no more entries, or straight away
 * after the single entry of a path that did not open as a folder.
 */
#include "DirIterator.h"

#include "DirectoryReader.h"
#include "vtNativePath.h"

namespace vtutil {

struct DirIterator::State
{
    std::unique_ptr<vmk::DirectoryReader> reader; // null for a single entry
    vmk::DirectoryEntry entry;
};

DirIterator::DirIterator() = default;

DirIterator::DirIterator(const vtString &path)
{
    open(nativePath(path));
}

DirIterator::DirIterator(const std::u16string &path)
{
    open(nativePath(path));
}

DirIterator::~DirIterator() = default;
DirIterator::DirIterator(DirIterator &&) noexcept = default;
DirIterator &DirIterator::operator=(DirIterator &&) noexcept = default;

void DirIterator::open(const std::string &path)
{
    auto state = std::make_unique<State>();
    state->reader = std::make_unique<vmk::DirectoryReader>(path);
    if (state->reader->isOpen()) {
        if (!state->reader->next(state->entry))
            return;
    } else {
        state->reader.reset();
        if (!vmk::readDirectoryEntry(path, state->entry))
            return;
    }
    // Stored only once an entry has been read, so a failed open or an empty reader leaves the
    // iterator ended.
    m_state = std::move(state);
}

bool DirIterator::atEnd() const
{
    return !m_state;
}

void DirIterator::next()
{
    if (m_state && !(m_state->reader && m_state->reader->next(m_state->entry)))
        m_state.reset();
}

bool DirIterator::isDirectory() const
{
    return m_state && m_state->entry.type == vmk::DirectoryEntry::Directory;
}

bool DirIterator::isSymbolicLink() const
{
    return m_state && m_state->entry.type == vmk::DirectoryEntry::SymbolicLink;
}

bool DirIterator::isHidden() const
{
    if (!m_state)
        return false;
    const std::string &name = m_state->entry.name;
    // The size test rules out "." and the last test "..", while a name such as "..a" counts as
    // hidden.
    return name.size() > 1 && name[0] == '.' && name != "..";
}

std::u16string DirIterator::currentName() const
{
    return m_state ? vmk::Utf8ToUtf16(m_state->entry.name) : std::u16string();
}

void DirIterator::currentName(std::string &name) const
{
    name = m_state ? m_state->entry.name : std::string();
}

} // namespace vtutil
