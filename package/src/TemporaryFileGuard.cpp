/*
 * Deletes temporary files, either silently from the guard's destructor or by a call that records a
 * failed deletion.
 */
#include "TemporaryFileGuard.h"

#include "LastError.h"
#include "TempPaths.h"
#include "iKAT.h"

namespace ikat {

TemporaryFileGuard::~TemporaryFileGuard()
{
    if (m_armed && !m_path.empty())
        deleteFile(m_path);
}

void deleteTemporaryFile(const std::string &path)
{
    if (!path.empty() && !deleteFile(path))
        setLastError(IKAT_ERR_DELETE_FILE);
}

} // namespace ikat
