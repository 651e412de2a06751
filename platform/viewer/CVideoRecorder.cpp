#include "CVideoRecorder.h"

#include "CViewer.h"

#include <CImageHelper.h>

#include <QDir>
#include <QFileInfo>

namespace vmk {

namespace {
constexpr int kMaxSide = 16384;
}

void CVideoRecorder::SetVideoFrameRate(int framesPerSecond)
{
    m_frameRate = qBound(1, framesPerSecond, 240);
}

void CVideoRecorder::SetVideoResolution(int width, int height)
{
    // Frames larger than any screen are refused rather than allocated.
    m_width = qBound(0, width, kMaxSide);
    m_height = qBound(0, height, kMaxSide);
}

void CVideoRecorder::SetVideoResolutionByViewer(const CViewer &viewer)
{
    SetVideoResolution(viewer.width(), viewer.height());
}

bool CVideoRecorder::SetRecordBegin(bool append)
{
    if (m_fileName.isEmpty())
        return false;
    if (!append)
        m_frames = 0;
    m_enabled = true;
    return true;
}

void CVideoRecorder::SetRecordEnd()
{
    m_enabled = false;
}

QString CVideoRecorder::FramePath(int frame) const
{
    const QFileInfo info(m_fileName);
    return info.dir().filePath(QStringLiteral("%1_%2.png")
                                   .arg(info.completeBaseName())
                                   .arg(frame, 5, 10, QLatin1Char('0')));
}

bool CVideoRecorder::AddFrame(const QImage &frame)
{
    if (!m_enabled || frame.isNull())
        return false;
    QImage image = frame;
    if (m_width > 0 && m_height > 0 && image.size() != QSize(m_width, m_height))
        image = image.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!CImageHelper::SaveImageToFile(image, FramePath(m_frames + 1))) {
        m_enabled = false;
        return false;
    }
    ++m_frames;
    return true;
}

} // namespace vmk
