/*
 * Keeps reference-counted definitions in order and finds them by code, through a walk of the list
 * or through the index that validate() builds. Changes to the list end in dropIndex(), because the
 * index stores positions that an insertion, removal or move shifts. Loading and assign() both
 * collect plain code and value pairs first and hand them to setDefinitions(), which rebuilds the
 * list and restores the old one on an exception. XKQExtPropDefsRef lets a layout part share such a
 * list by holding one reference.
 */
#include "CXKQExtPropDefs.h"

#include "XKQException.h"
#include "XKQGridStream.h"
#include "XKQTr.h"

#include <QStringList>

#include <vector>

using namespace XKQGridStream;

namespace {

const QString textSeparator = QStringLiteral(" | ");

// Passes null through, so a lookup that finds nothing still returns null to the caller.
CXKQExtPropDef *withReference(CXKQExtPropDef *definition)
{
    if (definition)
        definition->AddRef();
    return definition;
}
// A definition in the stream: a short code (one length byte) and a long value (int32 count).
constexpr int minDefinitionBytes = 5;

} // namespace

// Keeps a definition alive while it is out of the list.
struct CXKQExtPropDefs::HeldDefinition
{
    explicit HeldDefinition(CXKQExtPropDef *definition)
        : pointer(definition)
    {
        pointer->AddRef();
    }
    ~HeldDefinition() { pointer->Release(); }
    HeldDefinition(HeldDefinition &&other) noexcept
        : pointer(other.pointer)
    {
        // The moved-from holder keeps its pointer and releases it in its own destructor, so the
        // new holder needs a reference of its own. This keeps the counts balanced when a vector
        // relocates its elements.
        pointer->AddRef();
    }
    HeldDefinition(const HeldDefinition &) = delete;
    HeldDefinition &operator=(const HeldDefinition &) = delete;
    HeldDefinition &operator=(HeldDefinition &&) = delete;

    CXKQExtPropDef *pointer;
};

CXKQExtPropDefs::CXKQExtPropDefs() = default;

CXKQExtPropDefs::~CXKQExtPropDefs()
{
    dropIndex();
    m_items.clear();
}

CXKQExtPropDef *CXKQExtPropDefs::createExtPropDef()
{
    return new CXKQExtPropDef(this);
}

void CXKQExtPropDefs::place(CXKQExtPropDef *definition, int index)
{
    // A position equal to count() also takes the append branch.
    if (index < 0 || index >= count())
        m_items.add(definition);
    else
        m_items.insert(index, definition);
    dropIndex();
}

CXKQExtPropDef *CXKQExtPropDefs::insert(int index)
{
    beforeChange();
    // The definition is made by createExtPropDef(), so a subclass decides its type; its count is 0
    // until the list takes it in place().
    CXKQExtPropDef *definition = createExtPropDef();
    place(definition, index);
    afterChange();
    return definition;
}

CXKQExtPropDef *CXKQExtPropDefs::item(int index) const
{
    return m_items.item(index);
}

CXKQExtPropDef *CXKQExtPropDefs::findByCode(const QString &code) const
{
    const int index = indexOf(code);
    return index < 0 ? nullptr : item(index);
}

CXKQExtPropDef *CXKQExtPropDefs::insertReferenced(int index)
{
    return withReference(insert(index));
}

CXKQExtPropDef *CXKQExtPropDefs::itemReferenced(int index) const
{
    return withReference(item(index));
}

CXKQExtPropDef *CXKQExtPropDefs::findByCodeReferenced(const QString &code) const
{
    return withReference(findByCode(code));
}

void CXKQExtPropDefs::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    m_items.removeAt(index);
    dropIndex();
}

void CXKQExtPropDefs::remove(const QString &code)
{
    // An unknown code gives -1, which removeAt() ignores, so removing a missing code does nothing.
    removeAt(indexOf(code));
}

void CXKQExtPropDefs::move(int from, int to)
{
    if (from == to)
        return;
    if (from < 0 || from >= count() || to < 0 || to >= count())
        raiseXKQExceptionFmt(XKQ::tr("List index out of bounds (%d)"),
                             from < 0 || from >= count() ? from : to);
    CXKQExtPropDef *definition = item(from);
    // The list may hold the only reference, and taking the definition out would then destroy it
    // before it is put back. With A, B, C, move(2, 0) first leaves A, B and then inserts C at 0,
    // giving C, A, B.
    definition->AddRef();
    m_items.removeAt(from);
    m_items.insert(to, definition);
    definition->Release();
    dropIndex();
}

