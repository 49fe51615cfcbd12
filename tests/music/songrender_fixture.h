// The songrender tests' fixture: a scratch folder, songs compiled into it, and songrender run
// in-process with its output and errors captured.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "music/song_compiler.h"
#include "tests/music/test_files.h"
#include "tools/songrender/song_render.h"

namespace music_test {

class SongRender : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
        folder = std::filesystem::temp_directory_path() /
                 ("songrender_test_" + std::to_string(unit.random_seed()) + "_" + unit.current_test_info()->name());
        std::filesystem::create_directories(folder);
        minimal = writeSong("minimal.bin", readFile(MUSIC_TEST_DATA "/minimal.txt"));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string writeSong(const std::string& name, const std::string& source) {
        CompiledSong song = compileSong(source, name);
        EXPECT_TRUE(song.ok()) << song.error;
        std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(song.bytes.data()),
                                                    static_cast<std::streamsize>(song.bytes.size()));
        return path;
    }

    int run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "songrender");
        std::vector<const char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(argument.c_str());
        }
        out.str("");
        err.str("");
        return songRenderMain(static_cast<int>(argv.size()), argv.data(), out, err);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    std::string writeText(const std::string& name, const std::string& text) {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    std::filesystem::path folder;
    std::string minimal;
    std::ostringstream out;
    std::ostringstream err;
};

}  // namespace music_test
