/*
 * Draws small scenes of known shapes and colours in a real viewer window and compares the result
 * with values worked out from the geometry: pixels, picks, frame statistics, saved pictures and
 * recorded videos. Tests change the scene, grab a frame through the shared fixture and read pixels
 * from it, at 50 pixels a unit unless they change the view or its size. A derived fixture adds
 * textures from temporary files. Another fills the scene with many bodies and compares the
 * viewer's picture with that of a second viewer on the same scene with body merging off, so both
 * must agree pixel for pixel after each edit.
 */
#include "CAnimationManager.h"
#include "CScreenshoter.h"
#include "CViewer.h"
#include "GLShaderSources.h"
#include "VideoProbe.h"
#include "ViewerFixtures.h"

#include <CAxisLabel.h>
#include <CCameraHelper.h>
#include <CClipPlane.h>
#include <CRubberRect.h>
#include <CShaderEffect.h>
#include <CShaderProgramManager.h>
#include <CVectorGraphics2D.h>
#include <CVectorText2D.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace {

// The three channels differ, so a picture with its channels swapped would not pass for the right
// background.
const vmk::CColor kBackground(10, 20, 30);
const vmk::CColor kRed(255, 0, 0);
const vmk::CColor kGreen(0, 255, 0);

// Where tests leave pictures and videos for a person to look at: <build>/screenshots.
QString screenshotPath(const QString &name)
{
    QDir dir(QCoreApplication::applicationDirPath() + "/../screenshots");
    // Creates the folder with its missing parents and does nothing when it is there, so any test
    // can ask for a path without a setup step of its own.
    dir.mkpath(".");
    return dir.absoluteFilePath(name);
}

// A 200 x 200 viewer looking along +Y at a 2 x 2 x 2 cube in the middle, orthographic so that
// pixel positions are easy to work out: the cube covers the middle of the picture.
class RenderingTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test works on a window that was
    // not exposed. The cube goes in after the view is set up, and the tests add their own nodes
    // beside it or detach it first.
    void SetUp() override
    {
        ASSERT_TRUE(showFront(m_viewer));
        m_viewer.Scene()->GetRootOcttreeNode()->AddChild(m_cube.get());
    }

    // Static and given its viewer, so that MergedBodiesTest::reference can set up a second viewer
    // in the same way. It returns a bool because the ASSERT macros work only in void functions;
    // the caller does the asserting.
    static bool showFront(vmk::CViewer &viewer)
    {
        viewer.resize(200, 200);
        viewer.Options().SetBackgroundColor(kBackground);
        viewer.Options().SetViewAxesEnabled(false);
        viewer.show();
        if (!QTest::qWaitForWindowExposed(&viewer))
            return false;
        // The window height is set last, after the view point, so the scale does not depend on
        // what the view point chose: 200 pixels / 4 units = 50 pixels a unit. A point (x, y, z)
        // then shows at column 100 + 50x and row 100 - 50z. Orthographic tests that choose another
        // view point set the height again for the same reason.
        viewer.ActiveCamera()->SetOrtho(true);
        viewer.SetViewPoint(vmk::CViewport::eViewFront);
        // A 4 x 4 window over the model: the cube spans pixels 50-150.
        viewer.ActiveCamera()->SetOrthoWindowHeight(4.0);
        return true;
    }

    // Availability is asked after the grab, so an error raised while drawing this frame is
    // reported as well. The check does not stop the test, since a function with a return value
    // cannot use ASSERT; the caller's pixel checks then run on whatever image came back.
    QImage frame()
    {
        QImage image = m_viewer.GrabFrame();
        EXPECT_TRUE(m_viewer.IsRenderingAvailable()) << m_viewer.RenderError().toStdString();
        return image;
    }

    // Columns count from the left and rows from the top. Alpha is left out: the colour is built
    // from three channels, just as kRed and kGreen are, so comparing with them compares red, green
    // and blue exactly.
    static vmk::CColor at(const QImage &image, int x, int y)
    {
        const QColor c = image.pixelColor(x, y);
        return vmk::CColor(c.red(), c.green(), c.blue());
    }

    // Declared first and so destroyed last, after the nodes and meshes that the fixtures and their
    // derived classes hold.
    vmk::CViewer m_viewer;
    // Has to stay above m_cube: members are initialised in the order of their declaration, and the
    // node's initialiser reads this mesh.
    vmk::CRefPtr<vmk::CPrimitiveRenderable> m_mesh = fixtures::cube(1.0f);
    vmk::CRefPtr<vmk::CVisualNode> m_cube = fixtures::flatNode(m_mesh.get(), kRed, 1);
};

// Pixel (60, 140) is the point x = -0.8, z = -0.8, near the lower left corner of the cube's near
// face; (190, 100) is x = 1.8, past its right side at 1. The exact comparison works because the
// node is drawn flat, without shading.
TEST_F(RenderingTest, CubeShowsAtTheCentreOverTheBackground)
{
    const QImage image = frame();
    ASSERT_EQ(image.size(), QSize(200, 200));
    EXPECT_EQ(at(image, 100, 100), kRed);
    EXPECT_EQ(at(image, 60, 140), kRed);
    EXPECT_EQ(at(image, 10, 10), kBackground);
    EXPECT_EQ(at(image, 190, 100), kBackground);
}

TEST_F(RenderingTest, LitCubeIsShadedFromItsOwnColour)
{
    m_cube->GetNodeStateSet()->SetLightingEnabled(true);
    // Tests that change a state set, a text or a uniform after a frame has been drawn call
    // SetDirty before the next one, so that the next picture is drawn from the new values.
    m_viewer.Scene()->SetDirty();
    const QColor c = frame().pixelColor(100, 100);
    // Shading may darken the red by an amount the test leaves open, so it checks only that red
    // stays clearly present and that green and blue stay low.
    EXPECT_GT(c.red(), 60);
    EXPECT_LT(c.green(), 40);
    EXPECT_LT(c.blue(), 40);
}

// A quad in front of the cube whose normals point away from the camera: dark unless both
// faces are lit.
vmk::CRefPtr<vmk::CVisualNode> backFacingQuad(const vmk::CColor &color)
{
    vmk::CRefPtr<vmk::CPrimitiveRenderable> quad(new vmk::CPrimitiveRenderable);
    // The corners go in zigzag order, bottom left, top left, bottom right, top right, not round
    // the outline. Seen from the camera at negative y, the first three turn clockwise, which
    // agrees with normals pointing to +Y. At y = -2 the quad lies before the cube's near face at y
    // = -1 and covers it completely.
    quad->SetVertexArray({{-1, -2, -1}, {-1, -2, 1}, {1, -2, -1}, {1, -2, 1}});
    quad->SetNormalArray(std::vector<vmk::CVec3f>(4, vmk::CVec3f(0, 1, 0)));
    quad->SetPrimitiveType(vmk::ePrimitiveQuad);
    vmk::CRefPtr<vmk::CVisualNode> node = fixtures::flatNode(quad.get(), color, 2);
    node->GetNodeStateSet()->SetLightingEnabled(true);
    return node;
}

TEST_F(RenderingTest, BackFacesAreLitOnlyWithTwoSidedLighting)
{
    vmk::CRefPtr<vmk::CVisualNode> node = backFacingQuad(kGreen);
    m_viewer.Scene()->GetRootNode()->AddChild(node.get());
    // Measured before the second side is lit, so the check below compares the same quad, colour
    // and pixel in two frames and needs no exact brightness.
    const QColor oneSided = frame().pixelColor(100, 100);
    node->GetNodeStateSet()->SetTwoSidedLighting(true);
    m_viewer.Scene()->SetDirty();
    const QColor twoSided = frame().pixelColor(100, 100);
    EXPECT_GT(twoSided.green(), oneSided.green() + 60);
    EXPECT_LT(oneSided.green(), 120);
}

TEST_F(RenderingTest, ClipPlaneCutsAwayTheNegativeSide)
{
    // Keeps x <= -0.5: the left quarter of the cube.
    vmk::CRefPtr<vmk::CClipPlane> plane(new vmk::CClipPlane);
    // A plane (a, b, c, d) keeps the points where ax + by + cz + d >= 0. Here -x - 0.5 >= 0 gives
    // x <= -0.5, so pixel 100 (x = 0) loses the cube and pixel 60 (x = -0.8) keeps it.
    plane->SetClipPlane(-1, 0, 0, -0.5);
    m_viewer.Scene()->AddClipPlane(0, plane.get());
    QImage image = frame();
    EXPECT_EQ(at(image, 100, 100), kBackground);
    EXPECT_EQ(at(image, 60, 100), kRed);

    // A state set can opt out of clipping.
    m_cube->GetNodeStateSet()->SetClipPlaneEnabled(false);
    m_viewer.Scene()->SetDirty();
    image = frame();
    EXPECT_EQ(at(image, 100, 100), kRed);

    // The plane goes before clipping is switched on again, so the last check shows that its
    // removal brings the cube back, not the opt-out tested above.
    m_viewer.Scene()->RemoveClipPlane(0);
    m_cube->GetNodeStateSet()->SetClipPlaneEnabled(true);
    m_viewer.Scene()->SetDirty();
    EXPECT_EQ(at(frame(), 100, 100), kRed);
}

TEST_F(RenderingTest, LineBehindTheCubeShowsOnlyWithDepthFunctionAlways)
{
    // The line runs from x = -1.8 to 1.8 at y = 3, behind the cube's far side at y = 1, and at z =
    // 0, which is row 100. Column 30 is x = -1.4: on the line but left of the cube.
    vmk::CRefPtr<vmk::CVisualNode> line = fixtures::lineNode(-1.8f, 1.8f, 3.0f, 0.0f, kGreen);
    m_viewer.Scene()->GetRootNode()->AddChild(line.get());
    QImage image = frame();
    EXPECT_EQ(at(image, 100, 100), kRed);
    // Beside the cube the line shows anyway, five pixels wide.
    for (int y = 98; y <= 102; ++y)
        EXPECT_EQ(at(image, 30, y), kGreen) << y;
    EXPECT_EQ(at(image, 30, 105), kBackground);

    // With this function the depth comparison passes whatever was drawn before, so the line covers
    // the cube along its own rows. Row 60 stays red, which shows that the rest of the cube is
    // unaffected.
    line->GetNodeStateSet()->SetDepthTestFunction(vmk::CStateSet::eDepthAlways);
    m_viewer.Scene()->SetDirty();
    image = frame();
    EXPECT_EQ(at(image, 100, 100), kGreen);
    EXPECT_EQ(at(image, 100, 60), kRed);
}

