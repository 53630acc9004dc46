/*
 * Runs the cross promotion against a local server that gives a JSON answer for the service and one
 * picture for every download. Loading asks the service, reads the answer on a worker while frames
 * go on, fetches the banner if needed, keeps it on disk and shows it in the registered banner
 * widgets. The stored version and banner name link one run to the next and decide whether the kept
 * file can be used. Tests therefore prepare the answer, the picture, the stored values and the
 * kept files before they call Load, and afterwards compare requests, files, stored values and
 * widgets.
 */
#include <fstream>

#include "lobby/LobbySongListLayout.h"
#include "lobby/SongListScroll.h"
#include "online/OrboCrossPromotion.h"
#include "online/OrboCrossPromotionBanner.h"
#include "online/OrboCrossPromotionImage.h"
#include "platform/core/Time.h"
#include "platform/gfx/Texture2D.h"
#include "platform/storage/JsonDepth.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "tests/online/OnlineFixture.h"

namespace {
// Encodes a real picture of the given size. The width later tells where a texture came from: 64
// for the server's default picture, 32 for a file kept on disk.
std::string Png(int width, int height) {
    const auto bytes = Texture2D::Create(width, height)->EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

class CrossPromotionTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        server.server.Post("/xpm/get_xpm_info", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(answer, "application/json");
        });
        // Every path, as "../x.png" leaves the image folder on the way out.
        server.server.Get(R"(/.*)", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(image, "image/png");
        });
        server.Start();
        // The address is taken after the server has started, together with the port it listens on.
        GameDefine::crossPromotionHost = server.Base();
    }

    // Builds a complete answer that points to this server, so it can be called only after SetUp.
    // The banner name is inserted as it is, without JSON escaping, so a name with a quote or a
    // backslash would break the answer.
    std::string Answer(int showOn, int version, const std::string& bannerName) const {
        return R"({"show_on":)" + std::to_string(showOn) + R"(,"data_version":{"table_version":)" +
               std::to_string(version) +
               R"(},"xpm_url":"https://store.example/app?id=9","xpm_image_info":{"app_id":9,"url":")" +
               server.Base() +
               R"(/img/","icon_name":"icon.png","front_popup_name":"popup.png","banner_name":")" +
               bannerName + R"("}})";
    }
    // The banner placed in a 720-wide canvas, as the song list would place it.
    OrboCrossPromotionImage* PlaceBanner() {
        GameObject* list = GameObject::Create("List");
        list->AddComponent<Canvas>();
        return OrboCrossPromotionBanner::Create(list);
    }
    // Asks the service and steps frames until the manager is done, counting the frames that ended
    // with a worker still reading an answer.
    OrboCrossPromotion* Load() {
        OrboCrossPromotion* promotion = OrboCrossPromotion::Instance();
        promotion->LoadData();
        framesWhileReading = 0;
        EXPECT_TRUE(FramesUntil([&] {
            // The count is taken inside the wait condition, once each time it is checked, so a
            // count above zero shows that frames ended while a worker was still busy.
            if (promotion->AnswersBeingRead() > 0) ++framesWhileReading;
            return promotion->IsCompleted;
        }));
        // Gives the widgets two more frames after completion to take the picture and lay
        // themselves out before a test looks at them.
        Frames(2);
        return promotion;
    }
    std::filesystem::path Cached(const std::string& name) const {
        return dataDir / OrboCrossPromotion::ImageFolder / name;
    }
    // Puts a file where an earlier run would have left it. The folder is created first, as the
    // stream would not create it and the write would be lost.
    void Keep(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(Cached(name).parent_path());
        std::ofstream(Cached(name), std::ios::binary) << bytes;
    }

    std::string answer;
    std::string image = Png(64, 16);
    int framesWhileReading = 0;
};

