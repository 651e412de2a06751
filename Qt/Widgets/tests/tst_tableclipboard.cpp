// Copy and paste of cell blocks: the clipboard text form and its round trip through the view.
#include "CorvaneClipboardText.h"
#include "CorvaneTableView.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QRandomGenerator>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// A tab separates columns and a line break separates rows in the joined text, so a cell may hold
// neither bare: the tab becomes a space, and a text with a line break is wrapped in quotes.
TEST(ClipboardText, CellTextsReplaceTabsAndQuoteMultiLineTexts)
{
    using CorvaneClipboardText::cellText;
    EXPECT_EQ(cellText(QStringLiteral("a\tb")), QStringLiteral("a b"));
    // The inner CRLF shrinks to a bare LF, which keeps it distinct from the CRLF between rows, and
    // each quote inside the wrapping pair is doubled.
    EXPECT_EQ(cellText(QStringLiteral("two\r\nlines \"q\"")),
              QStringLiteral("\"two\nlines \"\"q\"\"\""));
    EXPECT_EQ(cellText(QStringLiteral("\"A\" grade")), QStringLiteral("\"\"\"A\"\" grade\""))
        << "a leading quote is quoted too, so that pasting gives it back";
    EXPECT_EQ(cellText(QVariant()), QString());
    // This variant has the type int but holds no value; plain conversion to a string would give 0,
    // so null must be told apart before converting.
    EXPECT_EQ(cellText(QVariant(QVariant::Int)), QString()) << "a null number is empty";
    // A time of exactly midnight is dropped and leaves the bare date, while 08:30 below is written
    // out with its seconds.
    EXPECT_EQ(cellText(QDateTime(QDate(2026, 5, 1), QTime(0, 0))), QStringLiteral("2026-05-01"));
    EXPECT_EQ(cellText(QDateTime(QDate(2026, 5, 1), QTime(8, 30))),
              QStringLiteral("2026-05-01 08:30:00"));
}

// Whatever a cell holds (quotes, line breaks of both kinds, empty texts), parsing the joined
// texts gives the cells back, with either line end between rows.
TEST(ClipboardText, ParsingUndoesJoiningForBothLineEnds)
{
    // No piece holds a tab, because cellText turns it into a space and the cell could not come
    // back unchanged.
    const QStringList pieces{"",       "plain",    "say \"hi\"", "two\nlines", "\"quoted\"",
                             "a\r\nb", " spaced ", "\"",         "x\"\"y"};
    // The fixed seed builds the same 300 tables on each run, so a failing round can be repeated.
    QRandomGenerator random(11);
    for (int round = 0; round < 300; ++round) {
        QVector<QStringList> cells;
        QVector<QStringList> texts;
        const int rows = 1 + random.bounded(4);
        const int columns = 1 + random.bounded(4);
        for (int r = 0; r < rows; ++r) {
            QStringList row, textRow;
            for (int c = 0; c < columns; ++c) {
                QString value = pieces[random.bounded(pieces.size())];
                // A last row of one empty cell reads as a final line break, which adds no row.
                if (r == rows - 1 && columns == 1 && value.isEmpty())
                    value = QStringLiteral("end");
                row << CorvaneClipboardText::cellText(value);
                // The expected text differs from the value just encoded in one respect: cellText
                // folds CRLF to LF, so a\r\nb has to come back as a\nb.
                value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                textRow << value;
            }
            cells << row;
            texts << textRow;
        }
        const QString joined = CorvaneClipboardText::join(cells);
        EXPECT_EQ(CorvaneClipboardText::parse(joined), texts) << joined.toStdString();
        QString unixEnds = joined;
        // This changes row ends alone, since cellText has already reduced the breaks inside cells
        // to LF. The parser must then tell the two apart by the quotes.
        unixEnds.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(CorvaneClipboardText::parse(unixEnds), texts) << "with \\n line ends";
        EXPECT_EQ(CorvaneClipboardText::parse(joined + QStringLiteral("\r\n")), texts)
            << "a final line break adds no row";
    }
}

// A table of 6 rows and 4 columns in which each cell's text is its row digit followed by its
// column digit, so 32 is row 3, column 2, and an untouched or misplaced cell shows at once.
class ClipboardFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setRowCount(6);
        model.setColumnCount(4);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("%1%2").arg(r).arg(c)));
        view.setModel(&model);
        view.setAllowCopy(true);
        view.setAllowPaste(true);
        view.resize(400, 300);
    }

    // By default the block replaces the selection; passing plain Select adds to it, as a Ctrl
    // click does.
    void select(int top, int left, int bottom, int right,
                QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect)
    {
        view.selectionModel()->select(
            QItemSelection(model.index(top, left), model.index(bottom, right)), flags);
    }

    QString text(int row, int column) const { return model.index(row, column).data().toString(); }

    // Declared before the view so that it is destroyed after it, and the view never outlives its
    // model.
    QStandardItemModel model;
    CorvaneTableView view;
};

