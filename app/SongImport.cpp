#include "app/SongImport.h"

#include <cstdio>
#include <deque>
#include <optional>

#include "data/PlayerSongLibrary.h"
#include "lobby/PopupSongImport.h"
#include "lobby/SongListScroll.h"
#include "platform/core/GameObject.h"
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
    // Files wait for the lobby, and for each other: the import popup takes one file at a time, and
    // over a game in progress it would cost the run.
    static std::deque<std::string> waiting;
    for (std::string& path : Input::TakeDroppedFiles()) waiting.push_back(std::move(path));
    if (waiting.empty() || PopupSongImport::IsOpen()) return;
    const SongListScroll* list = GameObject::FindObjectOfType<SongListScroll>();
    if (!list || !list->gameObject()->activeInHierarchy()) return;
    const std::string path = waiting.front();
    waiting.pop_front();
    PopupSongImport::Show(path);
}
