#include "PackageSummary.h"

#include "iKAT.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace {

const char *kindName(int32_t kind)
{
    switch (kind) {
    case 0:
        return "polyhedron";
    case 1:
        return "face extrusion";
    case 2:
        return "profile extrusion";
    case 3:
        return "sweep";
    case 5:
        return "native stream";
    default:
        return "other";
    }
}

std::string lastErrorText()
{
    char16_t buffer[IKAT_LAST_ERROR_CAPACITY];
    const int32_t code = iGetLastError(buffer);
    return "error " + std::to_string(code) + ": " + toUtf8(buffer);
}

// Counts the rows of a kind with its read call.
template<class Read>
int countRows(IRPackage *package, int32_t kind, Read read)
{
    IRIterator *it = irCreateIterator(package, kind);
    int rows = 0;
    while (it && read(it) == IR_ROW)
        ++rows;
    irDestroyIterator(it);
    return rows;
}

// Reads the kind of every distinct body that the EDOs of a geo file use.
void readBodies(const std::u16string &path, PackageSummary::SourceFile &file)
{
    IRGeoFile *geo = irGeoOpenFileRO(path.c_str());
    int32_t edoCount = 0;
    int64_t dataStart = 0;
    if (!geo ||
        !irGeoGetSummaryInfo(geo, nullptr, &edoCount, nullptr, nullptr, nullptr, nullptr, nullptr,
                             &dataStart) ||
        !irGeoSeekToReadEDO(geo)) {
        irGeoCloseFile(geo);
        return;
    }
    std::ifstream bytes(toUtf8(path.c_str()), std::ios::binary);
    std::set<uint64_t> seen;
    uint32_t instances = 0;
    uint64_t position = 0;
    for (int32_t i = 0; i < edoCount; ++i) {
        if (!irGeoReadEDO(geo, nullptr, nullptr, nullptr, nullptr, &instances, &position))
            break;
        ++file.geoEdos;
        for (uint32_t k = 0; k < instances; ++k) {
            uint64_t offset = 0;
            bytes.seekg(std::streamoff(position + 140ull * k));
            bytes.read(reinterpret_cast<char *>(&offset), sizeof offset);
            if (!bytes || !seen.insert(offset).second)
                continue;
            int32_t kind = -1;
            bytes.seekg(std::streamoff(dataStart + int64_t(offset)));
            bytes.read(reinterpret_cast<char *>(&kind), sizeof kind);
            ++file.bodiesByKind[bytes ? kind : -1];
            bytes.clear();
        }
    }
    irGeoCloseFile(geo);
}

} // namespace

std::string toUtf8(const char16_t *text)
{
    std::string out;
    for (; text && *text; ++text) {
        char32_t c = *text;
        if (c >= 0xD800 && c < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (*++text - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string toUtf16(const std::string &text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += extra + 1;
        if (c >= 0x10000) {
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

bool PackageSummary::read(const std::u16string &path, const std::u16string &extractFolder,
                          std::string &error)
{
    IRPackage *package = irOpenModel(path.c_str(), extractFolder.c_str(), nullptr);
    if (!package) {
        error = lastErrorText();
        return false;
    }
    IRIterator *it = irCreateIterator(package, IR_FLOOR);
    Floor floor;
    const char16_t *name = nullptr;
    while (it && irGetFloor(it, &floor.id, &name, &floor.index, &floor.elevation, nullptr, nullptr,
                            nullptr, nullptr) == IR_ROW) {
        floor.name = toUtf8(name);
        floors.push_back(floor);
    }
    irDestroyIterator(it);
    it = irCreateIterator(package, IR_SOURCE_FILE);
    SourceFile file;
    while (it && irGetSourceFile(it, &file.id, &name) == IR_ROW) {
        file.name = toUtf8(name);
        files.push_back(file);
    }
    irDestroyIterator(it);
    elements = countRows(package, IR_ELEMENT, [](IRIterator *i) {
        return irGetElement(i, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    });
    edos = countRows(package, IR_EDO, [](IRIterator *i) {
        return irGetEDO(i, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    });
    for (SourceFile &source : files)
        if (const char16_t *geo = irGetGeoFilename(package, source.id))
            readBodies(geo, source);
    if (!irCloseModel(package)) {
        error = lastErrorText();
        return false;
    }
    return true;
}

std::string PackageSummary::text() const
{
    std::ostringstream out;
    out << "floors: " << floors.size() << "\n";
    for (const Floor &f : floors)
        out << "  " << f.id << " " << f.name << " (index " << f.index << ", elevation "
            << f.elevation << ")\n";
    out << "elements: " << elements << "\n";
    out << "EDOs: " << edos << "\n";
    out << "source files: " << files.size() << "\n";
    for (const SourceFile &f : files) {
        out << "  " << f.id << " " << f.name << ": " << f.geoEdos << " EDOs with geometry\n";
        for (const auto &kind : f.bodiesByKind)
            out << "    bodies of kind " << kind.first << " (" << kindName(kind.first)
                << "): " << kind.second << "\n";
    }
    return out.str();
}
