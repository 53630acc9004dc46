#pragma once

class RectTransform;
class SongListScroll;
struct LobbySceneView;

// Fills the lobby's list area with the song list (and its empty-list text and the missions panel).
SongListScroll* BuildSongListScroll(RectTransform* songListArea);

// Fills the lobby view: the tabs, the song list in its area and the level and jewel displays in the
// top bar.
void BuildLobbyContent(const LobbySceneView& view);