TEST_F(CrossPromotionTest, AsksWithTheApplicationKeyAndShowsTheDownloadedBanner) {
    answer = Answer(1, 3, "banner_v3.png");
    OrboCrossPromotionImage* banner = PlaceBanner();
    // Lets the widget start and hide itself before the service has been asked.
    Frames(1);
    EXPECT_FALSE(banner->ActiveOrDeactiveObject->activeSelf()) << "hidden while nothing is known";
    OrboCrossPromotion* promotion = Load();

    const auto requests = server.Requests();
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].params, (httplib::Params{{"app_key", "AOEVLIE6"}, {"device", "aos"}}));
    EXPECT_EQ(server.Count("GET", "/img/banner_v3.png"), 1u);
    EXPECT_EQ(server.Count("GET", "/img/icon.png") + server.Count("GET", "/img/popup.png"), 0u)
        << "only the banner is switched on";
    EXPECT_TRUE(promotion->IsEnable);
    EXPECT_EQ(Prefs::GetInt("OrboXPMVer"), 3);
    EXPECT_EQ(Prefs::GetString("BannerName"), "banner_v3.png");
    EXPECT_TRUE(std::filesystem::exists(Cached("banner_v3.png")));

    EXPECT_TRUE(banner->ActiveOrDeactiveObject->activeSelf());
    EXPECT_EQ(banner->TargetImage->texture, promotion->textureBanner);
    // The banner is 720 wide and the picture is 64 by 16, so the height must be 720 * 16 / 64 =
    // 180.
    EXPECT_FLOAT_EQ(banner->TargetImage->transform()->rect().height, 720.0f * 16 / 64)
        << "follows the picture";
    EXPECT_FLOAT_EQ(banner->transform()->rect().height, 720.0f * 16 / 64) << "the widget takes the same room";
}

TEST_F(CrossPromotionTest, SameVersionWithTheFileOnDiskDownloadsNothing) {
    answer = Answer(1, 5, "banner.png");
    // The stored version equals the one in the answer and the file is there, and both are needed
    // to do without a download.
    Prefs::SetInt("OrboXPMVer", 5);
    Keep("banner.png", Png(32, 8));
    OrboCrossPromotion* promotion = Load();
    EXPECT_EQ(server.Count("GET", "/"), 0u);
    ASSERT_TRUE(promotion->textureBanner);
    // The kept file is 32 wide and the server's picture 64, so the width shows which of them was
    // loaded.
    EXPECT_EQ(promotion->textureBanner->width(), 32) << "served from disk";
}

TEST_F(CrossPromotionTest, NewVersionReplacesTheOldBannerFile) {
    answer = Answer(1, 6, "banner_new.png");
    Prefs::SetInt("OrboXPMVer", 5);
    Prefs::SetString("BannerName", "banner_old.png");
    Keep("banner_old.png", Png(32, 8));
    // A file with the new name is already there, but from an unknown version. It must be fetched
    // again, as the version went from 5 to 6.
    Keep("banner_new.png", "stale bytes");
    OrboCrossPromotion* promotion = Load();
    EXPECT_EQ(server.Count("GET", "/img/banner_new.png"), 1u);
    // The old file goes once the new banner has taken its place, so the folder does not grow with
    // each version.
    EXPECT_FALSE(std::filesystem::exists(Cached("banner_old.png")));
    EXPECT_EQ(Prefs::GetString("BannerName"), "banner_new.png");
    EXPECT_EQ(Prefs::GetInt("OrboXPMVer"), 6);
    ASSERT_TRUE(promotion->textureBanner);
    EXPECT_EQ(promotion->textureBanner->width(), 64);
}

TEST_F(CrossPromotionTest, FailedDownloadKeepsTheOldFile) {
    answer = Answer(1, 6, "banner_new.png");
    // The server still sends this text with an image content type, so only decoding it can show
    // that it is no picture.
    image = "<html>not a picture</html>";
    Prefs::SetString("BannerName", "banner_old.png");
    Keep("banner_old.png", Png(32, 8));
    OrboCrossPromotionImage* banner = PlaceBanner();
    OrboCrossPromotion* promotion = Load();
    // The old banner stays on disk and keeps its stored name, but it is not shown in place of the
    // one that failed.
    EXPECT_FALSE(promotion->textureBanner);
    EXPECT_TRUE(std::filesystem::exists(Cached("banner_old.png")));
    EXPECT_FALSE(std::filesystem::exists(Cached("banner_new.png")));
    EXPECT_EQ(Prefs::GetString("BannerName"), "banner_old.png");
    EXPECT_EQ(Prefs::GetInt("OrboXPMVer"), 6) << "the version is stored before the downloads";
    EXPECT_FALSE(banner->ActiveOrDeactiveObject->activeSelf()) << "no empty frame without a picture";
}

