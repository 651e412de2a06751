#pragma once

#include "CellFormat.h"

#include <QString>

// What a title cell and a filter cell share: a caption (a text or an "=" expression), a merge
// id (equal non-zero ids merge cells) and the cell format.
class XKQCaptionCell
{
public:
    explicit XKQCaptionCell(int horzAlignment);
    virtual ~XKQCaptionCell();
    XKQCaptionCell(const XKQCaptionCell &) = delete;
    XKQCaptionCell &operator=(const XKQCaptionCell &) = delete;

    // Classifies the caption as plain text or expression.
    virtual void prepare();
    virtual void beginUpdate() {}

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    qint32 mergeId() const { return m_mergeId; }
    void setMergeId(qint32 id) { m_mergeId = id; }
    bool isPlainText() const { return m_plainText; }
    CellFormat &cellFormat() { return m_cellFormat; }
    // Caption, merge id and format.
    void copyFrom(const XKQCaptionCell &source);
    const CellFormat &cellFormat() const { return m_cellFormat; }

private:
    QString m_caption;
    qint32 m_mergeId = 0;
    bool m_plainText = false;
    CellFormat m_cellFormat;
};
