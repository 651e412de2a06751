// Draws the 18 bar-grade pictures: the diameter sign (a circle crossed by a vertical stroke)
// with the grade's bars or letter, and small suffix letters (F, E) at its right. White is the
// transparent colour of the pictures.
#include "PictureToolStart.h"

#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace {

const char *const pictureNames[] = {"SDIABFE", "SDIAEEE", "SDIABE", "SDIACE", "SDIACFE", "SDIAEFE",
                                    "SDIAA",   "SDIAB",   "SDIABF", "SDIAC",  "SDIACF",  "SDIAD",
                                    "SDIAE",   "SDIAEF",  "SDIAG",  "SDIAL",  "SDIAN",   "SDIAY"};

constexpr int height = 16;
constexpr int signWidth = 13;
constexpr int suffixWidth = 6;

void drawSign(QPainter &painter, QChar grade)
{
    painter.drawEllipse(QRectF(1.5, 3.5, 10, 9));
    painter.drawLine(QPointF(6.5, 1), QPointF(6.5, 15));
    // Grades A to E add bars to the stroke; the others carry their letter.
    const QString bars = QStringLiteral("ABCDE");
    const int barCount = bars.indexOf(grade);
    const qreal ys[] = {15, 1, 8, 11};
    if (barCount > 0) {
        for (int i = 0; i < barCount && i < 4; ++i)
            painter.drawLine(QPointF(4, ys[i]), QPointF(9, ys[i]));
    } else if (barCount < 0) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(7);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRectF(7, 8, 6, 8), Qt::AlignCenter, QString(grade));
    }
}

QImage picture(const QString &name)
{
    const QString marks = name.mid(4); // after "SDIA"
    const QString suffixes = marks.mid(1);
    QImage image(signWidth + suffixWidth * suffixes.size(), height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    drawSign(painter, marks.at(0));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    painter.setFont(font);
    for (int i = 0; i < suffixes.size(); ++i)
        painter.drawText(QRectF(signWidth + suffixWidth * i, 6, suffixWidth, 10), Qt::AlignCenter,
                         QString(suffixes.at(i)));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    const char usage[] = "usage: bargradeicons <folder>\n"
                         "Draws the bar-grade pictures of the symbol painter into the folder.\n";
    const PictureToolStart start = startPictureTool(argc, argv, usage);
    if (start.exitStatus >= 0)
        return start.exitStatus;
    const QDir &folder = start.folder;
    for (const char *name : pictureNames) {
        const QString file = folder.filePath(QLatin1String(name) + QLatin1String(".png"));
        if (!picture(QLatin1String(name)).save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
