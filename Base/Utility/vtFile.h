// Files: status, size, existence, opening, copying, finding, reading lines. 8-bit paths in
// UTF-8, wide ones in UTF-16.
#pragma once

#include "vtString.h"
#include "vtStringList.h"

#include <cstdint>
#include <cstdio>
#include <istream>
#include <string>
#include <vector>

struct stat;

namespace vtutil {

// The attribute bits vtFileExists tests, with their Windows values.
enum vtFileAttribute : unsigned {
    vtAttributeReadOnly = 0x01,
    vtAttributeHidden = 0x02, // a name starting with '.'
    vtAttributeDirectory = 0x10,
    vtAttributeArchive = 0x20, // every regular file
    vtAttributeDevice = 0x40,
    vtAttributeSymbolicLink = 0x400
};

// The C library's stat: 0, or -1 with errno set.
int fileStat(const vtString &name, struct stat &record);
int fileStat(const std::u16string &name, struct stat &record);
// 0 when there is no such file.
std::int64_t vtFileSize(const vtString &name);
std::int64_t vtFileSize(const std::u16string &name);
bool vtDeleteFile(const vtString &name);
bool vtDeleteFile(const std::u16string &name);
std::FILE *openFile(const vtString &name, const char *mode);
std::FILE *openFile(const std::u16string &name, const char16_t *mode);
bool fileReadable(const vtString &name);
bool fileReadable(const std::u16string &name);
// The entry exists and, when attributeMask is not 0, has one of its attributes.
bool vtFileExists(const std::u16string &name, unsigned attributeMask);
bool folderExists(const std::u16string &name);
bool pathExists(const vtString &name);
bool pathExists(const std::u16string &name);
// name itself when readable, else the first folder text + name (joined as they stand) that is;
// empty when none is.
vtString findFile(const vtStringList &folders, const vtString &name);
std::u16string findFile(const std::vector<std::u16string> &folders, const std::u16string &name);
// Written under a temporary name and renamed, so a failed copy leaves an old target whole.
bool vtCopyFile(const vtString &from, const vtString &to, bool failIfExists);
bool vtCopyFile(const std::u16string &from, const std::u16string &to, bool failIfExists);
// Copies a file or a folder with its content, without asking: into 'to' when that is an
// existing folder, else as 'to'; files already there are replaced. Links are copied as links.
bool shellCopy(const vtString &from, const vtString &to);
bool shellCopy(const std::u16string &from, const std::u16string &to);

// One whole line, its trailing carriage returns and line feeds removed.
vtString readLine(std::istream &stream);
std::u16string readLine(std::basic_istream<char16_t> &stream);

} // namespace vtutil
