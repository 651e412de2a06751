// The engine's event sinks (implemented by the system, called by the engine) and its event
// lists; part of the engine interfaces, included by TVQEngineInterfaces.h.
#pragma once

#include "XKQCom.h"

#include <QString>
#include <QVariant>

class ITVQApplyUpdateCommands;
class ITVQDatabase;
class ITVQField;
class ITVQModel;
class ITVQRecord;
class ITVQSubModelInfo;
class ITVQTable;

// Event sinks the system implements and registers in the engine's event lists. A before-event
// is vetoed by writing false into its flag; the engine then refuses the change with
// TVQException. Events are raised synchronously, for tables at status level 2.
XKQ_DECLARE_IID(iidITVQBeforeModeChangeEvent, "{FB824B5F-F2FB-560B-4AAE-7D1018BF6C99}")
XKQ_DECLARE_IID(iidITVQAfterModeChangeEvent, "{31499EA1-D001-2C1A-97D6-A26F85BB4F9E}")
XKQ_DECLARE_IID(iidITVQBeforeInsertRecordEvent, "{54660B51-78AA-C433-57AF-2547E3738362}")
XKQ_DECLARE_IID(iidITVQAfterInsertRecordEvent, "{8516766B-3E90-5684-6448-3DD5868E0B15}")
XKQ_DECLARE_IID(iidITVQBeforeDeleteRecordEvent, "{AA27E462-CEE8-11C2-16BB-D5E4CDD38E2B}")
XKQ_DECLARE_IID(iidITVQAfterDeleteRecordEvent, "{4092F2BE-5D8A-BC25-9C6D-A0A19ECA2F01}")
XKQ_DECLARE_IID(iidITVQBeforeMoveRecordEvent, "{DEA57C94-584D-3804-6DF4-8EBB1EC169A0}")
XKQ_DECLARE_IID(iidITVQAfterMoveRecordEvent, "{D0449C8C-E932-AF65-20F2-2C48CC04B460}")
XKQ_DECLARE_IID(iidITVQBeforeUpdateFieldEvent, "{A8CDE21C-260E-7371-5D2A-80FFCFFC793F}")
XKQ_DECLARE_IID(iidITVQAfterUpdateFieldEvent, "{C4D30AE6-2145-ECAE-704A-0D309E2B13C8}")
XKQ_DECLARE_IID(iidITVQQueryIDValueEvent, "{D82DB3CD-F375-A898-39C5-F6459788CFB1}")
XKQ_DECLARE_IID(iidITVQQueryDecimalEvent, "{D3C784A7-01A6-0DDC-A0D6-9A83EF9FA182}")
XKQ_DECLARE_IID(iidITVQFilterRecordEvent, "{49BE5D3A-0B2B-A9B5-1EC7-95477AAE0613}")
XKQ_DECLARE_IID(iidITVQRecordCompareEvent, "{58AEE34D-FE78-6E88-6515-2EEA538C2F47}")
XKQ_DECLARE_IID(iidITVQBeforeGetSubModelEvent, "{4126FE50-D681-EB74-8C2A-1842CBAEA238}")
XKQ_DECLARE_IID(iidITVQAfterGetSubModelEvent, "{14C7E3DB-EACB-1489-B3E1-847F7AE6B83C}")
XKQ_DECLARE_IID(iidITVQBeforeApplyUpdateEvent, "{22A1B95A-EE67-FD5A-0431-F941ED15B03B}")
XKQ_DECLARE_IID(iidITVQAfterApplyUpdateEvent, "{DBF053BE-84CD-F156-2C53-2CBA5AF6E338}")
XKQ_DECLARE_IID(iidITVQBeforeInsertDatabaseEvent, "{70893093-C43F-1612-06DF-A1A7A3FE559F}")
XKQ_DECLARE_IID(iidITVQAfterInsertDatabaseEvent, "{FB787125-B6B3-F880-05A0-5B55C7F28BE0}")
XKQ_DECLARE_IID(iidITVQBeforeDeleteDatabaseEvent, "{B25FBA93-471F-95B2-B018-027C3889B03C}")
XKQ_DECLARE_IID(iidITVQAfterDeleteDatabaseEvent, "{E62265BD-A523-9712-4208-15D13FBBCEF7}")
XKQ_DECLARE_IID(iidITVQBeforeMoveDatabaseEvent, "{9F806CA9-E6C8-48F0-4E03-4684E886D730}")
XKQ_DECLARE_IID(iidITVQAfterMoveDatabaseEvent, "{70CBF123-A274-9CA0-11AF-85C615806352}")
XKQ_DECLARE_IID(iidITVQBeforeInsertTableEvent, "{B0E0FEED-F646-FDE7-AF54-6AD1CF5173AF}")
XKQ_DECLARE_IID(iidITVQAfterInsertTableEvent, "{8D9EA9AE-824E-3BEC-BFDE-ECDE778BE8F0}")
XKQ_DECLARE_IID(iidITVQBeforeDeleteTableEvent, "{DE9B6B4A-3D3F-4C2A-E42D-6BCC354702DF}")
XKQ_DECLARE_IID(iidITVQAfterDeleteTableEvent, "{FC3745B6-A4D5-5EB5-B345-2647E8A4A29C}")
XKQ_DECLARE_IID(iidITVQBeforeMoveTableEvent, "{BF86D51F-83C3-D88E-5FE0-607E1C83CFDA}")
XKQ_DECLARE_IID(iidITVQAfterMoveTableEvent, "{81870E6E-BD7A-07E5-0250-48800F5651FA}")

