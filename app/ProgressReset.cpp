/*
 * Deletes the one saved-progress key from Prefs and writes the store, with a yes-or-no question
 * first unless told to skip it.
 */
#include "app/ProgressReset.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "progression/PlayerDataManager.h"

bool ResetProgress(bool assumeYes) {
    // Nothing to erase counts as success and asks nothing.
    if (!Prefs::HasKey(PlayerDataManager::UserDataKey)) {
        std::printf("There is no saved progress in %s.\n", DataFolder::Path().c_str());
        return true;
    }
    if (!assumeYes) {
        std::printf("Erase all progress (jewels, levels, unlocked songs and tiles, records) in %s? [y/N] ",
                    DataFolder::Path().c_str());
        std::fflush(stdout);
        std::string answer;
        // End of input and anything but the exact y, Y or yes mean no, so "Yes" erases nothing.
        if (!std::getline(std::cin, answer) || (answer != "y" && answer != "Y" && answer != "yes")) {
            std::printf("Nothing was erased.\n");
            return false;
        }
    }
    Prefs::DeleteKey(PlayerDataManager::UserDataKey);
    // The erase counts only once it is written.
    if (!Prefs::Save()) {
        std::fprintf(stderr, "keyfall: could not write %s\n", DataFolder::Path().c_str());
        return false;
    }
    std::printf("Progress erased.\n");
    return true;
}
