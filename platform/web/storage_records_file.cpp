// The records in localStorage: a write goes to the temporary key, and the rename is a copy to the
// records key followed by removing the temporary one (each storage call is atomic on its own).
#include "platform/web/storage_records_file.h"

#include "platform/web/browser.h"

namespace web {

StorageRecordsFile::StorageRecordsFile(std::string key)
    : key_(std::move(key)), temporaryKey_(key_ + ".tmp"), damagedKey_(key_ + ".bad") {}

platform::RecordsRead StorageRecordsFile::read(std::string& text) {
    if (!readStorage(key_, text)) {
        return platform::RecordsRead::missing;
    }
    if (text.size() > platform::kRecordsFileLimit) {
        text.clear();
        return platform::RecordsRead::tooLarge;
    }
    return platform::RecordsRead::read;
}

bool StorageRecordsFile::writeTemporary(const std::string& text) {
    return writeStorage(temporaryKey_, text);
}

bool StorageRecordsFile::replaceWithTemporary() {
    std::string text;
    if (!readStorage(temporaryKey_, text) || !writeStorage(key_, text)) {
        return false;
    }
    removeStorage(temporaryKey_);
    return true;
}

bool StorageRecordsFile::keepAsDamaged() {
    std::string text;
    if (!readStorage(key_, text) || !writeStorage(damagedKey_, text)) {
        return false;
    }
    return removeStorage(key_);
}

std::string StorageRecordsFile::path() const {
    return "localStorage:" + key_;
}

}  // namespace web
