/*
 * Runs engine::Resources against a temporary data folder and checks how a path becomes a picture,
 * clip or text. Files are tried by extension, decoded and cached; a picture or clip that is absent
 * or unreadable becomes a generated one with a log line, while absent text gives an empty answer.
 * Later tests cover the cache, which can be cleared by hand and which loses unheld pictures on a
 * scene load. Many tests rewrite a file after reading it, so that old or new content reveals
 * whether the cache answered.
 */
#include "engine/assets/resources.h"

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <algorithm>

#include "engine/assets/audio_codec.h"
#include "engine/assets/image_codec.h"
#include "engine/assets/placeholder.h"
#include "tests/engine/assets/temp_folder.h"
#include "tests/support/test_engine.h"

namespace {

using engine::ClipKind;
using engine::Image;
using engine::PictureOrigin;
using engine::Resources;
using engine::Rgba8;
using lumeko::testing::LogCapture;
using lumeko::testing::TempFolder;

class ResourcesTest : public ::testing::Test {
protected:
    // Must stay above resources, whose initialiser reads data.Path().
    TempFolder data;
    Resources resources{data.Path()};

    void WritePng(const std::string& path, int w, int h, Rgba8 fill) {
        data.Write(path + ".png", engine::EncodePng(Image(w, h, fill)));
    }
    // JPEG has no alpha, so the fill's fourth channel is dropped and three bytes per pixel are
    // passed. The result is lossy, so tests should compare its colours with a margin.
    void WriteJpg(const std::string& path, int w, int h, Rgba8 fill) {
        std::vector<uint8_t> rgb;
        for (int i = 0; i < w * h; ++i) rgb.insert(rgb.end(), {fill.r, fill.g, fill.b});
        std::vector<uint8_t> bytes;
        // The lambda captures nothing so that it can convert to the plain function pointer stb
        // expects; the output vector travels through ctx. stb may deliver the file in several
        // pieces, hence the append.
        auto append = [](void* ctx, void* d, int n) {
            auto* out = static_cast<std::vector<uint8_t>*>(ctx);
            out->insert(out->end(), static_cast<uint8_t*>(d), static_cast<uint8_t*>(d) + n);
        };
        ASSERT_TRUE(stbi_write_jpg_to_func(append, &bytes, w, h, 3, rgb.data(), 95));
        data.Write(path + ".jpg", bytes);
    }
    // Counts the lines holding the fragment, to tell a message logged once from one repeated on
    // every lookup. Lines() is called twice for one range, so it must refer to the same container
    // both times.
    int LinesWith(const LogCapture& log, const std::string& fragment) {
        return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(),
                                              [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
    }
};

// A green square on a transparent 40x20 drawing.
constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<rect x="10" y="0" width="20" height="20" fill="#00ff00"/></svg>)";

// Every candidate file has its own size, so the width tells which one was chosen: 4 is the PNG, 5
// would be the JPG of the same name, and 6 is the JPG that wins over a 40 wide SVG.
TEST_F(ResourcesTest, PicturesAreLookedUpPngThenJpgThenSvg) {
    WritePng("room/a", 4, 3, {255, 0, 0, 255});
    WriteJpg("room/a", 5, 5, {0, 0, 255, 255});
    WriteJpg("room/b", 6, 2, {0, 0, 255, 255});
    data.Write("room/b.svg", std::string(kSvg));
    data.Write("room/c.svg", std::string(kSvg));

    auto a = resources.Picture("room/a");
    EXPECT_EQ(a->width, 4);
    EXPECT_EQ(a->At(0, 0), (Rgba8{255, 0, 0, 255}));
    auto b = resources.Picture("room/b");
    EXPECT_EQ(b->width, 6);
    // JPEG compression shifts colours slightly, so a lower bound replaces an exact match.
    EXPECT_GT(b->At(3, 1).b, 200);
    EXPECT_EQ(resources.PictureOriginOf("room/a"), PictureOrigin::Bitmap);
    EXPECT_EQ(resources.PictureOriginOf("room/c"), PictureOrigin::Vector);
    EXPECT_EQ(resources.Picture("room/a.png")->width, 4) << "a path may name its extension";
}

TEST_F(ResourcesTest, SvgIsRasterisedAtTheRequestedSize) {
    data.Write("ui/icon.svg", std::string(kSvg));
    auto natural = resources.Picture("ui/icon");
    auto large = resources.Picture("ui/icon", {160, 80});
    // A zero side is derived from the other: 80 / 40 doubles the width, so the height becomes 20 *
    // 2 = 40.
    auto byWidth = resources.Picture("ui/icon", {80, 0});
    ASSERT_EQ(natural->width, 40);
    ASSERT_EQ(natural->height, 20);
    ASSERT_EQ(large->width, 160);
    ASSERT_EQ(large->height, 80);
    EXPECT_EQ(byWidth->height, 40) << "aspect kept";
    // The square spans x 10..30 of 40: transparent left of it, green inside, at both sizes.
    EXPECT_EQ(natural->At(5, 10).a, 0);
    EXPECT_EQ(natural->At(20, 10), (Rgba8{0, 255, 0, 255}));
    // At 160 wide the scale is 4, so the square spans x 40 to 120. Checking 39, 41, 118 and 122
    // demands sharp edges, which enlarging the 40 pixel bitmap with smoothing would blur.
    EXPECT_EQ(large->At(20, 40).a, 0);
    EXPECT_EQ(large->At(39, 40).a, 0);
    EXPECT_EQ(large->At(41, 40), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(large->At(118, 40), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(large->At(122, 40).a, 0);
}

// Unlike a drawing, a bitmap ignores the requested size. Both requests must therefore return the
// same object, not a second decode.
TEST_F(ResourcesTest, BitmapsKeepTheirSizeAndShareOneDecode) {
    WritePng("x/photo", 10, 8, {1, 2, 3, 255});
    auto a = resources.Picture("x/photo");
    auto b = resources.Picture("x/photo", {100, 100});
    EXPECT_EQ(b->width, 10);
    EXPECT_EQ(a.get(), b.get());
}

TEST_F(ResourcesTest, MissingPictureIsAPlaceholderLoggedOnce) {
    LogCapture log;
    const std::string path = "game01_livingroom/source/02_sofa/sofa_c_sofa_clean";
    auto first = resources.Picture(path);
    auto again = resources.Picture(path);
    // Another size needs another generated picture, but the path has already been reported, so the
    // log count below stays at one.
    auto otherSize = resources.Picture(path, {64, 32});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), again.get()) << "cached";
    EXPECT_EQ(first->pixels, engine::PlaceholderPicture(path).pixels);
    EXPECT_EQ(otherSize->width, 64);
    EXPECT_EQ(resources.PictureOriginOf(path), PictureOrigin::Placeholder);
    EXPECT_EQ(LinesWith(log, "picture not found, using a placeholder: " + path), 1);
    // Clearing the cache forces the placeholder to be made again; the record of reported paths has
    // to survive it.
    resources.ClearCache();
    resources.Picture(path);
    EXPECT_EQ(LinesWith(log, "picture not found"), 1) << "once per path, also after a cache clear";
}

// No file exists here either, so the path alone decides between dirt and an ordinary placeholder.
// The clean sofa path from the same folder gives the ordinary kind.
TEST_F(ResourcesTest, MissingDirtPictureIsGeneratedDirt) {
    const std::string path = "game01_livingroom/source/02_sofa/sofa_dust_01";
    auto dirt = resources.Picture(path, {128, 64});
    EXPECT_EQ(resources.PictureOriginOf(path), PictureOrigin::Dirt);
    EXPECT_EQ(dirt->width, 128);
    EXPECT_EQ(dirt->height, 64);
    auto clear = std::count_if(dirt->pixels.begin(), dirt->pixels.end(), [](Rgba8 p) { return p.a == 0; });
    // Dirt must leave some pixels fully clear and cover others, so neither an empty nor a solid
    // picture passes.
    EXPECT_GT(clear, 0);
    EXPECT_LT(clear, static_cast<long>(dirt->pixels.size()));
    EXPECT_EQ(dirt->pixels, resources.Picture(path, {128, 64})->pixels);
}

// A file that exists but cannot be decoded gives the same pixels as a missing one; the different
// log text is what separates the two cases.
TEST_F(ResourcesTest, UnreadablePictureDegradesToAPlaceholder) {
    LogCapture log;
    data.Write("broken/pic.png", std::string("not a png at all"));
    auto picture = resources.Picture("broken/pic");
    EXPECT_EQ(picture->pixels, engine::PlaceholderPicture("broken/pic").pixels);
    EXPECT_TRUE(log.Contains("picture could not be read, using a placeholder: broken/pic"));
}

TEST_F(ResourcesTest, PathsCannotLeaveTheDataRoot) {
    TempFolder outside;
    outside.Write("secret.txt", std::string("no"));
    data.Write("inside.txt", std::string("yes"));
    // Both temporary folders share a parent, so this path leads to the real file secret.txt. The
    // lookups below fail because the path is refused, not because nothing is there.
    std::string escape = "../" + outside.Path().filename().string() + "/secret";
    EXPECT_FALSE(resources.Text(escape));
    EXPECT_FALSE(resources.Exists(escape));
    EXPECT_FALSE(resources.Text("/etc/hostname"));
    EXPECT_FALSE(resources.Text("a//inside"));
    EXPECT_EQ(resources.Text("inside"), "yes");
    // A refused path still yields a picture, so callers that draw the result need no null check.
    EXPECT_TRUE(resources.Picture("../x"));
}

TEST_F(ResourcesTest, ClipsFromWavFilesOrPlaceholders) {
    engine::AudioClipData stereo;
    stereo.sampleRate = 8000;
    stereo.channels = 2;
    // 8000 frames of two channels make 16000 samples; at 8000 Hz that is one second, since length
    // counts frames and not single samples.
    stereo.samples.assign(8000 * 2, 0.25f);
    data.Write("sound/ScriptableObject/cleanup.wav", engine::EncodeWav16(stereo));

    auto clip = resources.Clip("sound/ScriptableObject/cleanup");
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, 8000);
    EXPECT_FLOAT_EQ(clip->LengthSeconds(), 1.0f);
    // Storing samples as 16-bit integers rounds them, so a small tolerance is needed.
    EXPECT_NEAR(clip->samples[5], 0.25f, 1e-3f);
    EXPECT_EQ(clip->name, "sound/ScriptableObject/cleanup");
    EXPECT_EQ(clip.get(), resources.Clip("sound/ScriptableObject/cleanup").get());

