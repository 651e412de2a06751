/*
 * Turns the stored text of a grid or an auxiliary axis into the record's properties, rows, curves
 * and kind. A text that splits in two at the part separator is a grid: its properties are read
 * first, because the geometry reader matches entries against the row names and spacings they
 * supply. Other texts are read as an auxiliary axis, whose label and curves are stored before its
 * description decides the kind. A false result therefore means that a description lacked an
 * expected marker or line, not that the record is untouched.
 */
#include "DLXAxisRecord.h"

#include "AxisNode.h"
#include "DLXAxisGeometryReader.h"
#include "DLXTextScan.h"

#include <curves/CArc2d.h>
#include <curves/CLine2d.h>
#include <curves/GCurve2dBuilder.h>

namespace {

const QString kAxisPartSeparator = QStringLiteral("<*&*>");

// Where an auxiliary description's read starts: after the n-th line feed, or -1.
int afterLineFeed(const QString &text, int count, int from = 0)
{
    // In "a\nb\nc" a count of 2 gives 4, the index of c. The result may equal the text's length
    // when the last line feed ends it.
    int at = from;
    for (int i = 0; i < count; ++i) {
        at = text.indexOf(QLatin1Char('\n'), at);
        if (at < 0)
            return -1;
        ++at;
    }
    return at;
}

// The first character of the text that is one of the marker's characters, or -1.
int firstOfMarker(const QString &text, const QString &marker)
{
    // The marker acts as a set of characters, not as a word: any one of them ends the search, even
    // without the others beside it.
    for (int i = 0; i < text.size(); ++i) {
        if (marker.contains(text.at(i)))
            return i;
    }
    return -1;
}

// The curve word as "%257s" reads it: white space first skipped, then up to the next white
// space, at most 257 characters.
QString curveWord(const QString &text)
{
    int start = 0;
    while (start < text.size() && DLXTextScan::isSpace(text.at(start)))
        ++start;
    int end = start;
    while (end < text.size() && end - start < 257 && !DLXTextScan::isSpace(text.at(end)))
        ++end;
    return text.mid(start, end - start);
}

} // namespace

DLXAxisRecord::DLXAxisRecord()
{
    for (const char *key :
         {"Name", "IPX", "IPY", "CrossAngle", "StartRadius", "ClockWise", "IncludedAngle"})
        properties.insert(QLatin1String(key), QString());
    // These defaults are numbers in text form, since the auxiliary reading converts some of them
    // back to integers before it scans.
    properties.insert(QStringLiteral("RefAxisRawID"), QStringLiteral("-1"));
    for (const char *key : {"Offset", "RawGridID", "Part", "Index"})
        properties.insert(QLatin1String(key), QStringLiteral("0"));
}

DLXAxisRecord::~DLXAxisRecord() = default;

bool DLXAxisRecord::parseContent(const QString &text)
{
    const QStringList parts = text.split(kAxisPartSeparator);
    if (parts.size() != 2)
        return parseAuxiliaryAxis(parts.first());
    parseGridProperties(parts[0]);
    DLXAxisGeometryReader(*this).read(parts[1]);
    return true;
}

void DLXAxisRecord::parseGridProperties(const QString &text)
{
    static const char *const rowKeys[kRowCount] = {"SKJ", "XKJ", "ZJS", "YJS"};
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Only lines with exactly one equals sign count; a value that contains another one is
        // skipped with its key.
        const QStringList pieces = line.split(QLatin1Char('='));
        if (pieces.size() != 2)
            continue;
        const QString key = pieces[0].trimmed();
        // The clearing below depends on kind, which the Type line sets, so that line has to come
        // before the rows it affects. A cleared row is then stored as an empty property and adds
        // no axes.
        QString value = pieces[1].trimmed();
        // An arc grid has no upper or right rows of its own.
        if (kind == 2 && (key == QLatin1String("SKJ") || key == QLatin1String("YJS")))
            value.clear();
        // Counts down through the row keys and ends at the matching row, or at -1 when the key
        // names no row.
        int row = kRowCount;
        while (row-- > 0 && key != QLatin1String(rowKeys[row])) {
        }
        if (row >= 0 && !value.isEmpty()) {
            appendRowAxes(row, value);
        } else if (key == QLatin1String("Type")) {
            // The stored numbers 1 and 2 change places here: Type 2 becomes kind 1 and Type 1
            // becomes kind 2. Other values leave kind as it was.
            if (value == QLatin1String("0"))
                kind = 0;
            else if (value == QLatin1String("2"))
                kind = 1;
            else if (value == QLatin1String("1"))
                kind = 2;
        } else {
            properties.insert(key, value);
        }
    }
}

