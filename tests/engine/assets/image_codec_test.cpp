/*
 * Tests picture encoding and decoding, and the pixel operations that work on decoded images. The
 * codec tests send a synthetic picture through PNG in memory and on disk, then patch a JPEG header
 * to probe the size limit, and finally feed in input that must be refused. The PixelOps tests use
 * images of a few pixels whose results can be worked out by hand, with particular attention to
 * what transparency does to colour.
 */
#include "engine/assets/image_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <stb/stb_image_write.h>

#include "engine/assets/image_ops.h"
#include "tests/engine/assets/temp_folder.h"

namespace {

using engine::Image;
using engine::Rgba8;

// Every channel varies independently, including half and zero alpha.
Image Pattern(int w, int h) {
    Image image(w, h);
    // The casts wrap at 256: x = 12, y = 0 gives red 444, stored as 188. Alpha is 0 where x + y is
    // divisible by 3 and 128 + x elsewhere.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.At(x, y) = {static_cast<uint8_t>(x * 37 + y), static_cast<uint8_t>(y * 53),
                              static_cast<uint8_t>((x ^ y) * 11), static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : 128 + x)};
    return image;
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
    // Unequal sides expose swapped width and height.
    Image source = Pattern(13, 7);
    std::vector<uint8_t> png = engine::EncodePng(source);
    ASSERT_FALSE(png.empty());
    auto decoded = engine::DecodeImage(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 13);
    EXPECT_EQ(decoded->height, 7);
    EXPECT_EQ(decoded->pixels, source.pixels);
}

TEST(ImageCodec, PngFileWrittenWholeWithoutLeftovers) {
    lumeko::testing::TempFolder folder;
    // The test does not create "shots", so the encoder has to make the missing folder.
    std::string file = (folder.Path() / "shots" / "a.png").string();
    Image first = Pattern(4, 4), second = Pattern(9, 3);
    ASSERT_TRUE(engine::EncodePng(first, file));
    ASSERT_TRUE(engine::EncodePng(second, file));  // replaces the old one

    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep the compiler from reading this line as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = engine::DecodeImage(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, second.pixels);
    size_t entries = 0;
    // Counts everything in the folder, so a temporary file left by either write would show up as a
    // second entry.
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.Path() / "shots")) ++entries;
    EXPECT_EQ(entries, 1u) << "the temporary file must be gone";
}

// Found by fuzzing: a 674-byte JPEG declaring 20000 x 20000 pixels decoded (as blank) into
// gigabytes. The decoder fills a cut-short scan, so only the header's size can refuse it.
TEST(ImageCodec, PicturesDeclaringASideOverTheLimitAreRefused) {
    std::vector<uint8_t> jpeg;
    const Image source = Pattern(16, 8);
    // Captures nothing, so it converts to the C callback the writer expects; the target vector
    // travels through `context`. The writer may call it many times, hence the append.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    ASSERT_TRUE(stbi_write_jpg_to_func(append, &jpeg, 16, 8, 4, source.pixels.data(), 90));
    // The marker of a baseline JPEG frame header, which holds the declared size.
    const uint8_t frameStart[] = {0xFF, 0xC0};
    const auto frame = std::search(jpeg.begin(), jpeg.end(), std::begin(frameStart), std::end(frameStart));
    ASSERT_NE(frame, jpeg.end());
    // Kept as an offset because each case patches its own copy of the bytes, where an iterator
    // into `jpeg` would be useless.
    const size_t at = static_cast<size_t>(frame - jpeg.begin());

    struct Case {
        int width, height;
        bool decodes;
    };
    // Tests the limit from both sides and for each side of the picture: exactly kMaxImageSide
    // decodes, one more is refused.
    const Case cases[] = {{16, 8, true},
                          {engine::kMaxImageSide, 8, true},
                          {engine::kMaxImageSide + 1, 8, false},
                          {16, engine::kMaxImageSide + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::vector<uint8_t> declared = jpeg;
        // Frame header: marker, length (2), precision (1), height (2), width (2), big-endian.
        declared[at + 5] = static_cast<uint8_t>(c.height >> 8);
        // The low byte; the high byte went in just before it. A height of 8 is stored as 00 08.
        declared[at + 6] = static_cast<uint8_t>(c.height);
        declared[at + 7] = static_cast<uint8_t>(c.width >> 8);
        declared[at + 8] = static_cast<uint8_t>(c.width);
        const auto decoded = engine::DecodeImage(declared);
        ASSERT_EQ(decoded.has_value(), c.decodes);
        if (decoded) EXPECT_EQ(decoded->width, c.width);
    }
}

TEST(ImageCodec, RefusesWhatItCannotDo) {
    // The first four bytes of the PNG signature are right and the rest is not.
    std::vector<uint8_t> garbage = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
    EXPECT_FALSE(engine::DecodeImage(garbage));
    EXPECT_FALSE(engine::DecodeImage({}));
    // A picture without pixels has no PNG form; the empty result is the error signal.
    EXPECT_TRUE(engine::EncodePng(Image{}).empty());
    lumeko::testing::TempFolder folder;
    // A folder stands where the file should go: the write fails and the folder is untouched.
    std::filesystem::create_directories(folder.Path() / "taken.png");
    EXPECT_FALSE(engine::EncodePng(Pattern(2, 2), (folder.Path() / "taken.png").string()));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "taken.png"));
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 1u) << "a failed write leaves no temporary behind";
}