#define TVQ_SINK_INTERFACE(Name, Signature)                                                        \
    class Name : public IUnknown                                                                   \
    {                                                                                              \
    public:                                                                                        \
        virtual Signature = 0;                                                                     \
                                                                                                   \
    protected:                                                                                     \
        ~Name() = default;                                                                         \
    };

TVQ_SINK_INTERFACE(ITVQBeforeModeChangeEvent,
                   void beforeModeChange(ITVQModel *model, int newMode, bool *canChange))
TVQ_SINK_INTERFACE(ITVQAfterModeChangeEvent, void afterModeChange(ITVQModel *model, int oldMode))
TVQ_SINK_INTERFACE(ITVQBeforeInsertRecordEvent,
                   void beforeInsertRecord(int index, ITVQRecord *record, bool *canInsert))
TVQ_SINK_INTERFACE(ITVQAfterInsertRecordEvent, void afterInsertRecord(ITVQRecord *record))
TVQ_SINK_INTERFACE(ITVQBeforeDeleteRecordEvent,
                   void beforeDeleteRecord(ITVQRecord *record, bool *canDelete))
TVQ_SINK_INTERFACE(ITVQAfterDeleteRecordEvent, void afterDeleteRecord(ITVQRecord *record))
TVQ_SINK_INTERFACE(ITVQBeforeMoveRecordEvent,
                   void beforeMoveRecord(ITVQTable *table, int from, int to, bool *canMove))
TVQ_SINK_INTERFACE(ITVQAfterMoveRecordEvent,
                   void afterMoveRecord(ITVQTable *table, int from, int to))
TVQ_SINK_INTERFACE(ITVQBeforeUpdateFieldEvent,
                   void beforeUpdateField(ITVQField *field, QVariant *newValue, bool isExprUpdate,
                                          bool *canChange))
TVQ_SINK_INTERFACE(ITVQAfterUpdateFieldEvent,
                   void afterUpdateField(ITVQField *field, bool isExprUpdate))
TVQ_SINK_INTERFACE(ITVQQueryIDValueEvent, void queryIDValue(ITVQRecord *record, QVariant *value))
TVQ_SINK_INTERFACE(ITVQQueryDecimalEvent, void queryDecimal(ITVQField *field, int *decimals))
TVQ_SINK_INTERFACE(ITVQFilterRecordEvent, void filterRecord(ITVQRecord *record, bool *accept))
// Answers a tvq::CompareResult.
TVQ_SINK_INTERFACE(ITVQRecordCompareEvent, int recordCompare(ITVQRecord *first, ITVQRecord *second))
TVQ_SINK_INTERFACE(ITVQBeforeGetSubModelEvent,
                   void beforeGetSubModel(ITVQModel *model, ITVQSubModelInfo *info,
                                          bool *canCreate))
TVQ_SINK_INTERFACE(ITVQAfterGetSubModelEvent,
                   void afterGetSubModel(ITVQModel *model, ITVQModel *subModel,
                                         ITVQSubModelInfo *info))
TVQ_SINK_INTERFACE(ITVQBeforeApplyUpdateEvent,
                   void beforeApplyUpdate(ITVQModel *model, ITVQApplyUpdateCommands *commands,
                                          bool *canApplyUpdate))
TVQ_SINK_INTERFACE(ITVQAfterApplyUpdateEvent,
                   void afterApplyUpdate(ITVQModel *model, ITVQApplyUpdateCommands *commands))
TVQ_SINK_INTERFACE(ITVQBeforeInsertDatabaseEvent,
                   void beforeInsertDatabase(int index, ITVQDatabase *database, bool *canInsert))
TVQ_SINK_INTERFACE(ITVQAfterInsertDatabaseEvent, void afterInsertDatabase(ITVQDatabase *database))
TVQ_SINK_INTERFACE(ITVQBeforeDeleteDatabaseEvent,
                   void beforeDeleteDatabase(ITVQDatabase *database, bool *canDelete))
