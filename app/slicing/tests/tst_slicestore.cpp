// Saved slices in a project made in code: groups and slices in the project's tables, pictures
// kept with the project (and earlier ones in the per-user image folder), and the PDF of checked
// slices read back with poppler.
#include "DLXLocalDataProxy.h"
#include "DLXProject.h"
#include "DLXSlicePdfExport.h"
#include "DLXSliceStore.h"
#include "DataTestEnvironment.h"
#include "ExportReaders.h"
#include "IDLXDataProxy.h"
#include "OverLifecycles.h"
#include "ReadOnlyFolder.h"
#include "TVQDatabase.h"
#include "TVQEnums.h"
#include "TVQModel.h"
#include "TVQTables.h"
#include "ViewerTestProject.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString slicePicturesFolder()
{
    // The folder lies beside the one holding the test program and is created on demand. Unlike the
    // fixture's temporary folders it outlives the run, so the rendered page can be looked at
    // afterwards.
    QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures"));
    dir.mkpath(QStringLiteral("."));
    return dir.absolutePath();
}

// A picture as a slice viewer would save it: coloured blocks on the viewer's grey.
QImage slicePicture(const QSize &size, const QColor &block)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 200, 200));
    QPainter painter(&image);
    // The block starts a fifth across and a quarter down and is half the picture's size: for 320
    // by 240 it covers x 64 to 223 and y 60 to 179. It therefore holds the centre pixel that a
    // later test compares.
    painter.fillRect(QRect(QPoint(size.width() / 5, size.height() / 4), size / 2), block);
    painter.fillRect(QRect(QPoint(0, size.height() * 3 / 4), QSize(size.width(), 20)),
                     Qt::darkGreen);
    return image;
}

// Where a local project keeps the slice's picture: a stored file of the project.
QString keptPicturePath(quint64 projectId, quint64 sliceId)
{
    // The id is appended without a separator, so the folder must already end in one. The file name
    // is the bare id, with no extension.
    return DLXLocalDataProxy::projectFileFolder(projectId) + QString::number(sliceId);
}

// The names keep the order of the nodes, so comparing the lists checks the order of the groups as
// well as which ones are there.
QStringList sliceGroupNames(const DLXSliceStore &store,
                            const QVector<DLXSliceStore::GroupNode> &groups)
{
    QStringList names;
    for (const DLXSliceStore::GroupNode &group : groups)
        names << store.name(group.id);
    return names;
}

// Runs each test once per project lifecycle, with a fresh project, store and pair of temporary
// folders every time.
class SliceStoreTest : public ::testing::TestWithParam<businesstest::ProjectLifecycle>
{
protected:
    // The order matters: the environment is reset before the project is made in it, and a reopened
    // project is reopened before the store is built, so that the store works on the project as
    // loaded.
    void SetUp() override
    {
        datatest::resetEnvironment();
        m_project = std::make_unique<viewertest::ViewerTestProject>(7171);
        if (GetParam() == businesstest::ProjectLifecycle::Reopened)
            m_project->reopen();
        m_store = std::make_unique<DLXSliceStore>(m_project->project(), m_images.path());
    }

    // The per-user image folder handed to the store, empty at the start of each test. Exported
    // files go to the other folder, so they never turn up in a listing of this one.
    QTemporaryDir m_images;
    QTemporaryDir m_out;
    std::unique_ptr<viewertest::ViewerTestProject> m_project;
    // Declared after the project, so it is destroyed before the project it was built on.
    std::unique_ptr<DLXSliceStore> m_store;
};