// show_on other than 1 and answers that are not the expected record all leave the promotion off.
TEST_F(CrossPromotionTest, OffOrBrokenAnswersDownloadNothingAndKeepTheBannerHidden) {
    const std::string cases[] = {
        Answer(0, 2, "banner.png"),
        Answer(2, 2, "banner.png"),
        "{\"show_on\":1,",
        "[1,2,3]",
        "\"show_on\"",
        R"({"show_on":"1","xpm_image_info":{"banner_name":"banner.png"}})",
        R"({"show_on":1,"xpm_image_info":"banner.png"})",
        R"({"show_on":1,"data_version":{"table_version":"7"}})",
        // Past the integer range: refused, never read back as -1.
        R"({"show_on":1,"data_version":{"table_version":18446744073709551615},"xpm_image_info":{"banner_name":"banner.png"}})",
        "",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // Ends the previous case's runtime, so that its banner and its completed promotion do not
        // carry over into this one.
        Runtime::Get().Shutdown();
        answer = text;
        OrboCrossPromotionImage* banner = PlaceBanner();
        OrboCrossPromotion* promotion = Load();
        EXPECT_FALSE(promotion->IsEnable);
        EXPECT_FALSE(banner->ActiveOrDeactiveObject->activeSelf());
    }
    EXPECT_EQ(server.Count("GET", "/"), 0u);
    // Not even the readable answers that say off, which carry version 2, may store a version.
    EXPECT_FALSE(Prefs::HasKey("OrboXPMVer"));
}

TEST_F(CrossPromotionTest, HostileAnswersAreRefusedWithinTheirCapAndFramesGoOn) {
    const size_t cap = OrboCrossPromotion::MaxDataAnswerBytes;
    std::string manyKeys = "{";
    // Stops about 64 bytes below the cap, which leaves room for the last key added and the closing
    // part. The result stays within the cap and is valid JSON, with each key different because of
    // its number.
    for (int i = 0; manyKeys.size() < cap - 64; ++i) manyKeys += "\"k" + std::to_string(i) + "\":0,";
    manyKeys += "\"show_on\":0}";
    struct Case {
        std::string text;
        bool arrives;  // within the cap, so it is read
    };
    // The padding in the first case goes in right after the opening brace, so the JSON stays valid
    // and its length is the one reason to refuse it.
    const Case cases[] = {
        // A good answer, but longer than the service's answers: the request fails.
        {Answer(1, 2, "banner.png").insert(1, "\"pad\":\"" + std::string(cap, 'x') + "\","), false},
        {std::string(cap, '['), true},  // the cap of it, nested far too deep
        {"{\"show_on\":1,\"x\":" + std::string(JsonDepth::kMaxDepth + 1, '[') + "}", true},
        {manyKeys, true},  // the cap of distinct keys, valid, but saying off
    };
    for (const Case& c : cases) {
        // Only the start and the size go into the trace, as these texts can be as long as the cap.
        SCOPED_TRACE(c.text.substr(0, 40) + "... (" + std::to_string(c.text.size()) + " bytes)");
        Runtime::Get().Shutdown();
        answer = c.text;
        const int framesBefore = Time::frameCount();
        // The answer does not switch the promotion on in any case, but loading must still come to
        // an end, or the wait inside Load fails.
        OrboCrossPromotion* promotion = Load();
        EXPECT_FALSE(promotion->IsEnable);
        EXPECT_GT(Time::frameCount(), framesBefore) << "the frames went on while the answer came";
        // The frame in which the answer arrived hands it to a worker and ends; a later one takes
        // what the worker made of it.
        if (c.arrives) {
            EXPECT_GE(framesWhileReading, 1) << "the answer was read beside the frames";
        }
    }
    EXPECT_EQ(server.Count("GET", "/"), 0u);
}

