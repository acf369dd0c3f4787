// The resource loader and the two loader managers on real files and a real
// socket peer, with the clock stepped by hand.
#include <zlib.h>

#include <fstream>
#include <new>

#include "AssetsFixture.h"
#include "kit/core/managers/AssetManager.h"
#include "kit/core/managers/AssetPack.h"
#include "kit/core/managers/LoaderManager.h"
#include "kit/core/managers/MassLoaderManager.h"
#include "kit/core/utils/ObjectUtils.h"
#include "peers/TcpPeer.h"
#include "peers/TempDir.h"
#include "rt/display/BitmapData.h"
#include "rt/io/Amf.h"
#include "rt/io/ByteArray.h"
#include "rt/render/Surface.h"

using tw::App;
using tw::Handler;
using tw::ResLoader;

namespace {

// Records what the handlers of one request receive.
struct Calls {
    std::vector<rt::Value> completes;
    std::vector<double> progress;
    std::vector<std::string> errors;
    Handler complete() {
        return Handler(rt::Handler::fn([this](rt::Value v) { completes.push_back(v); }));
    }
    Handler onProgress() {
        return Handler(rt::Handler::fn([this](double f) { progress.push_back(f); }));
    }
    Handler error() {
        return Handler(rt::Handler::fn([this](std::string url) { errors.push_back(url); }));
    }
};

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class LoaderTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        tw::Config::resPath = dir.path() + "/";
    }
    tw::peers::TempDir dir;
};

}  // namespace

TEST_F(AssetsFixture, LoadAssetsOfTheTwoFilesReportsProgressAndCompletesOnce) {
    int completes = 0;
    std::vector<double> progress;
    auto state = App::loader->loadAssets(
        rt::ValueArray{rt::Value("assets/comp.swf"), rt::Value("assets/nmp.swf")},
        Handler(rt::Handler::fn([&completes]() { ++completes; })),
        Handler(rt::Handler::fn([&progress](double f) { progress.push_back(f); })));
    ASSERT_TRUE(pump([&] { return completes > 0; }));
    for (int i = 0; i < 5; ++i) rt::net::pollAll();
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(state->failed.empty());
    // The first file counts 0 to 0.5, the second 0.5 to 1.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_DOUBLE_EQ(progress.front(), 0.5);
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    // The url as the code asks for it is the cache key; a SWF delivers 1.
    EXPECT_EQ(ResLoader::getResLoaded("assets/comp.swf").toNumber(), 1);
    EXPECT_EQ(ResLoader::getResLoaded("assets/nmp.swf").toNumber(), 1);
    EXPECT_TRUE(App::asset->hasClass("png.comp.banner"));
    EXPECT_TRUE(App::asset->hasClass("png.nmp.map1"));
    EXPECT_EQ(logLines("error"), 0);
}

