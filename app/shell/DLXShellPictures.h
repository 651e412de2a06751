// The shell's pictures by their resource names. A picture that the resources do not hold is
// drawn here at its expected size, so every window shows a complete face.
#pragma once

#include <QPixmap>
#include <QString>

QPixmap shellPicture(const QString &resourcePath);
// A skin's picture file, or the default skin when the file does not load.
QPixmap skinPicture(const QString &path);

// "微软雅黑" and "Microsoft YaHei" are drawn with WenQuanYi Micro Hei, else DejaVu Sans.
void installShellFontSubstitutions();