void CXKQExtPropDefs::clear()
{
    dropIndex();
    m_items.clear();
}

int CXKQExtPropDefs::indexOf(const QString &code) const
{
    // With an index present the match is exact: after validate() a stored "AB" is no longer found
    // as "ab", while the walk below finds it. An empty index means not validated or dropped, and
    // the walk returns the first match.
    if (!m_index.isEmpty())
        return m_index.value(code, -1);
    for (int i = 0; i < count(); ++i) {
        if (item(i)->code().compare(code, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString CXKQExtPropDefs::text() const
{
    QString result;
    // The separator also leads the first entry, so a=1 and b=2 give " | a=1 | b=2". setText()
    // skips the empty piece that this leaves in front.
    for (int i = 0; i < count(); ++i)
        result += textSeparator + item(i)->text();
    return result;
}

void CXKQExtPropDefs::setText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    clear();
    for (const QString &part : parts) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            add()->setText(trimmed);
    }
}

void CXKQExtPropDefs::validate()
{
    // Starts from an empty index, since entries left from an earlier run would make each code look
    // repeated.
    dropIndex();
    for (int i = 0; i < count(); ++i) {
        const QString code = item(i)->code();
        if (code.isEmpty()) {
            dropIndex();
            raiseXKQException(XKQ::tr("Extended attribute code cannot be null"));
        }
        // The comparison is exact, so "AB" and "ab" may stand side by side. The partial index is
        // dropped before raising, because indexOf() trusts any index that is not empty and would
        // miss the later codes.
        if (m_index.contains(code)) {
            dropIndex();
            raiseXKQException(XKQ::tr("Extended attribute code[%1] is repeated").arg(code));
        }
        m_index.insert(code, i);
    }
}

void CXKQExtPropDefs::saveToStream(QIODevice *device) const
{
    // The count comes first, because loadFromStream() reads it to know how many pairs follow.
    writeI32(device, count());
    for (int i = 0; i < count(); ++i)
        item(i)->saveToStream(device);
}

void CXKQExtPropDefs::loadFromStream(QIODevice *device)
{
    // The whole stream is read before the list changes, so a bad stream leaves it as it was.
    const int n = readListCount(device, minDefinitionBytes);
    QVector<QPair<QString, QString>> definitions;
    definitions.reserve(n);
    for (int i = 0; i < n; ++i)
        definitions.append(CXKQExtPropDef::readFromStream(device));
    setDefinitions(definitions);
}

void CXKQExtPropDefs::setDefinitions(const QVector<QPair<QString, QString>> &definitions)
{
    // Built through add, setCode and setValue so that a subclass sees each change; the old
    // definitions are put back when a code is refused.
    std::vector<HeldDefinition> old;
    old.reserve(size_t(count()));
    // These references keep the old definitions alive through clear().
    for (int i = 0; i < count(); ++i)
        old.emplace_back(item(i));
    clear();
    try {
        for (const auto &definition : definitions) {
            CXKQExtPropDef *made = add();
            made->setCode(definition.first);
            made->setValue(definition.second);
        }
    } catch (...) {
        // Removes the new definitions made so far, then appends the old objects themselves in
        // their former order. They are not copies, so their tags and any pointers to them stay
        // good.
        clear();
        for (const HeldDefinition &definition : old)
            place(definition.pointer, -1);
        throw;
    }
}

// Gives the same definitions as a copy through the stream form, without the stream.
void CXKQExtPropDefs::assign(const CXKQExtPropDefs &source)
{
    // Two empty lists need no work, and a list already equals itself. An empty source still
    // empties a filled list. Only codes and values are carried over, not tags.
    if (&source == this || (count() == 0 && source.count() == 0))
        return;
    QVector<QPair<QString, QString>> definitions;
    definitions.reserve(source.count());
    for (int i = 0; i < source.count(); ++i)
        definitions.append({source.item(i)->code(), source.item(i)->value()});
    setDefinitions(definitions);
}

XKQExtPropDefsRef::XKQExtPropDefsRef(CXKQExtPropDefs *defs)
    : m_defs(defs)
{
    m_defs->AddRef();
}

XKQExtPropDefsRef::~XKQExtPropDefsRef()
{
    m_defs->Release();
}

void XKQExtPropDefsRef::reset(CXKQExtPropDefs *defs)
{
    // The new reference is taken before the old one is given back, so a reset to the list already
    // held cannot destroy it in between.
    defs->AddRef();
    m_defs->Release();
    m_defs = defs;
}
