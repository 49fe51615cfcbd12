// menudemo.exe as the win32 build made it: its menu resource byte for byte, the functions it
// imports, the texts it carries, and the package folder it lands in.
#include "pe_image.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace {

using menudemo_test::PeImage;

constexpr std::uint32_t menuResourceType = 4;  // RT_MENU
constexpr std::uint32_t englishUs = 1033;

class ProgramFile : public testing::Test {
protected:
    static std::filesystem::path packageDir() { return menudemo_test::win32BuildDir() / "package"; }

    void SetUp() override {
        std::filesystem::path program = packageDir() / "menudemo.exe";
        if (!std::filesystem::exists(program)) {
            FAIL() << program << " does not exist: build the win32 preset first\n"
                   << "  (cmake --preset win32 && cmake --build --preset win32),\n"
                   << "  or point the cache variable GAME_WIN32_BUILD_DIR at a win32 build tree";
        }
        std::string error;
        image_ = PeImage::load(program, error);
        ASSERT_TRUE(image_.has_value()) << error;
    }

    std::optional<PeImage> image_;
};

// An extended menu template written out as the template format lays it down: a header
// (version, offset of the first item from the end of the offset field, help identifier), then
// every item aligned to four bytes: type, state, identifier, flags (0x01 opens a submenu, 0x80
// ends a menu), the zero-terminated UTF-16 text and, for a submenu, its help identifier at the
// next four-byte boundary, followed by the submenu's items.
class MenuTemplate {
public:
    MenuTemplate(std::uint16_t version, std::uint16_t offset, std::uint32_t helpId) {
        put16(version);
        put16(offset);
        put32(helpId);
    }
    void item(std::uint32_t type, std::uint32_t id, std::uint16_t flags, const std::string& text, bool popup = false,
              std::uint32_t helpId = 0) {
        align();
        put32(type);
        put32(0);  // state
        put32(id);
        put16(flags);
        for (char c : text) {
            put16(static_cast<unsigned char>(c));
        }
        put16(0);
        if (popup) {
            align();
            put32(helpId);
        }
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    void put16(std::uint32_t value) {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void put32(std::uint32_t value) {
        put16(value);
        put16(value >> 16);
    }
    void align() {
        while (bytes_.size() % 4 != 0) {
            bytes_.push_back(0);
        }
    }
    std::vector<std::uint8_t> bytes_;
};

constexpr std::uint32_t stringItem = 0x0000;     // MFT_STRING
constexpr std::uint32_t separatorItem = 0x0800;  // MFT_SEPARATOR
constexpr std::uint16_t opensMenu = 0x01;
constexpr std::uint16_t lastItem = 0x80;

std::string hexDump(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char pair[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += pair;
        text += (i % 16 == 15) ? "\n" : " ";
    }
    return text;
}

TEST_F(ProgramFile, HoldsTheMenuTemplateFirstMenuByteForByte) {
    std::vector<const menudemo_test::ResourceEntry*> menus;
    for (const auto& entry : image_->resources()) {
        if (entry.typeId == menuResourceType) {
            menus.push_back(&entry);
        }
    }
    ASSERT_EQ(menus.size(), 1u) << "the program carries exactly one menu";
    EXPECT_EQ(menus[0]->name, "FIRSTMENU");
    EXPECT_EQ(menus[0]->language, englishUs);

    MenuTemplate expected(1, 4, 0);
    expected.item(stringItem, 0, opensMenu, "&File", true);
    expected.item(stringItem, 1, 0, "&New");
    expected.item(stringItem, 2, 0, "Open");
    expected.item(separatorItem, 0, 0, "");
    expected.item(stringItem, 4, lastItem, "E&xit");
    expected.item(stringItem, 0, opensMenu | lastItem, "&Help", true);
    expected.item(stringItem, 3, lastItem, "&About");
    EXPECT_TRUE(menus[0]->data == expected.bytes()) << "expected:\n"
                                                    << hexDump(expected.bytes()) << "\nfound:\n"
                                                    << hexDump(menus[0]->data);
}

TEST_F(ProgramFile, ImportsOnlyItsKernelAndWindowingFunctions) {
    std::map<std::string, std::set<std::string>> seen;
    for (const auto& library : image_->imports()) {
        std::string name = library.name;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        seen[name].insert(library.functions.begin(), library.functions.end());
    }
    // DestroyCursor frees the cursor of the press before; everything else is the program's run.
    std::map<std::string, std::set<std::string>> expected = {
        {"kernel32.dll", {"GetModuleHandleA", "GetCommandLineA", "ExitProcess"}},
        {"user32.dll",
         {"LoadIconA", "LoadCursorFromFileA", "RegisterClassExA", "LoadMenuA", "CreateWindowExA", "ShowWindow",
          "UpdateWindow", "GetMessageA", "TranslateMessage", "DispatchMessageA", "DefWindowProcA", "MessageBoxA",
          "SetCursor", "DestroyCursor", "DestroyWindow", "PostQuitMessage"}},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(ProgramFile, CarriesItsTextsAsTheirBytes) {
    const auto& bytes = image_->bytes();
    auto holds = [&bytes](const std::string& text) {
        std::vector<std::uint8_t> terminated(text.begin(), text.end());
        terminated.push_back(0);
        return std::search(bytes.begin(), bytes.end(), terminated.begin(), terminated.end()) != bytes.end();
    };
    // The title in code page 1251, as 13 bytes and a terminator.
    EXPECT_TRUE(holds("\xD0\xE0\xF1\xEF\xE0\xEA\xF3\xE9\x20\xE2\xF1\xE5\x21"));
    for (const char* text : {"MainWinClass", "FirstMenu", "You selected 'New'.", "You selected 'Open'.",
                             "You selected 'About'.", "a_run.ani", "b_run.ani"}) {
        EXPECT_TRUE(holds(text)) << text;
    }
}

TEST_F(ProgramFile, LiesInThePackageFolderWithItsCursorFilesAndNoTestHelpers) {
    for (const char* name : {"a_run.ani", "b_run.ani"}) {
        auto shipped = menudemo_test::readFileBytes(packageDir() / name);
        EXPECT_FALSE(shipped.empty()) << name << " is missing beside menudemo.exe";
        EXPECT_TRUE(shipped == menudemo_test::readFileBytes(menudemo_test::menudemoSourceDir() / name))
            << name << " beside menudemo.exe differs from menudemo/" << name;
    }
    for (const auto& entry : std::filesystem::directory_iterator(packageDir())) {
        std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.rfind("win_", 0) == 0 || name == "msgbox_read.exe" || name == "winprobe.dll")
            << "test helper " << name << " in the package folder";
    }
}

}  // namespace
