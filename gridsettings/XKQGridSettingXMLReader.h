/*
 * Declares the two-way conversion between a grid setting and XML at three levels: a file, a
 * QDomDocument and a single element. Private read and write pairs divide the content into columns,
 * title rows, filter rows and table settings. Reads fill a setting that the caller owns and passes
 * by reference, while writes take it as const and add to the document or element they are given.
 * These methods are const, so results travel through the arguments.
 */
#pragma once

#include "XKQGridSettingXMLBaseReader.h"

class XKQGridSetting;
class XKQTableSetting;

// Reads and writes grid layouts (".TVF", root o:GridSetting).
class XKQGridSettingXMLReader : public XKQGridSettingXMLBaseReader
{
public:
    ~XKQGridSettingXMLReader() override;

    // A missing or malformed file raises with its name and the parse position.
    void readFile(const QString &fileName, XKQGridSetting &setting) const;
    void readDocument(const QDomDocument &document, XKQGridSetting &setting) const;
    void writeDocument(QDomDocument &document, const XKQGridSetting &setting) const;
    void writeFile(const QString &fileName, const XKQGridSetting &setting) const;
    void loadGridSetting(const QDomElement &element, XKQGridSetting &setting) const;
    void saveGridSetting(QDomElement &element, const XKQGridSetting &setting) const;

private:
    void readColumns(const QDomElement &element, XKQGridSetting &setting) const;
    void readTitleRows(const QDomElement &element, XKQGridSetting &setting) const;
    void readFilterRows(const QDomElement &element, XKQGridSetting &setting) const;
    void readTableSetting(const QDomElement &element, XKQTableSetting &table) const;
    void writeColumns(QDomElement &root, const XKQGridSetting &setting) const;
    void writeTitleRows(QDomElement &root, const XKQGridSetting &setting) const;
    void writeFilterRows(QDomElement &root, const XKQGridSetting &setting) const;
    void writeTableSetting(QDomElement &element, const XKQTableSetting &table) const;
};