    LogCapture log;
    // The kind shapes the generated clip: the interface sound stays below half a second and the
    // narration lasts more than one and a half. The repeated button request below must not add a
    // second log line.
    auto button = resources.Clip("PopupResources/Sound/DefaultButton", ClipKind::Ui);
    auto narration = resources.Clip("narration/hello", ClipKind::Narration);
    resources.Clip("PopupResources/Sound/DefaultButton", ClipKind::Ui);
    EXPECT_LT(button->LengthSeconds(), 0.5f);
    EXPECT_GT(narration->LengthSeconds(), 1.5f);
    EXPECT_EQ(LinesWith(log, "clip not found, using a placeholder: PopupResources/Sound/DefaultButton"), 1);

    data.Write("sound/bad.ogg", std::string("OggS but not really"));
    auto bad = resources.Clip("sound/bad");
    EXPECT_FALSE(bad->samples.empty());
    EXPECT_TRUE(log.Contains("clip could not be read, using a placeholder: sound/bad"));
}

// Each name exists with two extensions, and the content shows the order: json comes before xml,
// and txt before csv. Naming the extension picks that file even when another would win, as
// strings.csv does over strings.txt.
TEST_F(ResourcesTest, TextTriesExtensionsInOrder) {
    data.Write("tables/sound.json", std::string("{\"a\":1}"));
    data.Write("tables/sound.xml", std::string("<a/>"));
    data.Write("tables/strings.csv", std::string("key,value"));
    data.Write("tables/strings.txt", std::string("plain"));
    data.Write("tables/blob.bytes", std::string("\x01\x02", 2));
    data.Write("tables/notes.md", std::string("# notes"));

    EXPECT_EQ(resources.Text("tables/sound"), "{\"a\":1}");
    EXPECT_EQ(resources.Text("tables/strings"), "plain");
    EXPECT_EQ(resources.Text("tables/strings.csv"), "key,value");
    EXPECT_EQ(resources.Text("tables/blob"), std::string("\x01\x02", 2));
    EXPECT_EQ(resources.Text("tables/sound.xml"), "<a/>");

    LogCapture log;
    EXPECT_FALSE(resources.Text("tables/missing"));
    EXPECT_FALSE(resources.Text("tables/missing"));
    // The file exists and its name is complete, yet its extension is not among those accepted for
    // text.
    EXPECT_FALSE(resources.Text("tables/notes.md")) << "only the data extensions";
    EXPECT_EQ(LinesWith(log, "text not found: tables/missing"), 1);
}