TEST_P(SliceStoreTest, ASavedSliceHasItsPictureBeforeItsRecordAndListsInItsGroup)
{
    const quint64 group = m_store->createGroup(QStringLiteral("Group1"), 0);
    // The blanks and the line break around the name are there to be trimmed; the record must hold
    // just the inner text.
    const quint64 id = m_store->addSlice(QStringLiteral("  Core wall \n"), group,
                                         slicePicture({640, 480}, Qt::red));
    const TVQRecord record = m_store->slice(id);
    ASSERT_FALSE(record.isEmpty());
    EXPECT_EQ(record.asString(QStringLiteral("Name")), QStringLiteral("Core wall"));
    // The record's file name carries .bmp although the project keeps the file under the bare id,
    // so the two names must not be taken for each other.
    EXPECT_EQ(record.asString(QStringLiteral("ImageFilePath")), QString::number(id) + ".bmp");
    EXPECT_EQ(record.asUInt64(QStringLiteral("TriDSliceGroupID")), group);
    // With no extension to go by, the reader has to recognise the format from the file's content.
    QImageReader picture(keptPicturePath(m_project->projectId(), id));
    EXPECT_EQ(picture.format(), QByteArray("bmp"));
    EXPECT_EQ(picture.size(), QSize(640, 480));
    EXPECT_EQ(m_store->picture(id).size(), QSize(640, 480));
    const DLXSliceStore::GroupNode tree = m_store->tree();
    ASSERT_EQ(tree.groups.size(), 1);
    EXPECT_EQ(tree.groups[0].slices, QVector<quint64>{id});
    // A slice that belongs to a group must not be listed a second time at the top level.
    EXPECT_TRUE(tree.slices.isEmpty());
}

TEST_P(SliceStoreTest, AFailedPictureOrAnEmptyNameStoresNothing)
{
    // The project's stored files cannot be written.
    const QString kept = DLXLocalDataProxy::projectFileFolder(m_project->projectId());
    {
        const ReadOnlyFolder readOnly(QDir::cleanPath(kept).toStdString());
        // The refusal is expected only if the folder really became read-only. Otherwise the
        // attempt is left out, and the empty listing below still holds because nothing was saved.
        if (readOnly.isReadOnly()) {
            try {
                m_store->addSlice(QStringLiteral("A"), 0, slicePicture({64, 48}, Qt::red));
                ADD_FAILURE() << "no error";
            } catch (const DLXSliceError &error) {
                EXPECT_TRUE(error.message().contains(QStringLiteral("cannot be written")))
                    << error.what();
            }
        }
    }
    EXPECT_TRUE(QDir(kept).entryList(QDir::Files).isEmpty());
    try {
        // A name of only blanks and tabs is empty once trimmed, so it is refused like a missing
        // one.
        m_store->addSlice(QStringLiteral(" \t "), 0, slicePicture({64, 48}, Qt::red));
        ADD_FAILURE() << "no error";
    } catch (const DLXSliceError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Name can't be empty."));
    }
    // Covers both attempts: neither a refused picture nor a refused name may leave a record
    // behind.
    EXPECT_EQ(m_project->project()->table(DLXSliceStore::SliceTable).recordCount(), 0);
    EXPECT_TRUE(QDir(m_images.path()).entryList(QDir::Files).isEmpty());
}

TEST_P(SliceStoreTest, AProjectWithoutTheTablesIsAnErrorNamingIt)
{
    try {
        DLXSliceStore store(nullptr, m_images.path());
        ADD_FAILURE() << "no error";
    } catch (const DLXSliceError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("No project is open."));
    }
    // A project file from before slices existed.
    const TVQModel model = m_project->project()->model();
    // The table is deleted with the model in design mode, and the former mode is put back before a
    // store is built on the project.
    const int mode = model.mode();
    model.setMode(tvq::mmDesign);
    const TVQTables tables = model.database(0).tables();
    // Counting down keeps the remaining indexes valid, as deleting a table shifts those after it.
    for (int i = tables.count() - 1; i >= 0; --i)
        if (tables.tableAt(i).name() == DLXSliceStore::SliceTable)
            tables.deleteTable(i);
    model.setMode(mode);
    try {
        DLXSliceStore store(m_project->project(), m_images.path());
        ADD_FAILURE() << "no error";
    } catch (const DLXSliceError &error) {
        // The store refuses in its constructor, and the message names the missing table.
        EXPECT_TRUE(error.message().contains(QStringLiteral("\"TriDSlice\""))) << error.what();
    }
}

