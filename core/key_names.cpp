// Lookups both ways in the key-name table.
#include "core/key_names.h"

#include <array>

namespace {

// One name per code, one code per name, and no code 0: checked when the game is built.
consteval bool tableIsOneToOne() {
    for (std::size_t i = 0; i < std::size(kKeyNames); ++i) {
        if (kKeyNames[i].code == 0 || kKeyNames[i].name.empty()) {
            return false;
        }
        for (std::size_t j = i + 1; j < std::size(kKeyNames); ++j) {
            if (kKeyNames[i].code == kKeyNames[j].code || kKeyNames[i].name == kKeyNames[j].name) {
                return false;
            }
        }
    }
    return true;
}
static_assert(tableIsOneToOne(), "every key code and every key name appears once in kKeyNames");

constexpr std::array<std::string_view, 256> buildNamesByCode() {
    std::array<std::string_view, 256> names{};
    for (const KeyName& key : kKeyNames) {
        names[key.code] = key.name;
    }
    return names;
}

constexpr std::array<std::string_view, 256> kNamesByCode = buildNamesByCode();

}  // namespace

std::optional<std::uint8_t> keyCodeOfName(std::string_view name) {
    for (const KeyName& key : kKeyNames) {
        if (key.name == name) {
            return key.code;
        }
    }
    return std::nullopt;
}

std::string_view keyNameOfCode(std::uint8_t code) {
    return kNamesByCode[code];
}
