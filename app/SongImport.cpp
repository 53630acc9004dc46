#include "app/SongImport.h"

#include <cstdio>
#include <optional>

#include "data/GameDataManager.h"
#include "data/PlayerSongLibrary.h"
#include "platform/input/Input.h"

namespace {
std::optional<PlayerSongLibrary::ImportResult> Add(const std::string& path) {
    std::string error;
    auto added = PlayerSongLibrary::Import(path, error);
    if (!added) {
        std::fprintf(stderr, "keyfall: song not added: %s\n", error.c_str());
    } else if (added->alreadyPresent) {
        std::printf("%s is already among your songs as song %d (\"%s\")\n", path.c_str(), added->id,
                    added->title.c_str());
    } else {
        std::printf("added song %d (\"%s\"): %s\n", added->id, added->title.c_str(), added->summary.c_str());
    }
    std::fflush(stdout);
    return added;
}
}  // namespace

int AddSongFromCommandLine(const std::string& path) {
    const auto added = Add(path);
    if (!added) return 2;
    if (!added->alreadyPresent) std::printf("play it with: keyfall --song %d\n", added->id);
    return 0;
}

void AddDroppedSongs() {
    for (const std::string& path : Input::TakeDroppedFiles()) {
        const auto added = Add(path);
        if (!added || added->alreadyPresent) continue;
        GameDataManager::Instance()->AddPlayerSongs({{added->id, added->title, added->chartPath}});
    }
}