TEST_F(RenderingTest, StippledLineLeavesGapsAndSolidLineDoesNot)
{
    // At z = 1.5 the line lies on row 25, above the cube, and it spans columns 5 to 195. The scan
    // from 10 to 189 stays clear of its ends and covers 180 pixels.
    vmk::CRefPtr<vmk::CVisualNode> line = fixtures::lineNode(-1.9f, 1.9f, -3.0f, 1.5f, kGreen);
    m_viewer.Scene()->GetRootNode()->AddChild(line.get());
    auto countGreen = [this] {
        const QImage image = frame();
        int green = 0;
        for (int x = 10; x < 190; ++x)
            green += at(image, x, 25) == kGreen;
        return green;
    };
    EXPECT_GT(countGreen(), 170);
    // The pattern 0x00FF has 8 of its 16 bits set, so about half of the 180 scanned pixels, some
    // 90, should stay green. The limits 60 and 120 leave room for where along the line the pattern
    // starts.
    line->GetNodeStateSet()->SetLineStipple(4, 0x00FF);
    m_viewer.Scene()->SetDirty();
    const int dashed = countGreen();
    EXPECT_GT(dashed, 60);
    EXPECT_LT(dashed, 120);
}

TEST_F(RenderingTest, RepeatedBodiesAreDrawnInOneCallAndCulledOutsideTheView)
{
    for (int i = 1; i <= 20; ++i) {
        vmk::CRefPtr<vmk::CVisualNode> copy = fixtures::flatNode(m_mesh.get(), kRed, 1);
        // The copies stand at x = 10, 20 and so on to 200. The view ends at x = 2 and the nearest
        // copy begins at x = 9, so none of the 20 reaches into the picture and the original alone
        // is drawn.
        copy->SetTransform(vmk::CMatrix4f::Translation({float(i) * 10, 0, 0}));
        m_viewer.Scene()->GetRootOcttreeNode()->AddChild(copy.get());
    }
    // The picture itself is not needed, but the statistics read next describe the latest frame, so
    // one has to be drawn after the copies are added.
    frame();
    const vmk::CGLRenderer::Stats stats = m_viewer.LastFrameStats();
    EXPECT_EQ(stats.drawCalls, 1u);
    EXPECT_EQ(stats.instancesDrawn, 1u);
    EXPECT_EQ(stats.instancesCulled, 20u);
}

TEST_F(RenderingTest, ScreenshotAndThumbnailAreWrittenToFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    frame();
    vmk::CScreenshoter shooter(&m_viewer);
    const QString shot = dir.filePath("shot.png");
    ASSERT_TRUE(shooter.CreateScreenshotToFile(shot.toStdWString(), 50, 60, 100, 80));
    // A file that cannot be read gives a null image of size 0 x 0, so the size check also covers a
    // picture that was not written properly.
    const QImage shotImage(shot);
    ASSERT_EQ(shotImage.size(), QSize(100, 80));
    // The shot starts at view pixel (50, 60), so its pixel (50, 40) is view pixel (100, 100), the
    // middle of the cube.
    EXPECT_EQ(at(shotImage, 50, 40), kRed);

    const QString thumb = dir.filePath("thumb.jpg");
    vmk::CRefPtr<vmk::CCamera> camera(new vmk::CCamera);
    // The camera is fitted for 300 x 190, the size the thumbnail is then rendered at; another size
    // would have other proportions than the fit assumed. Being a camera of its own, it leaves the
    // one the widget uses alone.
    vmk::CCameraHelper::ZoomToBox(*camera, vmk::CBox3(m_viewer.Scene()->GetSafeBoundingBox()), 300,
                                  190);
    ASSERT_TRUE(shooter.CreateOffScreenThumbnailToFile(*camera, thumb.toStdWString(), 300, 190));
    const QImage thumbImage(thumb);
    ASSERT_EQ(thumbImage.size(), QSize(300, 190));
    const QColor centre = thumbImage.pixelColor(150, 95);
    EXPECT_GT(centre.red(), 200); // JPEG is lossy
    EXPECT_LT(centre.green(), 50);

    // The widget's own view is untouched by the off-screen rendering.
    EXPECT_EQ(at(frame(), 10, 10), kBackground);
    // Both failing requests report false: a region starting at (500, 500) lies wholly outside the
    // 200 x 200 view, and a thumbnail of 100000 x 100000 pixels is refused.
    EXPECT_FALSE(
        shooter.CreateScreenshotToFile(dir.filePath("none.png").toStdWString(), 500, 500, 10, 10));
    EXPECT_FALSE(
        shooter.CreateOffScreenThumbnailToFile(*camera, thumb.toStdWString(), 100000, 100000));
}

// A white quad in front of the cube with a blue picture modulating it on a texture unit.
class TextureTest : public RenderingTest
{
protected:
    vmk::CRefPtr<vmk::CTexture> plainTexture(const QString &name, const QColor &color)
    {
        // PNG keeps colours exactly, so a test can compare the textured surface with the colour
        // given here. The file lies in m_dir and is removed with the fixture, so tests may reuse
        // names without meeting each other's pictures.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(color);
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(picture.save(path));
        return vmk::CRefPtr<vmk::CTexture>(new vmk::CTexture(path.toStdString()));
    }

    // Builds the quad, puts a blue texture on the given unit and adds the node to the scene. The
    // node is returned so that the test can exchange the texture or set an effect on it.
    vmk::CRefPtr<vmk::CVisualNode> texturedQuad(int unit)
    {
        vmk::CRefPtr<vmk::CPrimitiveRenderable> quad(new vmk::CPrimitiveRenderable);
        // The same zigzag corner order as in backFacingQuad but starting along the bottom edge,
        // and the texture coordinates below follow it corner by corner. The quad hides the cube,
        // so the centre pixel shows the textured surface.
        quad->SetVertexArray({{-1, -2, -1}, {1, -2, -1}, {-1, -2, 1}, {1, -2, 1}});
        quad->SetTexCoordArray({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        quad->SetPrimitiveType(vmk::ePrimitiveQuad);
        vmk::CRefPtr<vmk::CVisualNode> node =
            fixtures::flatNode(quad.get(), vmk::CColor(255, 255, 255), 2);
        vmk::CRefPtr<vmk::CTexture> texture = plainTexture("blue.png", QColor(0, 0, 255));
        // Modulating multiplies texture and material channel by channel. White times blue is (1 x
        // 0, 1 x 0, 1 x 1), pure blue; a darker material would darken the result and break the
        // exact comparisons.
        texture->SetEnvironmentMode(vmk::CTexture::eModulate);
        node->GetNodeStateSet()->SetTexture(unit, texture.get());
        m_viewer.Scene()->GetRootNode()->AddChild(node.get());
        return node;
    }

    QTemporaryDir m_dir;
};

TEST_F(TextureTest, TextureColoursTheSurfaceAndAMissingPictureLeavesItsMaterial)
{
    vmk::CRefPtr<vmk::CVisualNode> node = texturedQuad(0);
    EXPECT_EQ(at(frame(), 100, 100), vmk::CColor(0, 0, 255));

    // No picture was saved under this name. The texture takes the place of the blue one on unit 0,
    // so the white expected afterwards can only be the quad's own material.
    vmk::CRefPtr<vmk::CTexture> missing(
        new vmk::CTexture(m_dir.filePath("none.png").toStdString()));
    node->GetNodeStateSet()->SetTexture(0, missing.get());
    m_viewer.Scene()->SetDirty();
    EXPECT_EQ(at(frame(), 100, 100), vmk::CColor(255, 255, 255));
}

TEST_F(RenderingTest, ScreenTextIsDrawnOverTheModelAtItsScreenOffset)
{
    // Counts the pure green pixels of a band of rows in columns 60 to 139. Letter edges blended
    // with the red cube do not count, so the thresholds ask for solid strokes.
    const auto greenRows = [](const QImage &image, int top, int bottom) {
        int green = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 60; x < 140; ++x)
                green += at(image, x, y) == kGreen;
        }
        return green;
    };
    vmk::CRefPtr<vmk::CVectorText2D> text(new vmk::CVectorText2D(
        {0, -1, 0}, {0, 0, 0}, L"WWWW", "", 30.0f, kGreen, vmk::CVectorText2D::eAlignCenterMiddle));
    m_viewer.Scene()->GetRootNode()->AddChild(text.get());
    const QImage centred = frame();
    // A 30-pixel text centred on row 100 fits rows 85 to 114. Offsets count upward while rows
    // count downward, so an offset of 50 moves its centre to row 50 and its pixels to rows 35 to
    // 64. Checking both bands in both pictures shows that the text moved and was not drawn twice.
    EXPECT_GT(greenRows(centred, 85, 115), 20);
    EXPECT_EQ(greenRows(centred, 35, 65), 0);

    text->SetScreenOffset({0, 50}); // 50 pixels up
    m_viewer.Scene()->SetDirty();
    const QImage raised = frame();
    EXPECT_EQ(greenRows(raised, 85, 115), 0);
    EXPECT_GT(greenRows(raised, 35, 65), 20);
}

// A text given a direction lies flat in the XY plane along it, keeping its pixel height; one
// without faces the screen.
TEST_F(RenderingTest, FlatTextsRunAlongTheirDirectionInTheFloorPlane)
{
    // The shape describes the box round the green pixels: Wide is more than three times as wide as
    // high, Tall the reverse, and EdgeOn at most two rows high, a flat text seen along its own
    // plane.
    enum Shape { Wide, Tall, EdgeOn };
    const struct
    {
        const char *what;
        vmk::CViewport::EnViewPoint view;
        // Without a value SetTextDirection is not called and the text faces the screen. One case
        // gives the X direction with length 3 and is held to the same limits as the others, so the
        // length must not stretch the text.
        std::optional<vmk::CVec2f> direction;
        Shape shape;
    } cases[] = {
        {"facing the screen from above", vmk::CViewport::eViewTop, std::nullopt, Wide},
        {"facing the screen from the front", vmk::CViewport::eViewFront, std::nullopt, Wide},
        {"along X from above", vmk::CViewport::eViewTop, vmk::CVec2f(3, 0), Wide},
        {"along Y from above", vmk::CViewport::eViewTop, vmk::CVec2f(0, 1), Tall},
        {"along X from the front", vmk::CViewport::eViewFront, vmk::CVec2f(1, 0), EdgeOn},
    };
    for (const auto &c : cases) {
        // The text's point is the middle of the cube, yet the letters are expected to show in
        // full, since texts are drawn over the model.
        vmk::CRefPtr<vmk::CVectorText2D> text(
            new vmk::CVectorText2D({0, 0, 0}, {0, 0, 0}, L"WWWWWW", "", 20.0f, kGreen,
                                   vmk::CVectorText2D::eAlignCenterMiddle));
        if (c.direction)
            text->SetTextDirection(*c.direction);
        m_viewer.Scene()->GetRootNode()->AddChild(text.get());
        m_viewer.SetViewPoint(c.view);
        m_viewer.ActiveCamera()->SetOrthoWindowHeight(4.0);
        const QImage image = frame();
        // Grows into the box round all matching pixels: uniting a null rectangle with another
        // gives the other, so no special first step is needed. When nothing matches it stays
        // empty, and the Wide and Tall checks fail on zero sizes.
        QRect green;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // A tolerant match, unlike the comparisons with kGreen: strokes softened at their
                // edges still count, while the red cube and the dark background stay out.
                if (at(image, x, y).GetGreen() > 200 && at(image, x, y).GetRed() < 100)
                    green |= QRect(x, y, 1, 1);
            }
        }
        // The node goes before the next case, which would otherwise find the green of two texts in
        // one box.
        m_viewer.Scene()->GetRootNode()->RemoveChild(text.get());
        switch (c.shape) {
        case Wide:
            EXPECT_GT(green.width(), 3 * green.height()) << c.what;
            EXPECT_GE(green.height(), 10) << c.what;
            break;
        case Tall:
            EXPECT_GT(green.height(), 3 * green.width()) << c.what;
            EXPECT_GE(green.width(), 10) << c.what;
            break;
        case EdgeOn:
            // Also holds when no green pixel was found at all, since a text seen exactly from its
            // edge may cover no pixel. That is why the position check below first asks whether the
            // box is empty.
            EXPECT_LE(green.height(), 2) << c.what;
            break;
        }
        // Centred on the text's point, the middle of the picture in both views.
        if (!green.isEmpty()) {
            EXPECT_LE((green.center() - QPoint(100, 100)).manhattanLength(), 4) << c.what;
        }
    }
}

