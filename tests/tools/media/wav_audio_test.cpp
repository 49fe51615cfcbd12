// WAV audio: the header bytes, a streamed file's sizes filled in afterwards on what can seek and
// left "unknown" on a pipe, a length given up front, the limits and failures; reading samples back.
#include "tools/media/wav_audio.h"

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <vector>

#include "tests/tools/media/media_folder.h"

namespace {

using WavAudio = MediaFolder;

std::uint32_t little32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

const std::vector<std::int16_t> kSamples = {0, 1, -1, 32767, -32768, 12345, -4096, 7};

TEST(WavHeader, IsTheCanonicalHeaderOfSixteenBitStereo) {
    const media::WavHeader header = media::wavHeader(3528);
    const std::vector<std::uint8_t> expected = {
        'R',  'I',  'F', 'F', 0xEC, 0x0D, 0,    0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16,   0,    0, 0, 1, 0, 2, 0,
        0x44, 0xAC, 0,   0,   0x10, 0xB1, 0x02, 0, 4,   0,   16,  0,   'd', 'a', 't', 'a', 0xC8, 0x0D, 0, 0,
    };
    EXPECT_EQ(std::vector<std::uint8_t>(header.begin(), header.end()), expected);
}

TEST_F(WavAudio, StreamedSizesAreFilledInWhereTheOutputCanSeek) {
    const std::string file = path("streamed.wav");
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    media::StdioWavSink sink(out);
    EXPECT_TRUE(sink.seekable());
    media::WavWriter writer(sink);
    EXPECT_TRUE(writer.append(kSamples.data(), 6));
    EXPECT_TRUE(writer.append(kSamples.data() + 3, 10));
    std::string error;
    EXPECT_TRUE(writer.finish(error)) << error;
    std::fclose(out);

    const std::string bytes = readFile(file);
    ASSERT_EQ(bytes.size(), 44u + 16u);
    EXPECT_EQ(little32(bytes, 4), 36u + 16u);
    EXPECT_EQ(little32(bytes, 40), 16u);
    media::WavSamples<std::int16_t> audio;
    ASSERT_TRUE(media::readWav(file, audio, error)) << error;
    EXPECT_EQ(audio.rate, 44100);
    EXPECT_EQ(audio.channels, 2);
    EXPECT_EQ(audio.frames(), 4u);
    EXPECT_EQ(audio.samples, kSamples);

    // The same into a string stream.
    std::ostringstream stream;
    media::StreamWavSink streamSink(stream);
    media::WavWriter streamWriter(streamSink);
    streamWriter.append(kSamples.data(), 16);
    EXPECT_TRUE(streamWriter.finish(error)) << error;
    EXPECT_EQ(stream.str(), bytes);
}

TEST_F(WavAudio, APipeKeepsTheUnknownSizesAndALengthGivenUpFrontIsFinal) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::FILE* out = fdopen(ends[1], "wb");
    media::StdioWavSink sink(out);
    EXPECT_FALSE(sink.seekable());
    std::string error;
    {
        media::WavWriter writer(sink);
        writer.append(kSamples.data(), 16);
        EXPECT_TRUE(writer.finish(error)) << error;
    }
    {
        media::WavWriter writer(sink, 16);
        writer.append(kSamples.data(), 16);
        EXPECT_TRUE(writer.finish(error)) << error;
    }
    std::fclose(out);
    std::string bytes(2 * 60 + 1, '\0');
    bytes.resize(static_cast<std::size_t>(read(ends[0], bytes.data(), bytes.size())));
    close(ends[0]);
    ASSERT_EQ(bytes.size(), 2u * 60u);
    EXPECT_EQ(little32(bytes, 4), media::kWavUnknownSize);
    EXPECT_EQ(little32(bytes, 40), media::kWavUnknownSize);
    EXPECT_EQ(little32(bytes, 60 + 4), 36u + 16u);
    EXPECT_EQ(little32(bytes, 60 + 40), 16u);

    // Written in full through writeWavFile, read back as float: 16-bit samples over 32768.
    ASSERT_TRUE(media::writeWavFile(path("whole.wav"), kSamples, error)) << error;
    EXPECT_EQ(readFile(path("whole.wav")), bytes.substr(60));
    media::WavSamples<float> audio;
    ASSERT_TRUE(media::readWav(path("whole.wav"), audio, error)) << error;
    ASSERT_EQ(audio.samples.size(), kSamples.size());
    for (std::size_t i = 0; i < kSamples.size(); ++i) {
        EXPECT_EQ(audio.samples[i], static_cast<float>(kSamples[i]) / 32768.0f) << i;
    }
}

// Counts what it is given without reading it; fails every write after the first `good`.
class CountingSink : public media::WavSink {
public:
    explicit CountingSink(int good) : good_(good) {}
    bool write(const void*, std::size_t size) override {
        bytes += size;
        return --good_ >= 0;
    }
    bool seekable() const override { return true; }
    bool rewind() override { return true; }
    std::uint64_t bytes = 0;

private:
    int good_;
};

TEST(WavWriter, RefusesWhatAWavFileCannotHoldAndReportsFailedWrites) {
    static const std::uint8_t block[4] = {};
    std::string error;
    {
        // Exactly the most a WAV file holds; one byte more is too long and is not written.
        CountingSink sink(10);
        media::WavWriter writer(sink);
        EXPECT_TRUE(writer.append(block, static_cast<std::size_t>(media::kWavMaxDataBytes)));
        EXPECT_FALSE(writer.append(block, 1));
        EXPECT_EQ(sink.bytes, 44u + media::kWavMaxDataBytes);
        EXPECT_FALSE(writer.finish(error));
        EXPECT_EQ(error, "the audio is too long for a WAV file (4294967260 bytes)");
    }
    {
        CountingSink sink(2);
        media::WavWriter writer(sink);
        EXPECT_TRUE(writer.append(block, 4));
        EXPECT_FALSE(writer.append(block, 4));
        EXPECT_FALSE(writer.append(block, 4));
        EXPECT_EQ(sink.bytes, 44u + 8u);
        EXPECT_FALSE(writer.finish(error));
        EXPECT_EQ(error, "write failed");
    }
    {
        CountingSink sink(10);
        media::WavWriter writer(sink, 8);
        writer.append(block, 4);
        EXPECT_FALSE(writer.finish(error));
        EXPECT_EQ(error, "the audio is 4 bytes, not the 8 its header gives");
    }
}

TEST_F(WavAudio, ReadingFailuresNameThePath) {
    media::WavSamples<std::int16_t> audio;
    std::string error;
    EXPECT_FALSE(media::readWav(path("missing.wav"), audio, error));
    EXPECT_EQ(error.rfind(path("missing.wav") + ": ", 0), 0u) << error;
    std::ofstream(path("text.wav")) << "RIFF but not a sound";
    EXPECT_FALSE(media::readWav(path("text.wav"), audio, error));
    EXPECT_EQ(error.rfind(path("text.wav") + ": ", 0), 0u) << error;
}

}  // namespace
