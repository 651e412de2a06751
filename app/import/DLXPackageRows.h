// The package library's readers as the import uses them: an iterator that is destroyed on every
// path, and the library's UTF-16 texts as QStrings.
#pragma once

#include <iKAT.h>

#include <QString>

class DLXPackageIterator
{
public:
    DLXPackageIterator(IRPackage *package, int kind)
        : m_iterator(irCreateIterator(package, kind))
    {}
    ~DLXPackageIterator() { irDestroyIterator(m_iterator); }
    DLXPackageIterator(const DLXPackageIterator &) = delete;
    DLXPackageIterator &operator=(const DLXPackageIterator &) = delete;

    IRIterator *get() const { return m_iterator; }
    // A package without the table has no rows.
    int rowCount() const { return m_iterator ? irGetDataCount(m_iterator) : 0; }

private:
    IRIterator *m_iterator;
};

inline QString packageText(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

inline std::u16string packagePathText(const QString &path)
{
    return path.toStdU16String();
}