TEST_F(ClipboardFixture, CopyThenPasteRestoresQuotesTabsAndLineBreaks)
{
    model.setData(model.index(0, 0), QStringLiteral("say \"hi\"\nthere"));
    model.setData(model.index(0, 1), QStringLiteral("x\"y"));
    model.setData(model.index(1, 0), QStringLiteral("two\r\nlines"));
    select(0, 0, 1, 1);
    const QString copied = view.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), copied);
    // One selected cell is enough as a target: the 2 by 2 block spreads right and down from it to
    // (4, 3).
    select(3, 2, 3, 2);
    view.paste();
    EXPECT_EQ(text(3, 2), QStringLiteral("say \"hi\"\nthere"));
    EXPECT_EQ(text(3, 3), QStringLiteral("x\"y"));
    EXPECT_EQ(text(4, 2), QStringLiteral("two\nlines"));
    EXPECT_EQ(text(4, 3), QStringLiteral("11"));
}

TEST_F(ClipboardFixture, CopyReadsEachCellOfColumnAndCtrlSelections)
{
    view.selectionModel()->select(QItemSelection(model.index(0, 1), model.index(5, 1)),
                                  QItemSelectionModel::ClearAndSelect |
                                      QItemSelectionModel::Columns);
    EXPECT_EQ(view.copy(), QStringLiteral("01\r\n11\r\n21\r\n31\r\n41\r\n51"));
    select(0, 0, 0, 0);
    select(2, 2, 2, 2, QItemSelectionModel::Select); // a Ctrl-added cell
    // The copied block is the rectangle around both cells, rows 0 to 2 by columns 0 to 2. Cells in
    // it that are not selected become empty texts, so the middle row is just two tabs.
    EXPECT_EQ(view.copy(), QStringLiteral("00\t\t\r\n\t\t\r\n\t\t22"));
    view.hideRow(1);
    select(0, 0, 2, 1);
    EXPECT_EQ(view.copy(), QStringLiteral("00\t01\r\n20\t21")) << "hidden rows are left out";
}

// A selection whose first row and column are hidden takes the block from its first shown cell.
TEST_F(ClipboardFixture, PasteStartsAtTheFirstShownCellOfTheSelection)
{
    view.hideRow(2);
    view.hideColumn(1);
    QApplication::clipboard()->setText(QStringLiteral("p\tq"));
    // With row 2 and column 1 hidden, the first shown cell of this selection is (3, 2), and p and
    // q land there and to its right.
    select(2, 1, 4, 3);
    view.paste();
    EXPECT_EQ(text(2, 1), QStringLiteral("21")) << "the hidden corner takes nothing";
    EXPECT_EQ(text(3, 2), QStringLiteral("p"));
    EXPECT_EQ(text(3, 3), QStringLiteral("q"));
}

TEST_F(ClipboardFixture, PasteStopsAtTheTableEndAndSelectsWhatItWrote)
{
    // The final line break adds no third row. Pasting at row 5, the last one, leaves room for a, b
    // and c in columns 1 to 3, while d, e and f have nowhere to go.
    QApplication::clipboard()->setText(QStringLiteral("a\tb\tc\nd\te\tf\n"));
    select(5, 1, 5, 1);
    view.paste();
    EXPECT_EQ(text(5, 1), QStringLiteral("a"));
    EXPECT_EQ(text(5, 3), QStringLiteral("c"));
    const QModelIndexList selected = view.selectionModel()->selectedIndexes();
    EXPECT_EQ(selected.size(), 3);
}

// Each pasted cell is offered to the write veto with the text it would receive, so a handler
// can refuse the values it does not accept while the others land.
TEST_F(ClipboardFixture, PasteOffersEachPastedValueToTheWriteVeto)
{
    QStringList offered;
    QObject::connect(&view, &CorvaneAbstractItemView::onCommitEditor,
                     [&](const QModelIndex &, const QVariant &value, bool &commit) {
                         // The values are recorded in the order they are offered, left to right,
                         // and the answer goes back through the commit reference.
                         offered << value.toString();
                         commit = value.toString() != QLatin1String("bad");
                     });
    QApplication::clipboard()->setText(QStringLiteral("ok\tbad"));
    select(1, 1, 1, 1);
    view.paste();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("ok"), QStringLiteral("bad")}));
    EXPECT_EQ(text(1, 1), QStringLiteral("ok"));
    EXPECT_EQ(text(1, 2), QStringLiteral("12")) << "the refused value did not land";
}

} // namespace
