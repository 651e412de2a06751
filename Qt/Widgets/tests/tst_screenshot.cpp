// Renders every editor kind, unit and bar-grade cells and the cell buttons into
// <build>/screenshots/widgets_editors.png, for a person to look at.
#include "CorvaneCellButtonOptions.h"
#include "CorvaneDiaDrawSymbol.h"
#include "CorvaneMeterDrawSymbol.h"
#include "GColorList.h"
#include "GFontList.h"
#include "GImageEditor.h"
#include "XKQCustomComboBox.h"
#include "XKQCustomLineEdit.h"
#include "XKQDateTimeEdit.h"
#include "XKQDoubleSpinBox.h"
#include "XKQLineButtonEdit.h"
#include "XKQLineWidthComboBox.h"
#include "XKQLongSpinBox.h"
#include "XKQPlainButtonEdit.h"
#include "XKQPlainTextEdit.h"
#include "XKQSpinBox.h"
#include "XKQWindowComboBox.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>

#include <gtest/gtest.h>

namespace {

// Grid cells drawn the way the default item delegate draws them.
class SymbolCells : public QWidget
{
public:
    // The five cells need 240 by 150, and the buttons beside them run from x 250 to 360, so
    // everything painted below fits into this minimum size.
    SymbolCells() { setMinimumSize(360, 200); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const QChar phi(0x03A6);
        const struct
        {
            QString text;
            // The kind selects the painter in the loop below. The scale is passed only to the
            // bar-grade painter, so its value has no effect in the kind 4 entries.
            int kind; // 4 unit painter, 3 bar-grade painter
            int scale;
        } cells[] = {{"12.5m2", 4, 100},
                     {"10M3 # 3", 4, 100},
                     {phi + QString("C12@200"), 3, 100},
                     {"2" + QString(phi) + "16+" + phi + "A8", 3, 100},
                     {phi + QString("E25 ") + phi + "18", 3, 200}};
        const int h = 30;
        for (int i = 0; i < 5; ++i) {
            // Cells are stacked without gaps: the fifth one, with i = 4, covers y 120 to 149.
            const QRect cell(0, i * h, 240, h);
            p.setPen(QColor(200, 200, 200));
            // drawRect() with a one-pixel pen reaches one pixel past the rectangle's width and
            // height. Shrinking it by one keeps the right and bottom lines inside the cell.
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            p.setPen(Qt::black);
            // The save and restore pair keeps the font, and whatever else a symbol painter changes
            // on p, from leaking into the next cell or the buttons.
            p.save();
            p.setFont(font());
            const QRect text = cell.adjusted(4, 4, -4, -4);
            if (cells[i].kind == 4)
                CorvaneMeterDrawSymbol::drawText(&p, cells[i].text, Qt::AlignLeft, text);
            else
                CorvaneDiaDrawSymbol::drawText(&p, cells[i].scale, cells[i].text,
                                               Qt::AlignLeft | Qt::AlignVCenter, text);
            p.restore();
        }
        // The buttons of cells that are not being edited.
        const QRect row(250, 0, 110, 24);
        // No button widgets are created here. Each helper fills a style option for a rectangle,
        // and the widget's style paints from that option; the three rectangles are 40 apart
        // vertically.
        QStyleOptionButton button;
        initButtonCellOption(&button, row, "...");
        style()->drawControl(QStyle::CE_PushButton, &button, &p, this);
        QStyleOptionComboBox combo;
        initComboBoxCellOption(&combo, row.translated(0, 40));
        style()->drawComplexControl(QStyle::CC_ComboBox, &combo, &p, this);
        QStyleOptionSpinBox spin;
        initSpinBoxCellOption(&spin, row.translated(0, 80));
        style()->drawComplexControl(QStyle::CC_SpinBox, &spin, &p, this);
    }
};

QImage sampleImage()
{
    QImage image(2000, 1500, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the background is filled before anything is
    // drawn on it.
    image.fill(QColor(230, 240, 255));
    QPainter p(&image);
    p.setBrush(QColor(40, 120, 200));
    p.drawEllipse(300, 200, 1400, 1100);
    return image;
}

TEST(Screenshot, EveryEditorKindAndSymbolCells)
{
    QWidget window;
    window.setWindowTitle("Cell editors");
    auto *grid = new QGridLayout(&window);
    int row = 0;
    // Rows wrap at nine, and the counter is shared by both columns. The nine editors added with
    // column 0 take rows 0 to 8, so the tenth starts again at row 0 in column 1. Adding or
    // removing an editor in the first group shifts the whole second column.
    const auto add = [&](const QString &label, QWidget *editor, int column = 0) {
        grid->addWidget(new QLabel(label), row % 9, column * 2);
        grid->addWidget(editor, row % 9, column * 2 + 1);
        editor->setMinimumWidth(200);
        ++row;
    };

    auto *text = new XKQPlainTextEdit;
    text->setText("plain text (kind 2)");
    // The fixed height of 26 keeps the grid layout from stretching the editor, which gives it
    // about the height of a single text line.
    text->setFixedHeight(26);
    add("Text", text);
    auto *line = new XKQCustomLineEdit;
    line->setText("line edit (kind 3)");
    add("Line", line);
    auto *plainButton = new XKQPlainButtonEdit;
    plainButton->setText("button edit (kind 4)");
    plainButton->setFixedHeight(26);
    add("Plain button", plainButton);
    auto *lineButton = new XKQLineButtonEdit;
    lineButton->setText("C:/drawings/a.dwg");
    lineButton->setFixedHeight(26);
    add("Line button", lineButton);
    auto *dateTime = new XKQDateTimeEdit(QDateTime(QDate(2026, 12, 13), QTime(9, 30)));
    dateTime->setCalendarPopup(true);
    add("Date time", dateTime);
    auto *image = new GImageEditor;
    image->setFixedHeight(60);
    add("Image", image);
    auto *fonts = new GFontList;
    fonts->setCurrentFont(QFont("DejaVu Serif"));
    add("Font", fonts);
    auto *colors = new GColorList;
    colors->setFixedHeight(26);
    add("Colour", colors);
    auto *widths = new XKQLineWidthComboBox(&window);
    add("Line width", widths);

    auto *integer = new xkq::XKQSpinBox;
    // This is one above the smallest 32-bit int, so it shows the longest kind of value the box has
    // to fit: a sign and ten digits.
    integer->setValue(-2147483647);
    add("Int (kind 1)", integer, 1);
    auto *arrows = new xkq::XKQSpinBox;
    arrows->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    arrows->setValue(42);
    add("Int (kind 14)", arrows, 1);
    auto *floating = new xkq::XKQDoubleSpinBox;
    // Shown with only two decimals this value would read as 0.00, so the picture reveals how the
    // box presents very small numbers.
    floating->setValue(1e-20);
    add("Double", floating, 1);
    auto *wide = new xkq::XKQLongSpinBox(QMetaType::UInt);
    // This is the largest 32-bit unsigned value, 2^32 - 1, which a box based on int could not
    // hold.
    wide->setValue(4294967295u);
    add("Unsigned", wide, 1);
    auto *lookup = new XKQCustomComboBox;
    lookup->addItems({"C30 concrete", "C35 concrete"});
    add("Lookup", lookup, 1);
    auto *window1 = new XKQWindowComboBox;
    window1->setText("window combo");
    window1->setFixedHeight(26);
    add("Window combo", window1, 1);
    auto *window2 = new XKQWindowComboBox;
    window2->setButtonKind(XKQWindowComboBox::EllipsisButton);
    window2->setText("ellipsis button");
    window2->setFixedHeight(26);
    add("Window combo ...", window2, 1);
    auto *cells = new SymbolCells;
    // The seven editors of the second column fill rows 0 to 6, so row 7 is the first free one. The
    // cells are added directly, not through add(), because they span three rows.
    grid->addWidget(new QLabel("Symbol cells"), 7, 2);
    grid->addWidget(cells, 7, 3, 3, 1);

    window.resize(900, 420);
    window.show();
    // Handling the pending events lets the layout give the editors their sizes before the image,
    // line width and colour are set on them.
    QApplication::processEvents();
    image->setImage(sampleImage());
    widths->setLineWidth(2);
    // addColor() returns the index of the new entry, which is then made the current one.
    colors->setCurrentColorIndex(colors->addColor(QColor(255, 128, 0)));
    // The second round lets updates queued by these three calls run before the picture is taken.
    QApplication::processEvents();

    const QDir folder(QStringLiteral(LOFTWISE_SCREENSHOT_DIR));
    // mkpath(".") creates the folder itself with any missing parents, and also succeeds when it
    // already exists.
    ASSERT_TRUE(folder.mkpath("."));
    // grab() renders the window and its children into a pixmap and does not copy the screen, so
    // other windows on top do not show up in it.
    const QImage shot = window.grab().toImage();
    ASSERT_TRUE(shot.save(folder.filePath("widgets_editors.png")));
    // The editor is only 60 high, yet it must still return the image at its full size and not a
    // scaled-down copy.
    EXPECT_EQ(image->image().size(), QSize(2000, 1500));
}

} // namespace