// Every pixel the model is drawn in picks it, along its slanted outline too: the pick's ray
// goes through the pixel's centre, where drawing samples the pixel.
TEST_F(RenderingTest, EveryPixelTheModelIsDrawnInPicksIt)
{
    // Perspective from a corner gives the cube slanted outlines, where drawing and picking would
    // part first if they used different points of a pixel. ZoomAll then refits the view.
    m_viewer.ActiveCamera()->SetOrtho(false);
    m_viewer.SetViewPoint(vmk::CViewport::eViewWestSouth);
    m_viewer.ZoomAll();
    const QImage image = frame();
    int drawn = 0;
    std::vector<QPoint> missed;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The cube is flat red, so a pixel is this exact colour just where the cube was drawn
            // into it. The others are skipped: a pick beside the outline is not part of this test.
            if (at(image, x, y) != kRed)
                continue;
            ++drawn;
            vmk::CVec3 hit;
            if (m_viewer.PickObject(x, y, hit, nullptr, 1) != m_cube.get())
                missed.push_back({x, y});
        }
    }
    // Guards against an empty test: without drawn pixels no pick would be tried and the list of
    // misses would be empty too.
    ASSERT_GT(drawn, 1000);
    // The message is built only when the check fails, and then the list has an entry, so front()
    // is not called on an empty vector.
    EXPECT_EQ(missed.size(), 0u) << "first missed pixel: " << missed.front().x() << ", "
                                 << missed.front().y();
}

// Texts whose point has no place on the screen (on the eye's plane or just in front of it, behind
// the eye, at 1e30, not a number) leave the picture as the model and the other texts draw it.
TEST_F(RenderingTest, TextsWithoutAPlaceOnTheScreenLeaveThePictureAlone)
{
    vmk::CCamera *camera = m_viewer.ActiveCamera();
    camera->SetOrtho(false);
    // With the eye at y = -10 looking along +Y, the eye's plane is y = -10. The points added later
    // are chosen against it: y = -10 lies on it, -9.9999 just before it and -20 behind the eye.
    camera->SetPosition({0, -10, 0});
    camera->SetDirection({0, 1, 0});
    camera->SetUpDirection({0, 0, 1});
    std::vector<vmk::CRefPtr<vmk::CVectorText2D>> texts;
    const auto addText = [&](const vmk::CVec3f &at) {
        texts.emplace_back(new vmk::CVectorText2D(at, {0, 0, 0}, L"WW", "", 30.0f, kGreen,
                                                  vmk::CVectorText2D::eAlignCenterMiddle));
        m_viewer.Scene()->GetRootNode()->AddChild(texts.back().get());
    };
    // One text with a proper place belongs to the reference, so the comparison also covers what
    // the odd texts might do to another text and not just to the model.
    addText({0, -1, 0});
    const QImage reference = frame();
    int green = 0, red = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            green += at(reference, x, y) == kGreen;
            red += at(reference, x, y) == kRed;
        }
    }
    // Both must show in the reference, or the equality at the end could hold between two pictures
    // that lack the text or the model.
    ASSERT_GT(green, 20);
    ASSERT_GT(red, 100);

    // A NaN makes ordered comparisons false, so it passes tests of the form "outside if less or
    // greater". The 1e30 points stress something else: their squares exceed the float range of
    // about 3.4e38 and become infinite.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const vmk::CVec3f &at :
         {vmk::CVec3f(1, -10, 1), vmk::CVec3f(1, -9.9999f, 1), vmk::CVec3f(0, -20, 0),
          vmk::CVec3f(0, 1e30f, 0), vmk::CVec3f(1e30f, 1, 0), vmk::CVec3f(nan, 0, 0)})
        addText(at);
    m_viewer.Scene()->SetDirty();
    const QImage withOthers = frame();
    // Saved before the comparison, so the picture is there to look at when the check fails. The
    // comparison itself takes in every pixel.
    withOthers.save(screenshotPath("viewer-texts-without-a-place.png"));
    EXPECT_EQ(withOthers, reference);
}

// The filled plus sign with which the program marks points: two 1 x 10 bars of two triangles
// each, in screen units around the mark's point.
std::vector<vmk::CVec3f> plusSign()
{
    // The first six vertices are the upright bar and the last six the level one, three to a
    // triangle. The arms reach 5 units from the middle and are 1 unit wide; the probes in the
    // placement test rely on these sizes.
    return {{-0.5f, -5, 0}, {0.5f, -5, 0},  {0.5f, 5, 0},   {0.5f, 5, 0},
            {-0.5f, 5, 0},  {-0.5f, -5, 0}, {-5, -0.5f, 0}, {5, -0.5f, 0},
            {5, 0.5f, 0},   {5, 0.5f, 0},   {-5, 0.5f, 0},  {-5, -0.5f, 0}};
}

// A height symbol: two strokes up from its point and a line along y = 8, as line segments.
vmk::CRefPtr<vmk::CVectorGraphics2D> heightSymbol(const vmk::CVec3f &anchor)
{
    vmk::CRefPtr<vmk::CVectorGraphics2D> symbol(new vmk::CVectorGraphics2D);
    symbol->SetAnchor(anchor);
    // A node made without arguments already has a renderable at index 0, and the symbol fills that
    // one instead of adding its own.
    auto *shape = dynamic_cast<vmk::CPrimitiveRenderable *>(symbol->GetRenderable(0));
    shape->SetPrimitiveType(vmk::ePrimitiveLines);
    // Line primitives read the vertices in pairs: (0, 0) to (-12, 8), (0, 0) to (12, 8), and (-12,
    // 8) to (75, 8). Shared corners are therefore repeated, and the colour array needs six
    // entries, one a vertex.
    shape->SetVertexArray({{0, 0, 0}, {-12, 8, 0}, {0, 0, 0}, {12, 8, 0}, {-12, 8, 0}, {75, 8, 0}});
    shape->SetColorArray(std::vector<vmk::CColor>(6, kGreen));
    return symbol;
}

