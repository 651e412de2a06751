/*
 * Checks how the expression engine resolves names through a sink handed over at parse time: tokens
 * are translated, fields win over constants of the same name, and a function is usable if the sink
 * accepted its name and argument count. One sink object answers for three event interfaces, and
 * the fixture evaluates each text against a single floor record whose Elevation is 4. The sink
 * logs the function calls it receives, so the tests can tell what really ran. Functions are called
 * back during evaluation, so the sink must live as long as the expression is evaluated.
 */
#include "TestModel.h"

#include "GNoRefInterfaceObject.h"
#include "JXPEngine.h"

#include <QVariant>

#include <gtest/gtest.h>

using namespace testmodel;

namespace {

// Translates German names, knows the constants StoreyHeight and Elevation (the latter must
// lose against the field of that name) and the functions Clamp(x, lo, hi) and Twice(x), whose
// results it answers as texts: the engine converts them to the float type it declared.
class LanguageSink : public GNoRefInterfaceObject,
                     public IJXPTransTokenEvent,
                     public IJXPQueryConstValueEvent,
                     public IJXPQueryFunctionEvent
{
public:
    XKQ_FORWARD_IUNKNOWN(GNoRefInterfaceObject)
    IUnknown *unknown() { return static_cast<GNoRefInterfaceObject *>(this); }

    void transToken(QString &token) override
    {
        if (token.compare(QLatin1String("Hoehe"), Qt::CaseInsensitive) == 0)
            token = QStringLiteral("Elevation");
        else if (token.compare(QLatin1String("wahr"), Qt::CaseInsensitive) == 0)
            token = QStringLiteral("True");
    }
    // Leaves found untouched for an unknown name, which is why "Missing + 1" ends in an exception.
    // If the constant Elevation beat the field, that expression would give 99 instead of 4.
    void queryConstValue(const QString &name, IJXPData *value, bool &found) override
    {
        if (name.compare(QLatin1String("StoreyHeight"), Qt::CaseInsensitive) == 0)
            value->setAsInteger(3);
        else if (name == QLatin1String("Elevation"))
            value->setAsInteger(99);
        else
            return;
        found = true;
    }
    // Name and argument count are matched together: Twice(1, 2) gets the same 0 as a name never
    // heard of, and the expression is refused.
    int queryFunction(const QString &name, int argCount) override
    {
        if (name.compare(QLatin1String("Clamp"), Qt::CaseInsensitive) == 0 && argCount == 3)
            return 11;
        if (name.compare(QLatin1String("Twice"), Qt::CaseInsensitive) == 0 && argCount == 1)
            return 11;
        return 0;
    }
    // Tells the two functions apart by argCount alone and reads args[0] unchecked. Both rely on
    // queryFunction admitting just one argument for Twice and three for Clamp.
    void callFunction(const QString &name, IJXPData *const *args, int argCount,
                      IJXPData *result) override
    {
        calls << QStringLiteral("%1/%2").arg(name).arg(argCount);
        if (args[0]->isNull()) {
            result->setIsNull(true);
            return;
        }
        const double x = args[0]->asFloat();
        if (argCount == 1) {
            result->setAsString(QString::number(2 * x));
            return;
        }
        // qBound takes the lower limit first: Clamp(4, 0, 3) answers "3", and Clamp(40, 0, 100)
        // answers "40", to which the expression can still add 1.
        result->setAsString(QString::number(qBound(args[1]->asFloat(), x, args[2]->asFloat())));
    }

    QStringList calls;

protected:
    // Each interface has its own place inside the object, so the cast must come before the pointer
    // is stored in an untyped out.
    HRESULT DoQueryInterface(const IID &iid, void **out) override
    {
        if (iid == iidIJXPTransTokenEvent())
            return answerInterface(this, static_cast<IJXPTransTokenEvent *>(this), out);
        if (iid == iidIJXPQueryConstValueEvent())
            return answerInterface(this, static_cast<IJXPQueryConstValueEvent *>(this), out);
        if (iid == iidIJXPQueryFunctionEvent())
            return answerInterface(this, static_cast<IJXPQueryFunctionEvent *>(this), out);
        return GNoRefInterfaceObject::DoQueryInterface(iid, out);
    }
};

class JxpCallbackTest : public ::testing::Test
{
protected:
    // Parses with the sink in the last of the four sink places and evaluates on the ground floor.
    QVariant evaluate(const QString &text)
    {
        const JXPExpression expression = floors.expressionEngine().createExpression();
        expression.parse(text, nullptr, nullptr, 0, nullptr, sink.unknown());
        expression.evaluate(JXPData(), 0, ground.intf());
        return expression.resultValue().value();
    }

