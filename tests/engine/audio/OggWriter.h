/*
 * Turns interleaved floats in memory into a finished Ogg Vorbis file within one static call. Write
 * sets up the encoder, puts the three Vorbis headers in front, then feeds the samples in chunks
 * and calls Drain after each. Drain moves finished packets from the encoder into the Ogg stream,
 * and WritePage puts completed pages on disk. The codec state lives on the stack of Write, so
 * calls share nothing.
 */
#pragma once
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

/// Encodes interleaved float samples into an Ogg Vorbis file with libvorbisenc, so tests
/// and benchmarks make their own songs.
class OggWriter {
public:
    static bool Write(const std::string& path, int channels, int sampleRate,
                      const std::vector<float>& interleaved, float quality = 0.3f) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return false;
        vorbis_info info;
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, channels, sampleRate, quality) != 0) {
            vorbis_info_clear(&info);
            std::fclose(file);
            return false;
        }
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        vorbis_dsp_state dsp;
        vorbis_block block;
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_state stream;
        ogg_stream_init(&stream, 1);

        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        // Flushing forces the headers out although they may not fill a page, so audio packets
        // begin on a fresh page, as Vorbis in Ogg requires.
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) WritePage(file, page);

        // Division drops a trailing partial frame. 4410 mono samples give 4410 frames: four chunks
        // of 1024 and a last one of 314.
        const long frameCount = static_cast<long>(interleaved.size()) / channels;
        const long chunk = 1024;
        for (long start = 0; start < frameCount; start += chunk) {
            long count = std::min(chunk, frameCount - start);
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (long i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(start + i) * channels + c];
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            Drain(dsp, block, stream, file);
        }
        // Zero samples marks the end of the input. The encoder then releases its remaining blocks
        // and flags the last packet, so Drain has to run once more.
        vorbis_analysis_wrote(&dsp, 0);
        Drain(dsp, block, stream, file);

        // The info is cleared last because the analysis state refers to it.
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        return std::fclose(file) == 0;
    }

private:
    static void WritePage(std::FILE* file, const ogg_page& page) {
        std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file);
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file);
    }
    static void Drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::FILE* file) {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) WritePage(file, page);
            }
        }
    }
};
