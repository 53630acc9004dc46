#pragma once
#include <cstdint>
#include <string>

// The four scenes; the names are the names under which the scenes are loaded.
enum class SceneType : int32_t { None = 0, FirstLoadScene = 1, Title = 2, Lobby = 3, Game = 4 };

inline std::string SceneTypeName(SceneType t) {
    switch (t) {
        case SceneType::FirstLoadScene:
            return "FirstLoadScene";
        case SceneType::Title:
            return "Title";
        case SceneType::Lobby:
            return "Lobby";
        case SceneType::Game:
            return "Game";
        default:
            return "None";
    }
}