// Banners that are no picture: a picture's start and then noise up to the size a banner may have,
// and a picture cut short. They are decoded beside the frames, and the banner kept from before stays.
TEST_F(CrossPromotionTest, ABrokenBannerIsDecodedBesideTheFramesAndTheOldOneStays) {
    // A wide picture gives the decoder enough work to be seen running across a frame.
    const std::string whole = Png(4096, 64);
    // The first 64 bytes hold the PNG signature and the header with the size, so the data looks
    // like a picture at first and fails only further in.
    std::string noise = whole.substr(0, 64);
    // The noise is computed from the index and is the same on each run. It is filled one byte at a
    // time up to exactly the largest allowed size, so it is not refused for its length.
    for (size_t i = 0; noise.size() < OrboCrossPromotion::MaxImageAnswerBytes; ++i)
        noise.push_back(static_cast<char>((i * 2654435761u) >> 13));
    // The closing chunk of a PNG takes 12 bytes, so cutting 20 removes it and also damages the
    // chunk before it.
    const std::string cases[] = {noise, whole.substr(0, whole.size() - 20)};
    int version = 20;
    for (const std::string& broken : cases) {
        SCOPED_TRACE(broken.size());
        Runtime::Get().Shutdown();
        // The version rises with each case, to 21 and then 22, so the download is tried both
        // times.
        answer = Answer(1, ++version, "banner_new.png");
        image = broken;
        Prefs::SetString("BannerName", "banner_old.png");
        Keep("banner_old.png", Png(32, 8));
        OrboCrossPromotion* promotion = Load();
        EXPECT_GE(framesWhileReading, 1) << "the picture was decoded beside the frames";
        EXPECT_FALSE(promotion->textureBanner);
        EXPECT_TRUE(std::filesystem::exists(Cached("banner_old.png")));
        EXPECT_FALSE(std::filesystem::exists(Cached("banner_new.png")));
        EXPECT_EQ(Prefs::GetString("BannerName"), "banner_old.png");
    }
}

TEST_F(CrossPromotionTest, OutsideFileNamesStayInsideTheImageFolder) {
    struct Case {
        const char* name;
        const char* kept;  // empty: nothing downloaded
    };
    // Only the last part of a name is used, so "../x.png" and "/etc/x.png" both end up as "x.png".
    // A name with no usable last part downloads nothing.
    const Case cases[] = {
        {"../x.png", "x.png"}, {"/etc/x.png", "x.png"}, {"a/b.png", "b.png"}, {"..", ""}, {"", ""}};
    int version = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Get().Shutdown();
        // The files of the last case are removed first, so the listing below holds only what this
        // case wrote.
        std::filesystem::remove_all(dataDir / OrboCrossPromotion::ImageFolder);
        answer = Answer(1, ++version, c.name);
        Load();
        std::vector<std::string> files;
        // Walks the whole data folder and not just the image folder, so that a file written one
        // level too high would appear in the list.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir))
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), dataDir).string());
        const std::string kept = *c.kept ? std::string(OrboCrossPromotion::ImageFolder) + "/" + c.kept : "";
        EXPECT_EQ(files, kept.empty() ? std::vector<std::string>{} : std::vector<std::string>{kept});
        EXPECT_EQ(Prefs::GetString("BannerName"), *c.kept ? c.kept : "");
        // The next case starts without a stored name. Otherwise the case "..", which stores
        // nothing, would still find "b.png" from the case before it.
        Prefs::DeleteKey("BannerName");
    }
}

