#pragma once
#include <functional>
#include <string>

// Who this device is to the outside services. The desktop has no platform identifier, so the
// device identifier is a random one made on first use and kept in the data folder ("device_id");
// there is no advertising identifier, so it is delivered (asynchronously, in the next frame) as an
// empty text with tracking off.
class DeviceIdentity {
public:
    using AdvertisingIdCallback =
        std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;
    static constexpr const char* FileName = "device_id";

    static std::string DeviceUniqueIdentifier();
    // The operating system as one line, e.g. "Linux 6.1.0 x86_64".
    static std::string OperatingSystem();
    // The callback runs on the main thread during a later frame, never inside this call.
    static void RequestAdvertisingIdentifier(AdvertisingIdCallback callback);
    // Forgets the identifier read so far (tests, or after the data folder changed).
    static void Reset();
};
