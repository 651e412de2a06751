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

// Reads one RTF document from a device into an output: checks the header, follows the nesting
// of groups, opens a destination for a group whose first word names one and hands every word
// and text to the innermost destination.
class Reader : public QObject
{
    Q_OBJECT
public:
    explicit Reader(QObject *parent = nullptr);
    ~Reader() override;

    bool openFile(const QString &fileName);
    // The caller keeps the device.
    bool openDevice(QIODevice *device);
    void close();

    // False when there is no open device or the document header is not "{\rtf1".
    bool parseTo(AbstractRtfOutput *output);

private:
    struct GroupState
    {
        bool didChangeDestination = false;
        bool endOfFile = false;
    };

    bool parse();
    bool parseFileHeader();
    bool headerFormatIsKnown(const QString &name, int version);
    void parseDocument();
    void handleControlWord(const QString &word, bool hasParameter, int value);
    void changeDestination(const QString &name);
    std::unique_ptr<Destination> makeDestination(const QString &name);

    QIODevice *m_inputDevice = nullptr;
    std::unique_ptr<Tokenizer> m_tokenizer;
    AbstractRtfOutput *m_output = nullptr;
    std::vector<std::unique_ptr<Destination>> m_destinationStack;
    bool m_nextSymbolMightBeDestination = false;
    std::vector<GroupState> m_stateStack;
    bool m_nextSymbolIsIgnorable = false;
    QString m_debugIndent;
};

} // namespace RtfReader
