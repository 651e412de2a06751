// The display texts of a rebar detail's codes: the translation, in the context
// "DLXLinkBarDefine", of the key listed for the code; the empty text for a code outside the list.
#pragma once

#include <QString>
#include <QStringList>

QString rebarTypeText(int type);      // the detail's type
QString rebarClassText(int barLb);    // the detail's bar_lb (classification)
QString jointTypeText(int jointType); // the detail's joint_type

// The three lookups taken once, for the many details of one fill.
class DLXRebarCodeTexts
{
public:
    DLXRebarCodeTexts();
    QString type(int code) const { return lookup(m_types, code); }
    QString barClass(int code) const { return lookup(m_classes, code); }
    QString joint(int code) const { return lookup(m_joints, code); }

private:
    static QString lookup(const QStringList &texts, int code)
    {
        return code >= 0 && code < texts.size() ? texts[code] : QString();
    }
    QStringList m_types;
    QStringList m_classes;
    QStringList m_joints;
};
