#pragma once

#include <CReferenced.h>

#include <QImage>

namespace vmk {

// A picture the viewer made (screenshots, thumbnails, video frames).
class CImage : public CReferenced
{
public:
    explicit CImage(QImage image = {})
        : m_image(std::move(image))
    {}

    const QImage &Image() const { return m_image; }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    bool IsNull() const { return m_image.isNull(); }

private:
    QImage m_image;
};

} // namespace vmk