    // Members are initialised in the order declared: floors needs model, and ground needs floors.
    TVQModel model = floorModel();
    TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    TVQRecord ground = addFloor(floors, QStringLiteral("Ground"), 1, 4.0);
    LanguageSink sink;
};

} // namespace

TEST_F(JxpCallbackTest, TokensConstantsAndFunctionsEvaluate)
{
    struct Case
    {
        const char *text;
        QVariant expected;
    };
    const Case cases[] = {
        {"Hoehe * 2", 8.0},
        {"[hoehe] + 1", 5.0},
        {"wahr and Hoehe > 1", true},
        {"StoreyHeight * 2", 6.0},
        {"Elevation + storeyheight", 7.0},
        {"Elevation", 4.0},
        {"Clamp(Elevation, 0, 3)", 3.0},
        {"clamp(Elevation * 10, 0, 100) + 1", 41.0},
        {"Twice(Twice(StoreyHeight))", 12.0},
        {"Twice(NULL) is null", true},
        {"Upper(Name)", QStringLiteral("GROUND")},
    };
    for (const Case &c : cases) {
        const QVariant value = evaluate(QLatin1String(c.text));
        // Booleans go through the numeric branch too, where true compares as 1.0.
        if (c.expected.type() == QVariant::String)
            EXPECT_EQ(value.toString(), c.expected.toString()) << c.text;
        else
            EXPECT_DOUBLE_EQ(value.toDouble(), c.expected.toDouble()) << c.text;
    }
    // Two calls come from the nested Twice(Twice(StoreyHeight)) and one from Twice(NULL), which is
    // logged before the null check.
    EXPECT_EQ(sink.calls.count(QStringLiteral("Twice/1")), 3);
}

TEST_F(JxpCallbackTest, FunctionsTheSinkRefusesAreUnknown)
{
    const char *const refused[] = {"Clamp(Elevation)", "Nope(1)", "Twice(1, 2)", "Missing + 1"};
    for (const char *text : refused)
        EXPECT_THROW(evaluate(QLatin1String(text)), TVQException) << text;
    // Without a sink, even names the sink would accept are refused.
    const JXPExpression plain = floors.expressionEngine().createExpression();
    EXPECT_THROW(plain.parse(QStringLiteral("Clamp(1, 2, 3)"), nullptr), TVQException);
    EXPECT_THROW(plain.parse(QStringLiteral("StoreyHeight"), nullptr), TVQException);
    EXPECT_TRUE(sink.calls.isEmpty());
}

TEST_F(JxpCallbackTest, AParsedExpressionKeepsItsFunctionsForLaterEvaluations)
{
    const JXPExpression expression = floors.expressionEngine().createExpression();
    expression.parse(QStringLiteral("Twice(Elevation)"), sink.unknown());
    expression.evaluate(JXPData(), 0, ground.intf());
    EXPECT_EQ(expression.resultValue().asFloat(), 8.0);
    // Changes the field without parsing again: the second evaluation must read 1.5 and call the
    // function anew, giving 3 instead of 8.
    ground.setAsFloat(QStringLiteral("Elevation"), 1.5);
    expression.evaluate(JXPData(), 0, ground.intf());
    EXPECT_EQ(expression.resultValue().asFloat(), 3.0);
    EXPECT_EQ(sink.calls, (QStringList{QStringLiteral("Twice/1"), QStringLiteral("Twice/1")}));
}