TEST_F(LoaderTest, TypesDecodeAsTheirFilesSay) {
    writeFile(dir.file("a.txt"), "你好");
    auto amf = tw::ObjectUtils::writeAMF(rt::Value::object({{"k", 7}}));
    writeFile(dir.file("a.amf"), amf->toRawString());
    rt::ByteArray db;
    rt::amf::write(db, rt::Value::array({1, "two"}));
    db.compress("zlib");
    writeFile(dir.file("a.db"), db.toRawString());
    auto png = std::make_shared<rt::BitmapData>(4, 3, true, 0xFF00FF00);
    auto pngBytes = png->surface()->encodePng();
    writeFile(dir.file("a.png"), std::string(pngBytes.begin(), pngBytes.end()));
    writeFile(dir.file("noamf.amf"), "\x12garbage");

    Calls txt, amfCalls, dbCalls, bmd, bytes, bad;
    App::loader->loadTXT("a.txt", txt.complete());
    App::loader->loadAMF("a.amf", amfCalls.complete());
    App::loader->loadDB("a.db", dbCalls.complete());
    App::loader->loadBMD("a.png", bmd.complete());
    writeFile(dir.file("b.bin"), "\x01\x02\x03\x04\x05\x06");
    App::loader->loadBYTE("b.bin", bytes.complete(), {}, {}, false);
    App::loader->loadAMF("noamf.amf", bad.complete());
    ASSERT_TRUE(pump([&] { return bad.completes.size() == 1; }));
    EXPECT_EQ(txt.completes.at(0).toString(), "你好");
    EXPECT_EQ(amfCalls.completes.at(0)["k"].toNumber(), 7);
    EXPECT_EQ(dbCalls.completes.at(0)[1].toString(), "two");
    auto pic = bmd.completes.at(0).native<rt::BitmapData>();
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->width(), 4);
    EXPECT_EQ(pic->getPixel32(1, 1), 0xFF00FF00u);
    auto raw = bytes.completes.at(0).native<rt::ByteArray>();
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->length(), 6u);
    // A file without the marker byte delivers null, after its retry.
    EXPECT_TRUE(bad.completes.at(0).isNull());
    // The byte load was not cached; the cache key is the url, whatever
    // the type: a cached url delivers its cached result.
    EXPECT_TRUE(ResLoader::getResLoaded("b.bin").isUndefined());
    Calls again;
    App::loader->loadBYTE("a.txt", again.complete());
    EXPECT_EQ(again.completes.at(0).toString(), "你好");
}

TEST_F(LoaderTest, CachedResultsCompleteInsideTheCallWithoutACompleteEvent) {
    writeFile(dir.file("x.txt"), "x");
    Calls first;
    App::loader->loadTXT("x.txt", first.complete());
    ASSERT_TRUE(pump([&] { return !first.completes.empty(); }));
    int events = 0;
    App::loader->addEventListener("complete", rt::Handler::fn([&events](rt::Value) { ++events; }));
    Calls again;
    App::loader->loadTXT("x.txt", again.complete(), {}, {}, false);
    ASSERT_EQ(again.completes.size(), 1u);  // before the call returned
    EXPECT_EQ(again.completes[0].toString(), "x");
    EXPECT_EQ(events, 0);

    // Without caching nothing is kept, and a later load reads the file again.
    writeFile(dir.file("y.txt"), "one");
    Calls y1, y2;
    App::loader->loadTXT("y.txt", y1.complete(), {}, {}, false);
    ASSERT_TRUE(pump([&] { return !y1.completes.empty(); }));
    EXPECT_TRUE(ResLoader::getResLoaded("y.txt").isUndefined());
    writeFile(dir.file("y.txt"), "two");
    App::loader->loadTXT("y.txt", y2.complete(), {}, {}, false);
    ASSERT_TRUE(pump([&] { return !y2.completes.empty(); }));
    EXPECT_EQ(y2.completes[0].toString(), "two");
}

// A text load may carry its own limit: a longer answer is a load error
// (reported, retried once, then the error handler), and the limit goes
// with that load, not with the loader's later ones.
TEST_F(LoaderTest, ATextOverItsOwnLimitFailsAndTheLimitStaysWithThatLoad) {
    writeFile(dir.file("long.txt"), std::string(2000, 'x'));
    Calls capped, within, free;
    App::loader->loadTXT("long.txt", capped.complete(), {}, capped.error(), false, 1999);
    ASSERT_TRUE(pump([&] { return !capped.completes.empty(); }));
    EXPECT_TRUE(capped.completes[0].isNull());
    EXPECT_EQ(capped.errors, std::vector<std::string>{"long.txt"});
    EXPECT_EQ(logLines("larger than 1999 bytes"), 2);  // the first try and the retry
    App::loader->loadTXT("long.txt", within.complete(), {}, within.error(), false, 2000);
    ASSERT_TRUE(pump([&] { return !within.completes.empty(); }));
    EXPECT_EQ(within.completes[0].toString().size(), 2000u);
    writeFile(dir.file("longer.txt"), std::string(100000, 'y'));
    App::loader->loadTXT("longer.txt", free.complete(), {}, free.error(), false);
    ASSERT_TRUE(pump([&] { return !free.completes.empty(); }));
    EXPECT_EQ(free.completes[0].toString().size(), 100000u);
    EXPECT_TRUE(within.errors.empty() && free.errors.empty());
}

