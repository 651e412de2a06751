// The record grid on screen over Project.RGF: its item model, its delegate and its table view.
#include "CorvaneFooterBodyModel.h"
#include "CorvaneMultiHeaderView.h"
#include "GridSourceFixture.h"
#include "RecordGridFixture.h"
#include "TVQCellEditors.h"
#include "TVQCustomRowNode.h"
#include "TVQException.h"
#include "TVQRecordDataSourceModel.h"
#include "TVQRecordFieldSettings.h"
#include "TVQRecordGridDataSource.h"
#include "TVQRecordGridSetting.h"
#include "TVQRecordItemDelegate.h"
#include "TVQRecordTableView.h"
#include "XKQDialogs.h"
#include "XKQLineButtonEdit.h"
#include "XKQMessageBox.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Three rows (project, note, item) of two columns under one caption row and column.
struct RecordGridViewTest : ::testing::Test, gridsource::RecordGridModel
{
    std::unique_ptr<TVQRecordDataSourceModel> model = std::make_unique<TVQRecordDataSourceModel>();
    // Kept alive by the model's reference.
    TVQRecordGridDataSource *grid = newGrid();
    QStringList prompts;
    XKQMessageBoxHandler previousHandler;

    void SetUp() override
    {
        add(items, "Name", QStringLiteral("Beam"));
        model->setDataSource(grid);
        previousHandler = setMessageBoxHandler([this](const XKQMessageBoxRequest &request) {
            prompts << request.title + QLatin1Char(':') + request.text;
            return int(QMessageBox::Ok);
        });
    }
    void TearDown() override
    {
        setMessageBoxHandler(previousHandler);
        model.reset();
    }

    static TVQRecordGridDataSource *newGrid()
    {
        auto *grid = new TVQRecordGridDataSource;
        grid->loadRecordGridSetting(gridsource::dataFile(QStringLiteral("Project.RGF")));
        return grid;
    }
    void open(TVQRecordGridDataSource *source)
    {
        source->setViewList(views());
        source->setActive(true);
    }
    QString projectName() const { return projects.record(0).asString(QStringLiteral("Name")); }
    QString itemName() const { return items.record(0).asString(QStringLiteral("Name")); }
};

