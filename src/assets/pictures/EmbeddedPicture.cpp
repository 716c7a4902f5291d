#include "assets/pictures/EmbeddedPicture.h"

#include "platform/EmbeddedText.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace dv {

namespace {

// The decodes asked for ahead, until a class takes them. Never destroyed: a
// decode may still run while the program exits.
struct Ahead {
    struct Item {
        const unsigned char* bytes;
        bool done = false;
        platform::BitmapPtr bitmap;
    };
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<Item> items;
};

Ahead& ahead() {
    static Ahead* a = new Ahead;
    return *a;
}

// The decode of these bytes asked for ahead; end() when none. The caller
// holds the mutex.
std::vector<Ahead::Item>::iterator itemOf(Ahead& a, const unsigned char* bytes) {
    return std::find_if(a.items.begin(), a.items.end(),
                        [&](const Ahead::Item& item) { return item.bytes == bytes; });
}

// The pixels decoded ahead from these bytes, once their decode is done; none
// when none was asked for.
std::optional<platform::BitmapPtr> takeAhead(std::span<const unsigned char> png) {
    Ahead& a = ahead();
    std::unique_lock lock(a.mutex);
    if (itemOf(a, png.data()) == a.items.end()) return std::nullopt;
    a.ready.wait(lock, [&] { return itemOf(a, png.data())->done; });
    auto it = itemOf(a, png.data());
    platform::BitmapPtr bitmap = std::move(it->bitmap);
    a.items.erase(it);
    return bitmap;
}

} // namespace

platform::BitmapPtr EmbeddedPicture::decode(std::span<const unsigned char> png) {
    return platform::Bitmap::loadPng(png.data(), png.size());
}

void EmbeddedPicture::decodeAhead(std::initializer_list<std::span<const unsigned char>> pngs) {
    std::vector<std::span<const unsigned char>> jobs;
    {
        Ahead& a = ahead();
        std::lock_guard lock(a.mutex);
        for (auto png : pngs) {
            if (itemOf(a, png.data()) != a.items.end()) continue;
            a.items.push_back({png.data()});
            jobs.push_back(png);
        }
    }
    if (jobs.empty()) return;
    std::thread([jobs = std::move(jobs)] {
        for (auto png : jobs) {
            platform::BitmapPtr bitmap = decode(png);
            Ahead& a = ahead();
            std::lock_guard lock(a.mutex);
            // Only a taker that saw it done erases the item.
            const auto it = itemOf(a, png.data());
            it->bitmap = std::move(bitmap);
            it->done = true;
            a.ready.notify_all();
        }
    }).detach();
}

mirel::MrlImageClass EmbeddedPicture::imageClass(const std::string& name,
                                                 std::span<const unsigned char> png) {
    auto decoded = std::make_shared<platform::BitmapPtr>();
    return {name, [decoded, png]() -> platform::BitmapPtr {
                if (!*decoded) {
                    auto early = takeAhead(png);
                    *decoded = early ? std::move(*early) : decode(png);
                    // Kept for the run; its memory may go while no sprite
                    // shows it, as the bytes decode to it again.
                    if (*decoded) (*decoded)->keepRemakeable([png] { return decode(png); });
                }
                return *decoded ? (*decoded)->clone() : nullptr;
            }};
}

std::string_view EmbeddedPicture::manifest() {
    return platform::embeddedText(art_manifest);
}

} // namespace dv
