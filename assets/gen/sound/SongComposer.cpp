/*
 * Walks the form letter by letter and appends the notes of each part to one score, timed in beats
 * with four to the bar. The tune of a letter is written once, starting at beat zero, and copied to
 * each place where the letter returns, while the accompaniment and drums are requested afresh for
 * every bar. Notes are added part by part, so the list is not in time order.
 */
#include "SongComposer.h"

#include <map>

#include "AccompanimentWriter.h"
#include "DrumPatterns.h"
#include "MelodyWriter.h"

namespace {
const std::vector<int>& ProgressionOf(const SongPlan& plan, char letter) {
    if (letter == 'B') return plan.progressionB;
    if (letter == 'C') return plan.progressionC;
    // Also serves the opening I, which thus previews the chords of A before its tune is heard.
    return plan.progressionA;
}

std::vector<int> ChordsOfSection(const std::vector<int>& progression) {
    std::vector<int> chords;
    // Wraps round a short progression, so {0, 5, 2, 6} continues with 0, 5 and so on; the
    // progression must not be empty.
    for (int bar = 0; bar < SongComposer::kBarsPerSection; ++bar)
        chords.push_back(progression[bar % progression.size()]);
    return chords;
}

void Shift(std::vector<NoteEvent>& notes, double beats, std::vector<NoteEvent>& out) {
    // Works on a copy of each note, because the stored tune has to stay at beat zero to be shifted
    // again later.
    for (NoteEvent note : notes) {
        note.beat += beats;
        out.push_back(note);
    }
}
}  // namespace

std::vector<ChannelSetup> SongComposer::ChannelsOf(const SongPlan& plan) {
    return {
        {kLead, 0, plan.leadProgram, 96, 64, 45, 10},
        {kSecond, 0, plan.secondProgram, 86, 84, 60, 20},
        {kPad, 0, plan.padProgram, 78, 64, 75, 60},
        {kBass, 0, plan.bassProgram, 104, 64, 8, 0},
        {kArp, 0, plan.arpProgram, 62, 40, 45, 30},
        {DrumPatterns::kDrumChannel, 128, plan.drumKit, 100, 64, 22, 0},
    };
}

SongScore SongComposer::Compose(const SongPlan& plan) {
    SongScore score;
    score.tempoBpm = plan.tempoBpm;
    score.bars = int(plan.form.size()) * kBarsPerSection;
    score.channels = ChannelsOf(plan);

    // Each writer gets its own seed, so the melody, accompaniment and drums do not draw the same
    // random sequence.
    MelodyWriter melodies(plan, plan.seed * 7 + 1);
    AccompanimentWriter accompaniment(plan, plan.seed * 7 + 2);
    DrumPatterns drums(plan.drums, plan.energy, plan.seed * 7 + 3);
    // Two octaves above the root, before the plan's own octave shift: root 42 gives 66.
    int leadCentre = plan.root + 24 + 12 * plan.leadOctave;
    std::map<char, std::vector<NoteEvent>> tunes;
    std::map<char, int> timesPlayed;

    for (std::size_t section = 0; section < plan.form.size(); ++section) {
        char letter = plan.form[section];
        std::vector<int> chords = ChordsOfSection(ProgressionOf(plan, letter));
        int firstBar = int(section) * kBarsPerSection;
        double startBeat = firstBar * 4.0;
        // Holds the number of earlier appearances, so it is 0 the first time a letter is played.
        int repeat = timesPlayed[letter]++;
        bool breakdown = letter == 'C';
        bool opening = letter == 'I';

        if (!opening && !tunes.count(letter)) {
            int channel = breakdown ? kSecond : kLead;
            // The breakdown's tune sits five semitones lower and on the second channel, leaving
            // the lead silent for that section.
            tunes[letter] = melodies.Phrase(chords, breakdown ? leadCentre - 5 : leadCentre, channel);
        }
        if (!opening) Shift(tunes[letter], startBeat, score.notes);
        // The counter-line shares the second channel with the breakdown's tune, so a C section
        // must never get one. Unlike the tune it is not stored, and each repeat asks for a new
        // line.
        if (!opening && !breakdown && repeat > 0) {
            std::vector<NoteEvent> counter = melodies.CounterLine(chords, leadCentre - 7, kSecond);
            Shift(counter, startBeat, score.notes);
        }
        for (int bar = 0; bar < kBarsPerSection; ++bar) {
            int absoluteBar = firstBar + bar;
            int chord = chords[bar];
            // Looks ahead within the section only: the last bar sees the section's own first
            // chord, whatever section follows.
            int nextChord = chords[(bar + 1) % chords.size()];
            accompaniment.AddPadBar(absoluteBar, chord, kPad, score.notes);
            accompaniment.AddArpBar(absoluteBar, chord, kArp, score.notes);
            // For its first four bars the opening has just pad, arpeggio and sparse drums; the
            // bass then enters.
            bool bassPlays = !(opening && bar < 4);
            if (bassPlays) accompaniment.AddBassBar(absoluteBar, chord, nextChord, kBass, score.notes);
            bool lastBar = bar == kBarsPerSection - 1;
            bool sparse = breakdown || (opening && bar < 4);
            drums.AddBar(absoluteBar, lastBar, bar == 0 && !opening, sparse, score.notes);
        }
    }
    return score;
}
