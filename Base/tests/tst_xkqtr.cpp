#include "PrintQt.h"
#include "XKQTr.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Answers every text with its context in front, so a test sees which context was asked.
class ContextTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return QLatin1String(context) + QLatin1Char(':') + QLatin1String(sourceText);
    }
    bool isEmpty() const override { return false; }
};

} // namespace

TEST(Translation, EachFunctionAsksItsOwnContext)
{
    EXPECT_EQ(xkqTr("Confirm"), "Confirm"); // untranslated texts come back unchanged
    ContextTranslator translator;
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(xkqTr("Confirm"), "XKQ:Confirm");
    EXPECT_EQ(tvqTr("Confirm"), "TVQ:Confirm");
    EXPECT_EQ(jxpTr("Confirm"), "JXPEngine:Confirm");
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(jxpTr("Confirm"), "Confirm");
}