TEST_P(SliceStoreTest, LoopsAndMissingParentsShowAtTopLevelAndDropsCannotMakeLoops)
{
    const quint64 a = m_store->createGroup(QStringLiteral("A"), 0);
    const quint64 b = m_store->createGroup(QStringLiteral("B"), a);
    const quint64 c = m_store->createGroup(QStringLiteral("C"), b);
    // C lies under B and B under A, so putting A under C would close a loop. The move returns
    // false and leaves the tree alone, as does moving a group into itself.
    EXPECT_FALSE(m_store->moveGroup(a, c));
    EXPECT_FALSE(m_store->moveGroup(a, a));
    // Moving C up from B to A is allowed, since A is not below C. B and C are then siblings under
    // A.
    EXPECT_TRUE(m_store->moveGroup(c, a));
    EXPECT_EQ(sliceGroupNames(*m_store, m_store->tree().groups), QStringList{"A"});
    EXPECT_EQ(sliceGroupNames(*m_store, m_store->tree().groups[0].groups), (QStringList{"B", "C"}));

    // What a damaged project file may hold: a loop of parents and a parent that is gone.
    m_store->group(a).setAsUInt64(QStringLiteral("TriDSliceGroupPID"), b);
    // A's parent is now B while B's is still A, written straight to the record past the check in
    // moveGroup. A parent id that belongs to no group is accepted here too, and is dealt with when
    // the tree is built.
    const quint64 orphan = m_store->createGroup(QStringLiteral("Orphan"), 424242);
    const quint64 lost =
        m_store->addSlice(QStringLiteral("Lost"), 0, slicePicture({8, 8}, Qt::red));
    // Changing the record directly gives the slice a group id that does not exist.
    m_store->slice(lost).setAsUInt64(QStringLiteral("TriDSliceGroupID"), 515151);
    const DLXSliceStore::GroupNode tree = m_store->tree();
    // Both members of the loop come up to the top level, beside the group whose parent is gone, so
    // no group drops out of sight.
    EXPECT_EQ(sliceGroupNames(*m_store, tree.groups), (QStringList{"A", "B", "Orphan"}));
    EXPECT_EQ(sliceGroupNames(*m_store, tree.groups[0].groups), QStringList{"C"});
    // A names B as its parent but is already shown at the top, so B must not list it again. A tree
    // that followed the parents blindly would never end here.
    EXPECT_TRUE(tree.groups[1].groups.isEmpty());
    // The slice with the unknown group is still reachable, at the top level.
    EXPECT_EQ(tree.slices, QVector<quint64>{lost});
    Q_UNUSED(orphan)
    Q_UNUSED(c)
}

TEST_P(SliceStoreTest, PicturePathsKeepOnlyTheStoredFileName)
{
    const quint64 id = m_store->addSlice(QStringLiteral("S"), 0, slicePicture({8, 8}, Qt::red));
    // Backslashes count as separators on every platform, since project files may come from
    // Windows. A value that names no file, such as two dots or nothing, gives an empty path.
    const struct
    {
        const char *stored;
        const char *file; // empty: no picture
    } cases[] = {{"123.bmp", "123.bmp"},
                 {"..\\..\\etc\\passwd", "passwd"},
                 {"/etc/shadow", "shadow"},
                 {"sub/../../x.bmp", "x.bmp"},
                 {"..", ""},
                 {"", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        m_store->slice(id).setAsString(QStringLiteral("ImageFilePath"),
                                       QString::fromUtf8(c.stored));
        // Whatever folders the record names, the result lies directly in the image folder:
        // sub/../../x.bmp gives x.bmp there.
        const QString expected =
            *c.file ? QDir(m_images.path()).filePath(QString::fromUtf8(c.file)) : QString();
        EXPECT_EQ(m_store->imagePath(id), expected);
    }
}

TEST_P(SliceStoreTest, ThePdfHasAnA4PagePerSliceWithThePictureBelowItsName)
{
    const quint64 first = m_store->addSlice(QStringLiteral("切片 North core"), 0,
                                            slicePicture({800, 600}, QColor(200, 50, 50)));
    // A tall picture is fitted to the page, not run off its foot.
    const quint64 second = m_store->addSlice(QStringLiteral("Stair"), 0,
                                             slicePicture({300, 1400}, QColor(50, 50, 200)));
    const quint64 missing =
        m_store->addSlice(QStringLiteral("Gone"), 0, slicePicture({8, 8}, Qt::red));
    // Only the picture goes; the record stays. Such a slice must still get a page with its name,
    // which is why three pages but two pictures are expected below.
    QFile::remove(keptPicturePath(m_project->projectId(), missing));
    const QString pdf = m_out.filePath(QStringLiteral("slices.pdf"));
    exportSlicesToPdf(*m_store, {first, second, missing}, pdf);

    const QString info = viewpointtest::runReader(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))))
        << qPrintable(info);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))))
        << qPrintable(info);
    // The document title is the output file's name without folder and extension.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+slices\\n"))))
        << qPrintable(info);
    const QString text =
        viewpointtest::runReader(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("切片 North core")));
    EXPECT_TRUE(text.contains(QStringLiteral("Gone")));
    EXPECT_EQ(viewpointtest::pdfPictureCount(pdf), 2);

    // At 40 dots per inch an A4 page is about 331 by 468 pixels, enough to find the block and
    // quick to scan. With fewer than ten pages the reader adds a single digit, so the second page
    // ends in -2.png.
    const QString page = slicePicturesFolder() + QStringLiteral("/slice-pdf-page");
    viewpointtest::runReader(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), pdf, page});
    const QImage tall(page + QStringLiteral("-2.png"));
    ASSERT_FALSE(tall.isNull());
    // The blue block of the tall picture ends above the page's bottom margin.
    int lowestBlue = -1;
    // Rows are scanned from the top, so the last match is the lowest one. Asking for strong blue
    // with little red leaves out the white page and the grey background, whose channels are all
    // high.
    for (int y = 0; y < tall.height(); ++y)
        for (int x = 0; x < tall.width(); ++x)
            if (QColor(tall.pixel(x, y)).blue() > 150 && QColor(tall.pixel(x, y)).red() < 100)
                lowestBlue = y;
    // The start value of -1 would remain if no blue was drawn at all, which the upper limit alone
    // would let pass.
    EXPECT_GT(lowestBlue, 0);
    EXPECT_LT(lowestBlue, tall.height() * 0.95);
}

