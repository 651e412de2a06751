/*
 * Creates parameters inside their list and finds them by code. The lookups build on one another:
 * indexOf() gives a position or -1, find() turns that into a pointer or null, and
 * parameterByName() turns null into an exception.
 */
#include "TVQSubModelParameters.h"

#include "TVQException.h"
#include "XKQTr.h"

TVQSubModelParameter *TVQSubModelParameters::insert(int index, const QString &code, int dataType)
{
    // The parameter gets this list as its owner before the list takes it over.
    return insert(index, std::make_unique<TVQSubModelParameter>(this, code, dataType));
}

int TVQSubModelParameters::indexOf(const QString &code) const
{
    return indexWhere([&](const TVQSubModelParameter &item) {
        return item.code().compare(code, Qt::CaseInsensitive) == 0;
    });
}

TVQSubModelParameter *TVQSubModelParameters::find(const QString &code) const
{
    return atOrNull(indexOf(code));
}

TVQSubModelParameter *TVQSubModelParameters::parameterByName(const QString &code) const
{
    TVQSubModelParameter *parameter = find(code);
    if (!parameter)
        raiseTVQExceptionFmt(TVQ::tr("Parameter [%1] does not exist"), code);
    return parameter;
}
