/*
 * Sets up and copies caption cells. The plain-text flag is worked out only in prepare(), and
 * neither setCaption() nor copyFrom() updates it, so prepare() must run after the caption changes.
 */
#include "XKQCaptionCell.h"

#include "XKQGridExpression.h"

XKQCaptionCell::XKQCaptionCell(int horzAlignment)
{
    m_cellFormat.horzAlignment = horzAlignment;
}

XKQCaptionCell::~XKQCaptionCell() = default;

void XKQCaptionCell::prepare()
{
    m_plainText = ::isPlainText(m_caption);
}

void XKQCaptionCell::copyFrom(const XKQCaptionCell &source)
{
    m_caption = source.m_caption;
    m_mergeId = source.m_mergeId;
    m_cellFormat = source.m_cellFormat;
}
