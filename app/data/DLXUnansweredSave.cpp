/*
 * Pairs a command log position with a digest of the records below it, so edits merely appended
 * above leave the mark holding.
 */
#include "DLXUnansweredSave.h"

#include "TVQCustomCommandLog.h"

DLXCommandLogMark DLXCommandLogMark::of(const TVQCustomCommandLog &log)
{
    return DLXCommandLogMark{log.position(), log.savedPoint(), log.gap(),
                             log.digestBelow(log.position())};
}

bool DLXCommandLogMark::holds(const TVQCustomCommandLog &log) const
{
    // The end is compared first, so digestBelow is not asked about a position beyond it.
    return log.savedPoint() == savedPoint && log.gap() == gap && position >= savedPoint &&
           log.end() >= position && log.digestBelow(position) == below;
}
