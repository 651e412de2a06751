#pragma once

#include <QImage>

#include <string>

namespace vmk {

class CImage;

// Writes pictures to files, in the format the file name's suffix names (PNG when it names
// none), atomically: a failed write leaves an existing file as it was.
class CImageHelper
{
public:
    static bool SaveImageToFile(const CImage &image, const std::wstring &path);
    static bool SaveImageToFile(const QImage &image, const QString &path);
};

} // namespace vmk