TEST_F(LoaderTest, AFileFailingAfterItsRetryReachesTheErrorHandlerAndTheLog) {
    writeFile(dir.file("ok.twpk"), "junk");  // present but not a pack
    Calls missing;
    int assetsDone = 0;
    std::vector<double> progress;
    auto state = App::loader->loadAssets(
        rt::ValueArray{rt::Value("gone.swf"), rt::Value::object({{"url", "here.txt"}, {"type", 3}, {"size", 3}})},
        Handler(rt::Handler::fn([&assetsDone]() { ++assetsDone; })),
        Handler(rt::Handler::fn([&progress](double f) { progress.push_back(f); })), missing.error());
    writeFile(dir.file("here.txt"), "h");
    ASSERT_TRUE(pump([&] { return assetsDone > 0; }));
    for (int i = 0; i < 5; ++i) rt::net::pollAll();
    EXPECT_EQ(assetsDone, 1);  // start-up still goes on
    EXPECT_EQ(missing.errors, std::vector<std::string>{"gone.swf"});
    EXPECT_EQ(state->failed, std::vector<std::string>{"gone.swf"});
    EXPECT_EQ(logLines("load error:"), 1);
    EXPECT_EQ(logLines("Load Error:"), 2);  // the first try and the retry
    // The failed file is not counted as delivered: the second file's
    // progress starts from 0, not from its weight.
    ASSERT_FALSE(progress.empty());
    EXPECT_DOUBLE_EQ(progress.back(), 0.75);

    // A url that has failed once gets no retry later.
    Calls later;
    App::loader->loadSWF("gone.swf", later.complete(), {}, later.error());
    ASSERT_TRUE(pump([&] { return !later.completes.empty(); }));
    EXPECT_EQ(logLines("Load Error:"), 3);
    EXPECT_TRUE(later.completes[0].isNull());
    EXPECT_EQ(later.errors.size(), 1u);

    // An asset file that is not a pack is refused as a load error too.
    Calls notPack;
    App::loader->loadSWF("ok.swf", notPack.complete(), {}, notPack.error());
    ASSERT_TRUE(pump([&] { return !notPack.completes.empty(); }));
    EXPECT_TRUE(notPack.completes[0].isNull());
    EXPECT_EQ(logLines("not an asset pack"), 2);
}

TEST_F(LoaderTest, AssetFilesFromAnotherPlaceThanTheAssetDirectoryAreRefused) {
    for (const char* url : {"http://127.0.0.1:9/assets/comp.swf", "https://example.invalid/comp.swf",
                            "app-storage:/comp.swf", "file:///tmp/comp.swf"}) {
        Calls c;
        App::loader->loadSWF(url, c.complete(), {}, c.error());
        ASSERT_TRUE(pump([&] { return !c.completes.empty(); })) << url;
        EXPECT_TRUE(c.completes[0].isNull()) << url;
        EXPECT_EQ(c.errors.size(), 1u) << url;
    }
    EXPECT_EQ(logLines("asset files are read only from the local asset directory"), 8);
    // Tokens in the refused addresses never reach the console.
    Calls t;
    App::loader->loadSWF("http://host.invalid/a.swf?token=SECRET", t.complete());
    ASSERT_TRUE(pump([&] { return !t.completes.empty(); }));
    EXPECT_EQ(logLines("SECRET"), 0);
}

