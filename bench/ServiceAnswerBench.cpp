// What the frames cost while the promotion service answers garbage at the size each of its answers
// may have: 64 KiB of "[", 64 KiB of distinct keys, a banner picture of the largest size the decoder
// opens, and the same picture cut short. Each run asks the service, steps frames until the manager
// is done, and reports the longest frame; the answers come from a loopback server on its own thread.
#if KEYFALL_HAVE_HTTPLIB
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "data/GameDefine.h"
#include "online/OrboCrossPromotion.h"
#include "platform/core/Runtime.h"
#include "platform/gfx/Texture2D.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"

namespace fs = std::filesystem;

namespace {
enum Answer { Brackets, DistinctKeys, LargestBanner, CutBanner };

std::string Brackets64K() {
    return std::string(OrboCrossPromotion::MaxDataAnswerBytes, '[');
}

std::string DistinctKeys64K() {
    std::string text = "{";
    for (int i = 0; text.size() + 16 < OrboCrossPromotion::MaxDataAnswerBytes; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"show_on\":0}";
    return text;
}

// 4096 x 4096 (the decoder's largest), with rows that differ so it is not all one run.
std::string LargestPng() {
    auto picture = Texture2D::Create(4096, 4096);
    for (int y = 0; y < 4096; ++y)
        for (int x = 0; x < 4096; x += 64) picture->SetPixel(x, y, Color32(y & 255, x & 255, 9, 255));
    const auto bytes = picture->EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

void BM_FramesWhileThePromotionServiceAnswersGarbage(benchmark::State& state) {
    const Answer kind = static_cast<Answer>(state.range(0));
    static const std::string largest = LargestPng();
    const std::string image = kind == CutBanner ? largest.substr(0, largest.size() - 64) : largest;
    httplib::Server server;
    server.set_keep_alive_max_count(1);
    std::string answer;
    server.Post("/xpm/get_xpm_info", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(answer, "application/json");
    });
    server.Get(R"(/.*)",
               [&](const httplib::Request&, httplib::Response& res) { res.set_content(image, "image/png"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    if (kind == Brackets) answer = Brackets64K();
    if (kind == DistinctKeys) answer = DistinctKeys64K();
    if (kind == LargestBanner || kind == CutBanner)
        answer =
            R"({"show_on":1,"data_version":{"table_version":7},"xpm_url":"x","xpm_image_info":{"url":")" +
            base + R"(/img/","banner_name":"banner.png"}})";
    const fs::path folder = fs::temp_directory_path() / ("keyfall-answer-bench-" + std::to_string(getpid()));

    double longest = 0, frames = 0;
    for (auto _ : state) {
        Runtime::Get().Shutdown();
        Runtime::Get().UseFixedClock(0.02);
        Prefs::UseMemoryStore();
        fs::remove_all(folder);
        DataFolder::SetPath(folder.string());
        GameDefine::Reset();
        GameDefine::crossPromotionHost = base;
        GameDefine::crossPromotionKey = "BENCH";
        OrboCrossPromotion* promotion = OrboCrossPromotion::Instance();
        promotion->LoadData();
        double worst = 0;
        int stepped = 0;
        while (!promotion->IsCompleted && stepped < 100000) {
            const auto start = std::chrono::steady_clock::now();
            Runtime::Get().Step();
            worst = std::max(worst,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            ++stepped;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        longest = std::max(longest, worst);
        frames += stepped;
        state.SetIterationTime(worst);
    }
    state.counters["longest_frame_ms"] = longest * 1000;
    state.counters["frames_per_answer"] = frames / static_cast<double>(state.iterations());
    Runtime::Get().Shutdown();
    Prefs::UseMemoryStore();
    fs::remove_all(folder);
    DataFolder::SetPath("");
    GameDefine::Reset();
    server.stop();
    serving.join();
}
BENCHMARK(BM_FramesWhileThePromotionServiceAnswersGarbage)
    ->ArgName("answer")
    ->Arg(Brackets)
    ->Arg(DistinctKeys)
    ->Arg(LargestBanner)
    ->Arg(CutBanner)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
}  // namespace
#endif
