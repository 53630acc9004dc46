#include "platform/gfx/FontFaces.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace {
constexpr const char* kRegularFallback = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kBoldFallback = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Asks fontconfig for the family; only an exact family match counts, since a substitute font
// would lack the Hangul and Kana glyphs.
std::optional<FontFaces::FaceFile> Lookup(const char* family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFaces::FaceFile> found;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0, weight = 0;
    // Fontconfig returns its nearest match even when the family is absent, hence the name
    // comparison. Both strings belong to match, so the path is copied into face before match is
    // destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        std::string(reinterpret_cast<const char*>(matchedFamily)) == family) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FontFaces::FaceFile face{reinterpret_cast<const char*>(file), index, false};
        if (bold && weight < FC_WEIGHT_DEMIBOLD) face.syntheticBold = true;
        // A regular request that matched a heavier face is given an empty path, which fails Exists
        // and sends Resolve to the fallback files.
        if (!bold && weight > FC_WEIGHT_MEDIUM) face = {};
        if (Exists(face.path)) found = face;
    }
    FcPatternDestroy(match);
    return found;
}

// Without the CJK collection: any installed font, preferring one that covers the game's Latin,
// Hangul and Kana texts (fontconfig ranks by coverage of the asked characters).
std::optional<FontFaces::FaceFile> AnyCoveringFont() {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* chars = FcCharSetCreate();
    for (const FcChar32 c : {FcChar32{'A'}, FcChar32{'a'}, FcChar32{'0'}, FcChar32{0xAC00}, FcChar32{0x3042},
                             FcChar32{0x30A2}, FcChar32{0x4E00}})
        FcCharSetAddChar(chars, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcCharSetDestroy(chars);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFaces::FaceFile> found;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FontFaces::FaceFile face{reinterpret_cast<const char*>(file), index, false};
        if (Exists(face.path)) found = face;
    }
    FcPatternDestroy(match);
    return found;
}

FontFaces::FaceFile Resolve(FontId font, bool bold, bool useFontconfig) {
    const char* family = font == FontId::Japanese ? "Noto Sans CJK JP" : "Noto Sans CJK KR";
    if (useFontconfig)
        if (auto face = Lookup(family, bold)) return *face;
    // The collection's face order: 0 Japanese, 1 Korean.
    const int index = font == FontId::Japanese ? 0 : 1;
    if (bold && Exists(kBoldFallback)) return {kBoldFallback, index, false};
    if (Exists(kRegularFallback)) return {kRegularFallback, index, bold};
    if (useFontconfig)
        if (auto face = AnyCoveringFont()) {
            face->syntheticBold = bold;
            return *face;
        }
    return {};
}

// Said once per run: which font stands in, or that texts cannot be drawn.
void ReportFallback(const FontFaces::FaceFile& chosen) {
    if (chosen.path == kRegularFallback || chosen.path == kBoldFallback) return;
    if (chosen.path.find("NotoSansCJK") != std::string::npos) return;
    if (chosen.path.empty())
        std::fprintf(stderr,
                     "keyfall: no usable font (looked for Noto Sans CJK and %s); texts are not drawn\n",
                     kRegularFallback);
    else
        std::fprintf(stderr, "keyfall: Noto Sans CJK not found (%s); using %s, some texts may lack glyphs\n",
                     kRegularFallback, chosen.path.c_str());
}

struct OpenFace {
    TTF_Font* font = nullptr;
    int size = 0;
};

// A font file mapped read-only. Glyphs are loaded again after every size change, and read through a
// file handle each load is a seek and a read; from the mapping it is a copy of pages the kernel
// shares with every other reader of the font, resident only as far as they are touched.
struct MappedFile {
    void* data = MAP_FAILED;
    size_t size = 0;

    explicit MappedFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            size = static_cast<size_t>(st.st_size);
            data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data != MAP_FAILED) ::munmap(data, size);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    bool ok() const { return data != MAP_FAILED; }
};

struct OpenFonts {
    std::map<std::pair<FontId, bool>, OpenFace> faces;
    std::map<std::pair<FontId, bool>, FontFaces::FaceFile> files;
    std::map<bool, OpenFace> markFaces;
    std::map<bool, FontFaces::FaceFile> markFiles;
    std::map<std::string, std::unique_ptr<MappedFile>> mapped;

