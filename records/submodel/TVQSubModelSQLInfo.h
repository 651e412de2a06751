// One SQL statement a sub-model runs before or after it is built.
#pragma once

#include <QString>

class TVQSubModelSQLInfos;

class TVQSubModelSQLInfo
{
public:
    explicit TVQSubModelSQLInfo(TVQSubModelSQLInfos *owner)
        : m_owner(owner)
    {}

    TVQSubModelSQLInfos *owner() const { return m_owner; }
    QString description() const { return m_description; }
    void setDescription(const QString &text) { m_description = text.trimmed(); }
    QString selectSQLText() const { return m_selectSQLText; }
    void setSelectSQLText(const QString &text) { m_selectSQLText = text.trimmed(); }
    // Readers store the texts as they come, without the setters' trimming.
    void setTexts(const QString &description, const QString &selectSQLText)
    {
        m_description = description;
        m_selectSQLText = selectSQLText;
    }
    // Copies the other statement through its XML form, so the select text comes trimmed.
    void assign(const TVQSubModelSQLInfo &other);

private:
    TVQSubModelSQLInfos *m_owner;
    QString m_description;
    QString m_selectSQLText;
};