// The anchor's column is 100 - 50 x 1.49 = 25.5 and its row the same, the middle of pixel 25 and
// not its edge, so rounding cannot move the marks by a pixel. From this corner the probes stay
// inside the picture and clear of the cube, which begins at column and row 50.
TEST_F(RenderingTest, VectorGraphicsArePlacedByTheirConstructionArguments)
{
    // The point shows at the centre of pixel (25, 25), over the background.
    const vmk::CVec3f anchor(-1.49f, -1, 1.49f);
    // One colour for each of the 12 vertices of plusSign(); the two lengths have to change
    // together.
    const std::vector<vmk::CColor> green(12, kGreen);
    // The two kinds of shift differ in unit: offset is in model units and grows with the view's
    // scale, screenOffset is in pixels. The angle is in radians, and one scale serves both axes.
    const auto plus = [&](const vmk::CVec3f &offset, const vmk::CVec2f &screenOffset, float angle,
                          float scale) {
        return vmk::CRefPtr<vmk::CVectorGraphics2D>(new vmk::CVectorGraphics2D(
            plusSign(), green, anchor, offset, false, screenOffset, angle, {scale, scale}));
    };
    struct Probe
    {
        // Rows grow downward but screen offsets upward, so a mark moved by (15, 12) is probed at
        // (15, -12).
        int dx, dy; // pixels from the point, y downward
        bool drawn;
    };
    struct Case
    {
        const char *name;
        vmk::CRefPtr<vmk::CVectorGraphics2D> node;
        std::vector<Probe> probes;
    };
    // The probes follow from the arm length of 5. Scaled by 4, an arm reaches 20 pixels and is 4
    // wide: 18 is drawn, 22 is not, and (8, 8) lies between the arms. Turned by 45 degrees, (12,
    // -12) is 17 pixels out along an arm, while (18, 0) falls between two. An offset of 0.2 units
    // is 0.2 x 50 = 10 pixels, so the right arm shows at 10 + 18 = 28 and the left one ends at
    // -10, short of -12.
    const Case cases[] = {
        {"as the program marks points",
         plus({0, 0, 0}, {0, 0}, 0.0f, 1.0f),
         {{0, 0, true},
          {4, 0, true},
          {-4, 0, true},
          {0, 4, true},
          {0, -4, true},
          {3, 3, false},
          {6, 0, false},
          {0, -6, false}}},
        {"scaled four times",
         plus({0, 0, 0}, {0, 0}, 0.0f, 4.0f),
         {{0, 0, true},
          {18, 0, true},
          {-18, 0, true},
          {0, 18, true},
          {22, 0, false},
          {8, 8, false},
          {0, -22, false}}},
        {"moved on screen by (15, 12)",
         plus({0, 0, 0}, {15, 12}, 0.0f, 4.0f),
         {{15, -12, true}, {33, -12, true}, {15, 6, true}, {0, 0, false}}},
        {"turned by 45 degrees",
         plus({0, 0, 0}, {0, 0}, float(M_PI / 4), 4.0f),
         {{0, 0, true}, {12, -12, true}, {-12, 12, true}, {18, 0, false}, {0, 18, false}}},
        {"moved in the model by 0.2 (10 pixels)",
         plus({0.2f, 0, 0}, {0, 0}, 0.0f, 4.0f),
         {{10, 0, true}, {28, 0, true}, {-12, 0, false}}},
        {"lines given to a default-made node",
         heightSymbol(anchor),
         {{40, -8, true}, {-10, -8, true}, {80, -8, false}, {40, 0, false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_viewer.Scene()->GetRootNode()->AddChild(c.node.get());
        const QImage image = frame();
        for (const Probe &probe : c.probes) {
            const vmk::CColor shown = at(image, 25 + probe.dx, 25 + probe.dy);
            // Compares exactly in both directions, so a mark that is too large or in the wrong
            // place fails as surely as one that is missing.
            EXPECT_EQ(shown, probe.drawn ? kGreen : kBackground) << probe.dx << ", " << probe.dy;
        }
        // The cases share the anchor, so a mark left in the scene would colour the probes of the
        // next case.
        m_viewer.Scene()->DetachObject(c.node.get());
    }
}

TEST_F(RenderingTest, AxisLabelsAndTextsAreDrawnThroughTheFontLibrary)
{
    // Widening the view keeps the scale, because the window height of 4 units still falls on 200
    // rows. The positions below are worked out from the image's own size and so follow the new
    // width.
    m_viewer.resize(320, 200);
    vmk::CRefPtr<vmk::CAxisLabel> label(
        new vmk::CAxisLabel({-1.5f, -1, 1.5f}, {0, 0, 1}, 16.0f, kGreen, kGreen, L"A", 20.0f));
    m_viewer.Scene()->GetRootNode()->AddChild(label.get());
    // An unusable font path falls back to the default font, which has the Chinese character.
    vmk::CRefPtr<vmk::CVectorText2D> text(
        new vmk::CVectorText2D({0, -1, 0}, {0, 0, 0}, L"\u67f1KZ-1", "/nonexistent/font.ttf", 28.0f,
                               kGreen, vmk::CVectorText2D::eAlignCenterMiddle));
    m_viewer.Scene()->GetRootNode()->AddChild(text.get());
    const QImage image = frame();
    QDir().mkpath(LOFTWISE_PROGRAM_DIR "/../screenshots");
    image.save(LOFTWISE_PROGRAM_DIR "/../screenshots/viewer-axislabel.png");

    // Counts nearly green pixels in a half-open box: right and bottom are excluded. The loose
    // limits let softened glyph edges count.
    const auto greenIn = [&](int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += at(image, x, y).GetGreen() > 200 && at(image, x, y).GetRed() < 100;
        return count;
    };
    // The label's point is 1.5 units left of and above the middle, at height / 4 pixels a unit.
    // For a 320 x 200 image that is column 160 - 75 = 85 and row 100 - 75 = 25.
    const double x = image.width() / 2.0 - 1.5 * image.height() / 4.0;
    const double y = image.height() / 2.0 - 1.5 * image.height() / 4.0;
    // The letter inside its circle, and the text across the middle of the cube.
    EXPECT_GT(greenIn(int(x) - 8, int(y) - 8, int(x) + 8, int(y) + 8), 10);
    EXPECT_GT(greenIn(image.width() / 2 - 60, 85, image.width() / 2 + 60, 115), 60);
}

TEST_F(RenderingTest, RubberRectangleOutlinesItsCornersInViewportPixels)
{
    vmk::CRefPtr<vmk::CRubberRect> rect(new vmk::CRubberRect);
    rect->SetColor(kGreen);
    // The corners are pixels of the view, not model units, so the outline does not follow the
    // camera. Its left side is column 20, its top row 30 and its bottom row 170.
    rect->Update({20, 30}, {80, 170});
    rect->SetVisible(true);
    m_viewer.Scene()->GetRootNode()->AddChild(rect.get());
    const QImage image = frame();
    EXPECT_EQ(at(image, 20, 100), kGreen);
    EXPECT_EQ(at(image, 50, 30), kGreen);
    EXPECT_EQ(at(image, 50, 170), kGreen);
    // Two points inside the rectangle show the background and the cube as before, so it is an
    // outline and not a filled area.
    EXPECT_EQ(at(image, 40, 100), kBackground);
    EXPECT_EQ(at(image, 60, 100), kRed);
}

// Back faces of closed solids are not drawn. The cube's near side (y < 0) is red and its far
// side green, so the centre pixel tells which faces were drawn.
TEST_F(RenderingTest, BackFacesOfClosedSolidsAloneAreLeftOut)
{
    struct Case
    {
        // With back faces left out, a closed solid wound the wrong way shows its far side in
        // green. Once the solid is open, by a missing face or a cut, both sides have to be drawn,
        // and the near side hides the far one again: red.
        const char *name;
        bool insideOut; // every triangle wound the other way
        bool open;      // one side face left off
        float clipAt;   // a clip plane keeping x >= clipAt is on (none when 0)
        bool mirrored;  // drawn through a mirroring transform
        vmk::CColor expected;
    };
    const Case cases[] = {
        {"closed cube", false, false, 0, false, kRed},
        {"inside-out closed cube shows its far side", true, false, 0, false, kGreen},
        {"inside-out open box is drawn whole", true, true, 0, false, kRed},
        {"a clip plane cutting into the solid opens it", true, false, -0.5f, false, kRed},
        {"a clip plane cutting nothing leaves it closed", true, false, -100, false, kGreen},
        {"mirrored closed cube keeps its near side", false, false, 0, true, kRed},
    };
    // The fixture's red cube stands in the same place and would compete with the case's own cube
    // for the centre pixel.
    m_viewer.Scene()->DetachObject(m_cube.get());
    for (const Case &c : cases) {
        vmk::CRefPtr<vmk::CPrimitiveRenderable> mesh = fixtures::cube(1.0f);
        std::vector<std::uint32_t> indices;
        vmk::VertexData data;
        mesh->GetVertexData(data);
        // Leaving off the last 6 indices removes two triangles, one face of the cube. The indices
        // are copied into a vector of their own, so they can be reordered and handed back without
        // touching the mesh's array meanwhile.
        indices.assign(data.indices, data.indices + data.indexCount - (c.open ? 6 : 0));
        // Swapping the last two corners of a triangle reverses its winding, (0, 1, 2) becoming (0,
        // 2, 1). The loop's condition tests insideOut as well, so for the other cases it ends at
        // once.
        for (std::size_t t = 0; c.insideOut && t < indices.size(); t += 3)
            std::swap(indices[t + 1], indices[t + 2]);
        mesh->SetIndexArray(indices);
        std::vector<vmk::CColor> colours;
        // Bit 1 of a vertex number tells near from far side: vertices 0, 1, 4 and 5 are red, 2, 3,
        // 6 and 7 green. All four corners of the near face share one colour, so its centre shows
        // pure red with no mixing.
        for (int i = 0; i < 8; ++i)
            colours.push_back((i & 2) ? kGreen : kRed);
        mesh->SetColorArray(colours);
        vmk::CRefPtr<vmk::CVisualNode> node = fixtures::flatNode(mesh.get(), kRed, 5);
        // Scaling x by -1 turns the winding of every triangle round on the screen although the
        // index order is unchanged. Red is expected, so drawing has to allow for the mirroring
        // when it decides which faces are back faces.
        if (c.mirrored)
            node->SetTransform(vmk::CMatrix4f::Scaling({-1.0f, 1.0f, 1.0f}));
        m_viewer.Scene()->GetRootOcttreeNode()->AddChild(node.get());
        vmk::CRefPtr<vmk::CClipPlane> plane(new vmk::CClipPlane);
        // Keeps x - clipAt >= 0. At -0.5 the plane cuts through the cube but leaves x = 0, the
        // centre pixel, in place; at -100 the whole cube is on the kept side.
        plane->SetClipPlane(1, 0, 0, -c.clipAt);
        if (c.clipAt != 0)
            m_viewer.Scene()->AddClipPlane(0, plane.get());
        EXPECT_EQ(at(frame(), 100, 100), c.expected) << c.name;
        // Called in every pass, also for the cases that added no plane, so that none carries over
        // to the next.
        m_viewer.Scene()->RemoveClipPlane(0);
        m_viewer.Scene()->DetachObject(node.get());
    }
}

// Scene blending as callers number it: 0 by alpha, 1 by colour, 2 adding; 5 (and any other
// value) opaque.
TEST_F(RenderingTest, SceneBlendingValuesDrawThroughOrOpaque)
{
    struct Case
    {
        int blending;
        vmk::CColor expected;
    };
    // Half-transparent green over the red cube.
    const Case cases[] = {{0, vmk::CColor(128, 128, 0)},
                          {1, vmk::CColor(255, 255, 0)},
                          {2, vmk::CColor(255, 128, 0)},
                          {5, vmk::CColor(0, 255, 0)},
                          {4, vmk::CColor(0, 255, 0)}};
    vmk::CRefPtr<vmk::CVisualNode> glass =
        fixtures::flatNode(fixtures::cube(0.5f).get(), vmk::CColor(0, 255, 0, 128), 6);
    // The small cube then spans y = -2.5 to -1.5, between the camera and the red cube's near face
    // at -1, and lies across the centre pixel.
    glass->SetTransform(vmk::CMatrix4f::Translation({0.0f, -2.0f, 0.0f}));
    m_viewer.Scene()->GetRootOcttreeNode()->AddChild(glass.get());
    for (const Case &c : cases) {
        glass->GetNodeStateSet()->SetSceneBlending(c.blending);
        m_viewer.Scene()->SetDirty();
        const QImage image = frame();
        if (c.blending == vmk::CStateSet::eBlendAlpha)
            image.save(screenshotPath("scene_blending_alpha.png"));
        const vmk::CColor got = at(image, 100, 100);
        // A tolerance of 2 absorbs rounding: alpha 128 is 128 / 255, slightly more than half, so
        // the red left over is 127 and not 128.
        EXPECT_NEAR(got.GetRed(), c.expected.GetRed(), 2) << c.blending;
        EXPECT_NEAR(got.GetGreen(), c.expected.GetGreen(), 2) << c.blending;
        EXPECT_NEAR(got.GetBlue(), c.expected.GetBlue(), 2) << c.blending;
    }
}

TEST_F(RenderingTest, GradientBackgroundBlendsTheCornerColours)
{
    // The cube would cover the middle pixel, where the blend of the colours is checked.
    m_viewer.Scene()->DetachObject(m_cube.get());
    // The first two colours belong to the top corners and the last two to the bottom ones, so red
    // fades into blue down the picture and both are near 128 halfway.
    m_viewer.Options().SetBackgroundColors(vmk::CColor(255, 0, 0), vmk::CColor(255, 0, 0),
                                           vmk::CColor(0, 0, 255), vmk::CColor(0, 0, 255));
    const QImage image = frame();
    const QColor top = image.pixelColor(100, 1), bottom = image.pixelColor(100, 198);
    const QColor middle = image.pixelColor(100, 100);
    EXPECT_GT(top.red(), 245);
    EXPECT_GT(bottom.blue(), 245);
    EXPECT_NEAR(middle.red(), 128, 10);
    EXPECT_NEAR(middle.blue(), 128, 10);
}

} // namespace

namespace {

// Frame `index` of a video, through ffmpeg, kept as a picture in the screenshots folder.
QImage extractFrame(const QString &video, int index, const QString &name)
{
    return extractVideoFrame(video, index, screenshotPath(name));
}

// The translucent quad that marks a clip plane, made as the program makes it: 10 units off the
// plane on the side the plane keeps, reaching 0.8 of the scene's half diagonal each way.
vmk::CRefPtr<vmk::CVisualNode> clipPlaneQuad(const vmk::CScene &scene, const vmk::CVec3 &n,
                                             const vmk::CVec3 &p)
{
    const vmk::CBox3 box(scene.GetBoundingBox());
    const vmk::CVec3 c = box.Center();
    // For a unit normal, n.Dot(centre) = n.Dot(p) + 10: the box's centre is moved along n until it
    // is 10 units beyond the plane, and keeps its place sideways. With n = (0, -1, 0), p = 0 and
    // the box round the origin, the quad's centre is (0, -10, 0).
    const vmk::CVec3 centre = c - n * (n.Dot(c) - n.Dot(p) - 10);
    const double t = 0.8 * (box.max - box.min).Length() / 2;
    // A normal along Z, up or down, needs another base direction: with v along Z as well,
    // v.Cross(n) would be zero and the quad would shrink to a line. Such planes take v along Y.
    const bool horizontal =
        (vmk::CVec3(std::abs(n.x), std::abs(n.y), std::abs(n.z)) - vmk::CVec3(0, 0, 1))
            .LengthSq() <= 1.4210855e-14;
    const vmk::CVec3 v = horizontal ? vmk::CVec3(0, t, 0) : vmk::CVec3(0, 0, t);
    // At right angles to both v and n. When n is a unit vector across v, w has the length t too,
    // and the quad is a square of side 2t.
    const vmk::CVec3 w = v.Cross(n);
    vmk::CRefPtr<vmk::CPrimitiveRenderable> quad(new vmk::CPrimitiveRenderable);
    quad->SetPrimitiveType(vmk::ePrimitiveQuad);
    quad->SetVertexArray({vmk::CVec3f(centre + v - w), vmk::CVec3f(centre - v - w),
                          vmk::CVec3f(centre + v + w), vmk::CVec3f(centre - v + w)});
    quad->SetColorArray(std::vector<vmk::CColor>(4, vmk::CColor(100, 100, 100, 100)));
    vmk::CRefPtr<vmk::CVisualNode> node(new vmk::CVisualNode);
    node->AddRenderable(quad.get());
    vmk::CStateSet *state = node->GetOrCreateNodeStateSet();
    // Opts out of clipping, so no clip plane of the scene can cut the marker itself.
    state->SetClipPlaneEnabled(false);
    state->SetSceneBlending(vmk::CStateSet::eBlendColour);
    // Shown from both sides, so the marker does not vanish when the camera looks at it from
    // behind.
    state->SetFaceMode(vmk::CStateSet::eFaceBoth);
    // No normals are given to the quad, so it is drawn in its plain vertex colours and the blend
    // can be worked out exactly.
    state->SetLightingEnabled(false);
    return node;
}

TEST_F(RenderingTest, ClipPlaneQuadShowsFilledAndTranslucentAndIsPicked)
{
    struct Case
    {
        const char *name;
        int view;
        vmk::CVec3 normal, point;
    };
    const Case cases[] = {
        {"upright plane facing the camera", vmk::CViewport::eViewFront, {0, -1, 0}, {0, 0, 0}},
        {"horizontal plane seen from above", vmk::CViewport::eViewTop, {0, 0, -1}, {0, 0, 0.5}},
    };
    // The quad reaches 0.8 * sqrt(3) = 1.39 units (69 pixels) from the centre each way; the
    // pixels near the middles of its four sides lie beside the cube, over the background.
    const int sides[4][2] = {{35, 100}, {165, 100}, {100, 35}, {100, 165}};
    // Colour blending of (100, 100, 100) over the background: s * s + d * (1 - s).
    const auto blended = [](int d) { return int(100 * 100 / 255.0 + d * (1 - 100 / 255.0)); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vmk::CScene &scene = *m_viewer.Scene();
        vmk::CRefPtr<vmk::CClipPlane> plane(new vmk::CClipPlane);
        plane->SetClipPlaneNum(0);
        // The last term, -n.Dot(p), puts the plane through the point. For the second case it is
        // 0.5, so -z + 0.5 >= 0 keeps z <= 0.5 and the quad lands at z = -9.5, below the cube as
        // seen from above.
        plane->SetClipPlane(c.normal.x, c.normal.y, c.normal.z, -c.normal.Dot(c.point));
        scene.AddClipPlane(0, plane.get());
        // Has to be built before it joins the scene: its size and place come from the scene's
        // bounding box, which would otherwise include the quad.
        vmk::CRefPtr<vmk::CVisualNode> quad = clipPlaneQuad(scene, c.normal, c.point);
        scene.GetRootNode()->AddChild(quad.get());
        m_viewer.SetViewPoint(c.view);
        m_viewer.ActiveCamera()->SetOrthoWindowHeight(4.0);
        const QImage image = frame();
        image.save(screenshotPath(QString("clip_plane_quad_%1.png").arg(c.view)));

        for (const auto &side : sides) {
            SCOPED_TRACE(testing::Message() << side[0] << ", " << side[1]);
            const vmk::CColor shown = at(image, side[0], side[1]);
            // For the background's red of 10 the blend is 39.2 + 10 x 0.608 = 45, for its green of
            // 20 it is 51 and for its blue of 30 it is 57. An outline without a filling would
            // leave the plain background here.
            EXPECT_NEAR(shown.GetRed(), blended(kBackground.GetRed()), 3);
            EXPECT_NEAR(shown.GetGreen(), blended(kBackground.GetGreen()), 3);
            EXPECT_NEAR(shown.GetBlue(), blended(kBackground.GetBlue()), 3);
            vmk::CVec3 hit;
            EXPECT_EQ(m_viewer.PickObject(side[0], side[1], hit, nullptr, 1), quad.get());
            // The distance of the hit from the plane along the normal must be the 10 units by
            // which the quad was moved, so the pick struck the quad and not something at the
            // plane.
            EXPECT_NEAR(c.normal.Dot(hit - c.point), 10.0, 1e-3);
        }
        // The corner pixel is x = -1.8, beyond the quad's reach of 1.39, so it shows plain
        // background and picks nothing.
        EXPECT_EQ(at(image, 10, 10), kBackground);
        vmk::CVec3 hit;
        EXPECT_EQ(m_viewer.PickObject(10, 10, hit, nullptr, 1), nullptr);

        // Leaving the quad in would enlarge the bounding box that the next case sizes its own quad
        // by.
        scene.DetachObject(quad.get());
        scene.RemoveClipPlane(0);
    }
}

TEST_F(RenderingTest, RecordedWalkIsAnAviOfTwentyFramesASecondAndTheWalksLength)
{
    // A 1.5-second walk round the cube, the camera always facing it.
    vmk::CAnimationManager *animations = m_viewer.AnimationManager();
    vmk::CAnimation *walk = animations->CreateAnimation("walk", 1.5f);
    vmk::CAnimationTrack *track = walk->CreateCameraTrack(1001, m_viewer.ActiveCamera());
    // Four key frames at 0, 0.5, 1 and 1.5 seconds take the eye a quarter of the way round in
    // steps of 30 degrees: from (0, -10, 3) to (10, 0, 3). Each direction points at the origin,
    // which keeps the cube in the middle of the picture.
    for (int i = 0; i <= 3; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 6;
        const vmk::CVec3 eye(10 * std::cos(angle), 10 * std::sin(angle), 3);
        track->CreateKeyFrame(0.5f * i, eye, (vmk::CVec3(0, 0, 0) - eye).Normalized());
    }
    vmk::CAnimator *animator = animations->CreateAnimator("walk");
    animator->SetEnabled(true);
    vmk::CVideoRecorder *recorder = animations->GetOrCreateVideoRecorder();
    const QString path = screenshotPath("walk.avi");
    // Size, file name and frame rate are all given before the recording begins.
    recorder->SetVideoResolutionByViewer(m_viewer);
    recorder->SetFileName(path);
    recorder->SetVideoFrameRate(20);
    ASSERT_TRUE(recorder->SetRecordBegin(false));
    // The timer's ticks may be of any length: recording moves on one video frame a tick.
    for (int tick = 0; tick < 30; ++tick)
        m_viewer.Tick(7);
    // The recording is closed before the file is examined. Its 30 frames at 20 a second make 1.5
    // seconds, so the animator stands exactly at the end of the walk.
    ASSERT_TRUE(recorder->SetRecordEnd()) << recorder->Error().toStdString();
    EXPECT_FLOAT_EQ(animator->GetTimePosition(), 1.5f);

    expectVideo(path, 30, 200, 200); // 1.5 seconds

    // The middle frame shows the red cube over the background.
    const QImage picture = extractFrame(path, 15, "walk_frame15.png");
    ASSERT_FALSE(picture.isNull());
    // The limits are wide because video compression changes colours a little; they still tell the
    // red cube from the background, whose red is 10.
    const QColor centre = picture.pixelColor(100, 100), corner = picture.pixelColor(3, 3);
    EXPECT_GT(centre.red(), 120);
    EXPECT_LT(centre.green(), 60);
    EXPECT_LT(corner.red(), 40);
}

// Every picture taken of the view is the right way up: a green cube above the red one (up is +z
// in the front view) is at the top of the view, of the screenshot, of a picture rendered off
// the screen with the view's camera, of a thumbnail file and of a recorded frame.
TEST_F(RenderingTest, PicturesShowTheTopOfTheViewAtTheirTop)
{
    vmk::CRefPtr<vmk::CPrimitiveRenderable> small = fixtures::cube(0.25f);
    vmk::CRefPtr<vmk::CVisualNode> above = fixtures::flatNode(small.get(), kGreen, 2);
    above->SetTransform(vmk::CMatrix4f::Translation({0.0f, 0.0f, 1.6f}));
    m_viewer.Scene()->GetRootOcttreeNode()->AddChild(above.get());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The viewer's own camera is passed to the off-screen pictures, so all five ways show the same
    // view and can share one set of pixel checks.
    const vmk::CCamera &camera = *m_viewer.ActiveCamera();
    vmk::CScreenshoter shooter(&m_viewer);
    const auto file = [&dir](const char *name) { return dir.filePath(name).toStdWString(); };
    const struct
    {
        const char *what;
        // Run when its turn comes in the loop and not when the table is made, so a picture is
        // taken, checked and done with before the next way is tried.
        std::function<QImage()> take;
    } pictures[] = {
        {"view", [&] { return frame(); }},
        {"screenshot",
         [&] {
             frame();
             shooter.CreateScreenshotToFile(file("shot.png"), 0, 0, 200, 200);
             return QImage(dir.filePath("shot.png"));
         }},
        {"off-screen picture", [&] { return m_viewer.RenderToImage(camera, 200, 200); }},
        {"thumbnail",
         [&] {
             shooter.CreateOffScreenThumbnailToFile(camera, file("thumb.png"), 200, 200);
             return QImage(dir.filePath("thumb.png"));
         }},
        {"recorded frame",
         [&] {
             vmk::CVideoRecorder *recorder =
                 m_viewer.AnimationManager()->GetOrCreateVideoRecorder();
             recorder->SetFileName(dir.filePath("frames.avi"));
             recorder->SetVideoResolutionByViewer(m_viewer);
             // One tick between begin and end records one frame, and the recording is ended before
             // the frame is read back from the file.
             recorder->SetRecordBegin(false);
             m_viewer.Tick(30);
             recorder->SetRecordEnd();
             return extractFrame(dir.filePath("frames.avi"), 0, "upright_frame0.png");
         }},
    };
    for (const auto &picture : pictures) {
        SCOPED_TRACE(picture.what);
        const QImage image = picture.take();
        // The calls inside the table do not check their results; a picture that was not written
        // loads as a null image and stops here on its size.
        ASSERT_EQ(image.size(), QSize(200, 200));
        // The green cube spans rows 8 to 32 and the red one rows 50 to 150.
        const QColor top = image.pixelColor(100, 20), bottom = image.pixelColor(100, 180);
        // Row 20 is the middle of the green cube and row 180 its mirror image. In a picture turned
        // upside down the green would show at row 180 and both groups of checks would fail.
        EXPECT_GT(top.green(), 200);
        EXPECT_LT(top.red(), 60);
        EXPECT_LT(bottom.green(), 60);
        EXPECT_GT(image.pixelColor(100, 100).red(), 200);
    }
}

// Red above, blue below, in the video as on the screen; a view of odd sides is recorded scaled
// to even ones, in the same colours.
TEST_F(RenderingTest, RecordedFramesAreTheRightWayUp)
{
    m_viewer.Options().SetBackgroundColors(vmk::CColor(255, 0, 0), vmk::CColor(255, 0, 0),
                                           vmk::CColor(0, 0, 255), vmk::CColor(0, 0, 255));
    // Both cases share this recorder, so the second recording starts from what the first left
    // behind. The frame count of 2 in each case shows that it begins anew.
    vmk::CVideoRecorder *recorder = m_viewer.AnimationManager()->GetOrCreateVideoRecorder();
    const struct
    {
        // Odd sides go down to the next even number, 201 x 151 to 200 x 150. The view keeps its
        // odd size; the video alone differs.
        QSize view, video;
        const char *name;
    } cases[] = {{{200, 200}, {200, 200}, "upright"}, {{201, 151}, {200, 150}, "upright_odd"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_viewer.resize(c.view);
        const QString path = screenshotPath(QString("%1.avi").arg(c.name));
        recorder->SetFileName(path);
        recorder->SetVideoResolutionByViewer(m_viewer);
        ASSERT_TRUE(recorder->SetRecordBegin(false));
        m_viewer.Tick(30);
        m_viewer.Tick(30);
        ASSERT_TRUE(recorder->SetRecordEnd());
        EXPECT_EQ(recorder->FrameCount(), 2);
        const QImage recorded = extractFrame(path, 1, QString("%1_frame1.png").arg(c.name));
        ASSERT_EQ(recorded.size(), c.video);
        // Row 4 and row height - 5 are equally far from the top and bottom edges, and column
        // height / 2 aside, the gradient there is still nearly pure red or blue.
        const int middle = c.video.width() / 2, bottom = c.video.height() - 5;
        EXPECT_GT(recorded.pixelColor(middle, 4).red(), 200);
        EXPECT_LT(recorded.pixelColor(middle, 4).blue(), 60);
        EXPECT_GT(recorded.pixelColor(middle, bottom).blue(), 200);
        EXPECT_LT(recorded.pixelColor(middle, bottom).red(), 60);
        // The middle shows the red cube. The background behind it would be half blue, so the low
        // blue limit tells the two apart.
        EXPECT_GT(recorded.pixelColor(middle, c.video.height() / 2).red(), 200);
        EXPECT_LT(recorded.pixelColor(middle, c.video.height() / 2).blue(), 60);
    }
}

} // namespace

namespace {

TEST_F(RenderingTest, TwoSideLightingEffectLightsTheBackFaces)
{
    vmk::CRefPtr<vmk::CVisualNode> node = backFacingQuad(kGreen);
    m_viewer.Scene()->GetRootNode()->AddChild(node.get());
    // The quad's brightness without the effect is the base line. Two-sided lighting is not
    // switched on in the state set, so the gain measured below comes from the shader effect.
    const int dark = frame().pixelColor(100, 100).green();

    vmk::CShaderProgram *program =
        vmk::CShaderProgramManager::GetInstance().GetOrCreate(L"GPUTwoSideLighting");
    ASSERT_NE(program, nullptr);
    vmk::CRefPtr<vmk::CShaderEffect> effect(new vmk::CShaderEffect);
    effect->SetShaderProgram(program);
    node->GetNodeStateSet()->SetShaderEffect(effect.get());
    m_viewer.Scene()->SetDirty();
    EXPECT_GT(frame().pixelColor(100, 100).green(), dark + 60);
}

TEST_F(RenderingTest, CustomShaderProgramRunsWithTheEffectsSharedUniforms)
{
    // The shader takes the position from attribute 0 and the instance's placement from attributes
    // 3 to 6, and the picture is right only if the renderer supplies them at these locations.
    // GLSL's mat4 takes the four vectors as columns, so each aRow is a column of the matrix that
    // multiplies the position.
    const std::string vertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
layout(location = 6) in vec4 aRow3;
uniform mat4 uViewProjection;
void main()
{
    gl_Position = uViewProjection * mat4(aRow0, aRow1, aRow2, aRow3) * vec4(aPosition, 1.0);
}
)";
    // The colour comes from uTint alone, with no material or lighting in it, so the cube must show
    // exactly the uniform's value.
    const std::string fragment = R"(#version 330 core
uniform vec3 uTint;
out vec4 fragColor;
void main()
{
    fragColor = vec4(uTint, 1.0);
}
)";
    vmk::CRefPtr<vmk::CShaderProgram> program(new vmk::CShaderProgram(L"tint", vertex, fragment));
    // Three values make the vec3 that the fragment shader declares. The test keeps its own
    // reference to change the values later.
    vmk::CRefPtr<vmk::TUniform> tint(new vmk::TUniform({1.0f, 1.0f, 0.0f}));
    vmk::CRefPtr<vmk::CShaderEffect> effect(new vmk::CShaderEffect);
    effect->SetShaderProgram(program.get());
    effect->SetUniform("uTint", tint.get());
    m_cube->GetNodeStateSet()->SetShaderEffect(effect.get());
    m_viewer.Scene()->SetDirty();
    EXPECT_EQ(at(frame(), 100, 100), vmk::CColor(255, 255, 0));
    frame().save(screenshotPath("custom_shader.png"));

    // The effect holds the uniform itself: a change shows without setting it again.
    tint->SetValues({0.0f, 1.0f, 1.0f});
    m_viewer.Scene()->SetDirty();
    EXPECT_EQ(at(frame(), 100, 100), vmk::CColor(0, 255, 255));
}

TEST_F(TextureTest, TextureOnUnitOneShows)
{
    // Unit 0 is left without a texture, so the blue must come from unit 1 by itself.
    texturedQuad(1);
    EXPECT_EQ(at(frame(), 100, 100), vmk::CColor(0, 0, 255));
}

// A sampler takes its texture unit as a whole number; OpenGL refuses a float for it and the
// sampler would stay on unit 0.
TEST_F(TextureTest, SamplersSetAsWholeNumbersReadTheirOwnTextureUnits)
{
    // Red is read from unit 0 and blue from unit 1, so both samplers show in one pixel. If both
    // read unit 0, with its red picture, the blue part would be 0 and the result (255, 0, 0)
    // instead of (255, 0, 255).
    const std::string fragment = R"(#version 330 core
uniform sampler2D textureUnit0;
uniform sampler2D textureUnit1;
in vec2 vTexCoord;
out vec4 fragColor;
void main()
{
    fragColor = vec4(texture(textureUnit0, vTexCoord).r, 0.0, texture(textureUnit1, vTexCoord).b,
                     1.0);
}
)";
    vmk::CRefPtr<vmk::CVisualNode> node = texturedQuad(1);
    // The texture's temporary reference ends with this statement; from then on the state set is
    // what keeps it.
    node->GetNodeStateSet()->SetTexture(0, plainTexture("red.png", QColor(255, 0, 0)).get());
    // The custom fragment shader is joined to the vertex shader the meshes use, so its input
    // vTexCoord has to match that shader's output by name and type.
    vmk::CRefPtr<vmk::CShaderProgram> program(
        new vmk::CShaderProgram(L"two units", vmk::shaders::kMeshVertex, fragment));
    vmk::CRefPtr<vmk::CShaderEffect> effect(new vmk::CShaderEffect);
    effect->SetShaderProgram(program.get());
    effect->SetUniform("textureUnit0", vmk::TUniform::CreateInteger({0}));
    effect->SetUniform("textureUnit1", vmk::TUniform::CreateInteger({1}));
    node->GetNodeStateSet()->SetShaderEffect(effect.get());
    EXPECT_EQ(at(frame(), 100, 100), vmk::CColor(255, 0, 255));
}

TEST_F(RenderingTest, PointsAreDrawnAtTheirSize)
{
    // The point lies at the origin, inside the cube, which would hide it.
    m_viewer.Scene()->DetachObject(m_cube.get());
    vmk::CRefPtr<vmk::CPrimitiveRenderable> point(new vmk::CPrimitiveRenderable);
    point->SetVertexArray({{0, 0, 0}});
    point->SetPrimitiveType(vmk::ePrimitivePoints);
    vmk::CRefPtr<vmk::CVisualNode> node = fixtures::flatNode(point.get(), kGreen, 3);
    m_viewer.Scene()->GetRootNode()->AddChild(node.get());
    node->GetNodeStateSet()->SetPointSize(1.0f);
    // Column 104 is 4 pixels from the point: outside a point 1 pixel wide, inside one 12 pixels
    // wide, which reaches 6 to each side. The same pixel thus answers for both sizes.
    EXPECT_NE(at(frame(), 104, 100), kGreen);
    node->GetNodeStateSet()->SetPointSize(12.0f);
    m_viewer.Scene()->SetDirty();
    const QImage image = frame();
    EXPECT_EQ(at(image, 100, 100), kGreen);
    EXPECT_EQ(at(image, 104, 100), kGreen);
}

} // namespace