TEST(PixelOps, TransparentPixelsLoseTheirColour) {
    // Only alpha exactly 0 clears the colour; any visible pixel passes through unchanged.
    Image image(3, 1);
    image.At(0, 0) = {255, 0, 0, 0};      // invisible red
    image.At(1, 0) = {10, 200, 30, 128};  // half transparent: kept
    image.At(2, 0) = {1, 2, 3, 255};
    Image out = engine::ClearTransparent(image);
    EXPECT_EQ(out.At(0, 0), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(out.At(1, 0), (Rgba8{10, 200, 30, 128}));
    EXPECT_EQ(out.At(2, 0), (Rgba8{1, 2, 3, 255}));
}

TEST(PixelOps, GreyUsesLumaWeightsAndKeepsAlpha) {
    struct Case {
        Rgba8 in, out;
    };
    const Case cases[] = {
        {{255, 0, 0, 0}, {0, 0, 0, 0}},             // alpha exactly 0: cleared
        {{255, 0, 0, 128}, {76, 76, 76, 128}},      // 0.299 * 255 = 76.2
        {{0, 255, 0, 255}, {150, 150, 150, 255}},   // 0.587 * 255 = 149.7
        {{0, 0, 255, 1}, {29, 29, 29, 1}},          // 0.114 * 255 = 29.1
        {{200, 100, 50, 200}, {124, 124, 124, 200}},  // 59.8 + 58.7 + 5.7 = 124.2
    };
    Image image(static_cast<int>(std::size(cases)), 1);
    // One pixel per case, so the index of a pixel is also the index of its row in the table.
    for (int i = 0; i < image.width; ++i) image.At(i, 0) = cases[i].in;
    Image grey = engine::Greyscale(image);
    for (int i = 0; i < image.width; ++i) EXPECT_EQ(grey.At(i, 0), cases[i].out) << "case " << i;
}

TEST(PixelOps, BoxResizeAveragesAreas) {
    Image image(4, 2);
    for (int x = 0; x < 4; ++x) {
        image.At(x, 0) = {static_cast<uint8_t>(x < 2 ? 0 : 200), 0, 0, 255};
        image.At(x, 1) = {static_cast<uint8_t>(x < 2 ? 100 : 40), 0, 0, 255};
    }
    // Each target pixel averages a 2 x 2 block: left (0 + 0 + 100 + 100) / 4 = 50, right (200 +
    // 200 + 40 + 40) / 4 = 120.
    Image half = engine::ResizeBox(image, 2, 1);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.At(0, 0), (Rgba8{50, 0, 0, 255}));
    EXPECT_EQ(half.At(1, 0), (Rgba8{120, 0, 0, 255}));

    // At twice the size each source pixel covers a 2 x 2 block, so the corners must match exactly
    // with no blending.
    Image grown = engine::ResizeBox(image, 8, 4);
    EXPECT_EQ(grown.At(0, 0), image.At(0, 0));
    EXPECT_EQ(grown.At(7, 3), image.At(3, 1));
    // A target side of 0 gives an empty image rather than a division by zero.
    EXPECT_TRUE(engine::ResizeBox(image, 0, 3).Empty());
}

TEST(PixelOps, BoxResizeDoesNotDarkenEdgesWithTransparentColour) {
    Image image(2, 1);
    image.At(0, 0) = {255, 255, 255, 255};
    image.At(1, 0) = {0, 0, 0, 0};
    Image one = engine::ResizeBox(image, 1, 1);
    // Colours are weighted by alpha, so the invisible black pixel adds nothing and white stays
    // 255. A plain mean would give grey 128. Alpha itself is averaged: 127.5 rounds to 128.
    EXPECT_EQ(one.At(0, 0), (Rgba8{255, 255, 255, 128}));
}

}  // namespace
