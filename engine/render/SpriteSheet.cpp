/*
 * Packs the manifest's sprites into atlas pages and keeps the result in a cache file between runs.
 * LoadOrBuild tries the file first, accepting it only if its key matches the current definitions,
 * icon version, page size and scale. Otherwise Build lays the cells out on shelves, rasterises
 * bands of them as SVG on several threads, joins the bands into pages and sums the texels, and
 * SaveCache writes the result. Loading a cache brings in the header alone; ReadPage streams texels
 * in bands and checks their sum.
 */
#include "engine/render/SpriteSheet.h"

#include <SDL_image.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/IconSet.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSvg.h"

namespace eng {
namespace {

constexpr int kPad = 2; // transparent texels around each cell, so linear filtering never bleeds

// One cell to place. Build fills in the size first, then the packing sets page, x and y, which
// point at the picture itself, inside the padding.
struct Slot {
    const SpriteDef* def; // nullptr for the marker and white block
    int w, h;             // texels
    int page = 0, x = 0, y = 0;
    std::string special;
    float scale = 0; // texels per sprite pixel
};

// The stream reads svg's bytes in place, so the string must live until the load is done. The
// result is converted to RGBA32, the format of the pages, and belongs to the caller; null means
// failure.
SDL_Surface* Rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return out;
}

void Fill(SDL_Surface* s, SDL_Rect r, Uint8 cr, Uint8 cg, Uint8 cb) {
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, cr, cg, cb, 255));
}

// A flat magenta square with a dark cross: nobody mistakes it for art.
void DrawMarker(SDL_Surface* s, SDL_Rect r) {
    Fill(s, r, 30, 22, 38);
    SDL_Rect in{r.x + 2, r.y + 2, r.w - 4, r.h - 4};
    Fill(s, in, 255, 0, 220);
    int t = std::max(2, r.w / 10);
    // Each column gets one piece of both diagonals, t texels tall, cut off at the square's lower
    // edge so that the strokes stay inside the cell.
    for (int i = 0; i < in.w; ++i) {
        SDL_Rect a{in.x + i, in.y + i * in.h / in.w, 1, t};
        SDL_Rect b{in.x + in.w - 1 - i, in.y + i * in.h / in.w, 1, t};
        a.h = std::min(a.h, in.y + in.h - a.y);
        b.h = std::min(b.h, in.y + in.h - b.y);
        Fill(s, a, 30, 22, 38);
        Fill(s, b, 30, 22, 38);
    }
}

} // namespace

SpriteSheet::~SpriteSheet() { Clear(); }

// Frees the pages and empties the tables, but leaves cacheFile_, fromCache_, marker_ and white_
// for the caller to set.
void SpriteSheet::Clear() {
    for (SDL_Surface* p : pages_) SDL_FreeSurface(p);
    pages_.clear();
    sizes_.clear();
    sums_.clear();
    entries_.clear();
    missingIcons_.clear();
}

SpriteSheet& SpriteSheet::Default() { return ForTextureLimit(0); }

SpriteSheet& SpriteSheet::ForTextureLimit(int maxTextureSize) {
    int size = kPageSize;
    // Halving from 4096 with a limit of 3000, for example, gives 2048. Zero or less means no
    // limit, and halving stops once the size is 256 or below. Limits that end at the same size
    // share one sheet.
    if (maxTextureSize > 0)
        while (size > 256 && size > maxTextureSize) size /= 2;
    static std::mutex mu;
    // For the process, never destroyed: renderers may outlive main's locals.
    static auto* sheets = new std::map<int, SpriteSheet*>;
    // Held through LoadOrBuild as well, so a second caller waits for a finished sheet instead of
    // seeing a half-built one.
    std::lock_guard lock(mu);
    SpriteSheet*& sheet = (*sheets)[size];
    if (!sheet) {
        sheet = new SpriteSheet;
        std::string file = CacheFolder() + "/atlas-" + std::to_string(size) + ".bin";
        sheet->LoadOrBuild(SpriteLibrary::Default().manifest(), IconSet::DefaultPath(), file, size);
    }
    return *sheet;
}

namespace {

// Folds one word into the running hash; the arithmetic wraps at 64 bits. Keys and sums in cache
// files rest on these steps, so changing them makes existing files fail their checks.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v * 0x9E3779B97F4A7C15ull;
    h = (h << 29 | h >> 35) * 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
}

