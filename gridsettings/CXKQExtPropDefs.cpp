#include "CXKQExtPropDefs.h"

#include "XKQException.h"
#include "XKQGridStream.h"
#include "XKQTr.h"

#include <QStringList>

#include <vector>

using namespace XKQGridStream;

namespace {

const QString textSeparator = QStringLiteral(" | ");

CXKQExtPropDef *withReference(CXKQExtPropDef *definition)
{
    if (definition)
        definition->AddRef();
    return definition;
}
// A definition in the stream: a short code (one length byte) and a long value (int32 count).
constexpr int minDefinitionBytes = 5;

} // namespace

// Holds a definition made by the list but not yet placed in it.
struct CXKQExtPropDefs::PendingDefinition
{
    explicit PendingDefinition(CXKQExtPropDef *definition)
        : pointer(definition)
    {
        pointer->AddRef();
    }
    ~PendingDefinition() { pointer->Release(); }
    PendingDefinition(PendingDefinition &&other) noexcept
        : pointer(other.pointer)
    {
        pointer->AddRef();
    }
    PendingDefinition(const PendingDefinition &) = delete;
    PendingDefinition &operator=(const PendingDefinition &) = delete;
    PendingDefinition &operator=(PendingDefinition &&) = delete;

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
    if (index < 0 || index >= count())
        m_items.add(definition);
    else
        m_items.insert(index, definition);
    dropIndex();
}

CXKQExtPropDef *CXKQExtPropDefs::insert(int index)
{
    beforeChange();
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
    dropIndex();
    for (int i = 0; i < count(); ++i) {
        const QString code = item(i)->code();
        if (code.isEmpty()) {
            dropIndex();
            raiseXKQException(XKQ::tr("Extended attribute code cannot be null"));
        }
        if (m_index.contains(code)) {
            dropIndex();
            raiseXKQException(XKQ::tr("Extended attribute code[%1] is repeated").arg(code));
        }
        m_index.insert(code, i);
    }
}

void CXKQExtPropDefs::saveToStream(QIODevice *device) const
{
    writeI32(device, count());
    for (int i = 0; i < count(); ++i)
        item(i)->saveToStream(device);
}

void CXKQExtPropDefs::loadFromStream(QIODevice *device)
{
    const int n = readListCount(device, minDefinitionBytes);
    std::vector<PendingDefinition> made;
    made.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        made.emplace_back(createExtPropDef());
        made.back().pointer->loadFromStream(device);
    }
    replaceBy(made);
}

void CXKQExtPropDefs::setDefinitions(const QVector<QPair<QString, QString>> &definitions)
{
    std::vector<PendingDefinition> made;
    made.reserve(size_t(definitions.size()));
    for (const auto &definition : definitions) {
        made.emplace_back(createExtPropDef());
        made.back().pointer->setCode(definition.first);
        made.back().pointer->setValue(definition.second);
    }
    replaceBy(made);
}

void CXKQExtPropDefs::replaceBy(const std::vector<PendingDefinition> &definitions)
{
    clear();
    for (const PendingDefinition &definition : definitions)
        place(definition.pointer, -1);
}

// Gives the same definitions as a copy through the stream form, without the stream.
void CXKQExtPropDefs::assign(const CXKQExtPropDefs &source)
{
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
    defs->AddRef();
    m_defs->Release();
    m_defs = defs;
}