// Elements as a building has them: bodies of their own in two looks (one lit, one with vertex
// colours, one mirrored), a body repeated more often than merging takes, an edge line.
class MergedBodiesTest : public RenderingTest
{
protected:
    // Lays out a grid of 5 columns, 0.8 units or 40 pixels apart: the 12 elements in three rows
    // from the top, the 10 copies in two rows below. No two bodies of the grid overlap, so an edit
    // of one element does not hide another.
    void SetUp() override
    {
        RenderingTest::SetUp();
        vmk::CScene &scene = *m_viewer.Scene();
        scene.DetachObject(m_cube.get());
        vmk::CRefPtr<vmk::CStateSet> red = vmk::CStateSet::CreateStateSet();
        red->SetMaterial(kRed);
        vmk::CRefPtr<vmk::CStateSet> green = vmk::CStateSet::CreateStateSet();
        green->SetMaterial(kGreen);
        green->SetLightingEnabled(false);
        for (int i = 0; i < 12; ++i) {
            // Each element gets a mesh of its own, a little larger than the last, so no two share
            // a body. Even numbers take the red look and odd ones the green.
            vmk::CRefPtr<vmk::CPrimitiveRenderable> own = fixtures::cube(0.2f + 0.01f * i);
            if (i == 5)
                own->SetColorArray(std::vector<vmk::CColor>(8, vmk::CColor(200, 120, 0)));
            vmk::CRefPtr<vmk::CVisualNode> element = fixtures::flatNode(own.get(), kRed, i + 1);
            element->SetNodeStateSet(i % 2 ? green.get() : red.get());
            vmk::CMatrix4f place =
                vmk::CMatrix4f::Translation({-1.6f + 0.8f * (i % 5), 0.0f, 1.6f - 0.8f * (i / 5)});
            // Element 7 stands in the middle column, at x = 0, so mirroring x turns its winding
            // round without moving it to another place.
            if (i == 7)
                place = vmk::CMatrix4f::Scaling({-1.0f, 1.0f, 1.0f}) * place;
            element->SetTransform(place);
            scene.GetRootOcttreeNode()->AddChild(element.get());
            m_elements.push_back(element);
            m_bodies.push_back(own);
        }
        // One mesh drawn by all ten copies, unlike the elements above, so both kinds of body are
        // in the same scene.
        vmk::CRefPtr<vmk::CPrimitiveRenderable> shared = fixtures::cube(0.15f);
        for (int i = 0; i < 10; ++i) {
            vmk::CRefPtr<vmk::CVisualNode> copy =
                fixtures::flatNode(shared.get(), vmk::CColor(0, 0, 255), 100 + i);
            copy->SetTransform(vmk::CMatrix4f::Translation(
                {-1.6f + 0.8f * (i % 5), 0.0f, -0.8f - 0.8f * (i / 5) * 0.9f}));
            scene.GetRootOcttreeNode()->AddChild(copy.get());
            m_copies.push_back(copy);
        }
        scene.GetRootOcttreeNode()->AddChild(
            fixtures::lineNode(-1.9f, 1.9f, -1.0f, 1.2f, vmk::CColor(255, 255, 0)).get());
    }

