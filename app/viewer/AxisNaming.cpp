#include "AxisNaming.h"

#include <algorithm>

namespace {

bool isAxisLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAxisDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int lastIndexWhere(const QString &name, bool (*test)(QChar))
{
    for (int i = name.size() - 1; i >= 0; --i) {
        if (test(name[i]))
            return i;
    }
    return -1;
}

// One character counted up; true when it wrapped round and carries into the one before.
bool countUp(QChar &c)
{
    const char16_t code = c.unicode();
    switch (code) {
    case u'9':
        c = QLatin1Char('0');
        return true;
    // Y wraps round, so Z is never given; a Z someone typed counts on to the next code.
    case u'Y':
        c = QLatin1Char('A');
        return true;
    case u'y':
        c = QLatin1Char('a');
        return true;
    // I and O read like 1 and 0 on a drawing.
    case u'H':
        c = QLatin1Char('J');
        return false;
    case u'N':
        c = QLatin1Char('P');
        return false;
    case u'h':
        c = QLatin1Char('j');
        return false;
    case u'n':
        c = QLatin1Char('p');
        return false;
    default:
        c = QChar(char16_t(code + 1));
        return false;
    }
}

} // namespace

QString firstAxisName(int row)
{
    return row < 2 ? QStringLiteral("1") : QStringLiteral("A");
}

QString nextAxisName(const QString &name)
{
    const int lastDigit = lastIndexWhere(name, isAxisDigit);
    const int lastLetter = lastIndexWhere(name, isAxisLetter);
    if (lastDigit < 0 && lastLetter < 0)
        return name + QLatin1Char('1');
    const int runEnd = std::max(lastDigit, lastLetter);
    const auto inRun = lastDigit > lastLetter ? isAxisDigit : isAxisLetter;
    int runStart = runEnd;
    while (runStart > 0 && inRun(name[runStart - 1]))
        --runStart;
    QString next = name;
    for (int i = runEnd; i >= runStart; --i) {
        QChar c = next[i];
        const bool carry = countUp(c);
        next[i] = c;
        if (!carry)
            return next;
    }
    // Carried out of the run's first character: 9 -> 10, Y -> AA.
    const QChar first = next[runStart];
    next.insert(runStart, first == QLatin1Char('0') ? QLatin1Char('1') : first);
    return next;
}
