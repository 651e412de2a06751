/*
 * Turns the control words and text of the document body into calls on the output. A control word
 * is first looked up in a table of actions; a hit runs against the output at once. What the table
 * does not handle falls through to the "u" case, then to the silent "*", and last to a diagnostic.
 * The class keeps no state of its own, so formats and text take effect in the order they arrive.
 */
#include "DocumentDestination.h"

#include "AbstractRtfOutput.h"
#include "ControlWordIndex.h"
#include "RtfLog.h"

#include <QHash>

#include <functional>

namespace RtfReader {

namespace {

using Action = std::function<void(AbstractRtfOutput *, bool hasValue, int value)>;

// The output method is a template argument, so the lambda captures nothing and one helper serves
// each method of this signature.
template<void (AbstractRtfOutput::*Call)()>
Action plain()
{
    return [](AbstractRtfOutput *o, bool, int) { (o->*Call)(); };
}

// Passes the value on even when the word had none, so the output then gets whatever number the
// caller supplied.
template<void (AbstractRtfOutput::*Call)(int)>
Action withValue()
{
    return [](AbstractRtfOutput *o, bool, int v) { (o->*Call)(v); };
}

// A word that needs a value to act on; without one it is not handled.
template<void (AbstractRtfOutput::*Call)(int)>
Action withGivenValue()
{
    return [](AbstractRtfOutput *o, bool has, int v) {
        if (has)
            (o->*Call)(v);
    };
}

// A bare word switches the format on and only an explicit 0 switches it off: "b" and "b1" give
// true, "b0" gives false.
template<void (AbstractRtfOutput::*Call)(bool)>
Action toggle()
{
    return [](AbstractRtfOutput *o, bool has, int v) { (o->*Call)(!has || v != 0); };
}

const QHash<QString, Action> &actions()
{
    using O = AbstractRtfOutput;
    static const QHash<QString, Action> table = {
        {"par", plain<&O::insertParagraphBreak>()},
        {"tab", plain<&O::insertTab>()},
        {"line", [](O *o, bool, int) { o->appendText(QString(QChar(QChar::LineSeparator))); }},
        {"lquote", plain<&O::insertLeftSingleQuote>()},
        {"rquote", plain<&O::insertRightSingleQuote>()},
        {"ldblquote", plain<&O::insertLeftDoubleQuote>()},
        {"rdblquote", plain<&O::insertRightDoubleQuote>()},
        {"endash", plain<&O::insertEnDash>()},
        {"emdash", plain<&O::insertEmDash>()},
        {"enspace", plain<&O::insertEnSpace>()},
        {"emspace", plain<&O::insertEmSpace>()},
        {"bullet", plain<&O::insertBullet>()},
        {"pard", plain<&O::resetParagraphFormat>()},
        {"i", toggle<&O::setFontItalic>()},
        {"b", toggle<&O::setFontBold>()},
        {"ul", toggle<&O::setFontUnderline>()},
        {"fs",
         [](O *o, bool has, int v) {
             // The value counts half points and the fraction is cut off: 25 gives 12. A missing or
             // zero value gives 12, while 1 becomes 0 and is raised to 1 by the bound below, as
             // are negative sizes.
             const int points = has && v != 0 ? int(v * 0.5) : 12;
             o->setFontPointSize(qBound(1, points, DocumentDestination::maximumPointSize));
         }},
        {"cf", withValue<&O::setForegroundColour>()},
        {"cbpat", withValue<&O::setParagraphPatternBackgroundColour>()},
        {"highlight", withValue<&O::setHighlightColour>()},
        {"deff", withGivenValue<&O::setDefaultFont>()},
        {"f", withValue<&O::setFont>()},
        {"super", plain<&O::setFontSuperscript>()},
        {"sub", plain<&O::setFontSubscript>()},
        {"ql", plain<&O::setParagraphAlignLeft>()},
        {"qj", plain<&O::setParagraphAlignJustify>()},
        {"qc", plain<&O::setParagraphAlignCentre>()},
        {"qr", plain<&O::setParagraphAlignRight>()},
        {"fi", withGivenValue<&O::setFirstLineIndent>()},
        {"li", withGivenValue<&O::setLeftIndent>()},
        {"ri", withGivenValue<&O::setRightIndent>()},
        {"sb", withValue<&O::setSpaceBefore>()},
        {"sa", withValue<&O::setSpaceAfter>()},
        {"ltrch", plain<&O::setTextDirectionLeftToRight>()},
        {"rtlch", plain<&O::setTextDirectionRightToLeft>()},
        {"plain", plain<&O::resetCharacterFormat>()},
        {"paperh", withValue<&O::setPageHeight>()},
        {"paperw", withValue<&O::setPageWidth>()},
    };
    return table;
}

// Must list the same words as the withGivenValue entries of the table. A word missing here would
// be taken as handled without a value, do nothing and leave no diagnostic.
bool needsValue(const QString &word)
{
    static const QStringList words = {"deff", "fi", "li", "ri"};
    return words.contains(word);
}

} // namespace

void DocumentDestination::handleControlWord(const QString &word, bool hasValue, int value)
{
    const auto found = actions().constFind(word);
    if (found != actions().constEnd() && (hasValue || !needsValue(word))) {
        (*found)(output(), hasValue, value);
        return;
    }
    if (word == QLatin1String("u") && hasValue) {
        // The reader skips the fallback text that follows a character taken here.
        ushort unit = 0;
        // One word yields one UTF-16 unit, so a character above U+FFFF needs two words, each
        // appending its surrogate half.
        if (unicodeUnit(value, &unit))
            output()->appendText(QString(QChar(unit)));
        else
            qCDebug(lcRtf) << "Unicode character out of range:" << value;
        return;
    }
    if (word == QLatin1String("*"))
        return;
    if (ControlWordIndex::isDestination(word))
        qCDebug(lcRtf) << "unhandled *Destination* control word in DocumentDestination:" << word;
    else
        qCDebug(lcRtf) << "unhandled control word in DocumentDestination:" << word;
}

void DocumentDestination::handlePlainText(const QString &text)
{
    output()->appendText(text);
}

bool DocumentDestination::unicodeUnit(int value, ushort *unit)
{
    // Negative values wrap by 65536: -3913 becomes 61623, and -32768 becomes 32768. On failure the
    // target is left untouched.
    if (value < -32768 || value > 65535 || value == 0)
        return false;
    *unit = ushort(value < 0 ? value + 65536 : value);
    return true;
}

} // namespace RtfReader
