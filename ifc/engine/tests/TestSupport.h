// Helpers shared by the engine's tests: documents opened from text through the C interface,
// with their syntax messages captured, and handles closed on scope exit.
#pragma once

#include "stepweave/Stepweave.h"

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace StepweaveTest {

// Closes its handle when it goes out of scope.
class Handle
{
public:
    explicit Handle(StepweaveHandle handle = nullptr)
        : m_handle(handle)
    {}
    Handle(Handle &&other) noexcept
        : m_handle(other.m_handle)
    {
        other.m_handle = nullptr;
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle() { Stepweave_CloseHandle(m_handle); }
    StepweaveHandle get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

private:
    StepweaveHandle m_handle;
};

// A file with a standard header around the given DATA lines.
inline std::string exchangeFile(std::string_view dataLines)
{
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),"
           "'2;1');\nFILE_NAME('t.ifc','2024-01-01T00:00:00',('A'),('B'),'pre','sys','');\n"
           "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n" +
           std::string(dataLines) + "ENDSEC;\nEND-ISO-10303-21;\n";
}

// A document opened from text; null document when the open failed.
class Opened
{
public:
    explicit Opened(std::string_view text)
        : m_server(Stepweave_CreateServer())
        , m_document(open(m_server.get(), text, &messages))
    {
        char buffer[512];
        Stepweave_GetLastError(buffer, sizeof buffer);
        error = buffer;
    }
    StepweaveHandle document() const { return m_document.get(); }

    std::vector<std::string> messages;
    std::string error;

private:
    static void collect(void *user, const char *message)
    {
        static_cast<std::vector<std::string> *>(user)->push_back(message);
    }
    static StepweaveHandle open(StepweaveHandle server, std::string_view text,
                                std::vector<std::string> *messages)
    {
        IfcSvr_SetDiagnostics(server, &Opened::collect, messages);
        return IfcSvr_OpenDocumentFromMemory(server, text.data(), text.size());
    }
    Handle m_server;
    Handle m_document;
};

// Attribute `index` of the instance numbered `id`.
inline Handle attribute(StepweaveHandle document, int id, int index)
{
    Handle entity(IfcDocument_FindEntityByID(document, id));
    return Handle(IfcEntity_GetAttributeByIndex(entity.get(), index));
}

inline std::string attributeText(StepweaveHandle value)
{
    const int length = IfcAttribute_AsStringN(value, nullptr, 0);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    IfcAttribute_AsStringN(value, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

inline std::string header(StepweaveHandle document, const char *entity, const char *key)
{
    char buffer[1024] = "untouched";
    const int length =
        IfcDocument_GetHeaderParameterN(document, entity, key, buffer, sizeof buffer);
    return length == 0 && std::string(buffer) == "untouched" ? "<none>" : std::string(buffer);
}

inline std::string typeOf(StepweaveHandle entity)
{
    char buffer[128] = "";
    IfcEntity_GetTypeN(entity, buffer, sizeof buffer);
    return buffer;
}

// The whole text of a file of the tests' data folder.
inline std::string fixture(const std::string &name)
{
    std::ifstream in(std::string(LOFTWISE_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace StepweaveTest