uint64_t HashBytes(uint64_t h, const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, b + i, 8);
        h = Mix(h, w);
    }
    // Starting from the length keeps string boundaries in the hash: "ab" gives the tail 0x026162,
    // and "ab" then "c" hashes differently from "a" then "bc".
    uint64_t tail = n;
    for (; i < n; ++i) tail = tail << 8 | b[i];
    return Mix(h, tail);
}

uint64_t HashString(uint64_t h, const std::string& s) { return HashBytes(h, s.data(), s.size()); }

// Rows hashed one by one, so a page read in bands sums the same as one read whole. Four
// independent lanes a row: one chain of multiplies would make the check cost more than the read.
uint64_t HashRows(uint64_t h, const Uint32* texels, int w, int rows, int pitchTexels) {
    // Only the w visible texels count; bytes up to the pitch are left out, so surfaces with
    // different row padding can sum the same.
    const size_t n = static_cast<size_t>(w) * 4;
    for (int r = 0; r < rows; ++r) {
        const auto* b = reinterpret_cast<const unsigned char*>(texels + static_cast<size_t>(r) * static_cast<size_t>(pitchTexels));
        uint64_t lane[4] = {h, h ^ 1, h ^ 2, h ^ 3};
        size_t i = 0;
        for (; i + 32 <= n; i += 32)
            for (int k = 0; k < 4; ++k) {
                uint64_t v;
                std::memcpy(&v, b + i + 8 * k, 8);
                lane[k] = Mix(lane[k], v);
            }
        // The lanes take 32 bytes, or 8 texels, at a time. A row of 10 texels leaves 8 bytes for
        // HashBytes.
        h = HashBytes(Mix(Mix(Mix(lane[0], lane[1]), lane[2]), lane[3]), b + i, n - i);
    }
    return h;
}

constexpr char kMagic[8] = {'T', 'C', 'A', 'T', 'L', 'A', 'S', '1'};
// Bumped whenever the drawing of sprites changes in a way their definitions do not show.
constexpr uint64_t kFormat = 4;

// Collects the cache header in memory, so that it can be summed before anything goes to disk.
class Writer {
public:
    void Raw(const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); }
    // Copies the value's bytes in the machine's own order. T must be a plain type, and Reader has
    // to fetch it with the same one.
    template <class T>
    void Put(T v) { Raw(&v, sizeof v); }
    void Str(const std::string& s) {
        // The length takes 16 bits, so a string must be shorter than 65536 bytes.
        Put(static_cast<uint16_t>(s.size()));
        Raw(s.data(), s.size());
    }
    void Entry(const SheetEntry& e) {
        Put<int32_t>(e.page);
        Put<int32_t>(e.rect.x), Put<int32_t>(e.rect.y), Put<int32_t>(e.rect.w), Put<int32_t>(e.rect.h);
    }
    std::string bytes;
};

// Reads what Writer wrote. The first short read clears ok for good, and later calls return zeros
// or empty strings without touching the file, so callers can check once after several reads.
class Reader {
public:
    explicit Reader(std::FILE* f) : f_(f) {}
    bool Raw(void* p, size_t n) {
        if (!ok || std::fread(p, 1, n, f_) != n) return ok = false;
        // Kept so that sum() covers the same bytes as the sum the writer stored.
        seen_.append(static_cast<const char*>(p), n);
        return true;
    }
    template <class T>
    T Get() {
        T v{};
        Raw(&v, sizeof v);
        return v;
    }
    std::string Str() {
        auto n = Get<uint16_t>();
        std::string s(n, '\0');
        Raw(s.data(), n);
        return s;
    }
    SheetEntry Entry() {
        SheetEntry e;
        e.page = Get<int32_t>();
        // The comma operator fixes the order of the four reads; as arguments of one function call
        // they could run in any order.
        e.rect.x = Get<int32_t>(), e.rect.y = Get<int32_t>(), e.rect.w = Get<int32_t>(), e.rect.h = Get<int32_t>();
        return e;
    }
    // Of everything read so far.
    uint64_t sum() const { return HashBytes(0, seen_.data(), seen_.size()); }
    bool ok = true;

private:
    std::FILE* f_;
    std::string seen_;
};

