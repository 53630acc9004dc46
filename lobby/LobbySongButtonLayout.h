#pragma once

class GameObject;
class LobbySongButton;
struct ObjectTemplate;

// A song button laid out under parent (688 x 150 units, stretched by the list), not yet showing a song.
LobbySongButton* BuildLobbySongButton(GameObject* parent);

// The pool templates of the song list: the song button and the coming-soon element after the last song.
const ObjectTemplate* LobbySongButtonTemplate();
const ObjectTemplate* LobbyComingSoonTemplate();
