// Writes the program's tracks and effects as WAV files, or prints their
// figures:
//   synth --wav DIR [CLASS...]    (DIR is made if it is missing)
//   synth --stats [CLASS...]
// (band: the share of the energy between 300 Hz and 8 kHz; bass: below 250 Hz)
// CLASS is a class name without its package ("MenuTheme"); none means all.
#include "assets/sound/SoundCatalogue.h"
#include "assets/sound/SoundStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void put32(std::ofstream& o, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        o.put(char((v >> (8 * i)) & 0xFF));
}
void put16(std::ofstream& o, uint16_t v) {
    o.put(char(v & 0xFF));
    o.put(char(v >> 8));
}

bool writeWav(const std::string& path, const platform::AudioData& d) {
    std::ofstream o(path, std::ios::binary);
    uint32_t bytes = uint32_t(d.samples.size() * 2);
    o.write("RIFF", 4);
    put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);
    put16(o, 1);
    put32(o, uint32_t(d.rate));
    put32(o, uint32_t(d.rate * 2));
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, bytes);
    for (int16_t s : d.samples)
        put16(o, uint16_t(s));
    // The last bytes reach the file only on closing, where a full disk shows.
    o.close();
    return bool(o);
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    int first = 2;
    std::string dir;
    if (mode == "--wav" && argc > 2) {
        dir = argv[2];
        first = 3;
    } else if (mode != "--stats") {
        std::fprintf(stderr, "usage: synth --wav DIR [CLASS...] | synth --stats [CLASS...]\n");
        return 2;
    }
    if (!dir.empty()) {
        // The folder is made if need be, with the folders above it.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "cannot make the folder %s: %s\n", dir.c_str(), ec.message().c_str());
            return 1;
        }
    }
    std::vector<std::string> wanted(argv + first, argv + argc);
    std::printf("%-18s %5s %8s %6s %6s %6s %8s %8s %8s %6s %6s %7s\n", "class", "kind", "ms", "peak", "rms",
                "dB", "dc", "seam", "local", "band", "bass", "render");
    double totalMs = 0;
    int failures = 0;
    for (const auto& e : dv::SoundCatalogue::all()) {
        std::string shortName = e.type->name().substr(3);
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), shortName) == wanted.end()) continue;
        auto t0 = std::chrono::steady_clock::now();
        std::shared_ptr<platform::AudioData> data;
        try {
            data = dv::SoundCatalogue::render(e.type->name(), e.score);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "%s: %s\n", shortName.c_str(), ex.what());
            ++failures;
            continue;
        }
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        totalMs += ms;
        auto s = dv::SoundStats::of(*data);
        std::printf("%-18s %5s %8.1f %6.3f %6.3f %6.1f %8.5f %8.5f %8.5f %5.0f%% %5.0f%% %6.1fms\n",
                    shortName.c_str(), e.music ? "loop" : "once", s.lengthMs, s.peak, s.rms,
                    20 * std::log10(std::max(s.rms, 1e-9)), s.dc, s.seamJump, s.seamLocalStep,
                    100 * s.speakerShare, 100 * s.bassShare, ms);
        if (!dir.empty() && !writeWav(dir + "/" + shortName + ".wav", *data)) {
            std::fprintf(stderr, "cannot write %s/%s.wav\n", dir.c_str(), shortName.c_str());
            ++failures;
        }
    }
    std::printf("rendered in %.1f ms\n", totalMs);
    return failures ? 1 : 0;
}
