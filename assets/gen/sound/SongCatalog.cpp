/*
 * Describes each song as plain data and lists the plans in a fixed order: menu, intro,
 * level-cleared tune, then levels 1 to 9. SongComposer reads the form one letter per section and
 * takes progressionB for B, progressionC for C and progressionA for the rest. A form may therefore
 * use only letters whose progression is filled in, since an empty one would make the composer take
 * a remainder by zero. Progressions hold one scale degree per bar, counted from 0, and repeat to
 * fill the section.
 */
#include "SongCatalog.h"

namespace {
using Mode = MusicTheory::Mode;

SongPlan MenuSong() {
    SongPlan p;
    p.path = "Resources/Menu/song.ogg";
    p.seed = 11;
    p.root = 42;  // F sharp minor: neon night over the citadel
    p.mode = Mode::Minor;
    p.tempoBpm = 98;
    p.form = "IABAC";
    // Through KeyOf these degrees give chord roots 42, 50, 45 and 52: F sharp minor, D, A and E.
    p.progressionA = {0, 5, 2, 6};
    p.progressionB = {3, 0, 5, 4};
    // The repeated 0 holds the home chord for two bars, so the closing section comes to rest.
    p.progressionC = {5, 6, 0, 0};
    p.leadProgram = 81, p.secondProgram = 88, p.padProgram = 89, p.bassProgram = 38, p.arpProgram = 80;
    p.drumKit = 25, p.drums = DrumStyle::Steady, p.bass = BassStyle::Pulse, p.arp = ArpStyle::Up;
    p.energy = 0.45;
    return p;
}

SongPlan IntroSong() {
    SongPlan p;
    p.path = "Resources/Intro/intro.ogg";
    p.seed = 23;
    p.root = 38;  // D minor, slow and watchful for the narrator
    p.mode = Mode::Minor;
    p.tempoBpm = 84;
    // No letter returns here, and the composer adds its counter-line only on a repeat, so the
    // narrator's music stays free of one.
    p.form = "IABC";
    // D minor, C, B flat and C again: the harmony circles without a strong close.
    p.progressionA = {0, 6, 5, 6};
    p.progressionB = {3, 5, 0, 4};
    p.progressionC = {5, 3, 6, 0};
    // Set only here and for level 5; the other songs keep the default of SongPlan.
    p.sevenths = true;
    p.leadProgram = 82, p.secondProgram = 52, p.padProgram = 94, p.bassProgram = 39, p.arpProgram = 98;
    p.drumKit = 24, p.drums = DrumStyle::HalfTime, p.bass = BassStyle::Sustained, p.arp = ArpStyle::UpDown;
    p.energy = 0.3;
    return p;
}

SongPlan ClearedSong() {
    SongPlan p;
    p.path = "Resources/TheJob.ogg";
    p.seed = 37;
    p.root = 36;  // C major: the job is done
    p.mode = Mode::Major;
    p.tempoBpm = 112;
    p.form = "ABAB";
    p.progressionA = {0, 4, 5, 3};
    // F, G, E minor, A minor: the section avoids the home chord, which makes the return to A, or
    // the end, feel open.
    p.progressionB = {3, 4, 2, 5};
    p.leadProgram = 80, p.secondProgram = 11, p.padProgram = 90, p.bassProgram = 38, p.arpProgram = 81;
    p.drumKit = 25, p.drums = DrumStyle::Steady, p.bass = BassStyle::Syncopated, p.arp = ArpStyle::Broken;
    p.energy = 0.55;
    return p;
}

// Builds the plan for one campaign level. Tempo and energy climb from level to level except for
// dips at 5 and 7, so a change to one level should be weighed against its neighbours.
SongPlan LevelSong(int level) {
    SongPlan p;
    p.path = "Levels/" + std::to_string(level) + "/song.ogg";
    // Gives 113 for level 1 up to 217 for level 9, apart from the 11, 23 and 37 of the other
    // songs. The composer multiplies the seed by 7 and adds 1 to 3, so distinct plan seeds never
    // lead to a shared generator seed.
    p.seed = 100 + unsigned(level) * 13;
    switch (level) {
        case 1:  // first steps: E dorian, soft and open
            p.root = 40, p.mode = Mode::Dorian, p.tempoBpm = 92, p.form = "IABA";
            // Degree 3 is an A major chord here, because dorian raises the sixth (C sharp over E);
            // in plain minor it would be A minor.
            p.progressionA = {0, 3, 0, 6}, p.progressionB = {2, 3, 6, 0};
            p.leadProgram = 80, p.secondProgram = 11, p.padProgram = 89, p.bassProgram = 38,
            p.arpProgram = 98;
            p.drumKit = 24, p.drums = DrumStyle::Soft, p.bass = BassStyle::Sustained, p.arp = ArpStyle::Up;
            p.energy = 0.3;
            break;
        case 2:  // G dorian, a walk with a pulse
            // The form ends on C, which the composer treats as a breakdown: the tune moves to the
            // second instrument and the drums are asked for their sparse pattern.
            p.root = 43, p.mode = Mode::Dorian, p.tempoBpm = 100, p.form = "ABAC";
            p.progressionA = {0, 6, 3, 0}, p.progressionB = {2, 3, 4, 6}, p.progressionC = {3, 2, 6, 0};
            p.leadProgram = 81, p.secondProgram = 4, p.padProgram = 90, p.bassProgram = 39, p.arpProgram = 80;
            p.drumKit = 25, p.drums = DrumStyle::Steady, p.bass = BassStyle::Octaves, p.arp = ArpStyle::Up;
            p.energy = 0.42;
            break;
        case 3:  // C minor, the first real fights
            p.root = 36, p.mode = Mode::Minor, p.tempoBpm = 112, p.form = "ABACB";
            // A closes on degree 4 and so leans towards the next section, while B settles on two
            // bars of the tonic.
            p.progressionA = {0, 5, 3, 4}, p.progressionB = {5, 6, 0, 0}, p.progressionC = {3, 5, 6, 4};
            p.leadProgram = 84, p.secondProgram = 62, p.padProgram = 95, p.bassProgram = 38,
            p.arpProgram = 80;
            p.drumKit = 24, p.drums = DrumStyle::Breakbeat, p.bass = BassStyle::Syncopated,
            p.arp = ArpStyle::Broken;
            p.energy = 0.6;
            break;
        case 4:  // A phrygian: the flat second keeps it uneasy
            p.root = 45, p.mode = Mode::Phrygian, p.tempoBpm = 122, p.form = "ABACB";
            // Degree 1 lies one semitone above the root, so the chords rock between A minor and B
            // flat major. C ends on the same flat second and pulls back down to the tonic.
            p.progressionA = {0, 1, 0, 6}, p.progressionB = {5, 6, 0, 0}, p.progressionC = {3, 5, 6, 1};
            p.leadProgram = 81, p.secondProgram = 62, p.padProgram = 90, p.bassProgram = 38,
            p.arpProgram = 80;
            p.drumKit = 25, p.drums = DrumStyle::Driving, p.bass = BassStyle::Gallop,
            p.arp = ArpStyle::UpDown;
            p.energy = 0.7;
            break;
        case 5:  // F minor half time: heavy and dark, the dead walk here
            p.root = 41, p.mode = Mode::Minor, p.tempoBpm = 96, p.form = "IABAC";
            // The tonic returns in every other bar of A, which keeps the harmony almost still and
            // suits the half-time drums.
            p.progressionA = {0, 5, 0, 4}, p.progressionB = {3, 5, 6, 4}, p.progressionC = {5, 3, 0, 6};
            p.sevenths = true;
            p.leadProgram = 87, p.secondProgram = 52, p.padProgram = 92, p.bassProgram = 39,
            p.arpProgram = 80;
            p.drumKit = 16, p.drums = DrumStyle::HalfTime, p.bass = BassStyle::Syncopated,
            p.arp = ArpStyle::Broken;
            p.energy = 0.5;
            break;
        case 6:  // B minor chiptune at speed
            // Of the six sections, the third, fifth and sixth are returns of A or B and get the
            // counter-line; the fourth is the breakdown.
            p.root = 47, p.mode = Mode::Minor, p.tempoBpm = 132, p.form = "ABACAB";
            p.progressionA = {0, 6, 5, 6}, p.progressionB = {3, 4, 0, 0}, p.progressionC = {5, 3, 4, 4};
            p.leadProgram = 80, p.secondProgram = 81, p.padProgram = 90, p.bassProgram = 38,
            p.arpProgram = 80;
            p.drumKit = 24, p.drums = DrumStyle::Driving, p.bass = BassStyle::Octaves, p.arp = ArpStyle::Up;
            p.energy = 0.8;
            break;
        case 7:  // D harmonic minor: the raised seventh pulls hard
            p.root = 38, p.mode = Mode::HarmonicMinor, p.tempoBpm = 126, p.form = "ABACAB";
            // The raised seventh makes degree 4 a major chord, A, C sharp, E, whose C sharp lies a
            // semitone under the tonic D. B holds it for two bars to build tension before the next
            // section.
            p.progressionA = {0, 5, 3, 4}, p.progressionB = {5, 3, 4, 4}, p.progressionC = {3, 0, 5, 4};
            p.leadProgram = 81, p.secondProgram = 48, p.padProgram = 50, p.bassProgram = 38,
            p.arpProgram = 80;
            p.drumKit = 25, p.drums = DrumStyle::Breakbeat, p.bass = BassStyle::Gallop,
            p.arp = ArpStyle::UpDown;
            p.energy = 0.75;
            break;
        case 8:  // E phrygian with guitars: the last push
            p.root = 40, p.mode = Mode::Phrygian, p.tempoBpm = 138, p.form = "ABACAB";
            // E minor, F, D minor, E minor: the tonic is approached from below and never through a
            // dominant chord.
            p.progressionA = {0, 1, 6, 0}, p.progressionB = {5, 6, 1, 0}, p.progressionC = {3, 5, 1, 6};
            p.leadProgram = 84, p.secondProgram = 30, p.padProgram = 95, p.bassProgram = 38,
            p.arpProgram = 81;
            p.drumKit = 16, p.drums = DrumStyle::Driving, p.bass = BassStyle::Gallop,
            p.arp = ArpStyle::Broken;
            p.energy = 0.85;
            break;
        // Level 9 arrives here, as would any number without a case of its own. It has the fastest
        // tempo, the highest energy and the longest form of the catalogue.
        default:  // the finale: C sharp harmonic minor, brass, choir and everything at once
            p.root = 37, p.mode = Mode::HarmonicMinor, p.tempoBpm = 144, p.form = "IABACAB";
            p.progressionA = {0, 5, 3, 4}, p.progressionB = {5, 3, 0, 4}, p.progressionC = {3, 4, 5, 4};
            p.leadProgram = 62, p.secondProgram = 52, p.padProgram = 48, p.bassProgram = 38,
            p.arpProgram = 80;
            p.drumKit = 16, p.drums = DrumStyle::Finale, p.bass = BassStyle::Gallop, p.arp = ArpStyle::UpDown;
            p.energy = 0.95;
            break;
    }
    return p;
}
}  // namespace

std::vector<SongPlan> SongCatalog::All() {
    std::vector<SongPlan> songs{MenuSong(), IntroSong(), ClearedSong()};
    // The upper bound must move together with the cases in LevelSong: a tenth level would
    // otherwise get the finale's music under its own path and seed.
    for (int level = 1; level <= 9; ++level) songs.push_back(LevelSong(level));
    return songs;
}
