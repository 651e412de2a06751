/*
 * Keeps a table's rules in one owning list and derives from it, per type, a list of borrowed
 * pointers to the enabled ones. Each edit of the main list rebuilds the type lists it affects, so
 * lookups can go straight to the short lists. Loading and assigning create new rules through the
 * same virtual factories as insertion, which lets a subclass supply its own rule classes. Pointers
 * to rules held outside do not survive a removal, a clear or a successful load.
 */
#include "XKQCustomGridRules.h"

#include "GMemoryStream.h"
#include "XKQException.h"
#include "XKQGridRuleKinds.h"
#include "XKQGridStream.h"
#include "XKQTr.h"

#include <memory>

using namespace XKQGridStream;

namespace {

// A rule in the stream: its type byte, a short name, the switch and two long conditions.
constexpr int minRuleBytes = 11;

bool isKnownType(int type)
{
    return type >= 0 && type < gridRuleTypeCount;
}

// Valid positions run from 0 to count - 1; with three entries, 3 already raises.
void checkPosition(int index, int count)
{
    if (index < 0 || index >= count)
        raiseXKQExceptionFmt(XKQ::tr("List index out of bounds (%d)"), index);
}

} // namespace

XKQCustomGridRules::XKQCustomGridRules() = default;

XKQCustomGridRules::~XKQCustomGridRules() = default;

XKQGridRule *XKQCustomGridRules::createFontRule()
{
    return new XKQFontRule(this);
}
XKQGridRule *XKQCustomGridRules::createBackColorRule()
{
    return new XKQBackColorRule(this);
}
XKQGridRule *XKQCustomGridRules::createEditStyleRule()
{
    return new XKQEditStyleRule(this);
}
XKQGridRule *XKQCustomGridRules::createBoundLineRule()
{
    return new XKQBoundLineRule(this);
}
XKQGridRule *XKQCustomGridRules::createAlignRule()
{
    return new XKQAlignRule(this);
}
XKQGridRule *XKQCustomGridRules::createMarginRule()
{
    return new XKQMarginRule(this);
}
XKQGridRule *XKQCustomGridRules::createReadonlyRule()
{
    return new XKQReadonlyRule(this);
}
XKQGridRule *XKQCustomGridRules::createCanFocusRule()
{
    return new XKQCanFocusRule(this);
}
XKQGridRule *XKQCustomGridRules::createHandleSymbolRule()
{
    return new XKQHandleSymbolRule(this);
}
XKQGridRule *XKQCustomGridRules::createImageRule()
{
    return new XKQImageRule(this);
}
XKQGridRule *XKQCustomGridRules::createCommentRule()
{
    return new XKQCommentRule(this);
}
XKQGridRule *XKQCustomGridRules::createVisibleRule()
{
    return new XKQVisibleRule(this);
}
XKQGridRule *XKQCustomGridRules::createMergeRule()
{
    return new XKQMergeRule(this);
}
XKQGridRule *XKQCustomGridRules::createRejectDeleteRule()
{
    return new XKQRejectDeleteRule(this);
}
XKQGridRule *XKQCustomGridRules::createRejectInsertRule()
{
    return new XKQRejectInsertRule(this);
}
XKQGridRule *XKQCustomGridRules::createRejectInsertChildRule()
{
    return new XKQRejectInsertChildRule(this);
}
XKQGridRule *XKQCustomGridRules::createRejectMoveRule()
{
    return new XKQRejectMoveRule(this);
}
XKQGridRule *XKQCustomGridRules::createRejectLevelRule()
{
    return new XKQRejectLevelRule(this);
}
XKQGridRule *XKQCustomGridRules::createEditFormRule()
{
    return new XKQEditFormRule(this);
}
XKQGridRule *XKQCustomGridRules::createClearCellRule()
{
    return new XKQClearCellRule(this);
}

// Calls through these member pointers still dispatch virtually, so an overridden factory is the
// one that runs. The caller takes ownership of the result.
XKQGridRule *XKQCustomGridRules::createRule(int type)
{
    using Factory = XKQGridRule *(XKQCustomGridRules::*)();
    // Indexed by the rule type, so the entries must stay in the order of the type values that the
    // stream stores.
    static const Factory factories[gridRuleTypeCount] = {
        &XKQCustomGridRules::createFontRule,
        &XKQCustomGridRules::createBackColorRule,
        &XKQCustomGridRules::createEditStyleRule,
        &XKQCustomGridRules::createBoundLineRule,
        &XKQCustomGridRules::createAlignRule,
        &XKQCustomGridRules::createMarginRule,
        &XKQCustomGridRules::createReadonlyRule,
        &XKQCustomGridRules::createCanFocusRule,
        &XKQCustomGridRules::createHandleSymbolRule,
        &XKQCustomGridRules::createImageRule,
        &XKQCustomGridRules::createCommentRule,
        &XKQCustomGridRules::createVisibleRule,
        &XKQCustomGridRules::createMergeRule,
        &XKQCustomGridRules::createRejectDeleteRule,
        &XKQCustomGridRules::createRejectInsertRule,
        &XKQCustomGridRules::createRejectInsertChildRule,
        &XKQCustomGridRules::createRejectMoveRule,
        &XKQCustomGridRules::createRejectLevelRule,
        &XKQCustomGridRules::createEditFormRule,
        &XKQCustomGridRules::createClearCellRule,
    };
    return isKnownType(type) ? (this->*factories[type])() : nullptr;
}

