// PeImage: reads the sections, the resources and the import table out of a 32-bit Windows program
// file.
#include "pe_image.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace menudemo_test {

namespace {

struct Section {
    std::string name;
    std::uint32_t virtualAddress;
    std::uint32_t virtualSize;
    std::uint32_t rawOffset;
    std::uint32_t rawSize;
};

class Parser {
public:
    explicit Parser(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    std::uint32_t u16(std::size_t offset) const
    {
        need(offset, 2);
        return bytes_[offset] | bytes_[offset + 1] << 8;
    }
    std::uint32_t u32(std::size_t offset) const { return u16(offset) | u16(offset + 2) << 16; }

    void need(std::size_t offset, std::size_t count) const
    {
        if (offset > bytes_.size() || count > bytes_.size() - offset) {
            throw std::runtime_error("offset " + std::to_string(offset) + " lies outside the file");
        }
    }

    void readHeaders()
    {
        if (u16(0) != 0x5A4D) {
            throw std::runtime_error("no MZ header");
        }
        std::size_t pe = u32(0x3C);
        if (u32(pe) != 0x00004550) {
            throw std::runtime_error("no PE signature");
        }
        std::size_t sectionCount = u16(pe + 6);
        std::size_t optionalSize = u16(pe + 20);
        std::size_t optional = pe + 24;
        if (u16(optional) != 0x10B) {
            throw std::runtime_error("not a 32-bit (PE32) image");
        }
        std::size_t directories = optional + 96;
        importRva_ = u32(directories + 8);
        resourceRva_ = u32(directories + 16);
        std::size_t table = optional + optionalSize;
        // Names longer than 8 characters are "/N": offset N into the string table, which
        // follows the COFF symbol table (18 bytes a symbol).
        std::size_t stringTable = u32(pe + 12) + u32(pe + 16) * 18;
        for (std::size_t i = 0; i < sectionCount; ++i) {
            std::size_t entry = table + i * 40;
            std::string name = text(entry, 8);
            if (name.size() > 1 && name[0] == '/') {
                name = text(stringTable + std::stoul(name.substr(1)), 256);
            }
            sections_.push_back({name, u32(entry + 12), u32(entry + 8), u32(entry + 20), u32(entry + 16)});
        }
    }

    // The zero-terminated (or count-long) text at offset.
    std::string text(std::size_t offset, std::size_t count) const
    {
        std::string result;
        for (std::size_t i = 0; i < count && offset + i < bytes_.size() && bytes_[offset + i] != 0; ++i) {
            result += static_cast<char>(bytes_[offset + i]);
        }
        return result;
    }

    std::vector<std::string> sectionNames() const
    {
        std::vector<std::string> names;
        for (const Section& section : sections_) {
            names.push_back(section.name);
        }
        return names;
    }

    std::size_t offsetOf(std::uint32_t rva) const
    {
        for (const Section& section : sections_) {
            std::uint32_t span = section.virtualSize > section.rawSize ? section.virtualSize
                                                                       : section.rawSize;
            if (rva >= section.virtualAddress && rva - section.virtualAddress < span) {
                std::uint32_t delta = rva - section.virtualAddress;
                if (delta >= section.rawSize) {
                    throw std::runtime_error("address " + std::to_string(rva) +
                                             " has no data in the file");
                }
                return section.rawOffset + delta;
            }
        }
        throw std::runtime_error("address " + std::to_string(rva) + " lies in no section");
    }

    std::string cString(std::size_t offset) const
    {
        std::string text;
        while (true) {
            need(offset, 1);
            if (bytes_[offset] == 0) {
                return text;
            }
            text += static_cast<char>(bytes_[offset++]);
        }
    }

    std::vector<ImportedLibrary> imports() const
    {
        std::vector<ImportedLibrary> libraries;
        if (importRva_ == 0) {
            return libraries;
        }
        for (std::size_t descriptor = offsetOf(importRva_);; descriptor += 20) {
            std::uint32_t lookup = u32(descriptor);
            std::uint32_t nameRva = u32(descriptor + 12);
            std::uint32_t addresses = u32(descriptor + 16);
            if (nameRva == 0) {
                return libraries;
            }
            ImportedLibrary library{cString(offsetOf(nameRva)), {}};
            std::size_t thunk = offsetOf(lookup != 0 ? lookup : addresses);
            for (;; thunk += 4) {
                std::uint32_t value = u32(thunk);
                if (value == 0) {
                    break;
                }
                if ((value & 0x80000000u) != 0) {
                    // Appended, not "#" + text: GCC 12 at -O3 warns falsely (-Wrestrict) on that.
                    std::string ordinal = "#";
                    ordinal += std::to_string(value & 0xFFFF);
                    library.functions.push_back(ordinal);
                } else {
                    library.functions.push_back(cString(offsetOf(value) + 2));
                }
            }
            libraries.push_back(std::move(library));
        }
    }

    std::vector<ResourceEntry> resources() const
    {
        std::vector<ResourceEntry> entries;
        if (resourceRva_ == 0) {
            return entries;
        }
        std::size_t root = offsetOf(resourceRva_);
        ResourceEntry path;
        walk(root, root, 0, path, entries);
        return entries;
    }

private:
    // Directory levels: 0 type, 1 name, 2 language; offsets are from the directory's root.
    void walk(std::size_t root, std::size_t directory, int level, ResourceEntry& path,
              std::vector<ResourceEntry>& out) const
    {
        if (level > 2) {
            throw std::runtime_error("resource directory deeper than three levels");
        }
        std::size_t count = u16(directory + 12) + u16(directory + 14);
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t entry = directory + 16 + i * 8;
            std::uint32_t name = u32(entry);
            std::uint32_t target = u32(entry + 4);
            std::uint32_t id = (name & 0x80000000u) != 0 ? 0 : name;
            std::string text = (name & 0x80000000u) != 0 ? utf16Name(root + (name & 0x7FFFFFFF))
                                                         : std::string();
            if (level == 0) {
                path.typeId = id;
                path.typeName = text;
            } else if (level == 1) {
                path.nameId = id;
                path.name = text;
            } else {
                path.language = id;
            }
            if ((target & 0x80000000u) != 0) {
                walk(root, root + (target & 0x7FFFFFFF), level + 1, path, out);
            } else {
                if (level != 2) {
                    throw std::runtime_error("resource data above the language level");
                }
                std::size_t dataEntry = root + target;
                std::size_t offset = offsetOf(u32(dataEntry));
                std::size_t size = u32(dataEntry + 4);
                need(offset, size);
                ResourceEntry found = path;
                found.data.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(offset),
                                  bytes_.begin() + static_cast<std::ptrdiff_t>(offset + size));
                out.push_back(std::move(found));
            }
        }
    }

    std::string utf16Name(std::size_t offset) const
    {
        std::size_t length = u16(offset);
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            std::uint32_t unit = u16(offset + 2 + i * 2);
            text += unit < 0x80 ? static_cast<char>(unit) : '?';
        }
        return text;
    }

    const std::vector<std::uint8_t>& bytes_;
    std::vector<Section> sections_;
    std::uint32_t importRva_ = 0;
    std::uint32_t resourceRva_ = 0;
};

} // namespace

std::optional<PeImage> PeImage::load(const std::filesystem::path& path, std::string& error)
{
    std::ifstream input(path, std::ios::binary);
    if (!input) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    PeImage image;
    image.bytes_.assign(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
    try {
        Parser parser(image.bytes_);
        parser.readHeaders();
        image.sectionNames_ = parser.sectionNames();
        image.imports_ = parser.imports();
        image.resources_ = parser.resources();
    } catch (const std::runtime_error& fault) {
        error = path.string() + ": " + fault.what();
        return std::nullopt;
    }
    return image;
}

} // namespace menudemo_test
