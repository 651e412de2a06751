#pragma once

#include "AviWriter.h"

#include <QImage>
#include <QString>

namespace vmk {

class CViewer;

// Records what the viewer draws while a recording runs, as a video file (MPEG-4 in AVI) of
// the given frame rate and resolution. The viewer hands it one frame per step of the
// animations (1 / frame rate seconds), so the video lasts as long as the animation it shows.
class CVideoRecorder
{
public:
    void SetFileName(const QString &fileName) { m_fileName = fileName; }
    const QString &FileName() const { return m_fileName; }
    void SetVideoFrameRate(int framesPerSecond);
    int VideoFrameRate() const { return m_frameRate; }
    void SetVideoResolution(int width, int height);
    void SetVideoResolutionByViewer(const CViewer &viewer);
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Starts a recording; answers false without a file name. A recording still open (only
    // paused by SetEnabled) goes on when `append` is set; otherwise it is finished first and
    // the file is started anew.
    bool SetRecordBegin(bool append);
    // Finishes the video file; answers false when it could not be written.
    bool SetRecordEnd();
    bool IsEnabled() const { return m_enabled; }
    // Finishes the video by itself once it holds that many frames (0: no limit), so that its
    // length does not depend on how fast the view draws.
    void SetFrameLimit(int frames) { m_frameLimit = qMax(0, frames); }
    int FrameLimit() const { return m_frameLimit; }
    void SetEnabled(bool enabled) { m_enabled = enabled && !m_fileName.isEmpty(); }

    // Adds one frame when recording, scaled to the resolution (the first frame's size when none
    // is set); answers false when the video could not be written (the recording then stops).
    bool AddFrame(const QImage &frame);
    int FrameCount() const { return m_writer.FrameCount(); }
    const QString &Error() const { return m_writer.Error(); }

private:
    AviWriter m_writer;
    QString m_fileName;
    int m_frameRate = 20;
    int m_frameLimit = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_enabled = false;
};

} // namespace vmk