// unique_ptr skips the deleter for null, so a failed fopen needs no special case.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

std::string CacheFolder(const char* xdgCacheHome, const char* home) {
    // The XDG base-directory rules ignore a relative XDG_CACHE_HOME.
    if (xdgCacheHome && xdgCacheHome[0] == '/') return std::string(xdgCacheHome) + "/tilecrawl";
    // A null or empty home falls back to the working directory, giving ./.cache/tilecrawl.
    return std::string(home && *home ? home : ".") + "/.cache/tilecrawl";
}

std::string CacheFolder() { return CacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")); }

// Returns a text that changes when the icon set does. It searches the package.json beside the
// icons for the first "version" key and takes the quoted string after its colon, without parsing
// the JSON.
std::string IconPackageVersion(const std::string& iconsJson) {
    namespace fs = std::filesystem;
    std::ifstream in(fs::path(iconsJson).parent_path() / "package.json");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    size_t k = text.find("\"version\"");
    // A failed search yields npos, which passes through the remaining steps, so one test at the
    // end covers them all.
    size_t open = k == std::string::npos ? k : text.find('"', text.find(':', k));
    size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    if (close != std::string::npos) return text.substr(open + 1, close - open - 1);
    // Size and time stand in for the version. The error_code overloads do not throw when the icon
    // file is absent; they return fixed failure values.
    std::error_code ec;
    auto size = fs::file_size(iconsJson, ec);
    auto when = fs::last_write_time(iconsJson, ec).time_since_epoch().count();
    return "size " + std::to_string(size) + " time " + std::to_string(when);
}

// Hashes what decides the atlas's contents. Sprites go in manifest order, so reordering them
// changes the key too.
uint64_t AtlasKey(const SpriteManifest& manifest, const std::string& iconPackageVersion, int pageSize, float rasterScale) {
    uint64_t h = Mix(kFormat, static_cast<uint64_t>(pageSize));
    h = HashString(h, iconPackageVersion);
    h = HashBytes(h, &rasterScale, sizeof rasterScale);
    // Each sprite as it is drawn, with a stand-in icon: every field that shows is in the text.
    for (const SpriteDef& d : manifest.sprites()) {
        h = HashString(h, d.name);
        h = HashString(h, d.icon);
        // Position and id are zero because the key is needed before any layout exists.
        h = HashString(h, SpriteSvgFragment(d, d.icon.empty() ? "" : "M0 0Z", 0, 0, rasterScale, 0));
    }
    return h;
}

void SpriteSheet::LoadOrBuild(const SpriteManifest& manifest, const std::string& iconsJson, const std::string& cacheFile,
                              int pageSize) {
    auto t0 = std::chrono::steady_clock::now();
    auto ms = [&] {
        return std::to_string(static_cast<int>(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() * 1000));
    };
    // Set before LoadCache, which checks page sizes against pageLimit_. Only the manifest's
    // address is kept, so it must outlive the sheet; RebuildPixels reads it again later.
    manifest_ = &manifest;
    iconsJson_ = iconsJson;
    pageLimit_ = pageSize;
    const uint64_t key = AtlasKey(manifest, IconPackageVersion(iconsJson), pageSize, kRasterScale);
    std::string why;
    std::error_code ec;
    if (std::filesystem::exists(cacheFile, ec)) {
        if (LoadCache(cacheFile, key, why)) {
            buildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            Log::Info("Sprite atlas: " + std::to_string(manifest.sprites().size()) + " sprites on " +
                      std::to_string(sizes_.size()) + " page(s) from the cache in " + ms() + " ms");
            return;
        }
        Log::Info("Sprite atlas cache " + cacheFile + " " + why + "; rebuilding it");
    }
    // Only icons some sprite uses are asked for.
    std::set<std::string> wanted;
    for (auto& d : manifest.sprites())
        if (!d.icon.empty()) wanted.insert(d.icon);
    bool ok = false;
    {
        IconSet icons;
        // A manifest without icons succeeds without opening the icon file. If loading fails, the
        // sprites are still drawn, without their icons.
        ok = wanted.empty() || icons.Load(iconsJson, wanted);
        Build(manifest, ok ? &icons : nullptr, kRasterScale, pageSize);
    }
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    malloc_trim(0); // the icon set's text and the rasteriser's buffers are gone; give their pages back
#endif
    // Build sets manifest_ to null, so it has to be set again here.
    manifest_ = &manifest;
    iconsJson_ = iconsJson;
    // Without the icons the picture is not the one to keep.
    if (ok && SaveCache(cacheFile, key)) {
        // The name is kept only after a successful save, since a non-empty cacheFile_ is what lets
        // ReleasePixels drop the surfaces.
        cacheFile_ = cacheFile;
        key_ = key;
    }
    buildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    Log::Info("Sprite atlas: " + std::to_string(manifest.sprites().size()) + " sprites on " +
              std::to_string(sizes_.size()) + " page(s) in " + ms() + " ms");
}

// Reads the header and leaves the texels on disk. On false, why completes the log sentence that
// begins with the file's name.
bool SpriteSheet::LoadCache(const std::string& file, uint64_t key, std::string& why) {
    File f(std::fopen(file.c_str(), "rb"));
    if (!f) {
        why = "cannot be read";
        return false;
    }
    Reader in(f.get());
    char magic[8] = {};
    in.Raw(magic, 8);
    if (!in.ok || std::memcmp(magic, kMagic, 8) != 0) {
        why = "is not an atlas cache";
        return false;
    }
    // Compared before Clear, so a stale file leaves the sheet's contents untouched.
    if (in.Get<uint64_t>() != key) {
        why = "is out of date";
        return false;
    }
    Clear();
    auto fail = [&](const char* what) {
        Clear();
        why = what;
        return false;
    };
    rasterScale_ = in.Get<float>();
    auto pages = in.Get<uint32_t>();
    // Counts are checked before they drive a loop, so a damaged number cannot cause a huge read.
    if (!in.ok || pages == 0 || pages > 64) return fail("is damaged");
    uint64_t pixelBytes = 0;
    for (uint32_t p = 0; p < pages && in.ok; ++p) {
        // Braces evaluate their initialisers from left to right, so the width is read before the
        // height, as SaveCache writes them.
        SDL_Point size{in.Get<int32_t>(), in.Get<int32_t>()};
        sums_.push_back(in.Get<uint64_t>());
        if (size.x <= 0 || size.y <= 0 || size.x > pageLimit_ || size.y > pageLimit_) return fail("is damaged");
        sizes_.push_back(size);
        pixelBytes += static_cast<uint64_t>(size.x) * static_cast<uint64_t>(size.y) * 4;
    }
    // The page number is tested first because the later terms use it as an index into sizes_.
    auto inPage = [&](const SheetEntry& e) {
        return e.page >= 0 && e.page < static_cast<int>(pages) && e.rect.x >= 0 && e.rect.y >= 0 && e.rect.w >= 0 &&
               e.rect.h >= 0 && e.rect.x + e.rect.w <= sizes_[static_cast<size_t>(e.page)].x &&
               e.rect.y + e.rect.h <= sizes_[static_cast<size_t>(e.page)].y;
    };
    marker_ = in.Entry();
    white_ = in.Entry();
    auto entries = in.Get<uint32_t>();
    if (!in.ok || entries > 100000 || !inPage(marker_) || !inPage(white_)) return fail("is damaged");
    for (uint32_t i = 0; i < entries && in.ok; ++i) {
        std::string name = in.Str();
        SheetEntry e = in.Entry();
        if (!inPage(e)) return fail("is damaged");
        entries_[name] = e;
    }
    auto missing = in.Get<uint32_t>();
    for (uint32_t i = 0; i < missing && i < 100000 && in.ok; ++i) missingIcons_.push_back(in.Str());
    // Taken before the stored sum is read, because that read would add its own eight bytes to
    // seen_.
    uint64_t headerSum = in.sum();
    uint64_t stored = in.Get<uint64_t>();
    if (!in.ok || stored != headerSum) return fail("is damaged");
    long at = std::ftell(f.get());
    std::error_code ec;
    // The texels must fill the rest of the file exactly, which catches a cut-off file without
    // reading them. Their contents are checked page by page in ReadPage.
    if (at < 0 || std::filesystem::file_size(file, ec) != static_cast<uint64_t>(at) + pixelBytes)
        return fail("is damaged (its size is wrong)");
    pixelsAt_ = at;
    cacheFile_ = file;
    key_ = key;
    fromCache_ = true;
    return true;
}

// Field order and types must match LoadCache. Magic, key, scale and page count take 24 bytes and
// each page 16, so with one page the marker's entry starts at byte 40.
bool SpriteSheet::SaveCache(const std::string& file, uint64_t key) const {
    Writer w;
    w.Raw(kMagic, 8);
    w.Put<uint64_t>(key);
    w.Put<float>(rasterScale_);
    w.Put<uint32_t>(static_cast<uint32_t>(sizes_.size()));
    for (size_t p = 0; p < sizes_.size(); ++p) {
        w.Put<int32_t>(sizes_[p].x);
        w.Put<int32_t>(sizes_[p].y);
        w.Put<uint64_t>(sums_[p]);
    }
    w.Entry(marker_);
    w.Entry(white_);
    w.Put<uint32_t>(static_cast<uint32_t>(entries_.size()));
    for (auto& [name, e] : entries_) {
        w.Str(name);
        w.Entry(e);
    }
    w.Put<uint32_t>(static_cast<uint32_t>(missingIcons_.size()));
    for (auto& n : missingIcons_) w.Str(n);
    uint64_t sum = HashBytes(0, w.bytes.data(), w.bytes.size());
    w.Put<uint64_t>(sum);

    namespace fs = std::filesystem;
    // A folder that cannot be created is not handled here; the fopen below then fails and is
    // reported.
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    // A name of its own, so that two games starting at once never write into one file.
    std::string tmp = file + "." + std::to_string(::getpid()) + ".tmp";
    bool ok = false;
    {
        File out(std::fopen(tmp.c_str(), "wb"));
        ok = out && std::fwrite(w.bytes.data(), 1, w.bytes.size(), out.get()) == w.bytes.size();
        for (size_t p = 0; ok && p < pages_.size(); ++p) {
            SDL_Surface* s = pages_[p];
            // Rows go out one by one without the pitch's padding, since LoadCache expects exactly
            // width x height x 4 bytes a page.
            for (int y = 0; ok && y < s->h; ++y)
                ok = std::fwrite(static_cast<const char*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch), 4,
                                 static_cast<size_t>(s->w), out.get()) == static_cast<size_t>(s->w);
        }
        // Flushed here because FileCloser ignores fclose's result; a full disk must show before
        // the rename replaces the old file.
        ok = ok && std::fflush(out.get()) == 0;
    }
    // Readers see the old file or the whole new one, never a part; a torn write shows in the sums.
    if (ok) ok = std::rename(tmp.c_str(), file.c_str()) == 0;
    if (!ok) {
        fs::remove(tmp, ec);
        Log::Warning("Sprite atlas cache " + file + " cannot be written; the atlas is built at every start");
    }
    return ok;
}

