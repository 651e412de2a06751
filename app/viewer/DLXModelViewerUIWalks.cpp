// Walk-path animations and pictures of the 3D view.
#include "DLXModelViewerUI.h"

#include <CAnimationManager.h>
#include <CCameraHelper.h>
#include <COverlayElement.h>
#include <CScene.h>
#include <CScreenshoter.h>
#include <CSphere3D.h>
#include <CViewer.h>

#include <QDebug>
#include <QDir>

#include <array>

namespace {

// Walk paths are played at 25 points a second.
constexpr float kPointSeconds = 0.04f;
// The camera follows the walker this far behind.
constexpr double kCameraDistance = 1500.0;
// Also sets the length of a recording: a walk of 2.0 seconds is limited to 40 frames.
constexpr int kVideoFramesPerSecond = 20;
constexpr int kTrackingMode = 2;
// Keeps the two track numbers of a path apart: marker track 3 goes with camera track 1003.
constexpr int kCameraTrackOffset = 1000;
constexpr int kThumbnailWidth = 300, kThumbnailHeight = 190;
const vmk::CVec3 kWorldUp(0, 0, 1);

} // namespace

// Makes the sphere on first use and returns the same one from then on. It starts hidden;
// playWalkPath shows and hides the marker it is given.
vmk::CSceneNode *DLXModelViewerUI::walkMarker()
{
    if (!m_walkMarker) {
        m_walkMarker =
            new vmk::CSphere3D({0.0f, 0.0f, 0.0f}, 1.0f, 80.0f, vmk::CColor(0, 0, 200, 50), false);
        scene()->GetRootNode()->AddChild(m_walkMarker.get());
        m_walkMarker->SetVisible(false);
    }
    return m_walkMarker.get();
}

// Returns the walk time in seconds, 0 for fewer than two points. With 51 points the last key lies
// at 50 x 0.04 = 2.0 seconds, while the animation is made 2.04 seconds long.
float DLXModelViewerUI::createWalkPath(quint64 walkPathId, vmk::CSceneNode *marker,
                                       const std::vector<DLXWalkPoint> &points)
{
    vmk::CAnimationManager *animations = m_viewer->AnimationManager();
    const auto existing = m_walkPaths.find(walkPathId);
    if (existing != m_walkPaths.end()) {
        // A path made again replaces its animation whole.
        animations->DestroyAnimator(existing->second.name);
        animations->DestroyAnimation(existing->second.name);
    }
    WalkPath &path = m_walkPaths[walkPathId];
    path.name = std::to_string(walkPathId);
    path.marker = marker;
    // The entry was inserted just above, so the size already counts it and the first path gets
    // track 1.
    path.markerTrack = quint16(m_walkPaths.size());
    path.cameraTrack = quint16(path.markerTrack + kCameraTrackOffset);

    vmk::CAnimation *animation =
        animations->CreateAnimation(path.name, float(points.size()) * kPointSeconds);
    vmk::CNodeAnimationTrack *markerTrack = animation->CreateNodeTrack(path.markerTrack, marker);
    vmk::CCameraAnimationTrack *cameraTrack =
        animation->CreateCameraTrack(path.cameraTrack, m_viewer->ActiveCamera());
    float time = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            time += kPointSeconds;
        // The camera is set back against the walking direction and looks along it: a walker at the
        // origin facing (1, 0, 0) is seen from (-1500, 0, 0). The distance is 1500 only for a
        // direction of length one.
        const vmk::CVec3 position(points[i].position), direction(points[i].direction);
        if (markerTrack)
            markerTrack->CreateNodeKeyFrame(time, position, direction);
        if (cameraTrack)
            cameraTrack->CreateKeyFrame(time, position - direction * kCameraDistance, direction);
    }
    if (vmk::CAnimator *animator = animations->CreateAnimator(path.name))
        animator->SetLoop(false);
    path.walkTime = points.size() < 2 ? 0.0f : time;
    return path.walkTime;
}

