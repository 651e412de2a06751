// A translator that answers every text as "context:source", so a test sees which texts went
// through tr and in which context they were looked up.
#pragma once

#include <QLatin1String>
#include <QTranslator>

class ContextTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return QLatin1String(context) + QLatin1Char(':') + QLatin1String(sourceText);
    }
    bool isEmpty() const override { return false; }
};