TEST_F(LoaderTest, WatchdogGivesUpOnAStalledTransfer) {
    tw::peers::TcpPeer peer;
    auto loader = std::make_shared<ResLoader>();
    Calls c;
    std::string url = "http://127.0.0.1:" + std::to_string(peer.port()) + "/big";
    loader->load(url, ResLoader::BYTE, c.complete(), c.onProgress());
    bool accepted = false;
    for (int i = 0; i < 400 && !accepted; ++i) {
        rt::net::pollAll();
        accepted = peer.accept(10);
    }
    ASSERT_TRUE(accepted);
    peer.send("HTTP/1.1 200 OK\r\nContent-Length: 10000\r\n\r\n" + std::string(2000, 'x'));
    ASSERT_TRUE(pump([&] { return !c.progress.empty() && c.progress.back() >= 0.2; }));
    frame(8000);  // first check: 2000 bytes arrived
    EXPECT_TRUE(c.completes.empty());
    frame(8000);  // second check: nothing more
    ASSERT_EQ(c.completes.size(), 1u);
    EXPECT_TRUE(c.completes[0].isNull());
    EXPECT_EQ(logLines("load time out:" + url), 1);
}

TEST_F(LoaderTest, UnknownTypesTimeOutAndANewLoadAbandonsTheOldOne) {
    auto loader = std::make_shared<ResLoader>();
    Calls odd;
    loader->load("a.bin", 9, odd.complete(), {});
    frame(7999);
    EXPECT_TRUE(odd.completes.empty());
    frame(2);
    ASSERT_EQ(odd.completes.size(), 1u);
    EXPECT_EQ(logLines("load time out:a.bin"), 1);

    writeFile(dir.file("b.txt"), "b");
    Calls first, second;
    loader->load("never.txt", ResLoader::TXT, first.complete(), {});
    loader->load("b.txt", ResLoader::TXT, second.complete(), {});
    ASSERT_TRUE(pump([&] { return !second.completes.empty(); }));
    for (int i = 0; i < 5; ++i) rt::net::pollAll();
    EXPECT_TRUE(first.completes.empty());
    EXPECT_EQ(logLines("Loader is try to close. never.txt"), 1);
}

TEST_F(LoaderTest, TryToCloseLoadOnlyClosesTheCurrentUrl) {
    writeFile(dir.file("c.txt"), "c");
    writeFile(dir.file("d.txt"), "d");
    Calls c, d;
    App::loader->loadTXT("c.txt", c.complete());
    App::loader->loadTXT("d.txt", d.complete());
    App::loader->tryToCloseLoad("d.txt");  // waiting, not loading: nothing
    EXPECT_EQ(logLines("Try to close load:"), 0);
    App::loader->tryToCloseLoad("c.txt");
    EXPECT_EQ(logLines("Try to close load: c.txt"), 1);
    ASSERT_TRUE(pump([&] { return !d.completes.empty(); }));
    for (int i = 0; i < 5; ++i) rt::net::pollAll();
    EXPECT_TRUE(c.completes.empty());
}

TEST_F(LoaderTest, MassLoaderRunsThreeAtOnceByPriorityAndMergesRequests) {
    std::vector<std::string> order;
    auto note = [&order](const std::string& name) {
        return Handler(rt::Handler::fn([&order, name](rt::Value) { order.push_back(name); }));
    };
    for (const char* n : {"1", "2", "3", "4", "5", "6"}) writeFile(dir.file(std::string(n) + ".txt"), n);
    auto& m = *App::mloader;
    m.loadTXT("1.txt", 1, note("1"));
    m.loadTXT("2.txt", 1, note("2"));
    m.loadTXT("3.txt", 1, note("3"));
    m.loadTXT("4.txt", 1, note("4"));
    m.loadTXT("5.txt", 9, note("5"));  // served as priority 4
    m.loadTXT("6.txt", 0, note("6"));
    m.loadTXT("1.txt", 3, note("1b"));  // merged into the load under way
    EXPECT_EQ(m.loaderCount(), 3);
    ASSERT_TRUE(pump([&] { return order.size() == 7; }));
    // The three first loads, then priority 0 before 1 before 4.
    std::vector<std::string> firstThree(order.begin(), order.begin() + 4);
    EXPECT_EQ(std::count(firstThree.begin(), firstThree.end(), "1b"), 1);
    EXPECT_LT(std::find(order.begin(), order.end(), "1") - order.begin(),
              std::find(order.begin(), order.end(), "1b") - order.begin());
    std::vector<std::string> tail(order.end() - 3, order.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"6", "4", "5"}));
    EXPECT_EQ(logLines("error"), 0);
}

