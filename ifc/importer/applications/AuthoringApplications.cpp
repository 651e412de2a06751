/*
 * Builds the message for a file that no converter handles, naming the applications the file itself
 * declares. The file is opened through the Stepweave C interface, its IfcApplication instances are
 * read one by one, and each gives a display name that is joined into the sentence. Handles are
 * closed on every return path by a smart pointer.
 */
#include "AuthoringApplications.h"

#include <stepweave/Stepweave.h>

#include <memory>

namespace {

struct HandleCloser
{
    void operator()(void *handle) const { Stepweave_CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// Reads in two passes: the first call, without a buffer, gives the length and the second fills the
// text. A length of 4 needs a 5-byte buffer for the terminator, which the final resize drops
// again. A length of zero or less gives an empty text.
std::string attributeText(StepweaveHandle entity, const char *name)
{
    const Handle value(IfcEntity_GetAttributeByName(entity, name));
    const int length = IfcAttribute_AsStringN(value.get(), nullptr, 0);
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    IfcAttribute_AsStringN(value.get(), text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

// Many writers leave one of the two texts empty (or unset): what is given names the
// application, with no empty quotes or brackets.
std::string applicationName(const std::string &fullName, const std::string &identifier)
{
    if (fullName.empty())
        return identifier.empty() ? std::string() : "\"" + identifier + "\"";
    const std::string quoted = "\"" + fullName + "\"";
    return identifier.empty() ? quoted : quoted + " (" + identifier + ")";
}

} // namespace

std::vector<std::string> authoringApplications(const char *path)
{
    // Locals are destroyed in reverse order, so the entity handles close before the document and
    // the document before the server.
    const Handle server(Stepweave_CreateServer());
    const Handle document(IfcSvr_OpenDocument(server.get(), path));
    if (!document)
        return {};
    const Handle applications(IfcDocument_FindEntities(document.get(), "IfcApplication"));
    std::vector<std::string> names;
    const int count = IfcEntities_GetCount(applications.get());
    for (int i = 0; i < count; ++i) {
        const Handle application(IfcEntities_GetEntityByIndex(applications.get(), i));
        const std::string name =
            applicationName(attributeText(application.get(), "ApplicationFullName"),
                            attributeText(application.get(), "ApplicationIdentifier"));
        // Applications with neither text are skipped; equal names are not merged.
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

std::string unhandledFileMessage(const char *path)
{
    const std::vector<std::string> names = authoringApplications(path);
    // A file that could not be opened also ends here, since it gives an empty list too.
    if (names.empty())
        return std::string(path) + ": names no authoring application: no converter handles it";
    std::string joined;
    for (const std::string &name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return std::string(path) + ": written by " + joined + ": no converter handles files from " +
           (names.size() > 1 ? "these applications" : "this application");
}
