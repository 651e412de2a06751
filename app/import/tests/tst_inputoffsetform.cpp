// The offset and rotation dialog: its rows by mode, numbers typed as a comma locale writes
// them, the ranges' clamping, and its place above the opener's window.
#include "DLXInputOffsetForm.h"

#include "CommaDecimalLocale.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Types as a user would, through the box's validator, instead of calling setValue(). Selecting all
// first makes the text replace the value shown, and interpretText() takes it over without Enter or
// a change of focus.
void typeInto(QDoubleSpinBox *box, const QString &text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
    box->interpretText();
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
    // In rotate mode there is no second box, yet secondValue() still answers 0, so a caller can
    // read both values without asking for the mode.
    EXPECT_EQ(rotate.secondSpinBox(), nullptr);
    EXPECT_EQ(rotate.secondValue(), 0.0);
    EXPECT_EQ(rotate.findChildren<QLabel *>().first()->text(),
              QStringLiteral("Rotation Angle(degree):"));
}

TEST(InputOffsetForm, TakesNumbersAsTheUsersLocaleWritesThem)
{
    CommaDecimalLocale commaLocale;
    // Comes before the default locale is changed, so leaving the test here has nothing to restore.
    ASSERT_TRUE(commaLocale.isActive());
    const QLocale previous;
    // Set before any form is built, because widgets take up the default locale when they are
    // created.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    // Eight offsets and eight angles as a user of a decimal-comma locale types them.
    const std::pair<const char *, double> offsets[] = {
        {"0", 0},           {"12,5", 12.5},           {"-12,5", -12.5},     {"0,25", 0.25},
        {"3,14159", 3.14}, {"999999,99", 999999.99}, {"1000000", 1000000}, {"-1000000", -1000000},
    };
    const std::pair<const char *, double> angles[] = {
        {"90", 90},   {"-90", -90},   {"0,5", 0.5},   {"359,99", 359.99},
        {"360", 360}, {"-360", -360}, {"45,25", 45.25}, {"-0,01", -0.01},
    };
    // The boxes keep two decimals, so "3,14159" ends as 3.14. The two millions are the ends of the
    // range and are still accepted.
    for (const auto &[typed, value] : offsets) {
        DLXInputOffsetForm offset(nullptr, DLXInputOffsetForm::Offset);
        typeInto(offset.firstSpinBox(), QLatin1String(typed));
        typeInto(offset.secondSpinBox(), QLatin1String(typed));
        EXPECT_DOUBLE_EQ(offset.firstValue(), value) << typed;
        EXPECT_DOUBLE_EQ(offset.secondValue(), value) << typed;
    }
    for (const auto &[typed, value] : angles) {
        DLXInputOffsetForm rotate(nullptr, DLXInputOffsetForm::Rotate);
        typeInto(rotate.firstSpinBox(), QLatin1String(typed));
        EXPECT_DOUBLE_EQ(rotate.firstValue(), value) << typed;
        EXPECT_DOUBLE_EQ(rotate.secondValue(), 0.0);
    }
    // Values from elsewhere are clamped to the ranges.
    DLXInputOffsetForm clamped(nullptr, DLXInputOffsetForm::Rotate);
    // 400 becomes 360, the nearest end of the range; it is not turned round to 40.
    clamped.firstSpinBox()->setValue(400);
    EXPECT_DOUBLE_EQ(clamped.firstValue(), 360.0);
    DLXInputOffsetForm far(nullptr, DLXInputOffsetForm::Offset);
    far.secondSpinBox()->setValue(2000000);
    EXPECT_DOUBLE_EQ(far.secondValue(), 1000000.0);
    DLXInputOffsetForm shown(nullptr, DLXInputOffsetForm::Offset);
    shown.firstSpinBox()->setValue(1234.5);
    // Two decimals, a comma and no thousands separator, so not "1.234,50".
    EXPECT_EQ(shown.firstSpinBox()->text(), QStringLiteral("1234,50"));
    // The default locale is shared by the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(previous);
}

TEST(InputOffsetForm, IsTopLevelAboveTheOpenersWindow)
{
    QWidget opener;
    auto *button = new QWidget(&opener);
    // The opener passed in is a button inside the window, so the form has to find the button's
    // window by itself.
    DLXInputOffsetForm form(button, DLXInputOffsetForm::Rotate);
    EXPECT_EQ(form.parentWidget(), nullptr);
    // The form has not been shown, so its native window must already have been made by the
    // constructor; without one there would be nothing to set the transient parent on.
    ASSERT_NE(form.windowHandle(), nullptr);
    EXPECT_EQ(form.windowHandle()->transientParent(), opener.windowHandle());
    form.reject();
    EXPECT_EQ(form.result(), QDialog::Rejected);
}
