/*
 * Checks that PictureDecoder turns PNG bytes into an ARGB surface, which the caller frees, and
 * answers null for data it refuses. EncodedPicture makes real pictures in memory, and the tests
 * then cut them or overwrite header fields with PutBigEndian to get damaged ones. The last test
 * goes through Bitmap and files on disk, where a refusal shows as a message box followed by
 * PlatformExit.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Bitmap.h"
#include "engine/platform/PictureDecoder.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

namespace {
/// A picture of one colour, encoded by SDL_image as `format` ("png" or "bmp").
std::string EncodedPicture(int width, int height, const char* format = "png") {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, 0xFF336699);
    // SDL_TRUE hands the temporary file to the stream, so SDL_RWclose closes it and the system
    // removes it.
    SDL_RWops* memory = SDL_RWFromFP(tmpfile(), SDL_TRUE);
    if (std::string(format) == "png") {
        // The 0 keeps the stream open after saving, as the bytes are read back below.
        IMG_SavePNG_RW(surface, memory, 0);
    } else {
        SDL_SaveBMP_RW(surface, memory, 0);
    }
    SDL_FreeSurface(surface);
    // The position after writing is the encoded length, so it must be taken before the seek to the
    // start.
    std::string bytes(static_cast<size_t>(SDL_RWtell(memory)), '\0');
    SDL_RWseek(memory, 0, RW_SEEK_SET);
    SDL_RWread(memory, bytes.data(), 1, bytes.size());
    SDL_RWclose(memory);
    return bytes;
}

// Overwrites four bytes in place, highest first: 16384 becomes 00 00 40 00. The string must
// already reach `at + 3`.
void PutBigEndian(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

struct HeaderCase {
    const char* name;
    uint32_t width, height;
    int bitDepth, colourType;
    bool plausible;
};
}  // namespace

TEST(PictureDecoder, APngDecodesToItsSizeInArgb) {
    std::string png = EncodedPicture(7, 5);
    SDL_Surface* surface = PictureDecoder::Decode(png);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 7);
    EXPECT_EQ(surface->h, 5);
    EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(static_cast<uint32_t*>(surface->pixels)[0], 0xFF336699u);
    SDL_FreeSurface(surface);
}

TEST(PictureDecoder, HeadersClaimingMoreThanTheFileCanHoldAreRefused) {
    // A single-colour picture compresses well, but never past deflate's ratio.
    const std::string png = EncodedPicture(7, 5);
    // Depth 8 with colour type 6 takes 4 bytes a pixel. At 150 x 100 that is about 60 kB, which
    // deflate, at roughly 1032 to 1, can pack into some 60 bytes; 16384 x 16384 is 1 GiB and would
    // need about a megabyte of file. The row of 16385 one-bit pixels is tiny, so its width alone
    // rules it out.
    const HeaderCase cases[] = {
        {"AsEncoded", 7, 5, 8, 6, true},
        {"LargerButCodable", 150, 100, 8, 6, true},
        {"SixteenThousandSquare", 16384, 16384, 8, 6, false},
        {"TooWide", 16385, 1, 1, 0, false},
        {"TooManyPixels", 16384, 8192, 1, 0, false},
        {"ZeroWidth", 0, 5, 8, 6, false},
        {"UnknownColourType", 7, 5, 8, 5, false},
        {"UnknownBitDepth", 7, 5, 3, 0, false},
    };
    for (const HeaderCase& c : cases) {
        std::string bytes = png;
        // A PNG starts with 8 signature bytes, then the header chunk's length and type, 4 each,
        // which puts the width at 16, the height at 20, the depth at 24 and the colour type at 25.
        // The chunk's checksum is not renewed, so the plausibility check must not depend on it.
        PutBigEndian(bytes, 16, c.width);
        PutBigEndian(bytes, 20, c.height);
        bytes[24] = static_cast<char>(c.bitDepth);
        bytes[25] = static_cast<char>(c.colourType);
        int width = 0, height = 0;
        EXPECT_EQ(PictureDecoder::HasPlausiblePngHeader(bytes, width, height), c.plausible) << c.name;
        if (!c.plausible) {
            EXPECT_EQ(PictureDecoder::Decode(bytes), nullptr) << c.name;
        }
    }
}

TEST(PictureDecoder, APngWithoutItsEndIsRefusedInsteadOfHanging) {
    // The header, then an ancillary chunk with a wrong checksum, then nothing: libpng, fed
    // through SDL_image, would read that chunk again and again for ever.
    std::string png = EncodedPicture(4, 4).substr(0, 33);
    // The length 14 is given because the literal contains zero bytes, at the first of which the
    // string would otherwise end.
    png += std::string("\0\0\0\x02tRNS\0\x10\0\0\0\0", 14);
    EXPECT_EQ(PictureDecoder::Decode(png), nullptr);
    // A chunk that claims more bytes than follow, and one past the end, are refused as well.
    std::string whole = EncodedPicture(4, 4);
    // Even the last byte of the end chunk's checksum has to be present.
    EXPECT_EQ(PictureDecoder::Decode(whole.substr(0, whole.size() - 1)), nullptr);
    std::string longChunk = whole;
    // The first 33 bytes are the signature and the whole header chunk, so offset 33 is the length
    // of the next chunk.
    PutBigEndian(longChunk, 33, 0x7FFFFFF0u);
    EXPECT_EQ(PictureDecoder::Decode(longChunk), nullptr);
    // Bytes after the end do not matter.
    SDL_Surface* surface = PictureDecoder::Decode(whole + "trailing bytes");
    ASSERT_NE(surface, nullptr);
    SDL_FreeSurface(surface);
}

TEST(PictureDecoder, OnlyPngIsTaken) {
    EXPECT_EQ(PictureDecoder::Decode(EncodedPicture(4, 4, "bmp")), nullptr);
    EXPECT_EQ(PictureDecoder::Decode(""), nullptr);
    EXPECT_EQ(PictureDecoder::Decode(EncodedPicture(4, 4).substr(0, 40)), nullptr);  // cut off
}

TEST(PictureDecoder, ABitmapFromAHostileFileEndsWithTheLoadingErrorAtOnce) {
    TempFolder folder;
    std::string huge = EncodedPicture(7, 5);
    PutBigEndian(huge, 16, 16384);
    PutBigEndian(huge, 20, 16384);
    std::ofstream(folder.File("huge.png"), std::ios::binary) << huge;
    // Opening a FIFO that has no writer blocks a plain read, and /dev/zero never ends, so either
    // would hang a loader that treated it as an ordinary file.
    ASSERT_EQ(mkfifo(folder.File("fifo.png").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder.File("zero.png"));
    std::ofstream(folder.File("picture.bmp"), std::ios::binary) << EncodedPicture(4, 4, "bmp");

    HeadlessEngine headless;
    for (const char* name : {"huge.png", "fifo.png", "zero.png", "picture.bmp"}) {
        std::string path = folder.File(name);
        EXPECT_THROW(Bitmap{String(path.c_str())}, PlatformExit) << name;
        ASSERT_FALSE(headless.MessageBoxes().empty());
        // The path in the text ties the latest box to this file, so one left from the previous
        // round cannot pass.
        EXPECT_EQ(headless.MessageBoxes().back().text, "IMAGE LOADING ERROR File " + path);
    }
    // After four refusals a valid picture must still load in the same engine.
    std::ofstream(folder.File("good.png"), std::ios::binary) << EncodedPicture(7, 5);
    Bitmap good{String(folder.File("good.png").c_str())};
    EXPECT_EQ(good.GetWidth(), 7);
    EXPECT_EQ(good.GetHeight(), 5);
}