SDL_Point SpriteSheet::pageSize(int page) const {
    // An unknown page gives 1 x 1 rather than zero, so dividing by the size stays defined.
    if (page < 0 || page >= static_cast<int>(sizes_.size())) return {1, 1};
    return sizes_[static_cast<size_t>(page)];
}

// Null for a page number out of range, and also when the sheet came from the cache or its surfaces
// were released.
SDL_Surface* SpriteSheet::pagePixels(int page) const {
    return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(page)] : nullptr;
}

// Hands the page to sink from top to bottom. The sum is known only after the last band, so false
// can follow bands already delivered, and the caller must then discard them.
bool SpriteSheet::ReadPage(int page, const BandSink& sink) const {
    if (page < 0 || page >= pageCount()) return false;
    if (SDL_Surface* s = pagePixels(page)) {
        // A page in memory goes out as a single band; the last argument is the row pitch in
        // texels, not bytes.
        sink(0, s->h, static_cast<const Uint32*>(s->pixels), s->pitch / 4);
        return true;
    }
    if (cacheFile_.empty()) return false;
    File f(std::fopen(cacheFile_.c_str(), "rb"));
    long offset = pixelsAt_;
    // Pages lie back to back, so the sizes of the earlier ones add up to the offset.
    for (int p = 0; p < page; ++p) offset += static_cast<long>(sizes_[static_cast<size_t>(p)].x) * sizes_[static_cast<size_t>(p)].y * 4;
    if (!f || std::fseek(f.get(), offset, SEEK_SET) != 0) return false;
    const SDL_Point size = sizes_[static_cast<size_t>(page)];
    // Bands of about a megabyte: the whole page is never held twice.
    const int band = std::max(1, (1 << 20) / (size.x * 4));
    // Cache-line aligned: the kernel copies into a misaligned buffer several times slower.
    const size_t bytes = (static_cast<size_t>(band) * static_cast<size_t>(size.x) * 4 + 63) / 64 * 64;
    // aligned_alloc wants a size that is a multiple of the alignment, hence the rounding above,
    // and its memory is returned with free. A page 2048 texels wide gets bands of 128 rows.
    std::unique_ptr<Uint32, decltype(&std::free)> buf(static_cast<Uint32*>(std::aligned_alloc(64, bytes)), &std::free);
    if (!buf) return false;
    uint64_t sum = 0;
    for (int y = 0; y < size.y; y += band) {
        int rows = std::min(band, size.y - y);
        size_t n = static_cast<size_t>(rows) * static_cast<size_t>(size.x);
        if (std::fread(buf.get(), 4, n, f.get()) != n) return false;
        // The sum carries over from band to band, ending at the value Build got from the whole
        // page.
        sum = HashRows(sum, buf.get(), size.x, rows, size.x);
        sink(y, rows, buf.get(), size.x);
    }
    return sum == sums_[static_cast<size_t>(page)];
}