TEST_F(ResourcesTest, ExistsOnlyForFilesOnDisk) {
    WritePng("p/pic", 1, 1, {});
    // Encoding a generated clip is a quick way to get a valid WAV file on disk.
    data.Write("s/clip.wav", engine::EncodeWav16(engine::PlaceholderClip("s/clip", ClipKind::Effect)));
    data.Write("t/table.csv", std::string("a"));
    EXPECT_TRUE(resources.Exists("p/pic"));
    EXPECT_TRUE(resources.Exists("s/clip"));
    EXPECT_TRUE(resources.Exists("t/table"));
    EXPECT_FALSE(resources.Exists("p/other"));
    // Puts a placeholder for this path in play first, to prove that Exists does not take a
    // generated picture for a file.
    resources.Picture("p/other");
    EXPECT_FALSE(resources.Exists("p/other")) << "a placeholder is not a file";
    EXPECT_FALSE(resources.Exists("p"));  // a folder is not a resource
}

TEST_F(ResourcesTest, ClearCacheReadsTheDiskAgain) {
    WritePng("room/wall", 2, 2, {10, 10, 10, 255});
    data.Write("room/notes.txt", std::string("old"));
    auto before = resources.Picture("room/wall");
    EXPECT_EQ(resources.Text("room/notes"), "old");
    // Overwrites the same files with a new size and new text, so each later read shows whether it
    // came from the cache or the disk.
    WritePng("room/wall", 3, 3, {20, 20, 20, 255});
    data.Write("room/notes.txt", std::string("new"));
    EXPECT_EQ(resources.Picture("room/wall")->width, 2) << "cached until cleared";
    resources.ClearCache();
    EXPECT_EQ(resources.Picture("room/wall")->width, 3);
    EXPECT_EQ(resources.Text("room/notes"), "new");
    // Clearing drops the cache's own reference; the shared pointer in before keeps its picture
    // alive and unchanged.
    EXPECT_EQ(before->width, 2) << "a picture handed out stays valid";
}

