#pragma once

#include <CRefPtr.h>

#include <string>

namespace vmk {

class CCamera;
class CImage;
class CViewer;

// Pictures of a viewer: a part of what it shows, or an off-screen rendering through another
// camera. Files are written atomically in the format their suffix names.
class CScreenshoter
{
public:
    explicit CScreenshoter(CViewer *viewer)
        : m_viewer(viewer)
    {}

    // The rectangle (widget pixels, y downward) of the current view; parts outside the widget
    // are cut off. Null when nothing of it lies inside.
    CRefPtr<CImage> CreateScreenshotToImage(int x, int y, int width, int height,
                                            void *renderTarget = nullptr);
    bool CreateScreenshotToFile(const std::wstring &path, int x, int y, int width, int height,
                                void *renderTarget = nullptr);
    // Renders the viewer's scene through the camera into a width x height picture file,
    // without touching what the viewer shows.
    bool CreateOffScreenThumbnailToFile(const CCamera &camera, const std::wstring &path,
                                        int width = 300, int height = 190);

private:
    CViewer *m_viewer;
};

} // namespace vmk
