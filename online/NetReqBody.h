#pragma once
#include <string>

// The session report's common part; serialised with its keys in this order.
struct NetReqCommon {
    std::string platform;
    std::string project;
    std::string deviceId;
    std::string adId;
    std::string byEvent;
};

// A session report sent to the game server: {"COMMON":{...}}.
struct NetReqBody {
    NetReqCommon COMMON;

    std::string ToJson() const;
};

// The game server's answer; the game does not read it.
struct NetResCommon {
    std::string result;
};
