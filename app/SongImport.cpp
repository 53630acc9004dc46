#include "app/SongImport.h"

#include <cstdio>

#include "data/PlayerSongLibrary.h"

int AddSongFromCommandLine(const std::string& path) {
    std::string error;
    const auto added = PlayerSongLibrary::Import(path, error);
    if (!added) {
        std::fprintf(stderr, "keyfall: song not added: %s\n", error.c_str());
        return 2;
    }
    if (added->alreadyPresent) {
        std::printf("%s is already among your songs as song %d (\"%s\")\n", path.c_str(), added->id,
                    added->title.c_str());
    } else {
        std::printf("added song %d (\"%s\"): %s\nplay it with: keyfall --song %d\n", added->id,
                    added->title.c_str(), added->summary.c_str(), added->id);
    }
    return 0;
}