void SpriteSheet::ReleasePixels() {
    // Without a cache file the surfaces are the only copy of the texels, so they stay.
    if (cacheFile_.empty()) return;
    for (SDL_Surface* p : pages_) SDL_FreeSurface(p);
    pages_.clear();
}

// Builds the pages anew in the same sheet object after the cache proved damaged. It does nothing
// until a manifest has been set.
void SpriteSheet::RebuildPixels() {
    if (!manifest_) return;
    Log::Info("Sprite atlas cache " + cacheFile_ + " is damaged; rebuilding it");
    // Build clears cacheFile_ and manifest_, so both are held in locals and put back afterwards.
    std::string file = cacheFile_;
    const SpriteManifest& manifest = *manifest_;
    std::string icons = iconsJson_;
    cacheFile_.clear();
    fromCache_ = false;
    std::set<std::string> wanted;
    for (auto& d : manifest.sprites())
        if (!d.icon.empty()) wanted.insert(d.icon);
    IconSet set;
    bool ok = wanted.empty() || set.Load(icons, wanted);
    Build(manifest, ok ? &set : nullptr, rasterScale_, pageLimit_);
    manifest_ = &manifest;
    iconsJson_ = icons;
    // key_ still fits, as the manifest and page limit are the ones it was made from.
    if (ok && !file.empty() && SaveCache(file, key_)) cacheFile_ = file;
}

