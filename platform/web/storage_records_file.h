// The full game's records in the browser's storage (localStorage): the same text as the file on
// disk, under a key and its temporary and damaged keys beside it.
#pragma once

#include <string>

#include "platform/records_file.h"

namespace web {

class StorageRecordsFile final : public platform::RecordsFile {
public:
    explicit StorageRecordsFile(std::string key);
    // The page's one thread is the only writer a page has; a write still reads the table again
    // first, so another page's records are merged in.
    bool lock() override { return true; }
    void unlock() override {}
    platform::RecordsRead read(std::string& text) override;
    bool writeTemporary(const std::string& text) override;
    bool replaceWithTemporary() override;
    bool keepAsDamaged() override;
    std::string path() const override;

    static constexpr const char* kDefaultKey = "gameapp/records.txt";

private:
    std::string key_;
    std::string temporaryKey_;
    std::string damagedKey_;
};

}  // namespace web