// The reference is to the live list: a rebuild of the type changes it, so do not edit rules while
// iterating over it.
const std::vector<XKQGridRule *> &XKQCustomGridRules::enabledRules(XKQGridRuleType type) const
{
    checkPosition(type, gridRuleTypeCount);
    return m_enabled[size_t(type)];
}

XKQGridRule *XKQCustomGridRules::insertRule(int index, int type)
{
    if (!isKnownType(type))
        return nullptr;
    // A position equal to the count is allowed and inserts at the end: with three rules, 3 passes
    // and 4 raises. The check comes before the rule is created, so a raise leaves nothing to free.
    if (index > count())
        checkPosition(index, count());
    XKQGridRule *rule = createRule(type);
    if (index < 0)
        m_rules.append(rule);
    else
        m_rules.insert(index, rule);
    rebuildTypeList(XKQGridRuleType(type));
    return rule;
}

void XKQCustomGridRules::removeRule(int index)
{
    // The type is read first because the rule may be gone after the erase.
    const XKQGridRuleType type = item(index)->ruleType();
    m_rules.erase(index);
    rebuildTypeList(type);
}

// The target is the position after the rule has been taken out: moving 0 to 2 in A B C D gives B C
// A D. Equal positions return before the range checks. Only the moved rule's type needs a rebuild,
// since the others keep their relative order.
void XKQCustomGridRules::moveRule(int from, int to)
{
    if (from == to)
        return;
    checkPosition(from, count());
    checkPosition(to, count());
    XKQGridRule *rule = m_rules.take(from);
    m_rules.insert(to, rule);
    rebuildTypeList(rule->ruleType());
}

void XKQCustomGridRules::clear()
{
    // The borrowed pointers go before the list that owns the rules.
    for (auto &list : m_enabled)
        list.clear();
    m_rules.clear();
}

// The enable switch is read here, not at lookup, so a change of it shows in enabledRules() only
// after a rebuild of that type.
void XKQCustomGridRules::rebuildTypeList(XKQGridRuleType type)
{
    std::vector<XKQGridRule *> &list = m_enabled[size_t(type)];
    list.clear();
    for (XKQGridRule *rule : m_rules) {
        if (rule->enable() && rule->ruleType() == type)
            list.push_back(rule);
    }
}

void XKQCustomGridRules::rebuildTypeLists()
{
    for (int type = 0; type < gridRuleTypeCount; ++type)
        rebuildTypeList(XKQGridRuleType(type));
}

// A disabled rule is not found even when its name matches.
XKQGridRule *XKQCustomGridRules::findRule(XKQGridRuleType type, const QString &name) const
{
    for (XKQGridRule *rule : enabledRules(type)) {
        if (rule->name().compare(name, Qt::CaseInsensitive) == 0)
            return rule;
    }
    return nullptr;
}

void XKQCustomGridRules::saveToStream(QIODevice *device) const
{
    writeI32(device, count());
    for (const XKQGridRule *rule : m_rules) {
        // The type goes ahead of the rule's own data because the loader must know which class to
        // create before it can read the rest.
        writeByte(device, quint8(rule->ruleType()));
        rule->saveToStream(device);
    }
}

void XKQCustomGridRules::loadFromStream(QIODevice *device)
{
    const int n = readListCount(device, minRuleBytes);
    // Owns the rules read so far, so a raise in the middle frees them and leaves the present rules
    // untouched.
    GObjectList<XKQGridRule *> read;
    for (int i = 0; i < n; ++i) {
        const int type = readByte(device);
        // Without this test createRule() would return null for an unknown type and the load below
        // would go through it.
        if (!isKnownType(type))
            raiseForeignData();
        // Holds the rule while it reads itself, before the list has taken it over.
        std::unique_ptr<XKQGridRule> rule(createRule(type));
        rule->loadFromStream(device);
        read.append(rule.release());
    }
    clear();
    // Ownership passes to the member list; otherwise both lists would free the same rules.
    read.setOwnsObjects(false);
    for (XKQGridRule *rule : read)
        m_rules.append(rule);
    rebuildTypeLists();
}

void XKQCustomGridRules::assign(const XKQCustomGridRules &source)
{
    if (&source == this)
        return;
    // The copy goes through the stream form, so this list gets rules of its own, created by its
    // own factories. The rewind is needed because writing leaves the position at the end.
    GMemoryStream stream(QIODevice::ReadWrite | QIODevice::Unbuffered);
    source.saveToStream(&stream);
    stream.seek(0);
    loadFromStream(&stream);
}

// Goes over the whole list, so disabled rules are prepared too.
void XKQCustomGridRules::prepareRules()
{
    for (XKQGridRule *rule : m_rules)
        rule->prepare();
}

void XKQCustomGridRules::beginUpdateRules()
{
    for (XKQGridRule *rule : m_rules)
        rule->beginUpdate();
}
