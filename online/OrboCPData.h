#pragma once
#include <optional>
#include <string>

struct OrboCPData_DataVersion {
    int table_version = 0;
};

struct OrboCPData_ImageInfo {
    int app_id = 0;
    std::string url;
    std::string icon_name;
    std::string front_popup_name;
    std::string banner_name;
};

// The cross-promotion service's answer.
struct OrboCPData {
    int show_on = 0;
    OrboCPData_DataVersion data_version;
    std::string xpm_url;
    OrboCPData_ImageInfo xpm_image_info;

    // The record in an answer text. None when the text is not a JSON object or a field present in
    // it has the wrong kind of value; fields left out keep their defaults (so a bare {} is "off").
    static std::optional<OrboCPData> Parse(const std::string& text);
};
