/*
 * Copies a canvas into a 32-bit SDL surface and has SDL_image write it as a PNG through a stream
 * whose callbacks work on a byte vector. The stream holds a bare pointer to the vector local to
 * Encode, so it has to be closed before Encode returns. An empty result means an empty canvas or a
 * failed step.
 */
#include "PngEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace {
// A write-only SDL_RWops that appends to a byte vector.
Sint64 VectorSize(SDL_RWops* ops) {
    return Sint64(static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1)->size());
}
// Only computes a position and moves nothing: writes append, so the current position equals the
// size and RW_SEEK_CUR shares its base with RW_SEEK_END.
Sint64 VectorSeek(SDL_RWops* ops, Sint64 offset, int whence) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_END ? Sint64(bytes->size()) : 0;
    if (whence == RW_SEEK_CUR) base = Sint64(bytes->size());
    return base + offset;
}
size_t VectorRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
size_t VectorWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1);
    const uint8_t* first = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), first, first + size * count);
    return count;
}
int VectorClose(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
}
}  // namespace

std::vector<uint8_t> PngEncoder::Encode(const Canvas& canvas) {
    std::vector<uint8_t> bytes;
    if (canvas.Width() <= 0 || canvas.Height() <= 0) return bytes;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, canvas.Width(), canvas.Height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return bytes;
    SDL_LockSurface(surface);
    for (int y = 0; y < canvas.Height(); ++y) {
        uint8_t* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < canvas.Width(); ++x) {
            Rgba c = canvas.Get(x, y);
            // Fully transparent pixels are stored as transparent black so invisible leftovers
            // never change the bytes.
            if (c.a == 0) c = Rgba{};
            // Relies on Rgba being four bytes in r, g, b, a order, which is the byte order of
            // RGBA32.
            std::memcpy(row + x * 4, &c, 4);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_RWops* ops = SDL_AllocRW();
    if (ops) {
        ops->size = VectorSize;
        ops->seek = VectorSeek;
        ops->read = VectorRead;
        ops->write = VectorWrite;
        ops->close = VectorClose;
        ops->hidden.unknown.data1 = &bytes;
        // The 1 hands the stream over: SDL_image closes it, which runs VectorClose. A failed save
        // drops any partial bytes.
        if (IMG_SavePNG_RW(surface, ops, 1) != 0) bytes.clear();
    }
    SDL_FreeSurface(surface);
    return bytes;
}
