/*
 * Collects font table entries and hands each to the output when its closing ";" arrives. Control
 * words set the index, family and pitch of one reused entry, and text supplies its name.
 */
#include "FontTableDestination.h"

#include "AbstractRtfOutput.h"
#include "RtfLog.h"

namespace RtfReader {

bool takeTableEntryName(const QString &text, QString *name, bool *started,
                        const char *embeddedDiagnostic)
{
    const bool complete = text.endsWith(QLatin1Char(';'));
    const QString piece = complete ? text.chopped(1) : text;
    // The name is left as it was and the entry is not delivered; the next piece starts a new name.
    if (complete && piece.contains(QLatin1Char(';'))) {
        qCDebug(lcRtf) << embeddedDiagnostic << text;
        *started = false;
        return false;
    }
    // "Ari" followed by "al;" gives "Arial". A lone ";" completes the entry without changing the
    // name.
    if (!piece.isEmpty()) {
        *name = *started ? *name + piece : piece;
        *started = true;
    }
    if (complete)
        *started = false;
    return complete;
}

void FontTableDestination::handleControlWord(const QString &word, bool hasValue, int value)
{
    static const QStringList families = {"fnil",    "froman", "fswiss", "fmodern",
                                         "fscript", "fdecor", "ftech",  "fbidi"};
    // The position in the list is the family number passed on, so the order matters: "fswiss"
    // gives 2, and an unlisted word gives -1.
    const int family = families.indexOf(word);
    if (word == QLatin1String("f")) {
        m_currentFontIndex = value;
    } else if (family >= 0) {
        m_currentEntry.setFontFamily(family);
    } else if (word == QLatin1String("fprq")) {
        m_currentEntry.setFontPitch(value);
    } else if (word != QLatin1String("fcharset")) {
        if (hasValue)
            qCDebug(lcRtf) << "unhandled fonttbl control word:" << word << "(" << value << ")";
        else
            qCDebug(lcRtf) << "unhandled fonttbl control word:" << word << "( invalid value )";
    }
}

void FontTableDestination::handlePlainText(const QString &text)
{
    QString name = m_currentEntry.fontName();
    const bool complete =
        takeTableEntryName(text, &name, &m_nameStarted, "Font name with embedded delimiter: ");
    // Stored even while the entry is incomplete, because the next piece is appended to it.
    m_currentEntry.setFontName(name);
    if (complete)
        output()->insertFontTableEntry(m_currentEntry, m_currentFontIndex);
}

} // namespace RtfReader
