/*
 * An xorshift generator with a multiplied output: the constructor scrambles the seed and avoids
 * state zero, which the shifts could never leave.
 */
#include "SeededRandom.h"

SeededRandom::SeededRandom(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (state == 0) state = 1;
}

uint32_t SeededRandom::Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return uint32_t((state * 0x2545F4914F6CDD1Dull) >> 32);
}

int SeededRandom::Below(int bound) {
    return bound > 0 ? int(Next() % uint32_t(bound)) : 0;
}

double SeededRandom::Unit() {
    return Next() / 4294967296.0;
}