    // The scene as a new viewer draws it, every body instanced from a list built anew.
    QImage reference(std::size_t &drawCalls)
    {
        vmk::CViewer viewer;
        // Shares the scene itself and not a copy, so the new viewer draws the edits made so far
        // without having seen them happen.
        viewer.SetScene(m_viewer.Scene());
        viewer.Options().SetBodyMerging(false);
        EXPECT_TRUE(showFront(viewer));
        // The same view, wherever the visible part of the scene puts a new one.
        const vmk::CCamera &camera = *m_viewer.ActiveCamera();
        viewer.ActiveCamera()->SetPosition(camera.Position());
        viewer.ActiveCamera()->SetDirection(camera.Direction());
        viewer.ActiveCamera()->SetUpDirection(camera.UpDirection());
        viewer.ActiveCamera()->SetOrthoWindowHeight(camera.GetOrthoWindowHeight());
        QImage image = viewer.GrabFrame();
        // Handed back through the parameter because the viewer, and its statistics with it, ends
        // with this function.
        drawCalls = viewer.LastFrameStats().drawCalls;
        return image;
    }

    // Walks the size of the first image, so both should have the same one. Comparing whole pixel
    // values finds even a difference of one step in one channel.
    static int differingPixels(const QImage &a, const QImage &b)
    {
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += a.pixel(x, y) != b.pixel(x, y);
        return count;
    }

