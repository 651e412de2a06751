#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

namespace RtfReader {

class AbstractRtfOutput;
class Destination;
class Tokenizer;
struct Token;

// Reads one RTF document from a device into an output: checks the header, follows the nesting
// of groups, opens a destination for a group whose first word names one and hands every word
// and text to the innermost destination.
class Reader : public QObject
{
    Q_OBJECT
public:
    explicit Reader(QObject *parent = nullptr);
    ~Reader() override;

    // Opening again releases the file an earlier openFile made; a caller's device is left open.
    bool openFile(const QString &fileName);
    // Opens the device read-only; the caller keeps it.
    bool openDevice(QIODevice *device);
    // Closes the device, the caller's too, and forgets it.
    void close();

    // False when there is no open device or the document header is not "{\rtf1".
    bool parseTo(AbstractRtfOutput *output);
    // The same parse on the output already given, without asking whether the device is open;
    // false without a device or an output.
    bool parse();

private:
    struct GroupState
    {
        bool didChangeDestination = false;
        bool endOfFile = false;
        // How many characters of fallback text follow a Unicode character ("uc"); a group
        // starts with its parent's count and the count comes back when the group ends.
        int unicodeFallback = 1;
    };

    void releaseOwnFile();
    bool parseFileHeader();
    bool headerFormatIsKnown(const QString &name, int version);
    void parseDocument();
    void handleControlWord(const QString &word, bool hasParameter, int value);
    // Drops what is left of the fallback text of a Unicode character from a text token (each
    // hex escape counts as one character): true when nothing of the token is left to handle.
    bool skipFallback(Token *token);
    void changeDestination(const QString &name);
    std::unique_ptr<Destination> makeDestination(const QString &name);

    QIODevice *m_inputDevice = nullptr;
    std::unique_ptr<Tokenizer> m_tokenizer;
    AbstractRtfOutput *m_output = nullptr;
    std::vector<std::unique_ptr<Destination>> m_destinationStack;
    bool m_nextSymbolMightBeDestination = false;
    std::vector<GroupState> m_stateStack;
    bool m_nextSymbolIsIgnorable = false;
    int m_fallbackToSkip = 0;
    QString m_debugIndent;
};

} // namespace RtfReader
