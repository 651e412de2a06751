// A write past the process's file-size limit (RLIMIT_FSIZE) fails with the system's reason,
// "File too large", which the save that made it reports, instead of ending the process with the
// signal the system sends by default (SIGXFSZ). Programs and tools call it once at their start.
#pragma once

namespace vmk {

void failWritesPastFileSizeLimit();

} // namespace vmk
