// Layout documents whose field settings accept well-formed field names, as the record framework's
// do for names its tables hold, and helpers that show a document in its two stored forms.
#pragma once

#include "XKQColSettings.h"
#include "XKQFieldSetting.h"
#include "XKQGridSetting.h"
#include "XKQRecordFieldSettings.h"
#include "XKQRecordGridSetting.h"

#include <QByteArray>
#include <QString>

#include <memory>

class NamedFieldSetting : public XKQFieldSetting
{
public:
    using XKQFieldSetting::XKQFieldSetting;
    bool isValidFieldName(const QString &name) const override;
    bool isValidLinkedFieldName(const QString &name) const override;
};

class NamedColSettings : public XKQColSettings
{
public:
    using XKQColSettings::XKQColSettings;
    XKQFieldSetting *createFieldSetting(XKQFieldSettings *owner) override;
};

class NamedGridSetting : public XKQGridSetting
{
public:
    static std::unique_ptr<NamedGridSetting> create();
    void createParts() override;
};

class NamedRecordFieldSetting : public XKQRecordFieldSetting
{
public:
    using XKQRecordFieldSetting::XKQRecordFieldSetting;
    bool isValidFieldName(const QString &name) const override;
    bool isValidLinkedFieldName(const QString &name) const override;
};

class NamedRecordFieldSettings : public XKQRecordFieldSettings
{
public:
    using XKQRecordFieldSettings::XKQRecordFieldSettings;
    XKQRecordFieldSetting *createRecordFieldSetting() override;
};

class NamedRecordGridSetting : public XKQRecordGridSetting
{
public:
    static std::unique_ptr<NamedRecordGridSetting> create();
    void createParts() override;
};

std::unique_ptr<XKQGridSetting> newGridSetting();
std::unique_ptr<XKQRecordGridSetting> newRecordGridSetting();

QByteArray streamBytes(const XKQCustomGridSetting &setting);
void loadStream(XKQCustomGridSetting &setting, const QByteArray &bytes);
QString xmlText(const XKQCustomGridSetting &setting);
void loadXml(XKQCustomGridSetting &setting, const QString &text);
QByteArray hexBytes(const char *hex);

// A grid layout that uses every part: fixed and plain columns, two title rows, a filter row, two
// table settings with header and total rows, a rule of every kind, definitions, Chinese text.
std::unique_ptr<NamedGridSetting> richGridSetting();
// A record grid of 3 x 2 cells over two record settings with rules, formats and conditions.
std::unique_ptr<NamedRecordGridSetting> richRecordGridSetting();
// A grid of the given columns (the first fixed) and table settings, each table with a field
// setting per column and a few rules: the shape of a large panel.
std::unique_ptr<NamedGridSetting> wideGridSetting(int columns, int tables);