// Runs in fixed stages: size the cells, pack them, group shelves into bands, rasterise, join the
// pages, then record entries and sums. Icons may be null; sprites that name one are then listed in
// missingIcons_.
void SpriteSheet::Build(const SpriteManifest& manifest, const IconSet* icons, float rasterScale, int pageSize) {
    auto t0 = std::chrono::steady_clock::now();
    Clear();
    manifest_ = nullptr;
    cacheFile_.clear();
    fromCache_ = false;
    rasterScale_ = rasterScale;
    pageLimit_ = pageSize;
    std::vector<Slot> slots;
    const int markerTexels = static_cast<int>(std::ceil(SpriteLibrary::kMarkerPixels * rasterScale));
    slots.push_back({nullptr, markerTexels, markerTexels, 0, 0, 0, "marker", rasterScale});
    slots.push_back({nullptr, 4, 4, 0, 0, 0, "white", rasterScale});
    // The largest picture a page can hold beside its padding: 2044 texels on a page of 2048.
    const float fit = static_cast<float>(pageSize - 2 * kPad);
    for (auto& d : manifest.sprites()) {
        // A sprite larger than a page is rasterised more coarsely rather than left out; it still draws at its size.
        float scale = rasterScale;
        float largest = static_cast<float>(std::max(d.width, d.height)) * scale;
        if (largest > fit) {
            scale *= fit / largest;
            Log::Warning("Sprite '" + d.name + "' is larger than an atlas page; it is rasterised at reduced detail");
        }
        // Rounding up could pass the limit by one after the scale was reduced to fit, so the size
        // is capped as well.
        int w = std::min(static_cast<int>(fit), static_cast<int>(std::ceil(static_cast<float>(d.width) * scale)));
        int h = std::min(static_cast<int>(fit), static_cast<int>(std::ceil(static_cast<float>(d.height) * scale)));
        slots.push_back({&d, w, h, 0, 0, 0, "", scale});
    }
    // Shelf packing, tallest first; a page grows only as tall as its shelves.
    std::vector<Slot*> order;
    // The pointers hold because slots gets no more elements from here on.
    for (auto& sl : slots) order.push_back(&sl);
    // Stable, so cells of equal height keep their manifest order and the same input gives the same
    // layout.
    std::stable_sort(order.begin(), order.end(), [](Slot* a, Slot* b) { return a->h > b->h; });
    struct Shelf {
        int page, top, height;
    };
    std::vector<Shelf> shelves;
    std::vector<int> pageHeights{0};
    // What shelves leave unused: their right ends, and the room under a cell shorter than its
    // shelf. Later (shorter) cells go there first, so pages grow less tall.
    struct Free {
        int page, x, y, w, h;
    };
    std::vector<Free> frees;
    int page = 0, x = 0, y = 0, shelf = 0;
    for (Slot* sl : order) {
        int cw = sl->w + 2 * kPad, ch = sl->h + 2 * kPad;
        Free* room = nullptr;
        // Picks the smallest free room by area that takes the cell, keeping larger ones for cells
        // that need them.
        for (Free& f : frees)
            if (f.w >= cw && f.h >= ch && (!room || f.w * f.h < room->w * room->h)) room = &f;
        if (room) {
            // Copied first, since its place in frees is overwritten and the vector may move when
            // it grows.
            const Free f = *room;
            *room = frees.back();
            frees.pop_back();
            sl->page = f.page;
            sl->x = f.x + kPad;
            sl->y = f.y + kPad;
            // A cell of 88 x 88 in a room of 200 x 100 leaves 112 x 88 to its right and 200 x 12
            // below; the two never overlap.
            if (f.w > cw) frees.push_back({f.page, f.x + cw, f.y, f.w - cw, ch});
            if (f.h > ch) frees.push_back({f.page, f.x, f.y + ch, f.w, f.h - ch});
            continue;
        }
        if (x + cw > pageSize) {
            // The shelf's right end stays usable at the shelf's full height.
            if (x < pageSize) frees.push_back({page, x, y, pageSize - x, shelf});
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // Heights never rise along the order, so a cell joining an open shelf fits below y; only a
        // new shelf can run off the page.
        if (y + ch > pageSize) {
            ++page;
            pageHeights.push_back(0);
            x = y = shelf = 0;
        }
        if (x == 0) shelves.push_back({page, y, 0});
        shelves.back().height = std::max(shelves.back().height, ch);
        sl->page = page;
        sl->x = x + kPad;
        sl->y = y + kPad;
        // A cell shorter than its shelf leaves the strip beneath it free.
        if (shelf > ch) frees.push_back({page, x, y + ch, cw, shelf - ch});
        x += cw;
        shelf = std::max(shelf, ch);
        pageHeights[static_cast<size_t>(page)] = std::max(pageHeights[static_cast<size_t>(page)], y + ch);
    }
    // Bands of whole shelves rasterise side by side, one thread each, and are copied into their page.
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // Consecutive shelves of one page, drawn as one SVG document. The surface is owned here until
    // it has been copied and freed.
    struct Band {
        int page, top, height;
        std::string doc;
        SDL_Surface* pixels = nullptr;
    };
    std::vector<Band> bands;
    int total = 0;
    for (int h : pageHeights) total += h;
    // A total height of 4096 over 8 threads gives a target of 513 rows; small atlases are not cut
    // into bands finer than 64.
    const int bandTarget = std::max(64, total / threads + 1);
    for (const Shelf& sh : shelves) {
        // Bands end only between shelves, so no sprite is split over two of them. The last shelf
        // added may carry a band past the target.
        if (bands.empty() || bands.back().page != sh.page || bands.back().height >= bandTarget)
            bands.push_back({sh.page, sh.top, 0, {}, nullptr});
        bands.back().height = sh.top + sh.height - bands.back().top;
    }
    // Cells placed in free rooms still lie within a shelf, so their top row is enough to find the
    // band.
    auto bandOf = [&](const Slot& sl) {
        for (size_t b = 0; b < bands.size(); ++b)
            if (bands[b].page == sl.page && sl.y >= bands[b].top && sl.y < bands[b].top + bands[b].height) return b;
        return size_t(0);
    };
    int id = 0;
    for (auto& sl : slots) {
        if (!sl.def) continue;
        std::string iconPath;
        if (!sl.def->icon.empty()) {
            const std::string* ip = icons ? icons->Path(sl.def->icon) : nullptr;
            if (ip)
                iconPath = *ip;
            else
                missingIcons_.push_back(sl.def->name);
        }
        Band& b = bands[bandOf(sl)];
        // The band is rasterised as a picture of its own, so y counts from the band's top, while x
        // is the page's.
        b.doc += SpriteSvgFragment(*sl.def, iconPath, static_cast<float>(sl.x), static_cast<float>(sl.y - b.top), sl.scale, id++);
    }
    for (auto& n : missingIcons_) Log::Warning("Sprite '" + n + "': its icon is not in the icon set");
    {
        std::vector<std::thread> workers;
        // Each worker claims the next index, so a band is written by one thread only and needs no
        // lock. The joins below make the surfaces visible to this thread.
        std::atomic<size_t> next{0};
        for (int t = 0; t < std::min(threads, static_cast<int>(bands.size())); ++t)
            workers.emplace_back([&] {
                for (size_t b; (b = next.fetch_add(1)) < bands.size();)
                    if (!bands[b].doc.empty())
                        bands[b].pixels = Rasterise(SvgPage(pageSize, bands[b].height, bands[b].doc), pageSize, bands[b].height);
            });
        for (auto& w : workers) w.join();
    }
    for (size_t p = 0; p < pageHeights.size(); ++p) {
        int h = std::max(8, pageHeights[p]);
        pages_.push_back(SDL_CreateRGBSurfaceWithFormat(0, pageSize, h, 32, SDL_PIXELFORMAT_RGBA32));
        sizes_.push_back({pageSize, h});
    }
    for (Band& b : bands) {
        if (!b.pixels) {
            // A band holding only the marker or the white block has no document and is no error.
            if (!b.doc.empty()) Log::Error(std::string("Sprite atlas band could not be rasterised: ") + IMG_GetError());
            continue;
        }
        // Without this the blit would blend half-clear texels with the empty page instead of
        // copying colour and alpha unchanged.
        SDL_SetSurfaceBlendMode(b.pixels, SDL_BLENDMODE_NONE);
        SDL_Rect to{0, b.top, pageSize, b.height};
        SDL_BlitSurface(b.pixels, nullptr, pages_[static_cast<size_t>(b.page)], &to);
        SDL_FreeSurface(b.pixels);
    }
    // The marker and white block are painted after the blits, because a band covers the full page
    // width and would wipe them out.
    for (auto& sl : slots) {
        SheetEntry e{sl.page, {sl.x, sl.y, sl.w, sl.h}};
        if (sl.special == "marker") {
            marker_ = e;
            DrawMarker(pages_[static_cast<size_t>(sl.page)], e.rect);
        } else if (sl.special == "white") {
            white_ = e;
            // One texel of the padding is filled too, making 6 x 6 white, so that filtering at the
            // block's edge still finds white.
            SDL_Rect r{e.rect.x - 1, e.rect.y - 1, e.rect.w + 2, e.rect.h + 2};
            Fill(pages_[static_cast<size_t>(sl.page)], r, 255, 255, 255);
        } else {
            entries_[sl.def->name] = e;
        }
    }
    // Summed last, once the marker and white block are in, so the sums match the texels SaveCache
    // writes.
    for (SDL_Surface* pg : pages_)
        sums_.push_back(HashRows(0, static_cast<const Uint32*>(pg->pixels), pg->w, pg->h, pg->pitch / 4));
    buildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The pointer leads into entries_, which Clear empties, so it must not be kept across a rebuild.
const SheetEntry* SpriteSheet::Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

} // namespace eng