// The name is drawn in the painter's own font, three times its size; a Chinese name takes its
// glyphs from a family that holds them (fontconfig's fallback), not boxes.
TEST_P(SliceStoreTest, ThePdfNameIsInThePaintersFontThreeTimesItsSize)
{
    // Gives the family and size that the default font resolves to on this machine, so the test
    // does not depend on one installed font.
    const QFontInfo font{QFont()};
    const QString stair = m_out.filePath(QStringLiteral("stair.pdf"));
    exportSlicesToPdf(
        *m_store, {m_store->addSlice(QStringLiteral("Stair"), 0, slicePicture({80, 60}, Qt::blue))},
        stair);
    const QString fonts = viewpointtest::runReader(QStringLiteral("pdffonts"), {stair});
    // Font names in a PDF are written without spaces, so the family must lose its own before it is
    // looked for.
    EXPECT_TRUE(fonts.contains(font.family().remove(QLatin1Char(' ')))) << qPrintable(fonts);
    // This mode lists every word with its box in points, from which the height of the drawn name
    // is taken.
    const QString boxes = viewpointtest::runReader(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), stair, QStringLiteral("-")});
    const QRegularExpressionMatch word =
        QRegularExpression(
            QStringLiteral("yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">Stair<"))
            .match(boxes);
    ASSERT_TRUE(word.hasMatch()) << qPrintable(boxes);
    // The line's height in points: the font's ascent and descent, a little over its size.
    const double height = word.captured(2).toDouble() - word.captured(1).toDouble();
    // If the default font has 9 points, the name has 27 and its line must be between 27 and 35.1
    // points high.
    const double size = 3 * font.pointSizeF();
    EXPECT_GT(height, size);
    EXPECT_LT(height, 1.3 * size);

    const QString chinese = m_out.filePath(QStringLiteral("chinese.pdf"));
    exportSlicesToPdf(
        *m_store, {m_store->addSlice(QStringLiteral("楼梯"), 0, slicePicture({80, 60}, Qt::blue))},
        chinese);
    const QString cjkFonts = viewpointtest::runReader(QStringLiteral("pdffonts"), {chinese});
    // Needs a font of one of these families on the machine. Reading the characters back as well
    // shows that the glyphs still map to the right text.
    EXPECT_TRUE(cjkFonts.contains(QRegularExpression(QStringLiteral("WenQuanYi|CJK"))))
        << qPrintable(cjkFonts);
    EXPECT_TRUE(
        viewpointtest::runReader(QStringLiteral("pdftotext"), {chinese, QStringLiteral("-")})
            .contains(QStringLiteral("楼梯")));
}

TEST_P(SliceStoreTest, APictureGoesWithTheProjectFileToAnotherDataFolder)
{
    const QImage made = slicePicture({320, 240}, QColor(30, 160, 60));
    const quint64 id = m_store->addSlice(QStringLiteral("Moved"), 0, made);
    const QString file = m_out.filePath(QStringLiteral("Moved.ZPJ"));
    // The project must be saved while it is still open; from here on this file is the only thing
    // carried over.
    ASSERT_TRUE(m_project->project()->save(file));
    // The store goes first, as it was built on the project.
    m_store.reset();
    m_project.reset();

    // Another machine: the project file alone, and an empty data folder.
    datatest::resetEnvironment();
    QFile copied(file);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    QDataStream in(&copied);
    quint64 projectId = 0;
    // The import reports the id to open the project by. The slice's own id is not renewed, so the
    // one from before the move still finds it.
    ASSERT_TRUE(IDLXDataProxy::instance()->importProject(&in, &projectId));
    const std::unique_ptr<DLXProject> opened(DLXProject::open(projectId, QString(), false));
    // Built on the default image folder instead of the fixture's, so the picture can come only
    // from what the project file brought along.
    const DLXSliceStore store(opened.get(), DLXSliceStore::defaultImageFolder());
    const QImage shown = store.picture(id);
    // Fatal, because comparing pixels makes sense only when the sizes agree.
    ASSERT_EQ(shown.size(), made.size());
    // The centre pixel lies inside the coloured block, so a blank grey picture of the right size
    // would not pass.
    EXPECT_EQ(shown.pixel(made.width() / 2, made.height() / 2),
              made.pixel(made.width() / 2, made.height() / 2));

    // The PDF page carries it too.
    const QString pdf = m_out.filePath(QStringLiteral("moved.pdf"));
    exportSlicesToPdf(store, {id}, pdf);
    EXPECT_EQ(viewpointtest::pdfPictureCount(pdf), 1);
}

TEST_P(SliceStoreTest, ASliceMadeBeforeShowsItsPictureFromTheEarlierFolder)
{
    const QImage earlier = slicePicture({200, 100}, Qt::blue);
    const TVQTable slices = m_project->project()->table(DLXSliceStore::SliceTable);
    // The record is appended to the table directly instead of through the store, so no picture is
    // kept with the project.
    TVQRecord record = slices.newRecord();
    record.setAsString(QStringLiteral("Name"), QStringLiteral("Old"));
    slices.appendRecord(record);
    // The id is read after the record has joined the table, because the picture's file name is
    // made from it.
    const quint64 id = record.uniqueId();
    record.setAsString(QStringLiteral("ImageFilePath"), QString::number(id) + ".bmp");
    ASSERT_TRUE(earlier.save(QDir(m_images.path()).filePath(QString::number(id) + ".bmp")));
    // With nothing kept in the project, the store falls back to the image folder.
    EXPECT_EQ(m_store->picture(id).size(), earlier.size());
    // Neither here nor there: no picture.
    QFile::remove(QDir(m_images.path()).filePath(QString::number(id) + ".bmp"));
    EXPECT_TRUE(m_store->picture(id).isNull());
}

TEST_P(SliceStoreTest, APdfThatCannotBeOpenedIsAnErrorNamingIt)
{
    const QString pdf = m_out.filePath(QStringLiteral("no/such/folder/slices.pdf"));
    try {
        // The list of slices is empty, so the error can come only from opening the output file,
        // whose folder does not exist.
        exportSlicesToPdf(*m_store, {}, pdf);
        ADD_FAILURE() << "no error";
    } catch (const DLXSliceError &error) {
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(pdf))) << error.what();
    }
    // The title is cut at backslashes too, also where they are not the system's separator, and
    // loses only its last extension: b.c.pdf becomes b.c.
    EXPECT_EQ(slicePdfTitle(QStringLiteral("C:\\Maps\\slice.pdf")), QStringLiteral("slice"));
    EXPECT_EQ(slicePdfTitle(QStringLiteral("/home/a/b.c.pdf")), QStringLiteral("b.c"));
}

} // namespace

// Supplies the lifecycles that SetUp reads through GetParam; without an instantiation the
// parameterised tests above would not run.
INSTANTIATE_OVER_LIFECYCLES(SliceStoreTest);
