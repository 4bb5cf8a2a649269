# Korvel: `make play` builds everything and starts the game; `make test` builds
# everything and runs every test. Both install missing Debian packages first.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build play test test-asan fuzz clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/game/korvel

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE fuzz

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# It takes the assets the normal build generated, and leaves out the tests that only rerun
# the asset generator: it is built without sanitizers, so they would test nothing new.
# The GL rasteriser draws on the main thread here (LP_NUM_THREADS=0): the leak checker's
# scan of the threads at exit can crash on the rasteriser's idle worker threads, and the
# pictures are the same with any thread count.
GENERATOR_RERUNS = PictureDeterminism|SoundAssets.RegeneratingGivesIdenticalBytes|SoundAssets.WithoutASpeechSynthesiser
# The campaign's finishing runs play minutes of game each, and a debug build with the
# sanitizers plays them a few times slower: there the replay tool plays each once, and the
# test that plays them again for the links between levels is left to the normal build.
CAMPAIGN_RUNS = CampaignReplayTest
test-asan: build
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKORVEL_SANITIZE=ON -DKORVEL_BENCH=OFF \
	  -DKORVEL_ASSETS_FROM=$(CURDIR)/$(BUILD)/game $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && LP_NUM_THREADS=0 ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS) -LE fuzz \
	  -E "$(GENERATOR_RERUNS)|$(CAMPAIGN_RUNS)"

# The libFuzzer targets (clang), each run for FUZZ_SECONDS; not part of `make test`.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DKORVEL_FUZZ=ON -DKORVEL_BENCH=OFF -DKORVEL_FUZZ_SECONDS=$(FUZZ_SECONDS) $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target svg_path_fuzzer svg_document_fuzzer object_file_fuzzer \
	  replay_reader_fuzzer wav_sound_fuzzer ogg_sound_fuzzer picture_fuzzer
	cd $(FUZZ_BUILD) && ctest --output-on-failure -L fuzz

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
