/*
 * Encodes audio to Ogg Vorbis in memory and can decode the bytes again to measure their peak.
 * Samples go in by chunks, and after each chunk the finished analysis blocks are drained into
 * packets, the packets into pages and the pages into the output vector. Encode returns an empty
 * vector when the encoder rejects the channel count, rate or quality, and DecodedPeak returns 0
 * for bytes that do not open as Vorbis.
 */
#include "OggEncoder.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Takes whatever blocks are ready, possibly none. Packets come out of the bitrate manager, which
// is why the analysis call gets no packet of its own. Only full pages are written here; a partly
// filled one waits in the stream for later packets or the final flush.
void DrainBlocks(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream,
                 std::vector<uint8_t>& out) {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            ogg_page page;
            while (ogg_stream_pageout(&stream, &page)) AppendPage(out, page);
        }
    }
}

struct MemoryReader {
    const std::vector<uint8_t>* bytes;
    std::size_t position;
};

// Follows the contract of fread: it returns whole items, and 0 once the bytes run out. The copy is
// capped by what is left, so position never passes the end.
size_t ReadMemory(void* target, size_t size, size_t count, void* source) {
    auto* reader = static_cast<MemoryReader*>(source);
    std::size_t wanted = size * count;
    std::size_t left = reader->bytes->size() - reader->position;
    std::size_t taken = std::min(wanted, left);
    std::memcpy(target, reader->bytes->data() + reader->position, taken);
    reader->position += taken;
    return size ? taken / size : 0;
}
}  // namespace

std::vector<uint8_t> OggEncoder::Encode(const AudioBuffer& buffer, float quality, int serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    std::vector<uint8_t> out;
    if (vorbis_encode_init_vbr(&info, buffer.Channels(), buffer.SampleRate(), quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing forces the three header packets out even though their page is not full, because
    // Vorbis audio must begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

    const int chunk = 4096;
    const int channels = buffer.Channels();
    for (std::size_t start = 0; start < buffer.Frames(); start += chunk) {
        // The last chunk may be short: 10000 frames go in as 4096, 4096 and 1808.
        int frames = int(std::min<std::size_t>(chunk, buffer.Frames() - start));
        float** planes = vorbis_analysis_buffer(&dsp, frames);
        for (int f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c) planes[c][f] = buffer.At(start + f, c);
        vorbis_analysis_wrote(&dsp, frames);
        DrainBlocks(dsp, block, stream, out);
    }
    // Writing zero frames declares the end of the input. Without it the encoder would keep its
    // last blocks back, waiting for more samples, and the stream would lack its end mark.
    vorbis_analysis_wrote(&dsp, 0);
    DrainBlocks(dsp, block, stream, out);
    while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

    // Torn down in reverse order of setup, with the info last, since the encoder state refers to
    // it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

float OggEncoder::DecodedPeak(const std::vector<uint8_t>& bytes) {
    MemoryReader reader{&bytes, 0};
    // With no seek callback the bytes are read as a plain stream from front to back; with no close
    // callback the vector stays the caller's.
    ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return 0.0f;
    float peak = 0.0f;
    int section = 0;
    float** planes = nullptr;
    long frames;
    int channels = ov_info(&file, -1)->channels;
    while ((frames = ov_read_float(&file, &planes, 4096, &section)) > 0) {
        for (int c = 0; c < channels; ++c)
            for (long f = 0; f < frames; ++f) peak = std::max(peak, std::fabs(planes[c][f]));
    }
    ov_clear(&file);
    return peak;
}
