#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/SampleData.h"

/// Holds the one reference Mixer::LoadSound hands out and releases it at scope end.
struct SampleDataReleaser {
    void operator()(SampleData* data) const {
        if (data) data->Release();
    }
};
using SampleDataRef = std::unique_ptr<SampleData, SampleDataReleaser>;

/// Sample data made straight from 16-bit samples, as a decoder would leave it.
inline SampleDataRef MakeSampleData(int sampleRate, int channels, const std::vector<int16_t>& samples) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(samples.data());
    return SampleDataRef(
        new SampleData(AudioFormat{sampleRate, 16, channels}, PcmBytes(bytes, bytes + samples.size() * 2)));
}