TEST_F(RecordGridViewTest, TheModelAnswersFromTheGridThroughEditsResetsAndRebinding)
{
    QAbstractItemModelTester tester(model.get(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    open(grid);
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 0) << "the record grid is flat";
    EXPECT_EQ(model->columnCount(model->index(0, 0)), 2);
    EXPECT_FALSE(model->index(0, 0, model->index(0, 0)).isValid());
    EXPECT_FALSE(model->parent(model->index(1, 1)).isValid());

    const QModelIndex name = model->index(0, 0);
    EXPECT_EQ(model->data(name).toString(), QStringLiteral("Tower"));
    EXPECT_EQ(model->data(name, Qt::EditRole).toString(), QStringLiteral("Tower"));
    EXPECT_EQ(model->data(name, Qt::FontRole).value<QFont>().pointSize(), 11);
    EXPECT_EQ(model->data(name, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0x80));
    EXPECT_EQ(model->data(model->index(1, 1), Qt::TextAlignmentRole).toInt(), 0x0A | 0x28);
    EXPECT_EQ(model->data(name, TVQRecordDataSourceModel::CornerTextRole).toString(),
              QStringLiteral("No."));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
    EXPECT_EQ(model->headerData(2, Qt::Vertical).toString(), QStringLiteral("3"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 0x09 | 0x80);
    EXPECT_EQ(model->flags(name), Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    EXPECT_EQ(model->cellField(name, Qt::EditRole).fieldName(), QStringLiteral("Name"));
    EXPECT_FALSE(model->cellField(name, Qt::DisplayRole));

    // Writes: the display role is refused, the shown value is no change, an edit is written.
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(model->setData(name, QStringLiteral("Spire"), Qt::DisplayRole));
    EXPECT_TRUE(model->setData(name, QStringLiteral("Tower")));
    EXPECT_TRUE(model->setData(name, QStringLiteral("Spire")));
    EXPECT_EQ(projectName(), QStringLiteral("Spire"));
    EXPECT_EQ(changed.count(), 2);

    // Closing, opening and loading the setting again reset the model.
    QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
    grid->setActive(false);
    EXPECT_FALSE(model->data(name).isValid());
    grid->setActive(true);
    EXPECT_EQ(model->data(name).toString(), QStringLiteral("Spire"));
    EXPECT_EQ(resets.count(), 2);

    // Binding the same grid again changes nothing: one observer, one reference.
    model->setDataSource(grid);
    grid->setActive(false);
    EXPECT_EQ(resets.count(), 3);
    EXPECT_EQ(grid->retain(), 2);
    grid->release();

    // Another grid and none: the model resets around each switch.
    auto *other = newGrid();
    QSignalSpy aboutToReset(model.get(), &QAbstractItemModel::modelAboutToBeReset);
    model->setDataSource(other);
    EXPECT_EQ(aboutToReset.count(), 1) << "views drop their indexes before the old grid goes";
    open(other);
    EXPECT_EQ(model->data(model->index(2, 0)).toString(), QStringLiteral("Beam"));
    model->setDataSource(nullptr);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->columnCount(), 0);
    EXPECT_FALSE(model->data(name).isValid());
    EXPECT_FALSE(model->headerData(0, Qt::Horizontal).isValid());
    grid = nullptr;
}

TEST_F(RecordGridViewTest, IndexesOfOtherModelsOrOutsideTheGridAnswerNothing)
{
    open(grid);
    QStandardItemModel foreign(3, 2);
    const QModelIndex stranger = foreign.index(0, 0);
    const QModelIndex outside = model->index(7, 0);
    for (const QModelIndex &index : {stranger, outside}) {
        EXPECT_FALSE(model->data(index).isValid());
        EXPECT_EQ(model->flags(index), Qt::NoItemFlags);
        EXPECT_FALSE(model->setData(index, QStringLiteral("x")));
        EXPECT_EQ(model->rowNode(index), nullptr);
    }
    EXPECT_EQ(projectName(), QStringLiteral("Tower"));
}

// Any cell handed over moves the grid's current row to the cell's row node (none past the rows);
// the grid keeps its column when the cell's column is not one of its own. Either way the
// position comes back to the views.
TEST_F(RecordGridViewTest, ACellHandedOverMovesTheCurrentRowEvenOutsideTheGrid)
{
    open(grid);
    ASSERT_EQ(grid->childNode(nullptr, 7), nullptr);
    struct Case
    {
        int row, column; // -1: an invalid index
        int currentRow;  // -1: no current row
        int currentColumn;
    };
    // The grid has 3 rows and 2 columns: row 7 and columns 2 and 5 lie past them.
    const Case cases[] = {
        {2, 0, 2, 0}, {1, 2, 1, 1}, {7, 0, -1, 0}, {7, 5, -1, 1}, {-1, -1, -1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("cell %1, %2").arg(c.row).arg(c.column).toStdString());
        grid->setCurrent(grid->childNode(nullptr, 0), 1);
        QSignalSpy told(model.get(), SIGNAL(currentChanged(QModelIndex)));
        model->setCurrentIndex(c.row < 0 ? QModelIndex() : model->index(c.row, c.column));
        EXPECT_EQ(grid->currentNode(),
                  c.currentRow < 0 ? nullptr : grid->childNode(nullptr, c.currentRow));
        EXPECT_EQ(grid->currentColumn(), c.currentColumn);
        ASSERT_EQ(told.count(), 1);
        EXPECT_EQ(told.first().first().value<QModelIndex>(),
                  c.currentRow < 0 ? QModelIndex() : model->index(c.currentRow, c.currentColumn));
    }
}

// A grid whose variable of one name cannot be read.
struct FailingGrid : TVQRecordGridDataSource
{
    void queryVarValue(void *row, int colNo, int reservedNo, const JXPVarNode &var) override
    {
        if (var.varName() == QLatin1String("Name"))
            throw TVQException(QStringLiteral("The variable cannot be read"), -1);
        TVQRecordGridDataSource::queryVarValue(row, colNo, reservedNo, var);
    }
};

// A write the grid refuses with an error shows the error in the prompt box and changes nothing.
TEST_F(RecordGridViewTest, ARefusedWriteReachesThePrompt)
{
    // The item cell's save rule reads a variable that fails.
    QFile original(gridsource::dataFile(QStringLiteral("Project.RGF")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray text = original.readAll();
    text.replace("@EditText + '!'", "@EditText + Name");
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Failing.RGF"));
    QFile copy(file);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(text) == text.size());
    copy.close();
    grid = new FailingGrid;
    grid->loadRecordGridSetting(file);
    model->setDataSource(grid);
    open(grid);
    const QModelIndex item = model->index(2, 0);
    EXPECT_FALSE(model->setData(item, QStringLiteral("Girder")));
    EXPECT_EQ(itemName(), QStringLiteral("Beam"));
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts.first().contains(QStringLiteral("save rule")))
        << prompts.first().toStdString();
}

TEST_F(RecordGridViewTest, TheDelegatePicksEditorsByStyleAndField)
{
    open(grid);
    TVQRecordItemDelegate delegate;
    delegate.setModel(model.get());
    struct Case
    {
        int row, column;
        CorvaneDefaultItemDelegate::GDataType kind;
        bool readOnly;
    };
    const Case cases[] = {
        {0, 0, CorvaneDefaultItemDelegate::gdtAuto, false},          // a text field
        {0, 1, CorvaneDefaultItemDelegate::gdtNone, false},          // an expression
        {2, 0, CorvaneDefaultItemDelegate::gdtLineButtonEdit, true}, // edit style 4
        {1, 0, CorvaneDefaultItemDelegate::gdtAuto, false},          // the note
        {5, 0, CorvaneDefaultItemDelegate::gdtNone, false},          // outside the grid
    };
    // A grid with total rows shows its body through a footer model: the hooks get the grid
    // model's own index, the only kind the grid model answers for.
    CorvaneFooterBodyModel body(model.get());
    body.setFooterRowCount(0);
    for (const Case &c : cases) {
        for (const QModelIndex &shown :
             {model->index(c.row, c.column), body.index(c.row, c.column)}) {
            bool readOnly = false;
            const QModelIndex index = CorvaneDefaultItemDelegate::dataIndex(shown);
            EXPECT_EQ(delegate.dataType(index, readOnly), c.kind) << c.row << "," << c.column;
            EXPECT_EQ(readOnly, c.readOnly) << c.row << "," << c.column;
        }
    }
    // Unmapped, the body's index names no row of the grid: the cell would get no editor.
    bool unmappedReadOnly = false;
    EXPECT_EQ(delegate.dataType(body.index(0, 0), unmappedReadOnly),
              CorvaneDefaultItemDelegate::gdtNone);
    // The record grid swaps the read-only combo box styles of other grids.
    bool readOnly = false;
    EXPECT_EQ(tvq::editorKindOfStyle(2, tvq::EditorTable::RecordGrid, readOnly),
              CorvaneDefaultItemDelegate::gdtComboBox);
    EXPECT_FALSE(readOnly);
    EXPECT_EQ(tvq::editorKindOfStyle(3, tvq::EditorTable::RecordGrid, readOnly),
              CorvaneDefaultItemDelegate::gdtComboBox);
    EXPECT_TRUE(readOnly);
    // A locked note cannot be edited at all.
    notes.record(0).setAsString(QStringLiteral("Text"), QStringLiteral("Locked"));
    readOnly = false;
    EXPECT_EQ(delegate.dataType(model->index(1, 0), readOnly), CorvaneDefaultItemDelegate::gdtNone);
}

// The memo dialog is titled with the row's caption; with the button editor gone when it closes,
// the text is written into the cell.
TEST_F(RecordGridViewTest, MemoTextReachesTheCellWhenTheEditorIsGone)
{
    open(grid);
    TVQRecordItemDelegate delegate;
    delegate.setModel(model.get());
    XKQDialogAnswers answers;
    QString caption;
    answers.onExec([&](QDialog &dialog) {
        caption = dialog.windowTitle();
        dialog.findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Girder"));
        return int(QDialog::Accepted);
    });
    const QModelIndex item = model->index(2, 0);
    {
        XKQLineButtonEdit editor;
        delegate.initButtonEdit(&editor, item);
        EXPECT_TRUE(editor.isReadOnly()) << "the item cell opens a form";
    }
    delegate.doEllipsisButtonClicked(item);
    EXPECT_TRUE(caption.contains(QStringLiteral("3")));
    EXPECT_EQ(itemName(), QStringLiteral("Girder!")) << "through the cell's save rule";
}

struct RecordTableViewTest : RecordGridViewTest
{
    TVQRecordTableView view;

    void SetUp() override
    {
        RecordGridViewTest::SetUp();
        open(grid);
        view.resize(360, 150);
        view.setModel(model.get());
        view.show();
        QApplication::processEvents();
    }
    // The view's current cell and the grid's current position name the same row and column.
    void expectInStep(int row, int column)
    {
        EXPECT_EQ(view.dataIndex(view.currentIndex()), model->index(row, column));
        EXPECT_EQ(grid->currentNode(), grid->childNode(nullptr, row));
        EXPECT_EQ(grid->currentColumn(), column);
    }
};

TEST_F(RecordTableViewTest, TheViewIsLaidOutByTheSetting)
{
    ASSERT_TRUE(qobject_cast<CorvaneMultiHeaderView *>(view.horizontalHeader()));
    ASSERT_TRUE(qobject_cast<CorvaneMultiHeaderView *>(view.verticalHeader()));
    EXPECT_TRUE(view.horizontalHeader()->isVisible());
    EXPECT_EQ(view.columnWidth(0), 120);
    EXPECT_EQ(view.columnWidth(1), 140);
    EXPECT_EQ(view.rowHeight(0), 21);
    EXPECT_EQ(view.rowHeight(1), 22);
    EXPECT_EQ(view.verticalHeader()->width(), 40) << "as wide as the caption column";
    EXPECT_EQ(view.fixedRowCount(), 1);
    EXPECT_TRUE(qobject_cast<TVQRecordItemDelegate *>(view.itemDelegate()));
    EXPECT_EQ(view.recordModel(), model.get());
}

TEST_F(RecordTableViewTest, TheFillHandleLineColourAndHeaderGradientComeFromTheSetting)
{
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        TVQRecordGridSetting *setting = grid->recordGridSetting();
        setting->setOption(goCellFilling, on);
        setting->setOption(goAllow3DStyle, on);
        setting->setGridLineColor(on ? 0x00102030 : 0x00405060);
        view.setModel(model.get());
        const QColor line = on ? QColor(0x30, 0x20, 0x10) : QColor(0x60, 0x50, 0x40);
        EXPECT_EQ(view.showSelectionFrame(), on);
        EXPECT_EQ(view.gridColor(), line);
        for (CorvaneHeaderView *header : {view.horizontalHeader(), view.verticalHeader()}) {
            EXPECT_EQ(header->gridLineColor(), line);
            EXPECT_EQ(header->gradient(), on);
        }
    }
}

// The caption headers are made when the model is set; the sizing and moving options reach them,
// and the row header takes the caption column's width, also none.
TEST_F(RecordTableViewTest, TheCaptionHeadersTakeTheSizingOptionsAndTheCaptionWidth)
{
    TVQRecordGridSetting *setting = grid->recordGridSetting();
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        setting->setOption(goColSizing, on);
        setting->setOption(goRowSizing, on);
        setting->setOption(goColMoving, on);
        setting->setColWidth(0, on ? 40 : 0);
        view.setModel(model.get());
        const auto mode = on ? CorvaneHeaderView::Interactive : CorvaneHeaderView::Fixed;
        EXPECT_EQ(view.horizontalHeader()->sectionResizeMode(0), mode);
        EXPECT_EQ(view.verticalHeader()->sectionResizeMode(0), mode);
        EXPECT_EQ(view.horizontalHeader()->sectionsMovable(), on);
        EXPECT_EQ(view.verticalHeader()->maximumWidth(), on ? 40 : 0);
    }
    view.setSectionOrderEnabled(true);
    EXPECT_EQ(view.sectionOrder(), (QVector<int>{0, 1}));
    view.setSectionOrderEnabled(false);
    EXPECT_TRUE(view.sectionOrder().isEmpty());
}