// After a scene load only the pictures something still holds stay cached; the others are read
// again, while clips and texts are kept.
TEST(ResourcesService, ASceneLoadDropsThePicturesNothingHolds) {
    lumeko::testing::TestEngine engine;
    TempFolder data;
    data.Write("room/held.png", engine::EncodePng(Image(2, 2, {1, 2, 3, 255})));
    data.Write("room/left.png", engine::EncodePng(Image(2, 2, {4, 5, 6, 255})));
    data.Write("room/notes.txt", std::string("old"));
    Resources& resources = Resources::Install(*engine, data.Path());
    ASSERT_EQ(engine->FindService<Resources>(), &resources);
    // The scene is empty, so nothing in it can hold a picture and affect the outcome.
    engine->RegisterScene("next", [](engine::Scene&) {});
    // The shared pointer keeps this picture in use through the load, while the weak pointers below
    // watch an object without keeping it alive. For left, the cache is then the sole owner.
    const auto held = resources.Picture("room/held");
    const std::weak_ptr<const Image> left = resources.Picture("room/left");
    const std::weak_ptr<const engine::AudioClipData> clip = resources.Clip("room/beep");
    ASSERT_EQ(resources.Text("room/notes"), "old");
    // Changes the disk after the text was cached: reading old after the load proves that texts
    // were kept, since a fresh read would give new.
    data.Write("room/notes.txt", std::string("new"));

    EXPECT_FALSE(left.expired()) << "cached until a scene load";
    engine.LoadNow("next");
    EXPECT_TRUE(left.expired());
    // Compares pointers, so a second decode of the same file would fail here.
    EXPECT_EQ(resources.Picture("room/held"), held);
    EXPECT_FALSE(clip.expired());
    EXPECT_EQ(resources.Text("room/notes"), "old");
}

TEST(ResourcesService, FoundThroughTheEngine) {
    lumeko::testing::TestEngine engine;
    TempFolder data;
    data.Write("hello.txt", std::string("hi"));
    // The engine takes ownership of the service, and found is a plain pointer that stays usable
    // while the engine keeps it.
    engine->SetService(std::make_unique<Resources>(data.Path()));
    Resources* found = engine->FindService<Resources>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Text("hello"), "hi");
}

}  // namespace