void DLXAxisRecord::appendRowAxes(int row, const QString &value)
{
    // The appended "0" gives a last axis without spacing a spacing of 0.
    const QStringList items = value.split(QLatin1Char(',')) << QStringLiteral("0");
    const int side = row == 0 || row == 2 ? 2 : 1;
    // Items come in threes: name, level, spacing. "1,0,3000,2,0" gives axis 1 with spacing 3000
    // and axis 2 with spacing 0. When the last spacing is present, the extra "0" is left over and
    // the bound ignores it.
    for (int i = 0; i + 2 < items.size(); i += 3) {
        // The five lists grow together, so one index means the same axis in each of them. The
        // geometry reader writes curves and sides by that index and needs the empty curve slot
        // added here.
        axisNames[row] << items[i];
        axisLevels[row] << items[i + 1].toInt();
        axisSpacings[row] << items[i + 2].toDouble();
        axisSides[row] << side;
        axisCurves[row].emplace_back();
    }
}

bool DLXAxisRecord::parseAuxiliaryAxis(const QString &text)
{
    // The four parts are, in order, the description, its code, the label with the drawn line, and
    // the construction curve.
    const QStringList parts = text.split(QStringLiteral(":::"));
    if (parts.size() != 4)
        return true;
    const int comma = parts[2].indexOf(QLatin1Char(','));
    properties.insert(QStringLiteral("Label"), comma < 0 ? parts[2] : parts[2].left(comma));
    qint64 labelStyle = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const int read = comma < 0 ? 0
                               : DLXTextScan::scan(parts[2].mid(comma + 1),
                                                   QStringLiteral("%d,((%lf,%lf);(%lf,%lf))"),
                                                   {&labelStyle, &x1, &y1, &x2, &y2});
    properties.insert(QStringLiteral("LabelStyle"), QString::number(labelStyle));
    // Only a full read of the style and four coordinates gives a drawn line; otherwise row 0 gets
    // no curve here.
    if (read == 5)
        axisCurves[0].emplace_back(new vmk::CLine2d({x1, y1}, {x2, y2}));

    // A construction curve in brackets; anything shorter than the brackets has none.
    if (parts[3].size() >= 2) {
        // Drops the first and last characters without checking that they are brackets.
        const QString inner = parts[3].mid(1, parts[3].size() - 2);
        double sx = 0, sy = 0, ex = 0, ey = 0, radius = 0;
        // The curve word, as "%257s" reads it: only where a comma follows the fifth number at
        // once.
        int wordAt = -1;
        DLXTextScan::scan(inner, QStringLiteral("%lf,%lf,%lf,%lf,%lf,"),
                          {&sx, &sy, &ex, &ey, &radius}, &wordAt);
        const QString word = wordAt >= 0 ? curveWord(inner.mid(wordAt)) : QString();
        static const QStringList arcWords = {QStringLiteral("ltACSArc"), QStringLiteral("ltCSArc"),
                                             QStringLiteral("ltACLArc"), QStringLiteral("ltCLArc")};
        // An unknown word has index -1 and so becomes 0, meaning no arc; "ltCSArc" becomes 2. The
        // order of the list therefore fixes the type number passed to the builder and must not
        // change.
        const int arcType = arcWords.indexOf(word) + 1;
        std::optional<vmk::CArc2d> arc;
        if (arcType > 0)
            arc = vmk::GCurve2dBuilder::CreateCurve({sx, sy}, {ex, ey}, radius, arcType);
        // Falls back to a straight line between the end points when the word names no arc or the
        // builder returns none.
        if (arc)
            axisCurve = new vmk::CArc2d(*arc);
        else
            axisCurve = new vmk::CLine2d({sx, sy}, {ex, ey});
    }
    return readAuxiliaryDescription(parts[1], parts[0]);
}