TEST_F(RecordTableViewTest, EditsReachTheGridAndTheCurrentCellStaysInStep)
{
    view.setCurrentIndex(model->index(0, 0));
    expectInStep(0, 0);
    QTest::keyClick(view.viewport(), Qt::Key_Down);
    expectInStep(1, 0);
    QTest::keyClick(view.viewport(), Qt::Key_Right);
    expectInStep(1, 1);

    // A position set elsewhere moves the view.
    grid->setCurrent(grid->childNode(nullptr, 2), 0);
    expectInStep(2, 0);

    // Editing the project's name writes it into the project.
    const QModelIndex name = model->index(0, 0);
    view.setCurrentIndex(name);
    view.edit(view.viewIndexOf(name));
    QWidget *editor = view.indexWidget(view.viewIndexOf(name));
    ASSERT_NE(editor, nullptr);
    auto *text = qobject_cast<QPlainTextEdit *>(editor);
    ASSERT_NE(text, nullptr) << editor->metaObject()->className();
    text->setPlainText(QStringLiteral("Spire"));
    view.closeAndCommitData(view.viewIndexOf(name), true);
    EXPECT_EQ(projectName(), QStringLiteral("Spire"));
    EXPECT_EQ(model->data(name).toString(), QStringLiteral("Spire"));
    expectInStep(0, 0);
    EXPECT_TRUE(prompts.isEmpty());
}

// The project-information grid as a user sees it.
TEST_F(RecordTableViewTest, ProjectInformationPicture)
{
    notes.record(0).setAsString(QStringLiteral("Text"), QStringLiteral("Locked"));
    view.setCurrentIndex(model->index(1, 1));
    QApplication::processEvents();
    const QString folder =
        QDir(QStringLiteral(LOFTWISE_BINARY_DIR)).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(folder);
    const QImage image = view.grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("record_grid_project.png"))));
}

} // namespace
