// Makes one kind of project module; registered once in the module registry.
#pragma once

class DLXProjectModuleBase;
class QWidget;

class DLXProjectModuleFactory
{
public:
    virtual ~DLXProjectModuleFactory() = default;
    virtual DLXProjectModuleBase *createModule(QWidget *parent) = 0;
};