    // An element and its body share their index: m_elements[i] draws m_bodies[i]. The edits pick
    // them by number, such as 7 for the mirrored one.
    std::vector<vmk::CRefPtr<vmk::CVisualNode>> m_elements;
    std::vector<vmk::CRefPtr<vmk::CPrimitiveRenderable>> m_bodies;
    std::vector<vmk::CRefPtr<vmk::CVisualNode>> m_copies; // of one shared blue body
};

TEST_F(MergedBodiesTest, EditsDrawTheSamePictureMergedAndInstanced)
{
    vmk::CScene &scene = *m_viewer.Scene();
    vmk::CRefPtr<vmk::CStateSet> orange = vmk::CStateSet::CreateStateSet();
    orange->SetMaterial(vmk::CColor(255, 150, 0));
    orange->SetLightingEnabled(false);
    vmk::CRefPtr<vmk::CClipPlane> plane(new vmk::CClipPlane);
    plane->SetClipPlane(-1, 0, 0, 0.5); // keeps x <= 0.5
    struct Edit
    {
        const char *name;
        std::function<void()> apply;
    };
    // The edits build on each other and are not undone, so later cases also draw the clipped and
    // recoloured scene left by earlier ones. The root's children are the 12 elements and then the
    // copies, which makes child 14 the copy with index 2. The last edit gives body 0 new vertices
    // and hides element 1, the change that has the scene redrawn.
    const Edit edits[] = {
        {"hide", [&] { m_elements[2]->SetVisible(false); }},
        {"show again", [&] { m_elements[2]->SetVisible(true); }},
        {"recolour", [&] { m_elements[3]->SetNodeStateSet(orange.get()); }},
        {"select", [&] { m_elements[6]->SetNodeStateSet(scene.GetSelectStateSet(false)); }},
        {"recolour the mirrored", [&] { m_elements[7]->SetNodeStateSet(orange.get()); }},
        {"clip", [&] { scene.AddClipPlane(0, plane.get()); }},
        {"hide a repeated body",
         [&] { scene.GetRootOcttreeNode()->GetChild(14)->SetVisible(false); }},
        {"reshape a body, redrawn for another change",
         [&] {
             vmk::VertexData data;
             vmk::CRefPtr<vmk::CPrimitiveRenderable> larger = fixtures::cube(0.35f);
             larger->GetVertexData(data);
             m_bodies[0]->SetVertexArray({data.positions, data.positions + data.vertexCount});
             m_elements[1]->SetVisible(false);
         }},
    };
    QImage before = frame();
    for (const Edit &edit : edits) {
        edit.apply();
        // Merged, updated in place from the last frame.
        const QImage merged = frame();
        // An edit that changed no pixel would make the comparison below say nothing about it.
        EXPECT_GT(differingPixels(before, merged), 0) << edit.name << ": the edit shows";
        std::size_t instancedCalls = 0;
        EXPECT_EQ(differingPixels(merged, reference(instancedCalls)), 0) << edit.name;
        // Fewer calls than with merging off shows that bodies are still merged after the edit, and
        // that the right picture was not reached by drawing them singly. The reference is drawn by
        // another viewer, so these statistics still belong to the merged frame.
        EXPECT_LT(m_viewer.LastFrameStats().drawCalls, instancedCalls) << edit.name;
        before = merged;
    }
    before.save(screenshotPath("merged_bodies_edited.png"));
}

// Looks changed on copies of one shared body, all at once or each its own: every copy shows
// its own look (the list restyles a whole batch at once or moves single instances out of it),
// the picture is the one a new viewer draws, and restoring the looks gives back the picture.
TEST_F(MergedBodiesTest, CopiesOfOneBodyShowTheirOwnLooksAndRestoringThemGivesThePictureBack)
{
    vmk::CScene &scene = *m_viewer.Scene();
    auto flat = [](const vmk::CColor &color, bool blended) {
        vmk::CRefPtr<vmk::CStateSet> state = vmk::CStateSet::CreateStateSet();
        state->SetMaterial(color);
        state->SetLightingEnabled(false);
        if (blended)
            state->SetSceneBlending(vmk::CStateSet::eBlendAlpha);
        return state;
    };
    const vmk::CColor kBlue(0, 0, 255), kOrange(255, 150, 0), kTeal(0, 160, 160);
    const vmk::CRefPtr<vmk::CStateSet> orange = flat(kOrange, false);
    const vmk::CRefPtr<vmk::CStateSet> teal = flat(kTeal, false);
    const vmk::CRefPtr<vmk::CStateSet> glass = flat(vmk::CColor(0, 0, 255, 100), true);
    enum Look { Own, Orange, Teal, Glass, Hidden, Selected };
    struct Change
    {
        const char *name;
        std::vector<Look> looks; // by copy
    };
    const Change changes[] = {
        {"every copy orange", std::vector<Look>(10, Orange)},
        {"every copy see-through", std::vector<Look>(10, Glass)},
        {"half orange, half see-through",
         {Orange, Glass, Orange, Glass, Orange, Glass, Orange, Glass, Orange, Glass}},
        {"one hidden, one selected, one orange",
         {Own, Hidden, Own, Own, Selected, Own, Own, Orange, Own, Own}},
        // A look no batch was listed under yet: the copies that change go, the other stays.
        {"all but one teal", {Teal, Teal, Teal, Teal, Teal, Own, Teal, Teal, Teal, Teal}},
    };
    // The original state sets are held here while the copies wear other looks, so that Own can
    // give the same objects back.
    std::vector<vmk::CRefPtr<vmk::CStateSet>> own;
    for (const auto &copy : m_copies)
        own.emplace_back(copy->GetNodeStateSet());
    // Sets visibility and look of every copy outright, whatever they were before, so the cases do
    // not depend on their order. A hidden copy keeps its own state set and is just not shown.
    auto apply = [&](const std::vector<Look> &looks) {
        for (std::size_t i = 0; i < m_copies.size(); ++i) {
            vmk::CVisualNode &copy = *m_copies[i];
            copy.SetVisible(looks[i] != Hidden);
            copy.SetNodeStateSet(looks[i] == Orange     ? orange.get()
                                 : looks[i] == Teal     ? teal.get()
                                 : looks[i] == Glass    ? glass.get()
                                 : looks[i] == Selected ? scene.GetSelectStateSet(false)
                                                        : own[i].get());
        }
    };
    // The centre pixel of a copy, in front view (50 pixels a unit, the origin in the middle).
    auto centreOf = [](std::size_t i) {
        // Copy 6, for example, is in column 1 of row 1: x = -0.8 gives column 60 and z = -1.52
        // gives row 176. A copy is 15 pixels wide, so cutting the fractions off still leaves the
        // point well inside it.
        return QPoint(int(100 + 50 * (-1.6f + 0.8f * float(i % 5))),
                      int(100 + 50 * (0.8f + 0.72f * float(i / 5))));
    };
    frame();
    const QImage before = frame();
    for (std::size_t i = 0; i < m_copies.size(); ++i)
        ASSERT_EQ(at(before, centreOf(i).x(), centreOf(i).y()), kBlue) << "copy " << i;
    for (const Change &change : changes) {
        apply(change.looks);
        const QImage changed = frame();
        std::size_t calls = 0;
        // Checks the picture as a whole; the loop after it checks each copy's look, which also
        // catches a fault that both viewers would share.
        EXPECT_EQ(differingPixels(changed, reference(calls)), 0) << change.name;
        for (std::size_t i = 0; i < m_copies.size(); ++i) {
            const vmk::CColor shown = at(changed, centreOf(i).x(), centreOf(i).y());
            switch (change.looks[i]) {
            case Own:
                EXPECT_EQ(shown, kBlue) << change.name << ", copy " << i;
                break;
            case Orange:
                EXPECT_EQ(shown, kOrange) << change.name << ", copy " << i;
                break;
            case Teal:
                EXPECT_EQ(shown, kTeal) << change.name << ", copy " << i;
                break;
            case Hidden:
                EXPECT_EQ(shown, kBackground) << change.name << ", copy " << i;
                break;
            default: // blended over the background, or the selection's look
                EXPECT_NE(shown, kBlue) << change.name << ", copy " << i;
                EXPECT_NE(shown, kBackground) << change.name << ", copy " << i;
            }
        }
        if (&change == &changes[3])
            changed.save(screenshotPath("copies_own_looks.png"));
        // Returns the copies to their own looks, which is a check in itself and gives the next
        // case the same starting point.
        apply(std::vector<Look>(m_copies.size(), Own));
        EXPECT_EQ(differingPixels(frame(), before), 0) << change.name << ", restored";
    }
}

