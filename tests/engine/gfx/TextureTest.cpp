/*
 * Checks that a texture made from a file's bytes and the size in its header gives the right pixels
 * once they are read, and knows whether it is opaque. A file that is cut short still yields a
 * texture, but a clear one, with an error in the log.
 */
#include "engine/gfx/Texture.h"

#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

namespace Velmora {
namespace {

using TextureTest = EngineTest;

constexpr Color32 SEEN{10, 20, 30, 255};

Pixels Picture()
{
    Pixels pixels(4, 2, SEEN);
    // One clear pixel is enough to make the whole picture not opaque.
    pixels.At(3, 1) = Color32{0, 0, 0, 0};
    return pixels;
}

TEST_F(TextureTest, APictureFromAFileIsDecodedWhenItsPixelsAreFirstNeeded)
{
    const std::string file = EncodePng(Picture());
    ASSERT_EQ(PictureSizeOf(file), glm::ivec2(4, 2));

    const std::shared_ptr<Texture> texture = Texture::CreateFromFile(file, {4, 2});
    EXPECT_EQ(texture->size(), Vec2(4, 2));
    EXPECT_FALSE(texture->isLost());
    EXPECT_FALSE(texture->isOpaque());
    const Pixels read = texture->Read();
    EXPECT_EQ(read.At(0, 0), SEEN);
    EXPECT_EQ(read.At(3, 1).a, 0);

    const std::shared_ptr<Texture> solid = Texture::CreateFromFile(EncodePng(Pixels(2, 2, SEEN)), {2, 2});
    EXPECT_TRUE(solid->isOpaque());
    EXPECT_TRUE(TakeLog(Log::Level::Error).empty());
}

TEST_F(TextureTest, AFileThatTurnsOutDamagedGivesAClearPicture)
{
    const std::string file = EncodePng(Picture());
    // Cuts off PNG's closing chunk of 12 bytes and 8 bytes before it, while the header stays
    // whole.
    const std::string damaged = file.substr(0, file.size() - 20);
    ASSERT_TRUE(PictureSizeOf(damaged)) << "the header alone still tells the size";

    const std::shared_ptr<Texture> texture = Texture::CreateFromFile(damaged, {4, 2});
    const Pixels read = texture->Read();
    // This pixel is opaque in the source, so nothing of a half-read picture is kept.
    EXPECT_EQ(read.At(0, 0).a, 0);
    EXPECT_THAT(TakeLog(Log::Level::Error), testing::ElementsAre(testing::HasSubstr("cannot be decoded")));

    EXPECT_FALSE(PictureSizeOf("not a picture"));
}

} // namespace
} // namespace Velmora
