// Fuzz target: a text tokenized forwards to its end under the options of the first byte, every
// block asked for its body, the cursor moved back and tokens matched, then every token replaced.
#include "COstrelTextParser.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace {

class Uppercase : public IOstrelTokenVisitor
{
public:
    void visitToken(QString &token, int kind, void *) override
    {
        if (kind == IOstrelTextParser::tkWord)
            token = token.toUpper();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int options = data[0] & 31;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const std::unique_ptr<COstrelTextParser> parser(createTextParser(text, options));
    // Every step moves the cursor forward, so the text's length bounds the walk.
    for (int steps = 0; steps <= text.size() + 1; ++steps) {
        parser->nextToken();
        if (parser->tokenKind() == IOstrelTextParser::tkBeginBlock)
            parser->blockBody();
        if (parser->tokenKind() == IOstrelTextParser::tkEnd)
            break;
    }
    parser->skipBlanks(false);
    parser->setPosition(text.size() / 2);
    parser->peekToken();
    parser->matchTokens({QStringLiteral("Begin"), QStringLiteral("("), QStringLiteral("End")});
    Uppercase visitor;
    parser->replaceTokens(&visitor, nullptr);
    return 0;
}
