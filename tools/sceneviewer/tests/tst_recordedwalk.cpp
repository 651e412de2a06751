// A walk recorded through a sample building converted by ifc2ikat, played as the program plays
// a walk path: a marker sphere moves along the path, the main camera follows 1500 mm behind it
// facing the marker, and the video recorder takes 20 frames a second.

#include "PackageSceneLoader.h"
#include "VideoProbe.h"

#include <CAnimation.h>
#include <CAnimationManager.h>
#include <CAnimator.h>
#include <CSphere3D.h>
#include <CVideoRecorder.h>
#include <CViewer.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(RecordedWalkTest, WalkThroughAConvertedSampleIsAnAviOfTwentyFramesASecondAndTheWalksLength)
{
    QTemporaryDir dir;
    const QString package = dir.filePath("duplex.ikat");
    QProcess converter;
    converter.start(IFC2IKAT_PATH, {SAMPLE_IFC, package});
    ASSERT_TRUE(converter.waitForFinished(300000));
    ASSERT_EQ(converter.exitCode(), 0) << converter.readAllStandardError().toStdString();

    const vmk::CColor background(0, 0, 0);
    vmk::CViewer viewer;
    viewer.resize(320, 240);
    viewer.Options().SetBackgroundColor(background);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    vmk::CGroupNode &model = *viewer.Scene()->GetRootOcttreeNode();
    const sceneviewer::PackageSceneLoader::Result loaded =
        sceneviewer::PackageSceneLoader().load(package, model);
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    EXPECT_GT(loaded.placements, 100);

    // The path: points 0.04 s apart at eye height, from 8 m in front of the building to its
    // middle. Key times are summed in single precision; the walk lasts until the last one.
    const vmk::CBox3 box(viewer.Scene()->GetBoundingBox());
    const vmk::CVec3 start(box.Center().x, box.min.y - 8000, box.min.z + 1600);
    const vmk::CVec3 end(box.Center().x, box.Center().y, start.z);
    const vmk::CVec3 direction = (end - start).Normalized();
    const int points = 41;
    vmk::CRefPtr<vmk::CSphere3D> marker(
        new vmk::CSphere3D({0, 0, 0}, 1.0f, 80.0f, vmk::CColor(0, 0, 200, 50), false));
    marker->SetVisible(false);
    viewer.Scene()->GetRootNode()->AddChild(marker.get());
    vmk::CAnimationManager &animations = *viewer.AnimationManager();
    vmk::CAnimation *walk = animations.CreateAnimation("1", 0.04f * points);
    vmk::CNodeAnimationTrack *markerTrack = walk->CreateNodeTrack(1, marker.get());
    vmk::CAnimationTrack *cameraTrack = walk->CreateCameraTrack(1001, viewer.ActiveCamera());
    float walkTime = 0.0f;
    for (int i = 0; i < points; ++i) {
        walkTime += i > 0 ? 0.04f : 0.0f;
        const vmk::CVec3 at = start + (end - start) * (double(i) / (points - 1));
        markerTrack->CreateNodeKeyFrame(walkTime, at, direction);
        cameraTrack->CreateKeyFrame(walkTime, at - direction * 1500.0, direction);
    }
    vmk::CAnimator *animator = animations.CreateAnimator("1");

    vmk::CVideoRecorder *recorder = animations.GetOrCreateVideoRecorder();
    const QString video = dir.filePath("walk.avi");
    recorder->SetVideoResolutionByViewer(viewer);
    recorder->SetFileName(video);
    recorder->SetVideoFrameRate(20);
    ASSERT_TRUE(recorder->SetRecordBegin(false)) << recorder->Error().toStdString();
    marker->SetVisible(true);
    animator->SetEnabled(true);
    animator->SetTimePosition(0.0f);
    viewer.ActiveCamera()->SetAutoTracking(true, 2);
    viewer.ActiveCamera()->SetFacingTarget(marker.get());
    const int frames = qRound(walkTime * 20);
    for (int tick = 0; tick < frames; ++tick)
        viewer.Tick(50);
    EXPECT_NEAR(animator->GetTimePosition(), walkTime, 1e-4);
    ASSERT_TRUE(recorder->SetRecordEnd()) << recorder->Error().toStdString();

    expectVideo(video, frames, 320, 240);
    EXPECT_NEAR(probeVideo(video).value("duration").toDouble(), walkTime, 1e-4);

    // Half way the building fills much of the picture.
    QDir().mkpath(LOFTWISE_PROGRAM_DIR "/../screenshots");
    const QImage picture = extractVideoFrame(
        video, frames / 2, LOFTWISE_PROGRAM_DIR "/../screenshots/walk_through_sample.png");
    ASSERT_FALSE(picture.isNull());
    int modelPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            modelPixels += qGray(picture.pixel(x, y)) > 40;
    }
    EXPECT_GT(modelPixels, picture.width() * picture.height() / 5);
}

} // namespace
