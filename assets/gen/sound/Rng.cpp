/*
 * Advances one 64-bit state with each draw; the constructor scrambles the seed and discards four
 * draws before handing any out.
 */
#include "Rng.h"

Rng::Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    // Shifts and XORs turn zero into zero for ever, so the state must not start there.
    if (state == 0) state = 0x2545F4914F6CDD1Dull;
    for (int i = 0; i < 4; ++i) NextU32();
}

uint32_t Rng::NextU32() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return uint32_t((state * 0x2545F4914F6CDD1Dull) >> 32);
}

double Rng::Uniform() {
    return NextU32() / 4294967296.0;
}

int Rng::Below(int bound) {
    return bound <= 0 ? 0 : int(NextU32() % uint32_t(bound));
}
