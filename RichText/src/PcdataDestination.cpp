/*
 * Logs control words found in text properties, and delivers the generator's name only if its text
 * ends with ";".
 */
#include "PcdataDestination.h"

#include "RtfLog.h"

namespace RtfReader {

void PcdataDestination::handleControlWord(const QString &word, bool, int)
{
    qCDebug(lcRtf) << "unexpected control word in" << name() << ": " << word;
}

void GeneratorPcdataDestination::finishDestination()
{
    if (pcdata().endsWith(QLatin1Char(';')))
        output()->setGenerator(pcdata().chopped(1));
}

} // namespace RtfReader
