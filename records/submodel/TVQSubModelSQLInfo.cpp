#include "TVQSubModelSQLInfo.h"

#include "TVQSubModelXml.h"

#include <QDomDocument>

void TVQSubModelSQLInfo::assign(const TVQSubModelSQLInfo &other)
{
    if (&other == this)
        return;
    QDomDocument document;
    QDomElement scratch = document.createElement(QStringLiteral("o:SubModelInfo"));
    document.appendChild(scratch);
    tvqsubmodel::writeSQLInfoXml(scratch, other);
    tvqsubmodel::readSQLInfoXml(scratch, *this);
}
