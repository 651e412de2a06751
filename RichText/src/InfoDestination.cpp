/*
 * Forwards the numeric properties of the information group to the output as each control word
 * arrives, through a table from word to setter. Nothing is stored, and text placed directly in the
 * group is only logged.
 */
#include "InfoDestination.h"

#include "AbstractRtfOutput.h"
#include "RtfLog.h"

#include <QHash>

namespace RtfReader {

void InfoDestination::handleControlWord(const QString &word, bool hasValue, int value)
{
    using Setter = void (AbstractRtfOutput::*)(int);
    static const QHash<QString, Setter> setters = {
        {"edmins", &AbstractRtfOutput::setTotalEditingTime},
        {"nofpages", &AbstractRtfOutput::setNumberOfPages},
        {"nofwords", &AbstractRtfOutput::setNumberOfWords},
        {"nofchars", &AbstractRtfOutput::setNumberOfCharacters},
        {"nofcharsws", &AbstractRtfOutput::setNumberOfCharactersWithoutSpaces},
        {"version", &AbstractRtfOutput::setVersionNumber},
        {"vern", &AbstractRtfOutput::setInternalVersionNumber}};
    if (word == QLatin1String("*"))
        return;
    // An unlisted word yields a null member pointer, so it ends in the same diagnostic as a listed
    // word without a value.
    const Setter setter = setters.value(word);
    if (setter && hasValue)
        (output()->*setter)(value);
    else
        qCDebug(lcRtf) << "unexpected control word in InfoDestination:" << word;
}

void InfoDestination::handlePlainText(const QString &text)
{
    qCDebug(lcRtf) << "unexpected text in InfoDestination:" << text;
}

} // namespace RtfReader
