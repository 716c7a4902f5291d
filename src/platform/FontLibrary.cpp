#include "platform/FontLibrary.h"
#include "platform/Pango.h"

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

namespace {

// Bold asked of a face that has none: fontconfig marks the match for
// synthetic emboldening, which the cairo renderer carries out.
constexpr const char* kSyntheticBold = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="font">
    <test target="pattern" name="weight" compare="more_eq"><const>semibold</const></test>
    <test target="font" name="weight" compare="less_eq"><const>medium</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>
)";

// Work on the library started ahead on a thread of its own. Never
// destroyed: the work may still run while the program exits.
struct Ahead {
    std::atomic<bool> running{false};
    std::mutex mutex;
    std::condition_variable ended;
};

Ahead& ahead() {
    static Ahead* a = new Ahead;
    return *a;
}

thread_local bool t_aheadThread = false;

// Any use of the library but the work's own waits for the work to end.
void awaitAhead() {
    Ahead& a = ahead();
    if (t_aheadThread || !a.running.load(std::memory_order_acquire)) return;
    std::unique_lock lock(a.mutex);
    a.ended.wait(lock, [&] { return !a.running.load(std::memory_order_acquire); });
}

// The fonts' setup (fontconfig's, registering needs no more) and the font
// map over it, made at the first layout: it needs the text engine, which is
// loaded then (or ahead).
struct State {
    FcConfig* config = nullptr;
    PangoFontMap* fontMap = nullptr;
    PangoContext* context = nullptr;
    std::vector<FontLibrary::Face> faces;
};

// Never destroyed: work started ahead may still use it while the program
// exits.
State& state() {
    awaitAhead();
    static State& s = *new State;
    if (!s.config) {
        s.config = FcConfigCreate();
        if (!FcConfigParseAndLoadFromMemory(s.config, reinterpret_cast<const FcChar8*>(kSyntheticBold),
                                            FcTrue))
            std::fprintf(stderr, "fonts: synthetic bold rule not loaded\n");
        // Ours is the process's only setup: a font map starts fontconfig on
        // a thread of its own, which would otherwise read the system's
        // configuration and font caches that we never use.
        FcConfigSetCurrent(s.config);
    }
    return s;
}

State& withFontMap() {
    State& s = state();
    if (!s.fontMap) {
        const Pango& p = pango();
        s.fontMap = p.pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        p.pango_fc_font_map_set_config(reinterpret_cast<PangoFcFontMap*>(s.fontMap), s.config);
        s.context = p.pango_font_map_create_context(s.fontMap);
        // Grey anti-aliasing, light hinting and whole-pixel advances keep
        // small pixel sizes crisp and line widths whole numbers.
        cairo_font_options_t* opts = cairo_font_options_create();
        cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_ON);
        p.pango_cairo_context_set_font_options(s.context, opts);
        cairo_font_options_destroy(opts);
        p.pango_context_set_round_glyph_positions(s.context, TRUE);
    }
    return s;
}

std::string executableDirectory() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

int pangoWeight(int fcWeight) {
    int w = FcWeightToOpenType(fcWeight);
    return w > 0 ? w : 400;
}

} // namespace

void FontLibrary::prepareAhead(std::function<void()> work) {
    Ahead& a = ahead();
    awaitAhead();
    a.running.store(true, std::memory_order_release);
    std::thread([work = std::move(work)] {
        t_aheadThread = true;
        try {
            work();
        } catch (...) {
            // What failed here fails again, and is reported, where the
            // program asks for it itself.
        }
        Ahead& done = ahead();
        {
            std::lock_guard lock(done.mutex);
            done.running.store(false, std::memory_order_release);
        }
        done.ended.notify_all();
    }).detach();
}

std::string FontLibrary::fontsDirectory() {
    static const std::string dir = [] {
        std::filesystem::path base = executableDirectory();
        if (base.empty()) return std::string();
        for (int up = 0; up < 2; ++up) {
            std::error_code ec;
            auto candidate = base / "data" / "fonts";
            if (std::filesystem::is_directory(candidate, ec)) return candidate.string();
            base = base.parent_path();
        }
        return std::string();
    }();
    return dir;
}

