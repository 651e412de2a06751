// Fuzz target: arbitrary bytes as a clipboard rule document. Reading must end with a rule or an
// exception that leaves the rule as it was; a rule that reads writes its XML again and, over a
// fixture model, builds its sub-model definition and transfer rule or refuses names that do not
// resolve. Nothing may crash or allocate without bound.
#include "CTVQSubModelInfo.h"
#include "FuzzInputs.h"
#include "TVQClipbrdRule.h"
#include "TVQDataTransferRule.h"

#include <QByteArray>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const TVQModel model = fuzzinputs::fixtureModel();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    TVQClipbrdRule rule;
    rule.setRefModel(model);
    const QString before = rule.xmlText();
    try {
        rule.loadFromText(text);
    } catch (const XKQException &) {
        if (rule.xmlText() != before)
            std::abort(); // a refused document changed the rule
        return 0;
    }
    try {
        rule.xmlText();
        rule.buildSubModelInfo();
        rule.buildDataTransferRule();
    } catch (const XKQException &) {
    }
    return 0;
}
