#include "ui/SceneLobby.h"

void SceneLobby::Start() { isLobbyFirstShow = false; }

void SceneLobby::Update() { HandleBackKey(); }
