/*
 * Checks that each translation function looks up its own context, using a translator whose answers
 * show the context, installed only for the middle of the test.
 */
#include "ContextTranslator.h"
#include "PrintQt.h"
#include "XKQTr.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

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
