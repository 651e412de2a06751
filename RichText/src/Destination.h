#pragma once

#include <QString>

namespace RtfReader {

class AbstractRtfOutput;
class Reader;

// Reads one kind of RTF group and turns it into calls on the output. The base class serves the
// destination words without a class of their own: such groups deliver nothing.
class Destination
{
public:
    Destination(Reader *reader, AbstractRtfOutput *output, const QString &name);
    virtual ~Destination();

    QString name() const { return m_name; }

    virtual void handleControlWord(const QString &word, bool hasValue, int value);
    virtual void handlePlainText(const QString &text);
    // The destination's group closes.
    virtual void finishDestination();

protected:
    AbstractRtfOutput *output() const { return m_output; }

private:
    QString m_name;
    Reader *m_reader;
    AbstractRtfOutput *m_output;
};

} // namespace RtfReader