TEST_F(CrossPromotionTest, TapOpensTheStoreLinkWithTrackingText) {
    answer = Answer(1, 1, "banner.png");
    OrboCrossPromotionImage* banner = PlaceBanner();
    Load();
    banner->ActiveOrDeactiveObject->GetComponent<Button>()->Press();
    // The link already has a query, "?id=9", so the application key and the source of the tap are
    // added with "&".
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://store.example/app?id=9&c=AOEVLIE6&af_adset=banner"}));

    // The loaded data is changed in place to try a link that is not a web address, and then an
    // empty one. Neither may add to the one link opened by the press above.
    OrboCrossPromotion::Instance()->data.xpm_url = "javascript:alert(1)";
    OrboCrossPromotion::Instance()->OnPressBanner(OrboXPMSource::Banner);
    OrboCrossPromotion::Instance()->data.xpm_url.clear();
    OrboCrossPromotion::Instance()->OnPressBanner(OrboXPMSource::Banner);
    EXPECT_EQ(opened.size(), 1u) << "only web links are opened, and none without a link";
}

TEST_F(CrossPromotionTest, ComponentsRegisteringLaterAreServedOnce) {
    answer = Answer(1, 1, "banner.png");
    OrboCrossPromotion* promotion = Load();
    OrboCrossPromotionImage* late = PlaceBanner();
    int shown = 0;
    late->onImageShown.AddListener([&](float) { ++shown; });
    // Registers the widget after loading has finished, so there is no later answer that could
    // bring it the picture. The three frames that follow give a second delivery time to show up as
    // a count of 2.
    promotion->AddObserver(late);
    Frames(3);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(late->ActiveOrDeactiveObject->activeSelf());
}
}  // namespace

namespace {
TEST_F(CrossPromotionTest, AnAnswerArrivingAfterTheSongListIsBuiltShowsTheBanner) {
    answer = Answer(1, 5, "banner.png");
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* area = GameObject::Create("SongListArea", canvas);
    // The area fills the canvas, which gives the list a real width. The banner's height is worked
    // out from that width below.
    area->transform()->StretchToParent();
    SongListScroll* list = BuildSongListScroll(area->transform());
    Frames(2);
    // Built before anything was known: the list hid the banner's place before its first frame.
    GameObject* place = list->crossPromotionBanner.get();
    ASSERT_TRUE(place);
    EXPECT_FALSE(place->activeSelf());
    // The padding is read while the banner is hidden, so the difference at the end is the room
    // made for the banner alone.
    const float before = list->padding_top;

    Load();
    EXPECT_TRUE(place->activeSelf()) << "the late answer's banner is shown";
    auto* banner = place->GetComponent<OrboCrossPromotionImage>();
    ASSERT_TRUE(banner);
    // Checked through the parents as well, since the list hides the banner's place and the widget
    // hides its own content, and both must be on.
    EXPECT_TRUE(banner->ActiveOrDeactiveObject->activeInHierarchy());
    EXPECT_TRUE(banner->TargetImage->texture);
    // 64 × 16 at the content's width, above the first row.
    EXPECT_NEAR(list->padding_top - before, list->content->rect().width / 4, 0.5f);
}

TEST_F(CrossPromotionTest, ABannerNameThatNeedsEscapingIsFetchedAndKeptUnderItsPlainName) {
    // Unescaped, the "#" would start the fragment of the address and the request would ask for
    // only the part before it. The space is not allowed in an address either.
    answer = Answer(1, 6, "new banner #2.png");
    OrboCrossPromotionImage* banner = PlaceBanner();
    OrboCrossPromotion* promotion = Load();
    EXPECT_EQ(server.Count("GET", "/img/new banner #2.png"), 1u) << "the server saw the whole name";
    ASSERT_TRUE(promotion->GetTexture(OrboXPMSource::Banner));
    EXPECT_TRUE(banner->ActiveOrDeactiveObject->activeSelf());
    // Escaping is for the request alone: the file on disk and the stored name keep the space and
    // the "#".
    EXPECT_TRUE(std::filesystem::exists(Cached("new banner #2.png")));
    EXPECT_EQ(Prefs::GetString("BannerName"), "new banner #2.png");
    // The slash stays, as it separates the parts of the path, while the percent sign itself
    // becomes "%25" so that it is not read as the start of an escape.
    EXPECT_EQ(WebRequest::EscapePath("a/b c#?%.png"), "a/b%20c%23%3F%25.png");
}
}  // namespace