    ~OpenFonts() { Close(); }
    void Close() {
        for (auto& [key, face] : faces)
            if (face.font) TTF_CloseFont(face.font);
        faces.clear();
        for (auto& [key, face] : markFaces)
            if (face.font) TTF_CloseFont(face.font);
        markFaces.clear();
        mapped.clear();  // after the fonts that read from the mappings
    }
};

OpenFonts& Fonts();

// From the mapping when the file maps; otherwise SDL_ttf reads the file itself.
TTF_Font* OpenFile(const FontFaces::FaceFile& file, int size) {
    auto& mapped = Fonts().mapped;
    auto it = mapped.find(file.path);
    if (it == mapped.end()) it = mapped.emplace(file.path, std::make_unique<MappedFile>(file.path)).first;
    if (!it->second->ok() || it->second->size > static_cast<size_t>(INT_MAX))
        return TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    SDL_RWops* rw = SDL_RWFromConstMem(it->second->data, static_cast<int>(it->second->size));
    return rw ? TTF_OpenFontIndexRW(rw, 1, size, file.index) : nullptr;
}

TTF_Font* Open(const FontFaces::FaceFile& file, int size) {
    TTF_Font* opened = OpenFile(file, size);
    if (!opened) {
        // A broken font file: said once, then texts in this face are not drawn.
        static bool said = false;
        if (!said)
            std::fprintf(stderr, "keyfall: font %s could not be opened: %s\n", file.path.c_str(),
                         TTF_GetError());
        said = true;
        return nullptr;
    }
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    if (file.syntheticBold) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
    return opened;
}

// False (the face closed) when the face cannot take the size.
bool Resize(OpenFace& face, int size, const FontFaces::FaceFile& file) {
#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
    (void)file;
    if (TTF_SetFontSize(face.font, size) == 0) {
        face.size = size;
        return true;
    }
    TTF_CloseFont(face.font);
    face.font = nullptr;
    return false;
#else
    // Older SDL_ttf sets the size only when opening.
    TTF_CloseFont(face.font);
    face.font = Open(file, size);
    face.size = size;
    return face.font != nullptr;
#endif
}

OpenFonts& Fonts() {
    static OpenFonts fonts;
    return fonts;
}
}  // namespace

const FontFaces::FaceFile& FontFaces::File(FontId font, bool bold) {
    auto& files = Fonts().files;
    if (files.empty()) {
        // One fontconfig session for all faces; its caches are released afterwards.
        const bool fc = FcInit();
        for (FontId f : {FontId::Japanese, FontId::Korean})
            for (bool b : {false, true}) files[{f, b}] = Resolve(f, b, fc);
        for (bool b : {false, true}) {
            auto face = fc ? Lookup("DejaVu Sans", b) : std::nullopt;
            Fonts().markFiles[b] = face ? *face : FaceFile{};
        }
        if (fc) FcFini();
        ReportFallback(files.at({FontId::Korean, false}));
    }
    return files.at({font, bold});
}

TTF_Font* FontFaces::Get(FontId font, int size, bool bold) {
    size = std::clamp(size, 1, 1024);
    auto& faces = Fonts().faces;
    if (auto it = faces.find({font, bold}); it != faces.end()) {
        OpenFace& face = it->second;
        if (face.size != size && !Resize(face, size, File(font, bold))) {
            faces.erase(it);
            return nullptr;
        }
        return face.font;
    }
    const FaceFile& file = File(font, bold);
    if (file.path.empty()) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font* opened = Open(file, size);
    if (!opened) return nullptr;
    faces[{font, bold}] = {opened, size};
    return opened;
}

TTF_Font* FontFaces::GetMarkFallback(int size, bool bold) {
    size = std::clamp(size, 1, 1024);
    File(FontId::Korean, bold);  // resolves every face file once
    auto& faces = Fonts().markFaces;
    if (auto it = faces.find(bold); it != faces.end()) {
        if (it->second.size != size && !Resize(it->second, size, Fonts().markFiles[bold])) {
            faces.erase(it);
            return nullptr;
        }
        return it->second.font;
    }
    const FaceFile& file = Fonts().markFiles[bold];
    if (file.path.empty()) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font* opened = Open(file, size);
    if (!opened) return nullptr;
    faces[bold] = {opened, size};
    return opened;
}

void FontFaces::Shutdown() {
    // Fonts must be closed while SDL_ttf is still initialised. A later Get initialises it again.
    Fonts().Close();
    if (TTF_WasInit()) TTF_Quit();
}
