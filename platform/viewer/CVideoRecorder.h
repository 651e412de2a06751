#pragma once

#include <QImage>
#include <QString>

namespace vmk {

class CViewer;

// Records what the viewer draws while a recording runs, as numbered picture files beside the
// given file name ("walk.avi" gives "walk_00001.png", ...) that any encoder can join at the
// frame rate given. No video encoder is linked into the program.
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

    // Starts a recording; answers false without a file name. append keeps counting frames of
    // an earlier recording of the same name.
    bool SetRecordBegin(bool append);
    void SetRecordEnd();
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled && !m_fileName.isEmpty(); }

    // Writes one frame when recording, scaled to the resolution; answers false when the file
    // could not be written (the recording then stops).
    bool AddFrame(const QImage &frame);
    int FrameCount() const { return m_frames; }
    QString FramePath(int frame) const;

private:
    QString m_fileName;
    int m_frameRate = 20;
    int m_width = 0;
    int m_height = 0;
    int m_frames = 0;
    bool m_enabled = false;
};

} // namespace vmk