TEST_F(LoaderTest, MassLoaderFailureRetriesThenTellsEveryHandler) {
    Calls a, b;
    App::mloader->loadTXT("none.txt", 1, a.complete(), {}, a.error());
    App::mloader->loadTXT("none.txt", 1, b.complete(), {}, b.error());
    ASSERT_TRUE(pump([&] { return !b.completes.empty(); }));
    EXPECT_EQ(a.errors.size(), 1u);
    EXPECT_EQ(b.errors.size(), 1u);
    EXPECT_TRUE(a.completes.at(0).isNull());
    EXPECT_EQ(logLines("mass load error:"), 1);
    EXPECT_EQ(logLines("Load Error:"), 2);
}

// A file that arrives but cannot be decoded (a cut or foreign AMF value, a
// DB file that is no zlib stream or holds a cut value, a PNG picture that
// is none or is cut short, an asset pack that is none, is cut short or
// holds a picture other than its index says) is a load error like a failed
// transfer: the request completes with null after its retry, its error
// handler gets the url, the console shows "Load Error:" with the file,
// and no error escapes into the frame loop.
TEST_F(LoaderTest, DamagedFilesAreLoadErrorsNotEscapingErrors) {
    int escaped = 0;
    rt::setUncaughtErrorSink([&escaped](std::exception_ptr) { ++escaped; });

    std::string amf = tw::ObjectUtils::writeAMF(rt::Value::object({{"name", "a text long enough to cut"}}))->toRawString();
    rt::ByteArray db;
    rt::amf::write(db, rt::Value::array({1, "two", "three"}));
    db.compress("zlib");
    // An array of two dense values whose values are missing, compressed.
    rt::ByteArray cutInside = rt::ByteArray::fromString(std::string("\x09\x05\x01", 3));
    cutInside.compress("zlib");
    auto picture = std::make_shared<rt::BitmapData>(4, 3, true, 0xFF00FF00);
    auto pngBytes = picture->surface()->encodePng();
    std::string png(pngBytes.begin(), pngBytes.end());
    std::string pack = tw::AssetPack::write({{"png.test.pic", picture}})->toRawString();
    std::string wrongSize = pack;
    wrongSize[10 + 2 + std::string("png.test.pic").size() + 1] = 9;  // width 9 in the index

    struct Damaged {
        std::string url;
        uint32_t type;
        std::string bytes;
    };
    const std::vector<Damaged> table = {
        {"cut.amf", ResLoader::AMF, amf.substr(0, amf.size() - 6)},
        {"unknown.amf", ResLoader::AMF, std::string("\x11\xff\x00", 3)},
        {"plain.db", ResLoader::DB, "not a zlib stream"},
        {"cut.db", ResLoader::DB, db.toRawString().substr(0, db.length() / 2)},
        {"cutinside.db", ResLoader::DB, cutInside.toRawString()},
        {"text.png", ResLoader::BMD, "\x89PNG\r\n\x1a\n but no picture"},
        {"cut.png", ResLoader::BMD, png.substr(0, png.size() / 2)},
        {"junk.swf", ResLoader::SWF, "junk that is no asset pack"},
        {"cut.swf", ResLoader::SWF, pack.substr(0, 14)},
        {"wrongsize.swf", ResLoader::SWF, wrongSize},
    };
    std::vector<Calls> calls(table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const Damaged& d = table[i];
        writeFile(dir.file(d.type == ResLoader::SWF ? tw::AssetPack::storedName(d.url) : d.url), d.bytes);
        App::loader->load(d.url, d.type, calls[i].complete(), {}, calls[i].error());
    }
    bool allDone = pump([&] {
        for (const Calls& c : calls)
            if (c.completes.empty()) return false;
        return true;
    });
    EXPECT_EQ(escaped, 0);
    ASSERT_TRUE(allDone);
    for (int i = 0; i < 5; ++i) rt::net::pollAll();
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string& url = table[i].url;
        SCOPED_TRACE(url);
        ASSERT_EQ(calls[i].completes.size(), 1u);
        EXPECT_TRUE(calls[i].completes[0].isNull());
        EXPECT_EQ(calls[i].errors, std::vector<std::string>{url});
        EXPECT_EQ(logLines("Load Error: [" + url + "]"), 2);  // the first try and the retry
        EXPECT_TRUE(ResLoader::getResLoaded(url).isUndefined());
    }
    EXPECT_EQ(logLines("load error:"), static_cast<int>(table.size()));
    EXPECT_FALSE(App::asset->hasClass("png.test.pic"));
    EXPECT_EQ(escaped, 0);
}

