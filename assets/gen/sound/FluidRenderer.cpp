#include "FluidRenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <vector>

namespace {
constexpr int kRate = 44100;
constexpr long kSeamFrames = kRate / 20;

struct TimedEvent {
    long frame;
    bool on;
    int channel;
    int key;
    int velocity;
};

// Everything that touches the library's process-wide state happens under this lock; only the
// rendering itself runs in parallel. Two pieces of that state matter:
// - the first synth ever created fills the library's default modulators, while a synth created
//   meanwhile on another thread copies them half-made and plays every song differently
//   (the library guards that set-up with a flag, not a lock);
// - the sample cache is shared by every synth, and loading or unloading samples from several
//   threads at once confuses its bookkeeping.
std::mutex& LibraryLock() {
    static std::mutex lock;
    return lock;
}

void QuietLibraryLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

fluid_settings_t* MakeSettings() {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setnum(settings, "synth.gain", 0.35);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setint(settings, "synth.polyphony", 256);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 1);
    // Only the samples a song uses are read from the 140 MB SoundFont.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    return settings;
}

void SetUpChannels(fluid_synth_t* synth, int fontId, const SongScore& score) {
    fluid_synth_set_reverb_group_roomsize(synth, -1, 0.62);
    fluid_synth_set_reverb_group_damp(synth, -1, 0.35);
    fluid_synth_set_reverb_group_width(synth, -1, 0.9);
    fluid_synth_set_reverb_group_level(synth, -1, 0.7);
    for (const ChannelSetup& channel : score.channels) {
        fluid_synth_program_select(synth, channel.channel, fontId, channel.bank, channel.program);
        fluid_synth_cc(synth, channel.channel, 7, channel.volume);
        fluid_synth_cc(synth, channel.channel, 10, channel.pan);
        fluid_synth_cc(synth, channel.channel, 91, channel.reverb);
        fluid_synth_cc(synth, channel.channel, 93, channel.chorus);
    }
}

int PrerollBars(const SongScore& score) {
    double barSeconds = score.SecondsPerBeat() * score.beatsPerBar;
    int bars = int(std::ceil(6.0 / barSeconds));
    return std::clamp(bars, 2, score.bars);
}

std::vector<TimedEvent> ScheduleEvents(const SongScore& score, double prerollBeats) {
    double framesPerBeat = score.SecondsPerBeat() * kRate;
    double total = score.TotalBeats();
    std::vector<TimedEvent> events;
    auto add = [&](const NoteEvent& note, double beat) {
        long on = std::lround((beat + prerollBeats) * framesPerBeat);
        long off = std::lround((beat + note.lengthBeats + prerollBeats) * framesPerBeat);
        events.push_back({on, true, note.channel, note.key, note.velocity});
        events.push_back({std::max(off, on + 1), false, note.channel, note.key, 0});
    };
    for (const NoteEvent& note : score.notes) {
        add(note, note.beat);
        if (note.beat >= total - prerollBeats) add(note, note.beat - total);
    }
    // Releases before onsets at the same frame, so a repeated key sounds again.
    std::stable_sort(events.begin(), events.end(), [](const TimedEvent& a, const TimedEvent& b) {
        if (a.frame != b.frame) return a.frame < b.frame;
        return !a.on && b.on;
    });
    return events;
}

void WriteFrames(fluid_synth_t* synth, long frames, std::vector<float>& left, std::vector<float>& right) {
    const long chunk = 4096;
    while (frames > 0) {
        long n = std::min(frames, chunk);
        std::size_t at = left.size();
        left.resize(at + n);
        right.resize(at + n);
        fluid_synth_write_float(synth, int(n), left.data() + at, 0, 1, right.data() + at, 0, 1);
        frames -= n;
    }
}
}  // namespace

AudioBuffer FluidRenderer::RenderLoop(const SongScore& score, const std::string& soundFont) {
    if (!std::filesystem::exists(soundFont)) return AudioBuffer(kRate, 2, 0);
    QuietLibraryLog();
    fluid_settings_t* settings = MakeSettings();
    std::unique_lock<std::mutex> loading(LibraryLock());
    fluid_synth_t* synth = new_fluid_synth(settings);
    int fontId = synth ? fluid_synth_sfload(synth, soundFont.c_str(), 1) : FLUID_FAILED;
    if (fontId == FLUID_FAILED) {
        if (synth) delete_fluid_synth(synth);
        loading.unlock();
        delete_fluid_settings(settings);
        return AudioBuffer(kRate, 2, 0);
    }
    // Selecting a program reads its samples from the font.
    SetUpChannels(synth, fontId, score);
    loading.unlock();

    double prerollBeats = PrerollBars(score) * score.beatsPerBar;
    long prerollFrames = std::lround(prerollBeats * score.SecondsPerBeat() * kRate);
    long loopFrames = std::lround(score.TotalBeats() * score.SecondsPerBeat() * kRate);
    std::vector<float> left, right;
    long position = 0;
    for (const TimedEvent& event : ScheduleEvents(score, prerollBeats)) {
        if (event.frame >= prerollFrames + loopFrames) break;
        if (event.frame > position) {
            WriteFrames(synth, event.frame - position, left, right);
            position = event.frame;
        }
        if (event.on)
            fluid_synth_noteon(synth, event.channel, event.key, event.velocity);
        else
            fluid_synth_noteoff(synth, event.channel, event.key);
    }
    WriteFrames(synth, prerollFrames + loopFrames - position, left, right);
    {
        std::lock_guard<std::mutex> unloading(LibraryLock());
        delete_fluid_synth(synth);
    }
    delete_fluid_settings(settings);

    AudioBuffer loop(kRate, 2, std::size_t(loopFrames));
    for (long f = 0; f < loopFrames; ++f) {
        loop.At(f, 0) = left[prerollFrames + f];
        loop.At(f, 1) = right[prerollFrames + f];
    }
    // The chorus and reverb run free-running modulators, so the top of the loop is not quite
    // what would follow the last bar. The last moments fade into the same bar as played just
    // before the start, which leads sample for sample into the first frame.
    long fade = std::min(kSeamFrames, prerollFrames);
    for (long i = 0; i < fade; ++i) {
        float w = float(i + 1) / float(fade);
        long at = loopFrames - fade + i;
        long before = prerollFrames - fade + i;
        loop.At(at, 0) = loop.At(at, 0) * (1.0f - w) + left[before] * w;
        loop.At(at, 1) = loop.At(at, 1) * (1.0f - w) + right[before] * w;
    }
    return loop;
}