// After each edit the viewer redraws the rectangle the edited element covers and nothing
// else, and its picture is the whole frame a new viewer draws.
TEST_F(MergedBodiesTest, LookEditsRedrawTheirRectangleIntoTheWholeFramesPicture)
{
    vmk::CScene &scene = *m_viewer.Scene();
    vmk::CGroupNode &root = *scene.GetRootOcttreeNode();
    vmk::CRefPtr<vmk::CStateSet> orange = vmk::CStateSet::CreateStateSet();
    orange->SetMaterial(vmk::CColor(255, 150, 0));
    orange->SetLightingEnabled(false);
    // Half-transparent, in front of element 10.
    auto translucent = [](const vmk::CColor &color) {
        vmk::CRefPtr<vmk::CStateSet> state = vmk::CStateSet::CreateStateSet();
        state->SetMaterial(color);
        state->SetLightingEnabled(false);
        state->SetSceneBlending(vmk::CStateSet::eBlendAlpha);
        return state;
    };
    vmk::CRefPtr<vmk::CPrimitiveRenderable> glassBody = fixtures::cube(0.3f);
    vmk::CRefPtr<vmk::CVisualNode> glass = fixtures::flatNode(glassBody.get(), kGreen, 200);
    // The glass takes its state set from a temporary reference, so the node is what keeps it
    // alive. The helper makes a new state set on each call, which lets a later edit exchange the
    // look and not alter one in use.
    glass->SetNodeStateSet(translucent(vmk::CColor(0, 255, 0, 128)).get());
    glass->SetTransform(vmk::CMatrix4f::Translation({-1.5f, -0.6f, 0.1f}));
    root.AddChild(glass.get());
    // Half of it right of the view.
    vmk::CRefPtr<vmk::CPrimitiveRenderable> edgeBody = fixtures::cube(0.25f);
    vmk::CRefPtr<vmk::CVisualNode> edge = fixtures::flatNode(edgeBody.get(), kRed, 201);
    edge->SetTransform(vmk::CMatrix4f::Translation({2.0f, 0.0f, 0.8f}));
    root.AddChild(edge.get());
    // A rubber band across element 0 and a text over element 4.
    vmk::CRefPtr<vmk::CRubberRect> band(new vmk::CRubberRect);
    band->SetColor(kGreen);
    // Element 0 covers about pixels 10 to 30 each way, so the band's right side at column 28
    // crosses it. Redrawing the element's rectangle must therefore bring back part of the band as
    // well.
    band->Update({5, 5}, {28, 40});
    band->SetVisible(true);
    scene.GetRootNode()->AddChild(band.get());
    vmk::CRefPtr<vmk::CVectorText2D> text(
        new vmk::CVectorText2D({1.6f, -1, 1.6f}, {0, 0, 0}, L"WW", "", 20.0f, kGreen,
                               vmk::CVectorText2D::eAlignCenterMiddle));
    scene.GetRootNode()->AddChild(text.get());

    struct Edit
    {
        const char *name;
        std::function<void()> moveFirst; // drawn whole before the edit
        std::function<void()> apply;
    };
    const Edit edits[] = {
        {"hide", nullptr, [&] { m_elements[2]->SetVisible(false); }},
        {"show again", nullptr, [&] { m_elements[2]->SetVisible(true); }},
        {"recolour", nullptr, [&] { m_elements[3]->SetNodeStateSet(orange.get()); }},
        {"select", nullptr,
         [&] { m_elements[6]->SetNodeStateSet(scene.GetSelectStateSet(false)); }},
        {"recolour the mirrored", nullptr, [&] { m_elements[7]->SetNodeStateSet(orange.get()); }},
        {"recolour the blended", nullptr,
         [&] { glass->SetNodeStateSet(translucent(vmk::CColor(0, 0, 255, 100)).get()); }},
        {"hide behind the blended", nullptr, [&] { m_elements[10]->SetVisible(false); }},
        {"recolour under the rubber band", nullptr,
         [&] { m_elements[0]->SetNodeStateSet(orange.get()); }},
        {"recolour under a text", nullptr, [&] { m_elements[4]->SetNodeStateSet(orange.get()); }},
        {"hide half outside the view", nullptr, [&] { edge->SetVisible(false); }},
        {"recolour after a camera move",
         [&] {
             vmk::CCamera &camera = *m_viewer.ActiveCamera();
             camera.SetPosition(camera.Position() + vmk::CVec3(0.3, 0, -0.2));
         },
         [&] { m_elements[9]->SetNodeStateSet(orange.get()); }},
    };
    const std::size_t whole = 200 * 200;
    frame();
    // The first look edit of the view starts keeping its picture: that frame is drawn whole.
    m_elements[1]->SetNodeStateSet(orange.get());
    QImage before = frame();
    EXPECT_EQ(m_viewer.LastFrameStats().redrawnPixels, whole);
    for (const Edit &edit : edits) {
        // A camera move changes the whole picture and so must redraw all 40000 pixels. Taking the
        // new picture as the starting point leaves the edit as the one difference measured
        // afterwards.
        if (edit.moveFirst) {
            edit.moveFirst();
            before = frame();
            EXPECT_EQ(m_viewer.LastFrameStats().redrawnPixels, whole) << edit.name;
        }
        edit.apply();
        const QImage redrawn = frame();
        const std::size_t pixels = m_viewer.LastFrameStats().redrawnPixels;
        EXPECT_GT(pixels, 0u) << edit.name;
        // An eighth of the view is 5000 pixels. The largest element is about 31 pixels wide, under
        // 1000 pixels in all, which leaves room for a margin but not for a redraw of the whole
        // view.
        EXPECT_LT(pixels, whole / 8) << edit.name << ": the edited element's rectangle alone";
        EXPECT_GT(differingPixels(before, redrawn), 0) << edit.name << ": the edit shows";
        std::size_t calls = 0;
        // Catches what a partial redraw can get wrong without it showing in the pixel count: seams
        // at the rectangle's edge, lost overlays, or blending applied twice over old pixels.
        EXPECT_EQ(differingPixels(redrawn, reference(calls)), 0) << edit.name;
        before = redrawn;
    }
    before.save(screenshotPath("partial_redraw_edited.png"));
    // Nothing changed: nothing is drawn anew, and the picture stays.
    EXPECT_EQ(differingPixels(frame(), before), 0);
    EXPECT_EQ(m_viewer.LastFrameStats().redrawnPixels, 0u);
}

// A floor of many merged bodies is drawn in chunks; a close view culls most of them and shows
// what drawing every body instanced shows.
TEST_F(MergedBodiesTest, CloseViewOfAChunkedFloorDrawsFewerChunksAndTheSamePicture)
{
    vmk::CRefPtr<vmk::CScene> floor(new vmk::CScene);
    vmk::CRefPtr<vmk::CStateSet> looks[2] = {vmk::CStateSet::CreateStateSet(),
                                             vmk::CStateSet::CreateStateSet()};
    looks[0]->SetMaterial(kRed);
    looks[1]->SetMaterial(vmk::CColor(40, 90, 230));
    // 96 x 96 small boxes across the view, each body drawn by 8 of them.
    constexpr int kSide = 96, kBodies = kSide * kSide / 8;
    std::vector<vmk::CRefPtr<vmk::CPrimitiveRenderable>> bodies;
    for (int b = 0; b < kBodies; ++b)
        bodies.push_back(fixtures::cube(0.012f + 0.000001f * b));
    for (int i = 0; i < kSide * kSide; ++i) {
        vmk::CRefPtr<vmk::CVisualNode> element =
            fixtures::flatNode(bodies[std::size_t(i % kBodies)].get(), kRed, 1000 + i);
        // The width is even, so the column decides whether i is odd; adding the row number shifts
        // the pattern by one on each row and gives a chessboard of the two looks.
        element->SetNodeStateSet(looks[(i + i / kSide) % 2].get());
        // With steps of 0.04 the floor runs from -1.9 to 1.9 both ways and fits the 4-unit view,
        // so the first frame draws it whole.
        element->SetTransform(vmk::CMatrix4f::Translation(
            {-1.9f + 0.04f * float(i % kSide), 0.0f, -1.9f + 0.04f * float(i / kSide)}));
        floor->GetRootOcttreeNode()->AddChild(element.get());
    }
    m_viewer.SetScene(floor.get());
    // Sets up the view again for the new scene and restores the 4-unit window before the chunks of
    // the full view are counted.
    ASSERT_TRUE(showFront(m_viewer));
    frame();
    const std::size_t allChunks = m_viewer.LastFrameStats().chunksDrawn;
    // The lower-left eighth of the floor, close up.
    m_viewer.ActiveCamera()->SetOrthoWindowHeight(0.5);
    m_viewer.ActiveCamera()->SetPosition(m_viewer.ActiveCamera()->Position() +
                                         vmk::CVec3(-1.5, 0, -1.5));
    const QImage close = frame();
    // More than 4 chunks in the full view make "less than half of them" a real demand on the close
    // one.
    EXPECT_GT(allChunks, 4u);
    EXPECT_LT(m_viewer.LastFrameStats().chunksDrawn, allChunks / 2);
    EXPECT_GT(m_viewer.LastFrameStats().instancesCulled, 0u);
    std::size_t calls = 0;
    // The reference viewer takes over this camera's position and window height, so it draws the
    // same close view.
    const QImage instanced = reference(calls);
    EXPECT_EQ(differingPixels(close, instanced), 0);
    close.save(screenshotPath("chunked_floor_close.png"));
}