bool FontLibrary::registerFont(const std::string& name, const std::string& fileName) {
    State& s = state();
    std::filesystem::path path(fileName);
    if (path.is_relative()) {
        std::string dir = fontsDirectory();
        if (dir.empty()) {
            std::fprintf(stderr, "fonts: no data/fonts folder next to the program for %s\n",
                         fileName.c_str());
            return false;
        }
        path = std::filesystem::path(dir) / path;
    }
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(path, ec);
    std::string file = ec ? path.string() : canonical.string();

    for (const Face& f : s.faces) {
        if (f.name == name) {
            if (f.file == file) return true;
            std::fprintf(stderr, "fonts: %s is already registered with another file\n", name.c_str());
            return false;
        }
    }

    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count);
    if (!pattern) {
        std::fprintf(stderr, "fonts: cannot read %s\n", file.c_str());
        return false;
    }
    Face face;
    face.name = name;
    face.file = file;
    FcChar8* family = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch)
        face.family = reinterpret_cast<const char*>(family);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
    face.weight = pangoWeight(weight);
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
    face.italic = slant != FC_SLANT_ROMAN;
    FcPatternDestroy(pattern);
    if (face.family.empty()) {
        std::fprintf(stderr, "fonts: %s has no family name\n", file.c_str());
        return false;
    }

    bool known = false;
    for (const Face& f : s.faces)
        known = known || f.file == file;
    if (!known && !FcConfigAppFontAddFile(s.config, reinterpret_cast<const FcChar8*>(file.c_str()))) {
        std::fprintf(stderr, "fonts: cannot add %s\n", file.c_str());
        return false;
    }
    s.faces.push_back(face);
    applyFontChange();
    return true;
}

void FontLibrary::applyFontChange() {
    // A font map made later reads the setup as it is then.
    State& s = state();
    if (!s.fontMap) return;
    pango().pango_fc_font_map_config_changed(reinterpret_cast<PangoFcFontMap*>(s.fontMap));
    pango().pango_context_changed(s.context);
}

std::optional<FontLibrary::Face> FontLibrary::face(const std::string& name) {
    for (const Face& f : state().faces)
        if (f.name == name) return f;
    return std::nullopt;
}

std::vector<FontLibrary::Face> FontLibrary::faces() {
    return state().faces;
}

PangoFontDescription* FontLibrary::describe(const std::string& name, double pixelSize, bool bold,
                                            bool italic) {
    const Pango& p = pango();
    PangoFontDescription* desc = p.pango_font_description_new();
    auto f = face(name);
    int weight = 400;
    if (f) {
        p.pango_font_description_set_family(desc, f->family.c_str());
        weight = f->weight;
        italic = italic || f->italic;
    } else {
        p.pango_font_description_set_family(desc, name.c_str());
    }
    if (bold && weight < 700) weight = 700;
    p.pango_font_description_set_weight(desc, static_cast<PangoWeight>(weight));
    p.pango_font_description_set_style(desc, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    p.pango_font_description_set_absolute_size(desc, pixelSize * PANGO_SCALE);
    return desc;
}

std::string FontLibrary::resolveFile(const std::string& name, bool bold) {
    const Pango& p = pango();
    State& s = withFontMap();
    PangoFontDescription* desc = describe(name, 12, bold);
    PangoFont* font = p.pango_font_map_load_font(s.fontMap, s.context, desc);
    p.pango_font_description_free(desc);
    std::string file;
    if (font &&
        p.g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(font), p.pango_fc_font_get_type())) {
        FcPattern* pattern = p.pango_fc_font_get_pattern(reinterpret_cast<PangoFcFont*>(font));
        FcChar8* f = nullptr;
        if (pattern && FcPatternGetString(pattern, FC_FILE, 0, &f) == FcResultMatch)
            file = reinterpret_cast<const char*>(f);
    }
    if (font) p.g_object_unref(font);
    return file;
}

void FontLibrary::warmUp(const std::string& name) {
    const Pango& p = pango();
    PangoLayout* layout = p.pango_layout_new(context());
    PangoFontDescription* desc = describe(name, 16);
    p.pango_layout_set_font_description(layout, desc);
    p.pango_font_description_free(desc);
    p.pango_layout_set_text(layout, "Aa", -1);
    int width = 0, height = 0;
    p.pango_layout_get_pixel_size(layout, &width, &height);
    p.g_object_unref(layout);
}

PangoFontMap* FontLibrary::fontMap() {
    return withFontMap().fontMap;
}

PangoContext* FontLibrary::context() {
    return withFontMap().context;
}

} // namespace platform

#if defined(__SANITIZE_ADDRESS__)
// fontconfig links its font sets through offset-encoded pointers, which the
// leak checker cannot follow; what it reports there is held, not lost.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
