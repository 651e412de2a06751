/*
 * Walks the axis entries with a phase counter and fills the curves and sides of rows whose names
 * and spacings the record already holds. Rows 0 and 2 take entries by index, rows 1 and 3 by name.
 * Both kinds meet in two maps keyed by the distance along the row, where a leading entry with side
 * 3 also counts towards the row that follows. The counters and maps are members that read does not
 * reset at its start, so each reader serves one read.
 */
#include "DLXAxisGeometryReader.h"

#include "DLXTextScan.h"

#include <curves/CLine2d.h>

namespace {

const QString kGeometrySeparator = QStringLiteral(":::");

} // namespace

DLXAxisGeometryReader::DLXAxisGeometryReader(DLXAxisRecord &record)
    : m_record(record)
{}

DLXAxisGeometryReader::Entry DLXAxisGeometryReader::readEntry(const QString &text)
{
    Entry entry;
    // The text "A,3,((0,0);(0,900))" gives label A, side 3 and a line; a missing piece leaves side
    // at -1 or the line null.
    const int comma = text.indexOf(QLatin1Char(','));
    entry.label = comma < 0 ? text : text.left(comma);
    if (comma < 0)
        return entry;
    const QString rest = text.mid(comma + 1);
    qint64 side = -1;
    if (DLXTextScan::scan(rest, QStringLiteral("%d,"), {&side}) == 1)
        entry.side = int(side);
    const int next = rest.indexOf(QLatin1Char(','));
    if (next < 0)
        return entry;
    QString coordinates;
    for (const QChar c : rest.midRef(next + 1)) {
        if (!DLXTextScan::isSpace(c))
            coordinates += c;
    }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (DLXTextScan::scan(coordinates, QStringLiteral("((%lf,%lf);(%lf,%lf))"),
                          {&x1, &y1, &x2, &y2}) == 4)
        entry.line = new vmk::CLine2d({x1, y1}, {x2, y2});
    return entry;
}

void DLXAxisGeometryReader::read(const QString &text)
{
    const QStringList parts = text.split(kGeometrySeparator);
    if (parts.size() != 5)
        return;
    std::array<int, DLXAxisRecord::kRowCount> counts;
    for (int row = 0; row < DLXAxisRecord::kRowCount; ++row)
        counts[row] = m_record.axisNames[row].size();
    // An empty upper row would never reach its count in phase 1, so the walk then starts with the
    // lower row.
    int phase = counts[0] > 0 ? 1 : 2;
    for (const QString &text : parts[0].split(QLatin1Char('|'))) {
        const Entry entry = readEntry(text);
        if (phase == 1) {
            takeLeadingAxis(0, entry);
            if (++m_index == counts[0]) {
                phase = 2;
                m_index = 0;
            }
            continue;
        }
        if (phase == 2) {
            if (!takeTrailingAxis(1, entry))
                continue;
            if (counts[2] == 0)
                break; // the remaining entries have no row
            phase = 3; // the completing entry is also the first of the left row
        }
        if (phase == 3) {
            takeLeadingAxis(2, entry);
            if (++m_index == counts[2]) {
                phase = 4;
                m_index = 0;
            }
            continue;
        }
        if (counts[3] == 0)
            break;
        takeTrailingAxis(3, entry);
    }
    vmk::CVec3 &base = m_record.basePoint;
    DLXTextScan::scan(parts[1], QStringLiteral("%lf,%lf,%lf"), {&base.x, &base.y, &base.z});
    DLXTextScan::scan(parts[3], QStringLiteral("%lf"), {&m_record.gridAngle});
}

void DLXAxisGeometryReader::takeLeadingAxis(int row, const Entry &entry)
{
    // The position advances even for entries that return below, or later axes would be misplaced.
    // Spacings 3000 and 2000 put three axes at 0, 3000 and 5000.
    if (m_index > 0)
        m_leadingPos += m_record.axisSpacings[row].value(m_index - 1);
    if (entry.side != 1 && entry.side != 3)
        return;
    if (entry.line)
        m_record.axisCurves[row][m_index] = entry.line;
    if (entry.side == 3) {
        // A through axis: the facing row finds it at the same position.
        m_lineAt[m_leadingPos] = m_record.axisCurves[row][m_index];
        m_sideAt[m_leadingPos] = 1;
    }
}

bool DLXAxisGeometryReader::takeTrailingAxis(int row, const Entry &entry)
{
    const QStringList &names = m_record.axisNames[row];
    const QVector<double> &spacings = m_record.axisSpacings[row];
    double increment = 0.0;
    // The search resumes after the last match, so repeated names are taken in turn. After a match
    // at index 0, a label found at index 2 adds spacings 0 and 1.
    for (int j = m_searchFrom; j < names.size(); ++j) {
        if (j > 0)
            increment += spacings[j - 1];
        if (names[j] == entry.label) {
            m_searchFrom = j + 1;
            break;
        }
    }
    m_trailingPos += increment;
    m_lineAt[m_trailingPos] = entry.line;
    m_sideAt[m_trailingPos] = entry.side;
    if (int(m_lineAt.size()) != names.size())
        return false;
    // The map runs in ascending position, so axes stored by the leading row fall into their places
    // among those found by name.
    int j = 0;
    for (const auto &[position, line] : m_lineAt)
        m_record.axisCurves[row][j++] = line;
    j = 0;
    for (const auto &[position, side] : m_sideAt)
        m_record.axisSides[row][j++] = side;
    m_lineAt.clear();
    m_sideAt.clear();
    m_searchFrom = 0;
    // The left and right rows measure from their own start.
    if (row == 1) {
        m_leadingPos = 0.0;
        m_trailingPos = 0.0;
    }
    return true;
}
