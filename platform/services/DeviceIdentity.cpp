#include "platform/services/DeviceIdentity.h"

#include "platform/storage/AtomicFile.h"

#include "platform/storage/FileReader.h"

#include <sys/utsname.h>

#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/storage/DataFolder.h"

namespace {
std::string& Cached() {
    static std::string id;
    return id;
}

bool IsIdentifier(const std::string& s) {
    if (s.size() != 32) return false;
    for (const char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string MakeIdentifier() {
    // Not the game's seeded generator: the identifier must differ between devices, not replay.
    std::random_device device;
    std::ostringstream out;
    out << std::hex;
    for (int i = 0; i < 4; ++i) {
        const uint32_t word = device();
        for (int shift = 28; shift >= 0; shift -= 4) out << ((word >> shift) & 0xf);
    }
    return out.str();
}

std::string ReadKept(const std::string& path) {
    // An identifier is one short line; anything much longer is no identifier and is not read whole.
    const FileReader::Result read = FileReader::Read(path, 4096);
    if (!read.contents) return {};
    const std::string id = read.contents->substr(0, read.contents->find('\n'));
    return IsIdentifier(id) ? id : std::string();
}

void Keep(const std::string& path, const std::string& id) {
    AtomicFile::Write(path, id + "\n");
}

// Hands queued advertising-identifier callbacks out in the frame after they were asked for.
class Delivery : public RuntimeSystem {
public:
    std::vector<DeviceIdentity::AdvertisingIdCallback> pending;
    void OnEarlyUpdate() override {
        auto due = std::move(pending);
        pending.clear();
        for (auto& callback : due) callback("", false, "no advertising identifier on this platform");
    }
    void OnReset() override { pending.clear(); }
};

Delivery& TheDelivery() {
    static Delivery delivery;
    return delivery;
}
}  // namespace

std::string DeviceIdentity::DeviceUniqueIdentifier() {
    std::string& id = Cached();
    if (!id.empty()) return id;
    const std::string path = DataFolder::FilePath(FileName);
    if (!path.empty()) id = ReadKept(path);
    if (id.empty()) {
        id = MakeIdentifier();
        // Without a data folder the identifier lasts for this run only.
        if (!path.empty()) Keep(path, id);
    }
    return id;
}

void DeviceIdentity::RequestAdvertisingIdentifier(AdvertisingIdCallback callback) {
    if (!callback) return;
    TheDelivery().pending.push_back(std::move(callback));
    Runtime::Get().AddSystem(&TheDelivery());
}

void DeviceIdentity::Reset() {
    Cached().clear();
}

std::string DeviceIdentity::OperatingSystem() {
    utsname info{};
    if (uname(&info) != 0) return "Linux";
    return std::string(info.sysname) + " " + info.release + " " + info.machine;
}