void DLXAxisRecord::setReference(qint64 rawGridId, qint64 part, qint64 index)
{
    properties.insert(QStringLiteral("RawGridID"), QString::number(rawGridId));
    properties.insert(QStringLiteral("Part"), QString::number(part));
    properties.insert(QStringLiteral("Index"), QString::number(index));
}

bool DLXAxisRecord::readAuxiliaryDescription(const QString &code, const QString &description)
{
    // The scans below start from the values already in the properties and write the results back
    // through setReference.
    qint64 rawGridId = property("RawGridID").toLongLong();
    qint64 part = property("Part").toLongLong();
    qint64 index = property("Index").toLongLong();
    const QString angleFormat = QStringLiteral(" 角度: %lf ; GridID: %d Type: %d Index: %d");
    if (code == QLatin1String("0") || code == QLatin1String("5") || code == QLatin1String("6") ||
        code == QLatin1String("7")) {
        kind = 0;
    } else if (code == QLatin1String("1")) {
        // Without a description there is nothing to scan, so the axis takes kind 0 and Offset and
        // the reference stay as they are.
        if (description.isEmpty()) {
            kind = 0;
            return true;
        }
        const int at = firstOfMarker(description, QStringLiteral("偏移值"));
        if (at < 0)
            return false;
        qint64 offset = property("Offset").toLongLong();
        DLXTextScan::scan(description.mid(at),
                          QStringLiteral("偏移值: %d ; GridID: %d Type: %d Index: %d"),
                          {&offset, &rawGridId, &part, &index});
        properties.insert(QStringLiteral("Offset"), QString::number(offset));
        setReference(rawGridId, part, index);
        // An index of -1 picks the second kind of the pair; code 3 makes the same choice between 4
        // and 5.
        kind = index != -1 ? 2 : 3;
    } else if (code == QLatin1String("2")) {
        // The base point is read from the second line on, while the angle is looked for in the
        // whole description. Both places must be found before anything is scanned, so a failure
        // changes neither the point nor the angle.
        const int base = afterLineFeed(description, 1);
        const int at = firstOfMarker(description, QStringLiteral("角度"));
        if (base < 0 || at < 0)
            return false;
        DLXTextScan::scan(description.mid(base), QStringLiteral(" 基准点坐标: (%lf,%lf)"),
                          {&basePoint.x, &basePoint.y});
        DLXTextScan::scan(description.mid(at), QStringLiteral("角度: %lf"), {&angle});
        kind = 1;
    } else if (code == QLatin1String("3")) {
        // Two line feeds are passed before the search, so the same marker in the first two lines
        // is not taken for this point.
        const int second = afterLineFeed(description, 2);
        const int base =
            second < 0 ? -1 : description.indexOf(QStringLiteral("基准点坐标"), second);
        // The angle and the reference are read from the line after the one with the marker, so a
        // description that ends on the marker's line fails.
        const int next = base < 0 ? -1 : afterLineFeed(description, 1, base);
        if (next < 0)
            return false;
        DLXTextScan::scan(description.mid(base), QStringLiteral(" 基准点坐标: (%lf,%lf)"),
                          {&secondPoint.x, &secondPoint.y});
        DLXTextScan::scan(description.mid(next), angleFormat, {&angle, &rawGridId, &part, &index});
        setReference(rawGridId, part, index);
        kind = index != -1 ? 4 : 5;
    } else if (code == QLatin1String("4")) {
        // Here the angle and reference are expected on the fourth line, with no marker search.
        const int third = afterLineFeed(description, 3);
        if (third < 0)
            return false;
        DLXTextScan::scan(description.mid(third), angleFormat, {&angle, &rawGridId, &part, &index});
        setReference(rawGridId, part, index);
        if (index != -1)
            kind = 6;
    }
    // Also reached by a code that matches no branch, which leaves kind unchanged and still counts
    // as read.
    return true;
}
