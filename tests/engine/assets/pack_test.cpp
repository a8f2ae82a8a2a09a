/*
 * Writes small zip packs into temporary folders, opens them through engine::AssetPack and checks
 * what comes back for text, pictures, clips and raw bytes. The fixture builds one healthy pack
 * that also holds an undecodable picture, and its tests look assets up by bare name and kind. The
 * other tests build their own files: a pack with altered size fields, a plain text file, and packs
 * produced by the build's script. Failures are expected as a null or empty answer plus a log line,
 * so LogCapture starts before the calls it watches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/audio_codec.h"
#include "engine/assets/image_codec.h"
#include "engine/assets/pack.h"
#include "tests/engine/assets/temp_folder.h"
#include "tests/support/test_engine.h"

namespace {

using lumeko::testing::LogCapture;
using lumeko::testing::TempFolder;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class PackTest : public ::testing::Test {
protected:
    PackTest() {
        // Unequal sides and a single red pixel off the origin make swapped width and height, or
        // swapped coordinates, show up after the PNG round trip.
        engine::Image picture(3, 2);
        picture.At(1, 0) = {255, 0, 0, 255};
        engine::AudioClipData clip;
        clip.sampleRate = 8000;
        // 4000 samples at 8000 Hz last 4000 / 8000 = 0.5 seconds, the length checked later.
        clip.samples.assign(4000, 0.25f);
        // Two entries share the bare name narr_1 but differ in kind, so a lookup has to use both.
        // The folders in the keys must not matter to it.
        entries_ = {
            {"lumeko_text.xml", Bytes("<data><confirm>OK</confirm></data>")},
            {"pictures/room_title.png", engine::EncodePng(picture)},
            {"sounds/narr_1.wav", engine::EncodeWav16(clip)},
            {"narr_1.txt", Bytes("a text that shares the clip's name")},
            {"broken.png", Bytes("not a picture")},
        };
        // A constructor cannot use ASSERT macros, because they return from the function; the tests
        // therefore begin by asserting that pack_ is not null.
        EXPECT_TRUE(engine::WritePack(folder_.Path() / "english", entries_));
        pack_ = engine::AssetPack::Open(folder_.Path() / "english");
    }

    // Declared first so that it is destroyed last: pack_ is released before the folder holding its
    // file is removed.
    TempFolder folder_;
    std::map<std::string, std::vector<uint8_t>> entries_;
    std::shared_ptr<engine::AssetPack> pack_;
};

TEST_F(PackTest, AssetsAreFoundByBareNameAndKind) {
    ASSERT_NE(pack_, nullptr);
    EXPECT_EQ(pack_->Name(), "english");
    // Five entries give four names, since the two narr_1 entries merge, and the list is expected
    // in sorted order.
    EXPECT_EQ(pack_->AssetNames(), (std::vector<std::string>{"broken", "lumeko_text", "narr_1", "room_title"}));
    EXPECT_EQ(pack_->Text("lumeko_text"), "<data><confirm>OK</confirm></data>");

    auto picture = pack_->Picture("room_title");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->At(1, 0).r, 255);
    EXPECT_EQ(pack_->Picture("room_title"), picture) << "decoded once and shared";

    auto clip = pack_->Clip("narr_1");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "narr_1");
    EXPECT_FLOAT_EQ(clip->LengthSeconds(), 0.5f);
    EXPECT_EQ(pack_->Text("narr_1"), "a text that shares the clip's name");
    EXPECT_EQ(pack_->Bytes("room_title"), entries_["pictures/room_title.png"]);
}

TEST_F(PackTest, MissingOrWrongKindAnswersNone) {
    ASSERT_NE(pack_, nullptr);
    EXPECT_FALSE(pack_->Text("room_title").has_value());
    EXPECT_EQ(pack_->Picture("lumeko_text"), nullptr);
    EXPECT_EQ(pack_->Clip("room_title"), nullptr);
    EXPECT_EQ(pack_->Clip("narr_2"), nullptr);
    EXPECT_FALSE(pack_->Has("narr_2"));
    EXPECT_FALSE(pack_->Has("sounds/narr_1")) << "folders are not part of the name";
}

TEST_F(PackTest, BrokenEntryLogsOnceAndAnswersNone) {
    ASSERT_NE(pack_, nullptr);
    LogCapture log;
    EXPECT_EQ(pack_->Picture("broken"), nullptr);
    EXPECT_EQ(pack_->Picture("broken"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("broken"));
}

// Found by fuzzing: an entry whose directory record claims 1.4 GB made every read allocate it.
TEST(PackDamageTest, EntryDeclaringAHugeSizeIsRefusedUnread) {
    TempFolder folder;
    ASSERT_TRUE(engine::WritePack(folder.Path() / "english", {{"lumeko_text.xml", Bytes("<data/>")}}));
    std::ifstream in(folder.Path() / "english", std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The uncompressed size sits 24 bytes into the central record and 22 into the local header.
    const auto patch = [&zip](const char* signature, size_t offset) {
        // The pack has a single entry, so the first match of the four signature bytes is the
        // record to change.
        auto at = std::search(zip.begin(), zip.end(), signature, signature + 4);
        ASSERT_NE(at, zip.end());
        // In decimal this is 0x55 * 16777216 + 7 = 1426063367, the number the log line must
        // contain.
        const uint32_t huge = 0x55000007;
        // Zip fields are little-endian, so the bytes written are 07 00 00 55.
        for (int i = 0; i < 4; ++i) at[offset + i] = static_cast<uint8_t>(huge >> (8 * i));
    };
    // Both records get the same size, so they still agree with each other and the size itself is
    // what gets refused.
    patch("PK\x01\x02", 24);
    patch("PK\x03\x04", 22);
    folder.Write("english", zip);

    auto pack = engine::AssetPack::Open(folder.Path() / "english");
    ASSERT_NE(pack, nullptr);
    LogCapture log;
    EXPECT_FALSE(pack->Text("lumeko_text").has_value());
    EXPECT_FALSE(pack->Bytes("lumeko_text").has_value());
    EXPECT_TRUE(log.Contains("lumeko_text is damaged (declares 1426063367 bytes)")) << "refused before reading";
}

TEST(PackOpenTest, MissingFileOrNotAZipIsLoggedAndNull) {
    TempFolder folder;
    folder.Write("korean", std::string("plain text, not a zip"));
    LogCapture log;
    EXPECT_EQ(engine::AssetPack::Open(folder.Path() / "korean"), nullptr);
    EXPECT_EQ(engine::AssetPack::Open(folder.Path() / "arabic"), nullptr);
    EXPECT_TRUE(log.Contains("korean"));
    EXPECT_TRUE(log.Contains("arabic"));
}

// The shipped packs are built from their source folders by the script the build runs.
TEST(ShippedPackTest, MakePacksBuildsTheEnglishPackWithItsStringTable) {
    TempFolder out;
    const std::string root = LUMEKO_SOURCE_DIR;
    // The single quotes keep paths with spaces together as one shell word. Only standard output is
    // discarded, so the script's errors still reach the test log.
    const std::string command = "'" + root + "/scripts/make-packs' '" + root + "/data/packs/src' '" +
                                out.Path().string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Both output folders must hold an English pack with the same sample content.
    for (const char* where : {"streaming", "store"}) {
        auto pack = engine::AssetPack::Open(out.Path() / where / "english");
        ASSERT_NE(pack, nullptr) << where;
        auto text = pack->Text("lumeko_text");
        ASSERT_TRUE(text.has_value());
        EXPECT_NE(text->find("<data>"), std::string::npos);
        EXPECT_NE(text->find("<confirm>"), std::string::npos);
        auto picture = pack->Picture("sample_image");  // a drawing, rasterised at its own size
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, 128);
        EXPECT_EQ(picture->height, 64);
        EXPECT_EQ(picture->At(64, 2).a, 255);
        auto clip = pack->Clip("sample_narration");  // made from its .tone description
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->LengthSeconds(), 0.5f, 0.01f);
        EXPECT_NEAR(clip->samples[0], 0.25f, 0.01f);
    }
}

}  // namespace
