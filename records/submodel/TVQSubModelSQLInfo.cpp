/*
 * Copies one SQL statement onto another by writing the source to scratch XML and reading that into
 * the target.
 */
#include "TVQSubModelSQLInfo.h"

#include "TVQSubModelXml.h"

void TVQSubModelSQLInfo::assign(const TVQSubModelSQLInfo &other)
{
    if (&other == this)
        return;
    tvqsubmodel::copyThroughXml(
        [&other](QDomElement &scratch) { tvqsubmodel::writeSQLInfoXml(scratch, other); },
        [this](const QDomElement &scratch) { tvqsubmodel::readSQLInfoXml(scratch, *this); });
}
