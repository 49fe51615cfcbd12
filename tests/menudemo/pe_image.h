// PeImage: reads the sections, the resources and the import table out of a 32-bit Windows program
// file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace menudemo_test {

// A resource as the resource directory lists it: type and name are either a number or an
// upper-case name (resource compilers store names in upper case).
struct ResourceEntry {
    std::uint32_t typeId = 0;   // 0 when the type is named
    std::string typeName;
    std::uint32_t nameId = 0;   // 0 when the resource is named
    std::string name;
    std::uint32_t language = 0;
    std::vector<std::uint8_t> data;
};

struct ImportedLibrary {
    std::string name;
    std::vector<std::string> functions; // "#N" for imports by ordinal
};

class PeImage {
public:
    // Loads and parses the file; on a fault gives back nothing and says why in `error`.
    static std::optional<PeImage> load(const std::filesystem::path& path, std::string& error);

    const std::vector<std::string>& sectionNames() const { return sectionNames_; }
    const std::vector<ResourceEntry>& resources() const { return resources_; }
    const std::vector<ImportedLibrary>& imports() const { return imports_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::vector<std::string> sectionNames_;
    std::vector<ResourceEntry> resources_;
    std::vector<ImportedLibrary> imports_;
};

} // namespace menudemo_test