TVQ_SINK_INTERFACE(ITVQAfterDeleteDatabaseEvent, void afterDeleteDatabase(ITVQDatabase *database))
TVQ_SINK_INTERFACE(ITVQBeforeMoveDatabaseEvent,
                   void beforeMoveDatabase(ITVQModel *model, int from, int to, bool *canMove))
TVQ_SINK_INTERFACE(ITVQAfterMoveDatabaseEvent,
                   void afterMoveDatabase(ITVQModel *model, int from, int to))
TVQ_SINK_INTERFACE(ITVQBeforeInsertTableEvent,
                   void beforeInsertTable(int index, ITVQTable *table, bool *canInsert))
TVQ_SINK_INTERFACE(ITVQAfterInsertTableEvent, void afterInsertTable(ITVQTable *table))
TVQ_SINK_INTERFACE(ITVQBeforeDeleteTableEvent,
                   void beforeDeleteTable(ITVQTable *table, bool *canDelete))
TVQ_SINK_INTERFACE(ITVQAfterDeleteTableEvent, void afterDeleteTable(ITVQTable *table))
TVQ_SINK_INTERFACE(ITVQBeforeMoveTableEvent,
                   void beforeMoveTable(ITVQDatabase *database, int from, int to, bool *canMove))
TVQ_SINK_INTERFACE(ITVQAfterMoveTableEvent,
                   void afterMoveTable(ITVQDatabase *database, int from, int to))

#undef TVQ_SINK_INTERFACE

// A list of sinks of one event. The engine holds a reference on each sink from add to remove.
class ITVQEventList : public IUnknown
{
public:
    virtual void add(IUnknown *sink, const QString &name, bool flag) = 0;
    virtual void remove(IUnknown *sink) = 0;
    virtual bool contains(IUnknown *sink) = 0;
    virtual int count() = 0;
    virtual IUnknown *item(int index) = 0;

protected:
    ~ITVQEventList() = default;
};

class ITVQRecordEventLists : public IUnknown
{
public:
    virtual ITVQEventList *beforeInsertRecord() = 0;
    virtual ITVQEventList *afterInsertRecord() = 0;
    virtual ITVQEventList *beforeDeleteRecord() = 0;
    virtual ITVQEventList *afterDeleteRecord() = 0;
    virtual ITVQEventList *beforeMoveRecord() = 0;
    virtual ITVQEventList *afterMoveRecord() = 0;

protected:
    ~ITVQRecordEventLists() = default;
};

class ITVQFieldEventLists : public IUnknown
{
public:
    virtual ITVQEventList *beforeUpdateField() = 0;
    virtual ITVQEventList *afterUpdateField() = 0;

protected:
    ~ITVQFieldEventLists() = default;
};

class ITVQModelEventLists : public IUnknown
{
public:
    virtual ITVQEventList *beforeModeChange() = 0;
    virtual ITVQEventList *afterModeChange() = 0;
    virtual ITVQEventList *beforeGetSubModel() = 0;
    virtual ITVQEventList *afterGetSubModel() = 0;
    virtual ITVQEventList *beforeApplyUpdate() = 0;
    virtual ITVQEventList *afterApplyUpdate() = 0;

protected:
    ~ITVQModelEventLists() = default;
};

class ITVQDatabaseEventLists : public IUnknown
{
public:
    virtual ITVQEventList *beforeInsertDatabase() = 0;
    virtual ITVQEventList *afterInsertDatabase() = 0;
    virtual ITVQEventList *beforeDeleteDatabase() = 0;
    virtual ITVQEventList *afterDeleteDatabase() = 0;
    virtual ITVQEventList *beforeMoveDatabase() = 0;
    virtual ITVQEventList *afterMoveDatabase() = 0;

protected:
    ~ITVQDatabaseEventLists() = default;
};

class ITVQTableEventLists : public IUnknown
{
public:
    virtual ITVQEventList *beforeInsertTable() = 0;
    virtual ITVQEventList *afterInsertTable() = 0;
    virtual ITVQEventList *beforeDeleteTable() = 0;
    virtual ITVQEventList *afterDeleteTable() = 0;
    virtual ITVQEventList *beforeMoveTable() = 0;
    virtual ITVQEventList *afterMoveTable() = 0;

protected:
    ~ITVQTableEventLists() = default;
};

// The changes that a model is about to take over from another (a peer's or a server's); the
// engine hands it to the apply-update sinks and nothing here reads it further.
class ITVQApplyUpdateCommands : public IUnknown
{
protected:
    ~ITVQApplyUpdateCommands() = default;
};
