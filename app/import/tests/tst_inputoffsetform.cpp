// The offset and rotation dialog: its rows by mode, numbers typed with a decimal point under a
// comma locale, the ranges' clamping, and its place above the opener's window.
#include "DLXInputOffsetForm.h"

#include "CommaDecimalLocale.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

double typedValue(QDoubleSpinBox *box, const QString &text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
    box->interpretText();
    return box->value();
}

} // namespace

TEST(InputOffsetForm, ShowsTwoOffsetRowsOrOneAngleRow)
{
    DLXInputOffsetForm offset(nullptr, DLXInputOffsetForm::Offset);
    EXPECT_EQ(offset.windowTitle(), QStringLiteral("Offset"));
    EXPECT_EQ(offset.findChildren<QDoubleSpinBox *>().size(), 2);
    EXPECT_FALSE(offset.windowFlags() & Qt::WindowContextHelpButtonHint);

    DLXInputOffsetForm rotate(nullptr, 7); // any mode but Offset rotates
    EXPECT_EQ(rotate.windowTitle(), QStringLiteral("Rotate"));
    EXPECT_EQ(rotate.findChildren<QDoubleSpinBox *>().size(), 1);
    EXPECT_EQ(rotate.secondSpinBox(), nullptr);
    EXPECT_EQ(rotate.secondValue(), 0.0);
    EXPECT_EQ(rotate.findChildren<QLabel *>().first()->text(),
              QStringLiteral("Rotation Angle(degree):"));
}

TEST(InputOffsetForm, TakesNumbersWithADecimalPointUnderACommaLocale)
{
    CommaDecimalLocale commaLocale;
    ASSERT_TRUE(commaLocale.isActive());
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    struct Case
    {
        const char *typed;
        double offset; // in the offset rows
        double angle;  // in the angle row
    };
    const Case cases[] = {
        {"0", 0, 0},
        {"12.5", 12.5, 12.5},
        {"-12.5", -12.5, -12.5},
        {"0.25", 0.25, 0.25},
        {"-0.01", -0.01, -0.01},
        {"359.99", 359.99, 359.99},
        {"360", 360, 360},
        {"-360", -360, -360},
        {"400", 400, 360},
        {"-400", -400, -360},
        {"2000", 2000, 360},
        {"999999.99", 999999.99, 360},
        {"1000000", 1000000, 360},
        {"2000000", 1000000, 360},
        {"-2000000", -1000000, -360},
        {"3.14159", 3.14, 3.14}, // two decimals
    };
    for (const Case &c : cases) {
        DLXInputOffsetForm offset(nullptr, DLXInputOffsetForm::Offset);
        EXPECT_DOUBLE_EQ(typedValue(offset.firstSpinBox(), QLatin1String(c.typed)), c.offset)
            << c.typed;
        EXPECT_DOUBLE_EQ(typedValue(offset.secondSpinBox(), QLatin1String(c.typed)), c.offset)
            << c.typed;
        EXPECT_DOUBLE_EQ(offset.firstValue(), c.offset);
        EXPECT_DOUBLE_EQ(offset.secondValue(), c.offset);
        DLXInputOffsetForm rotate(nullptr, DLXInputOffsetForm::Rotate);
        EXPECT_DOUBLE_EQ(typedValue(rotate.firstSpinBox(), QLatin1String(c.typed)), c.angle)
            << c.typed;
    }
    DLXInputOffsetForm shown(nullptr, DLXInputOffsetForm::Offset);
    shown.firstSpinBox()->setValue(1234.5);
    EXPECT_EQ(shown.firstSpinBox()->text(), QStringLiteral("1234.50"));
    QLocale::setDefault(previous);
}

TEST(InputOffsetForm, IsTopLevelAboveTheOpenersWindow)
{
    QWidget opener;
    auto *button = new QWidget(&opener);
    DLXInputOffsetForm form(button, DLXInputOffsetForm::Rotate);
    EXPECT_EQ(form.parentWidget(), nullptr);
    ASSERT_NE(form.windowHandle(), nullptr);
    EXPECT_EQ(form.windowHandle()->transientParent(), opener.windowHandle());
    form.reject();
    EXPECT_EQ(form.result(), QDialog::Rejected);
}
