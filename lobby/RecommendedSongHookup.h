#pragma once

// Lets the result popup show its recommended song as a lobby song button (built once in the popup's
// slot, then reused). Called once at start-up.
void InstallRecommendedSongHookup();
