// The Windows package as the win32 build made it: programs without debug sections, carrying their
// version information and icon, and the zip with the readme and the licence beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game_version.h"
#include "pe_image.h"
#include "test_files.h"

namespace {

using menudemo_test::PeImage;

constexpr std::uint32_t iconType = 3;        // RT_ICON
constexpr std::uint32_t iconGroupType = 14;  // RT_GROUP_ICON
constexpr std::uint32_t versionType = 16;    // RT_VERSION

std::filesystem::path packageDir() {
    return menudemo_test::win32BuildDir() / "package";
}

// The UTF-16 little-endian bytes of an ASCII text.
std::string utf16(const std::string& text) {
    std::string bytes;
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

bool holds(const std::vector<std::uint8_t>& data, const std::string& bytes) {
    return std::search(data.begin(), data.end(), bytes.begin(), bytes.end()) != data.end();
}

// The names of the files in a zip, from its central directory.
std::set<std::string> zipNames(const std::vector<std::uint8_t>& zip) {
    const auto u16 = [&zip](std::size_t at) { return static_cast<std::size_t>(zip.at(at) | zip.at(at + 1) << 8); };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    std::set<std::string> names;
    if (zip.size() < 22) {
        return names;
    }
    std::size_t end = zip.size() - 22;
    while (end > 0 && u32(end) != 0x06054B50) {
        --end;
    }
    std::size_t entry = u32(end + 16);
    for (std::size_t i = 0; i < u16(end + 10) && u32(entry) == 0x02014B50; ++i) {
        const std::size_t nameLength = u16(entry + 28);
        names.emplace(zip.begin() + static_cast<std::ptrdiff_t>(entry + 46),
                      zip.begin() + static_cast<std::ptrdiff_t>(entry + 46 + nameLength));
        entry += 46 + nameLength + u16(entry + 30) + u16(entry + 32);
    }
    return names;
}

class GamePackage : public testing::TestWithParam<const char*> {};

TEST_P(GamePackage, ProgramIsStrippedAndCarriesItsVersionAndIcon) {
    const std::string program = GetParam();
    const std::filesystem::path path = packageDir() / (program + ".exe");
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " does not exist: build the win32 preset first "
                                               << "(cmake --preset win32 && cmake --build --preset win32)";
    std::string error;
    const std::optional<PeImage> image = PeImage::load(path, error);
    ASSERT_TRUE(image.has_value()) << error;

    for (const std::string& name : image->sectionNames()) {
        EXPECT_NE(name.rfind(".debug", 0), 0u) << program << " carries the debug section " << name;
    }
    const auto resource = [&image](std::uint32_t type) -> const menudemo_test::ResourceEntry* {
        const auto& all = image->resources();
        const auto found = std::find_if(all.begin(), all.end(), [type](const auto& r) { return r.typeId == type; });
        return found == all.end() ? nullptr : &*found;
    };
    const menudemo_test::ResourceEntry* version = resource(versionType);
    ASSERT_NE(version, nullptr) << program << " has no version resource";
    for (const std::string& text : {utf16("VS_VERSION_INFO"), utf16("FileVersion"), utf16(GAME_VERSION),
                                    utf16(program + ".exe"), utf16("the gameapp authors")}) {
        EXPECT_TRUE(holds(version->data, text)) << program << "'s version resource lacks a text";
    }
    // The fixed part: its signature, then the file version as major.minor, patch.build words.
    const std::vector<std::uint8_t> fixed = {0xBD, 0x04, 0xEF, 0xFE};
    const auto signature = std::search(version->data.begin(), version->data.end(), fixed.begin(), fixed.end());
    ASSERT_NE(signature, version->data.end());
    const std::size_t at = static_cast<std::size_t>(signature - version->data.begin());
    ASSERT_GE(version->data.size(), at + 16);
    const auto word = [&](std::size_t offset) {
        return static_cast<unsigned>(version->data[at + offset] | version->data[at + offset + 1] << 8);
    };
    EXPECT_EQ(word(10), static_cast<unsigned>(GAME_VERSION_MAJOR));
    EXPECT_EQ(word(8), static_cast<unsigned>(GAME_VERSION_MINOR));
    EXPECT_EQ(word(14), static_cast<unsigned>(GAME_VERSION_PATCH));

    const menudemo_test::ResourceEntry* group = resource(iconGroupType);
    const menudemo_test::ResourceEntry* icon = resource(iconType);
    ASSERT_NE(group, nullptr) << program << " has no icon";
    ASSERT_NE(icon, nullptr) << program << " has no icon image";
    // The image is the checked-in icon's, after its 6-byte header and 16-byte directory entry.
    const std::vector<std::uint8_t> ico = menudemo_test::readFileBytes(PLATFORM_WIN32_DIR "/gameapp.ico");
    ASSERT_GT(ico.size(), 22u);
    EXPECT_TRUE(icon->data == std::vector<std::uint8_t>(ico.begin() + 22, ico.end()))
        << program << "'s icon is not platform/win32/gameapp.ico";
}

INSTANTIATE_TEST_SUITE_P(Programs, GamePackage, testing::Values("gameapp", "gameapp-early", "gameapp-full"));

TEST(WindowsZip, HoldsThePackageWithTheReadmeInWindowsLineEnds) {
    const std::vector<std::uint8_t> zip =
        menudemo_test::readFileBytes(menudemo_test::win32BuildDir() / "gameapp-windows.zip");
    ASSERT_FALSE(zip.empty()) << "no gameapp-windows.zip: build the win32 preset first";
    const std::set<std::string> names = zipNames(zip);
    for (const char* name : {"gameapp.exe", "gameapp-early.exe", "gameapp-full.exe", "menudemo.exe", "a_run.ani",
                             "b_run.ani", "readme.txt", "license.txt"}) {
        EXPECT_TRUE(names.contains(name)) << name << " is not in the zip";
    }
    for (const char* name : {"readme.txt", "license.txt"}) {
        const std::vector<std::uint8_t> text = menudemo_test::readFileBytes(packageDir() / name);
        ASSERT_FALSE(text.empty()) << name;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << name << ": a line ends without CR at byte " << i;
            }
        }
    }
    const std::vector<std::uint8_t> readme = menudemo_test::readFileBytes(packageDir() / "readme.txt");
    for (const char* part : {"gameapp.exe", "gameapp-full.exe", "Ctrl+Left", "give up", "RECORDS", "records.txt",
                             "test log", "Alt+Enter", "Alt+F4", "Escape", GAME_VERSION}) {
        EXPECT_TRUE(holds(readme, part)) << "the readme does not mention " << part;
    }
}

}  // namespace