// Unknown paths, actions outside the range and paths without an animator are ignored. Stop, pause
// and play share m_recordingPaused, which marks a recording that was suspended and not yet ended.
void DLXModelViewerUI::playWalkPath(quint64 walkPathId, int action, vmk::CSceneNode *marker,
                                    const QString &videoFile)
{
    const auto path = m_walkPaths.find(walkPathId);
    if (path == m_walkPaths.end() || action < WalkStop || action > WalkPlay)
        return;
    vmk::CAnimationManager *animations = m_viewer->AnimationManager();
    vmk::CAnimator *animator = animations->GetAnimator(path->second.name);
    if (!animator)
        return;
    vmk::CCamera *camera = m_viewer->ActiveCamera();
    vmk::CVideoRecorder *recorder = animations->GetOrCreateVideoRecorder();
    if (action == WalkStop) {
        // Play resumes whatever is paused, so the pause must be lifted here; otherwise the next
        // play would go on from the old place instead of starting again.
        if (animator->IsPaused())
            animator->Resume();
        animator->SetEnabled(false);
        // A suspended recording has its recorder disabled, so IsEnabled alone would miss it and
        // the recording would not be ended.
        if (recorder->IsEnabled() || m_recordingPaused)
            recorder->SetRecordEnd();
        m_recordingPaused = false;
        if (marker)
            marker->SetVisible(false);
        camera->SetAutoTracking(false, kTrackingMode);
    } else if (action == WalkPause) {
        animator->Pause();
        // A pause is not filmed: the video goes on where the walk goes on.
        if (recorder->IsEnabled()) {
            recorder->SetEnabled(false);
            m_recordingPaused = true;
        }
        // Tracking is released so that the view can be moved during the pause; play turns it on
        // again.
        camera->SetAutoTracking(false, kTrackingMode);
    } else {
        // The walker's eye is level: the top view a path is drawn in (or any view chosen during
        // a pause) leaves an up direction that would roll the walk on its side.
        camera->SetUpDirection(kWorldUp);
        if (animator->IsPaused()) {
            animator->Resume();
            // True carries on the suspended recording, where a new one below begins with false.
            if (m_recordingPaused)
                recorder->SetRecordBegin(true);
            m_recordingPaused = false;
        } else {
            if (!videoFile.isEmpty()) {
                // A recorder still running for an earlier walk is switched off before its size,
                // file and frame limit are changed.
                if (recorder->IsEnabled())
                    recorder->SetEnabled(false);
                recorder->SetVideoResolutionByViewer(*m_viewer);
                recorder->SetFileName(videoFile);
                recorder->SetVideoFrameRate(kVideoFramesPerSecond);
                // One frame a 20th of a second of walk time, counted, not timed.
                recorder->SetFrameLimit(qMax(1, qRound(path->second.walkTime *
                                                       float(kVideoFramesPerSecond))));
                recorder->SetRecordBegin(false);
                // Remembered because announceWalkRecorded gets no id of its own and reports this
                // one.
                m_recordedWalk = walkPathId;
                m_recordingPaused = false;
            }
            if (marker)
                marker->SetVisible(true);
            // Restarts from the beginning.
            animator->SetEnabled(true);
            animator->SetTimePosition(0.0f);
            animator->SetEnabled(false);
            animator->SetEnabled(true);
        }
        // Without a marker there is no target to face, so tracking is left as it is.
        if (marker) {
            camera->SetAutoTracking(true, kTrackingMode);
            camera->SetFacingTarget(marker);
        }
    }
    m_viewer->SetDirty();
}

void DLXModelViewerUI::announceWalkRecorded()
{
    sendUICommand(kWalkRecordedCommand, {m_recordedWalk});
}

// The name is read from the entry for both calls, so the entry is erased last. An unknown id is
// ignored.
void DLXModelViewerUI::removeWalkPath(quint64 walkPathId)
{
    const auto path = m_walkPaths.find(walkPathId);
    if (path == m_walkPaths.end())
        return;
    m_viewer->AnimationManager()->DestroyAnimator(path->second.name);
    m_viewer->AnimationManager()->DestroyAnimation(path->second.name);
    m_walkPaths.erase(path);
}

// The picture is cut from the middle of the widget: 400 x 300 from a view of 1000 x 800 starts at
// (300, 250). The parameters hide the widget's own width() and height(), hence the this->.
void DLXModelViewerUI::saveScreenshot(int width, int height, const QString &file)
{
    // The overlays (the in-view tool bar) are left out of the picture and shown again after.
    std::vector<bool> shown;
    // Earlier visibility is kept by index, so an overlay that was already hidden stays hidden
    // afterwards. m_overlays must not change between the two loops.
    for (const vmk::CRefPtr<vmk::COverlayElement> &overlay : m_overlays) {
        shown.push_back(overlay->GetVisible(vmk::COverlayElement::kWholeElement));
        overlay->SetVisible(vmk::COverlayElement::kWholeElement, false);
    }
    vmk::CScreenshoter(m_viewer).CreateScreenshotToFile(
        file.toStdWString(), this->width() / 2 - width / 2, this->height() / 2 - height / 2, width,
        height);
    for (std::size_t o = 0; o < m_overlays.size(); ++o)
        m_overlays[o]->SetVisible(vmk::COverlayElement::kWholeElement, shown[o]);
}

// A failed write is only logged; the caller gets no result.
void DLXModelViewerUI::saveThumbnail(const QString &file)
{
    // The preview shows the model as the user left the view; the view's own camera is copied,
    // not touched.
    vmk::CRefPtr<vmk::CCamera> camera(new vmk::CCamera);
    camera->CopyFrom(*m_viewer->ActiveCamera());
    if (!vmk::CScreenshoter(m_viewer).CreateOffScreenThumbnailToFile(
            *camera, file.toStdWString(), kThumbnailWidth, kThumbnailHeight))
        qWarning().noquote() << QStringLiteral("The thumbnail %1 could not be written.")
                                    .arg(QDir::toNativeSeparators(file));
}
