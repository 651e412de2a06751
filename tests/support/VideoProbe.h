#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

// What ffprobe reads from a video file: the container's format name and duration and the first
// video stream's codec, frame rate, frame count and size, as "key" -> text; empty when ffprobe
// is missing or refuses the file.
inline QMap<QString, QString> probeVideo(const QString &path)
{
    QProcess probe;
    probe.start("ffprobe",
                {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                 "format=format_name,duration:stream=codec_name,r_frame_rate,"
                 "nb_read_frames,width,height",
                 "-of", "default=noprint_wrappers=1", path});
    QMap<QString, QString> values;
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
        return values;
    for (const QString &line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1).trimmed());
    }
    return values;
}

// Expects an MPEG-4 AVI video of `frames` frames at 20 a second and the given size.
inline void expectVideo(const QString &path, int frames, int width, int height)
{
    const QMap<QString, QString> video = probeVideo(path);
    EXPECT_EQ(video.value("format_name"), "avi");
    EXPECT_EQ(video.value("codec_name"), "mpeg4");
    EXPECT_EQ(video.value("r_frame_rate"), "20/1");
    EXPECT_EQ(video.value("nb_read_frames"), QString::number(frames));
    EXPECT_NEAR(video.value("duration").toDouble(), frames / 20.0, 1e-6);
    EXPECT_EQ(video.value("width"), QString::number(width));
    EXPECT_EQ(video.value("height"), QString::number(height));
}

// Frame `index` (from 0) of a video, written to the picture file `still` and read back; a null
// image when ffmpeg is missing or the frame is not there.
inline QImage extractVideoFrame(const QString &video, int index, const QString &still)
{
    QFile::remove(still);
    QProcess::execute("ffmpeg", {"-v", "error", "-y", "-i", video, "-vf",
                                 QString("select=eq(n\\,%1)").arg(index), "-frames:v", "1", still});
    return QImage(still);
}
