/*
 * Supplies the do-nothing defaults for a group reader: control words and the group's end have no
 * effect, and text only reaches the diagnostic log.
 */
#include "Destination.h"

#include "RtfLog.h"

namespace RtfReader {

Destination::Destination(Reader *reader, AbstractRtfOutput *output, const QString &name)
    : m_name(name)
    , m_reader(reader)
    , m_output(output)
{}

Destination::~Destination() = default;

void Destination::handleControlWord(const QString &, bool, int) {}

void Destination::handlePlainText(const QString &text)
{
    qCDebug(lcRtf) << "plain text:" << text << "in" << m_name;
}

void Destination::finishDestination() {}

} // namespace RtfReader
