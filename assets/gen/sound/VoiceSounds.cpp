/*
 * Builds each voice line from a small table entry: the text is spoken or babbled at one sample
 * rate, then passed through the radio filter. The public methods differ in their lines, seeds and
 * drive, which rises from 4 for chatter to 8 for the exclamation. Seeds are fixed bases, plus the
 * line number where there is one, so babble and filter get separate, repeatable values.
 */
#include "VoiceSounds.h"

#include <string>

#include "EffectKit.h"
#include "Envelope.h"
#include "FormantVoice.h"
#include "Oscillator.h"
#include "RadioFilter.h"
#include "SpeechSynth.h"

namespace {
constexpr int kRate = VoiceSounds::kRate;

struct Line {
    const char* text;
    SpeechSynth::Delivery delivery;
    int fallbackSyllables;
};

// When speech is missing, the delivery's pitch still shapes the babble: a pitch of 38 passes 133
// as its second argument.
AudioBuffer Spoken(const Line& line, unsigned seed) {
    std::optional<AudioBuffer> speech = SpeechSynth::Speak(line.text, line.delivery);
    if (speech) return EffectKit::Resample(*speech, kRate);
    return FormantVoice::Babble(line.fallbackSyllables, 95.0 + line.delivery.pitch, seed, kRate);
}

AudioBuffer OverRadio(const AudioBuffer& voice, unsigned seed, float drive) {
    RadioFilter::Settings settings;
    settings.seed = seed;
    settings.drive = drive;
    return RadioFilter::Apply(voice, settings);
}
}  // namespace

AudioBuffer VoiceSounds::Chatter(int number) {
    static const Line lines[] = {
        {"Sector four is clear. Over.", {"en-us+m3", 160, 38, 150}, 7},
        {"Copy that. Holding position.", {"en-gb+m1", 165, 30, 150}, 8},
        {"Unit nine, report in.", {"en-us+m7", 155, 45, 150}, 6},
        {"Nothing here. Moving on.", {"en-gb-scotland+m2", 160, 35, 150}, 6},
    };
    // Numbers count from 1, and 5 wraps round to the first line. Zero must not be passed: the
    // remainder would be -1, outside the table.
    int index = (number - 1) % 4;
    return OverRadio(Spoken(lines[index], 1000u + unsigned(number)), 1010u + unsigned(number), 4.0f);
}

AudioBuffer VoiceSounds::Alert(int number) {
    static const Line lines[] = {
        {"Contact!", {"en-us+m3", 185, 55, 190}, 2},
        {"Target spotted!", {"en-gb+m1", 190, 50, 190}, 4},
        {"Hostile! Engaging!", {"en-us+m7", 195, 58, 190}, 6},
    };
    int index = (number - 1) % 3;
    return OverRadio(Spoken(lines[index], 1100u + unsigned(number)), 1110u + unsigned(number), 6.0f);
}

AudioBuffer VoiceSounds::DeathCry(int number) {
    static const Line lines[] = {
        {"Aaaagh!", {"en-us+m3", 120, 70, 200}, 1},
        {"Urrgh!", {"en-gb+m1", 110, 60, 200}, 1},
        {"Nnnoooh!", {"en-us+m7", 100, 75, 200}, 2},
    };
    int index = (number - 1) % 3;
    // The cry sags in pitch as he goes down; then the radio hangs on a flat tone and cuts.
    AudioBuffer cry = EffectKit::Varispeed(Spoken(lines[index], 1200u + unsigned(number)), 1.05, 0.72);
    RadioFilter::Settings settings;
    settings.seed = 1210u + unsigned(number);
    settings.drive = 7.0f;
    settings.squelchOut = false;
    AudioBuffer out = RadioFilter::Apply(cry, settings);
    Oscillator flat(Oscillator::Shape::Sine, kRate);
    // Each of the three cries has its own tone: 880, 990 or 1100 Hz. It enters 0.05 s before the
    // filtered cry ends, so no gap falls between them.
    double toneHz = 880.0 + 110.0 * index;
    out.MixIn(
        EffectKit::Render(
            kRate, 0.45,
            [&](double t) { return flat.Next(toneHz) * float(Envelope::Trapezoid(t, 0.01, 0.05, 0.45)); }),
        out.Seconds() - 0.05, 0.25f);
    return out;
}

AudioBuffer VoiceSounds::OverchargeExclamation() {
    Line line{"Oh shit!", {"en-us+m3", 175, 62, 200}, 2};
    return OverRadio(Spoken(line, 1300), 1301, 8.0f);
}