namespace {

// Room for one manager at an address that outlives it, as freed memory
// does until it is handed out again: what still calls the old address
// after the manager has gone reaches whatever lives there next.
struct ManagerRoom {
    alignas(tw::MassLoaderManager) unsigned char bytes[sizeof(tw::MassLoaderManager)];
    tw::MassLoaderManager* live = nullptr;
    tw::MassLoaderManager& make() {
        live = new (bytes) tw::MassLoaderManager();
        return *live;
    }
    void destroy() {
        if (live) live->~MassLoaderManager();
        live = nullptr;
    }
    ~ManagerRoom() { destroy(); }
};

}  // namespace

// A MassLoaderManager that goes while loads are under way closes them:
// their transfers end with it, and none of their progress, completion or
// error reaches the address where the manager was (here a new manager),
// nor the handlers of the requests it had taken.
TEST_F(LoaderTest, AMassLoaderThatGoesTakesItsLoadsUnderWayWithIt) {
    int escaped = 0;
    rt::setUncaughtErrorSink([&escaped](std::exception_ptr) { ++escaped; });
    for (const char* n : {"1", "2", "3", "4", "next"}) writeFile(dir.file(std::string(n) + ".txt"), n);
    ManagerRoom room;
    tw::MassLoaderManager& old = room.make();
    std::vector<Calls> calls(4);
    for (int i = 0; i < 4; ++i)
        old.loadTXT(std::to_string(i + 1) + ".txt", 1, calls[i].complete(), calls[i].onProgress(), calls[i].error());
    EXPECT_EQ(old.loaderCount(), 3);  // three under way, one waiting
    EXPECT_TRUE(rt::net::busy());     // local files arrive at the next poll
    room.destroy();
    EXPECT_FALSE(rt::net::busy()) << "the loads under way went on without their manager";

    tw::MassLoaderManager& next = room.make();
    Calls own;
    next.loadTXT("next.txt", 1, own.complete());
    EXPECT_TRUE(pump([&] { return !own.completes.empty(); }));
    for (int i = 0; i < 5; ++i) rt::net::pollAll();
    frame(ResLoader::kWatchdogMs);  // no watchdog of the old loads is left either
    frame(ResLoader::kWatchdogMs);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(calls[i].completes.empty());
        EXPECT_TRUE(calls[i].progress.empty());
        EXPECT_TRUE(calls[i].errors.empty());
    }
    ASSERT_EQ(own.completes.size(), 1u);
    EXPECT_EQ(own.completes[0].toString(), "next");
    EXPECT_EQ(next.loaderCount(), 0);
    EXPECT_EQ(logLines("load time out:"), 0);
    EXPECT_EQ(escaped, 0);
}
