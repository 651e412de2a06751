#include "GVectorLineBase.h"

#include "PlotStream.h"

void GVectorLineBase::setLineWidth(int width)
{
    if (qint16(width) != m_lineWidth) {
        m_lineWidth = qint16(width);
        buildOutRect();
        doDataChanged();
    }
}

void GVectorLineBase::setLineStyle(EnPenStyle style)
{
    if (style != m_lineStyle) {
        m_lineStyle = style;
        doDataChanged();
    }
}

void GVectorLineBase::loadPayload(PlotStreamReader &reader)
{
    m_lineWidth = reader.i16();
    m_lineStyle = EnPenStyle(reader.u8());
    const QString &version = reader.version().text;
    if (version == QLatin1String("1.0") || version == QLatin1String("1.1")) {
        // The older form: which ends carry a mark, one size and one style for both.
        const quint8 flags = reader.u8();
        m_startMarkSize = m_endMarkSize = reader.i16();
        const quint8 style = reader.u8();
        if (flags <= 3) {
            m_startMarkStyle = (flags & 1) ? style + 1 : 0;
            m_endMarkStyle = (flags & 2) ? style + 1 : 0;
        }
        return;
    }
    m_startMarkSize = reader.i16();
    m_endMarkSize = reader.i16();
    m_startMarkStyle = reader.u8();
    m_endMarkStyle = reader.u8();
}

void GVectorLineBase::savePayload(PlotStreamWriter &writer) const
{
    writer.i16(m_lineWidth);
    writer.u8(quint8(m_lineStyle));
    writer.i16(m_startMarkSize);
    writer.i16(m_endMarkSize);
    writer.u8(m_startMarkStyle);
    writer.u8(m_endMarkStyle);
}

EnPenStyle GVectorLineBase::selLineStyle(const GCoordTrans &trans, int lineWidth, EnPenStyle style)
{
    if (lineWidth == -1 || (lineWidth >= 0 && trans.WCTODC(double(lineWidth)) <= 1))
        return psDot;
    return style;
}
