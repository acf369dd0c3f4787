/*
 * Drives the runtime's web loads, uploads, date reading and page opening against real peers: a
 * local HTTP server, files in a temporary directory, and small child processes standing in for a
 * browser. Requests only start the work; results arrive as events or callbacks sent from
 * rt::net::pollAll(), so a typical test attaches its listeners, starts the request, pumps until an
 * ending is recorded and then looks at the record. The tests built on HttpTest share its standing
 * clock and its store of records. The local-file and browser tests use plain TEST and change
 * process-wide settings, which they set again at their end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>

#include "HttpPeer.h"
#include "Process.h"
#include "Pump.h"
#include "TcpPeer.h"
#include "TempDir.h"
#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/io/ByteArray.h"
#include "rt/io/File.h"
#include "rt/io/Json.h"
#include "rt/net/Net.h"
#include "rt/net/NetEvents.h"
#include "rt/net/URLLoader.h"

namespace {

using tw::peers::Child;
using tw::peers::TempDir;

using tw::test::pumpUntil;
using tw::test::StandingClock;

using tw::peers::HttpPeer;

// Every event a loader or an upload sends, in order.
struct Events {
    // Filled in dispatch order, so the tests can check which event came before which.
    std::vector<std::string> types;
    // Running totals of bytes loaded, not the size of each piece: for a body of 256000 bytes the
    // last entry is 256000.
    std::vector<double> progress;
    // Stays -1 when no status event came, as with a refused connection.
    int status = -1;
    std::string errorText;
    std::string uploadData;
    // The listeners capture this, so the record must keep its address and outlive any event the
    // dispatcher may still send. A copy of a record is a snapshot that later events do not reach.
    void attach(rt::EventDispatcher& d) {
        for (const char* t : {"progress", "httpStatus", "complete", "ioError", "uploadCompleteData"}) {
            d.addEventListener(t, rt::Handler::fn([this](rt::Event& e) {
                                   types.push_back(e.type());
                                   // Each cast gives null for an event of another kind, so one
                                   // handler serves all five types and fills only the field that
                                   // belongs to the event.
                                   if (auto* p = dynamic_cast<rt::ProgressEvent*>(&e)) progress.push_back(p->bytesLoaded);
                                   if (auto* h = dynamic_cast<rt::HTTPStatusEvent*>(&e)) status = h->status;
                                   if (auto* io = dynamic_cast<rt::IOErrorEvent*>(&e)) errorText = io->text;
                                   if (auto* de = dynamic_cast<rt::DataEvent*>(&e)) uploadData = de->data;
                               }));
        }
    }
    // True from the first ending on. For an upload "complete" is not the last event, since
    // "uploadCompleteData" follows it; wait for that one instead.
    bool ended() const {
        return std::find(types.begin(), types.end(), "complete") != types.end() ||
               std::find(types.begin(), types.end(), "ioError") != types.end();
    }
    bool has(const std::string& t) const { return std::find(types.begin(), types.end(), t) != types.end(); }
};

// Gives each test its own records and a clock standing at 0, while the HTTP server behind
// HttpPeer::get() is shared. With the clock still, no transfer deadline can pass during load();
// only the limit inside pumpUntil ends a wait that gets nowhere.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so a machine without the peer
        // reports this one cause instead of a string of failed loads.
        ASSERT_TRUE(HttpPeer::get().up()) << "python3 HTTP peer could not start";
    }
    std::string url(const std::string& path) { return HttpPeer::get().url(path); }

    // Loads and pumps to the end. The listeners stay on the loader and
    // point into the returned record: use a loader for one load only.
    Events& load(const std::shared_ptr<rt::URLLoader>& loader, const rt::URLRequest& req) {
        // The record is made and attached before load() starts, so no event can be missed.
        records_.push_back(std::make_unique<Events>());
        Events& ev = *records_.back();
        ev.attach(*loader);
        loader->load(req);
        // Callers may rely on load() returning before the first event; this must be checked before
        // the pump below begins to send them.
        EXPECT_TRUE(ev.types.empty()) << "an event came from load() itself";
        EXPECT_TRUE(rt::net::awaitingPeer()) << "a transfer to a web address is awaited";
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // method returns a reference. After a timeout the caller gets the record as far as it was
        // filled.
        EXPECT_TRUE(pumpUntil([&] { return ev.ended(); }));
        return ev;
    }
    // Held by pointer so that a record stays where it is when the vector grows; the listeners of
    // earlier loads still point at it.
    std::vector<std::unique_ptr<Events>> records_;
    StandingClock still;
};

TEST_F(HttpTest, GetText) {
    auto loader = rt::URLLoader::make();
    // Copies the record once the load has ended; the listeners go on pointing at the one in
    // records_.
    Events ev = load(loader, rt::URLRequest(url("/text")));
    EXPECT_EQ(ev.status, 200);
    EXPECT_EQ(ev.types.back(), "complete");
    EXPECT_EQ(loader->data.toString(), "你好, tarnwick");
    EXPECT_TRUE(loader->data.isString());
    // The status comes before the completion.
    auto st = std::find(ev.types.begin(), ev.types.end(), "httpStatus");
    // Also fails when no status came: find() then gives end(), whose index is the size itself and
    // so not below size - 1.
    EXPECT_LT(st - ev.types.begin(), static_cast<long>(ev.types.size()) - 1);
}

// The answer's header fields reach the status event in their order, found
// by name in any case; its Date reads as the peer's clock (this machine's).
TEST_F(HttpTest, TheAnswersHeaderFieldsComeWithItsStatus) {
    auto loader = rt::URLLoader::make();
    std::shared_ptr<rt::HTTPStatusEvent> got;
    loader->addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, rt::Handler::fn([&got](rt::Event& e) {
                                 // Copied because the event is only lent to the handler, while its
                                 // header fields are read after the load is over.
                                 if (auto* s = dynamic_cast<rt::HTTPStatusEvent*>(&e))
                                     got = std::make_shared<rt::HTTPStatusEvent>(*s);
                             }));
    load(loader, rt::URLRequest(url("/text")));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->header("content-type"), "text/plain; charset=utf-8");
    // Counts bytes, not characters: two Chinese characters of 3 bytes each, then ", " and the 8
    // letters of the name, 6 + 2 + 8 = 16.
    EXPECT_EQ(got->header("CONTENT-LENGTH"), "16");
    EXPECT_EQ(got->header("X-None"), "");
    const double date = rt::httpDateMs(got->header("Date"));
    // Allows two minutes either way. A date that could not be read is NaN, and no comparison with
    // NaN is true, so it fails here too.
    EXPECT_LT(std::abs(date - static_cast<double>(std::time(nullptr)) * 1000.0), 120000.0) << got->header("Date");
}

// The fields are the final answer's alone: not a redirect's before it, nor
// an interim answer's, nor those after the body (trailers); a field folded
// over two lines is one value.
TEST_F(HttpTest, TheHeaderFieldsAreTheLastAnswersOwn) {
    auto loader = rt::URLLoader::make();
    std::vector<rt::HTTPStatusEvent> got;
    loader->addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, rt::Handler::fn([&got](rt::Event& e) {
                                 if (auto* s = dynamic_cast<rt::HTTPStatusEvent*>(&e)) got.push_back(*s);
                             }));
    load(loader, rt::URLRequest(url("/hops")));
    EXPECT_EQ(loader->data.toString(), "hello");
    // One status event for the whole chain: the redirect and the interim answer send none of their
    // own. ASSERT, since the lines below index got[0].
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].status, 200);
    EXPECT_EQ(got[0].header("X-Hop"), "last");
    EXPECT_EQ(got[0].header("X-First-Only"), "");
    EXPECT_EQ(got[0].header("X-Interim"), "");
    EXPECT_EQ(got[0].header("X-Trailer"), "");
    EXPECT_EQ(got[0].header("X-Folded"), "one two");
    EXPECT_EQ(got[0].header("Content-Type"), "text/plain");
}

// Needs no peer, so it stands outside the fixture. Rows that differ from a good date in one detail
// show that the whole text must match, up to its last character.
TEST(HttpDate, OnlyTheFormServersSendIsADate) {
    struct Row {
        const char* text;
        double ms;  // NaN: no date
    };
    const double none = std::nan("");
    const Row rows[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777000.0},
        {"Thu, 01 Jan 2026 00:00:00 GMT", 1767225600000.0},
        {"Wed, 31 Dec 2025 23:59:60 GMT", 1767225600000.0},  // a leap second reads as the next
        {"Sunday, 06-Nov-94 08:49:37 GMT", none},             // the obsolete forms are not sent
        {"Sun Nov  6 08:49:37 1994", none},
        {"Sun, 06 Nov 1994 08:49:37 UTC", none},
        {"Sun, 06 Nov 1994 08:49:37 GMT trailing", none},
        {"Sun, 06 Xyz 1994 08:49:37 GMT", none},
        {"Sun, 06 anF 1994 08:49:37 GMT", none},              // part of two months' names
        {"Sun, 32 Nov 1994 08:49:37 GMT", none},
        {"Sun, 06 Nov 1994 24:00:00 GMT", none},
        {"", none},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const double got = rt::httpDateMs(r.text);
        // NaN is not equal even to itself, so the rows without a date need isnan() instead of
        // EXPECT_EQ.
        if (std::isnan(r.ms)) EXPECT_TRUE(std::isnan(got)) << got;
        else EXPECT_EQ(got, r.ms);
    }
}

TEST_F(HttpTest, GetBinaryWithProgress) {
    auto loader = rt::URLLoader::make();
    loader->dataFormat = "binary";
    Events ev = load(loader, rt::URLRequest(url("/bin")));
    auto bytes = loader->data.native<rt::ByteArray>();
    ASSERT_TRUE(bytes);
    // Fatal, so that a short body stops the test before the loop takes its bytes as a full one.
    ASSERT_EQ(bytes->length(), 256000u);
    // Samples every 997th byte. 997 % 256 is 229, an odd number, so the 257 samples pass through
    // all 256 byte values; a body shifted or with a piece lost shows up as wrong values.
    for (uint32_t i = 0; i < bytes->length(); i += 997) EXPECT_EQ((*bytes)[i], i % 256);
    // An empty list would count as sorted, and back() on it is undefined, so this comes first.
    ASSERT_FALSE(ev.progress.empty());
    EXPECT_TRUE(std::is_sorted(ev.progress.begin(), ev.progress.end()));
    EXPECT_EQ(ev.progress.back(), 256000);
    EXPECT_EQ(loader->bytesLoaded, 256000);
}

TEST_F(HttpTest, GetWithQueryAndHeaders) {
    auto loader = rt::URLLoader::make();
    rt::URLRequest req(url("/echo?c=gs"));
    // The variables join the query already in the address, after its own fields and in the order
    // given. The second value holds a space, an ampersand and an equals sign: unescaped, it would
    // reach the peer as two fields, q and c.
    req.variables = {{"app_key", "7b1c94f0"}, {"q", "a b&c=中"}};
    req.requestHeaders = {{"X-Test", "yes"}};
    load(loader, req);
    rt::Value v = rt::json::parse(loader->data.toString());
    EXPECT_EQ(rt::json::stringify(v["query"]), R"([["c","gs"],["app_key","7b1c94f0"],["q","a b&c=中"]])");
    EXPECT_EQ(v["x"].toString(), "yes");
    EXPECT_EQ(v["agent"].toString(), "Tarnwick");
}

TEST_F(HttpTest, PostFormFieldsAndRawBody) {
    auto loader = rt::URLLoader::make();
    rt::URLRequest req(url("/form?c=account&a=login"));
    req.method = "POST";
    // With POST the variables become the form body while the address keeps its own query, so the
    // peer must see two separate lists. A field with an empty value is still sent.
    req.variables = {{"user_name", "玩家 one"}, {"password", "p&ss=w%rd"}, {"empty", ""}};
    load(loader, req);
    rt::Value v = rt::json::parse(loader->data.toString());
    EXPECT_EQ(v["type"].toString(), "application/x-www-form-urlencoded");
    EXPECT_EQ(rt::json::stringify(v["fields"]),
              R"([["user_name","玩家 one"],["password","p&ss=w%rd"],["empty",""]])");
    EXPECT_EQ(rt::json::stringify(v["query"]), R"([["c","account"],["a","login"]])");

    rt::URLRequest raw(url("/raw"));
    raw.method = "POST";
    raw.contentType = "application/json";
    // Data set this way goes out as it is under the given content type, with no form encoding.
    raw.setData(R"({"k":1})");
    auto second = rt::URLLoader::make();
    load(second, raw);
    v = rt::json::parse(second->data.toString());
    EXPECT_EQ(v["type"].toString(), "application/json");
    EXPECT_EQ(v["body"].toString(), R"({"k":1})");
}

TEST_F(HttpTest, MultipartUploadOfAFile) {
    TempDir dir;
    std::string content;
    // 7 is odd, so i * 7 taken modulo 256 runs through all byte values every 256 steps, zero, CR
    // and LF among them. Any treatment of the file as text would change its size or its hash.
    for (int i = 0; i < 20000; ++i) content += static_cast<char>((i * 7) & 0xff);
    rt::writeAll(dir.file("os2.m"), content);
    // The hash comes from a separate process reading the same file, so the expected value does not
    // depend on the upload code.
    auto sha = tw::peers::runProcess(
        {"python3", "-c", "import hashlib,sys; print(hashlib.sha256(open(sys.argv[1],'rb').read()).hexdigest())",
         dir.file("os2.m")});
    ASSERT_EQ(sha.exitCode, 0);

    auto up = rt::FileUpload::make();
    Events ev;
    ev.attach(*up);
    rt::URLRequest req(url("/upload?c=archive&a=save"));
    req.method = "POST";
    req.variables = {{"index", "1"}, {"k", "2"}, {"desc", "存档2"}};
    // The last argument names the form field that carries the file; the peer reports it back as
    // "field".
    up->upload(rt::File(dir.file("os2.m")), req, "v");
    // Waits for the answer's data and not for ended(), which would already hold at "complete", one
    // event too early.
    ASSERT_TRUE(pumpUntil([&] { return ev.has("uploadCompleteData") || ev.has("ioError"); }));
    ASSERT_FALSE(ev.has("ioError")) << ev.errorText;
    // "complete" first, then the answer.
    EXPECT_EQ(ev.types.back(), "uploadCompleteData");
    EXPECT_EQ(ev.types[ev.types.size() - 2], "complete");
    rt::Value v = rt::json::parse(ev.uploadData);
    EXPECT_EQ(rt::json::stringify(v["fields"]), R"([["index","1"],["k","2"],["desc","存档2"]])");
    ASSERT_EQ(v["files"].length(), 1u);
    EXPECT_EQ(v["files"][0]["field"].toString(), "v");
    EXPECT_EQ(v["files"][0]["filename"].toString(), "os2.m");
    EXPECT_EQ(v["files"][0]["size"].toNumber(), 20000);
    // print() ends its output with a newline, so the peer's bare hash gets one before they are
    // compared.
    EXPECT_EQ(v["files"][0]["sha256"].toString() + "\n", sha.out);

    // A file that cannot be read and an address that is not a web address are reported by a throw
    // from upload() itself, not by an event.
    EXPECT_THROW(up->upload(rt::File(dir.file("missing")), req, "v"), rt::IOError);
    rt::URLRequest notWeb("file:///tmp/x");
    EXPECT_THROW(up->upload(rt::File(dir.file("os2.m")), notWeb, "v"), rt::ArgumentError);
}

TEST_F(HttpTest, FailuresGiveIoError) {
    tw::peers::RefusingPort refusing;
    struct Case {
        const char* what;
        std::string url;
        int status;
        const char* mentions;
    };
    // A redirect to a local file is not followed: the load ends in an error with the redirect's
    // own 302 as its status. The refused port gives no HTTP answer at all, hence -1.
    const Case cases[] = {
        {"not found", url("/status/404"), 404, "404"},
        {"redirect to a local file", url("/redirect-file"), 302, "#2032"},
        {"refused", "http://127.0.0.1:" + std::to_string(refusing.port()) + "/x", -1, "#2032"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto loader = rt::URLLoader::make();
        Events ev = load(loader, rt::URLRequest(c.url));
        EXPECT_EQ(ev.types.back(), "ioError");
        EXPECT_FALSE(ev.has("complete"));
        // Without an answer there is no status to compare, so the refused case skips this.
        if (c.status > 0) {
            EXPECT_EQ(ev.status, c.status);
        }
        EXPECT_NE(ev.errorText.find(c.mentions), std::string::npos) << ev.errorText;
    }
    // A redirect inside http is followed.
    auto loader = rt::URLLoader::make();
    load(loader, rt::URLRequest(url("/redirect")));
    EXPECT_EQ(loader->data.toString(), "你好, tarnwick");
}

TEST_F(HttpTest, ErrorTextsLeaveOutTheQuery) {
    auto loader = rt::URLLoader::make();
    // A failing address is used because an error text may name the address it failed on, and the
    // query part can carry session keys that must not end up in messages or logs.
    Events ev = load(loader, rt::URLRequest(url("/status/404?session_key=secret")));
    EXPECT_EQ(ev.errorText.find("secret"), std::string::npos) << ev.errorText;
}

TEST_F(HttpTest, AnswerLargerThanTheLimit) {
    auto loader = rt::URLLoader::make();
    // Set before load(); the limit here is 1048576 bytes. Passing it ends the load as an ioError,
    // so no cut-off body is presented as complete.
    loader->maxBytes = 1024 * 1024;
    Events ev = load(loader, rt::URLRequest(url("/big")));
    EXPECT_EQ(ev.types.back(), "ioError");
    EXPECT_NE(ev.errorText.find("larger than"), std::string::npos) << ev.errorText;
}

TEST_F(HttpTest, DeadlineOnTheStepClock) {
    auto& clock = still.clock;
    auto loader = rt::URLLoader::make();
    Events ev;
    // Attached by hand, since the fixture's load() would pump for an ending that cannot come until
    // the clock is moved.
    ev.attach(*loader);
    rt::URLRequest req(url("/stall"));
    req.timeoutMs = 8000;
    loader->load(req);
    // The server sends a few bytes, then nothing.
    ASSERT_TRUE(pumpUntil([&] { return !ev.progress.empty(); }));
    clock->advance(7999);
    // Moving the clock sends nothing by itself; the deadline is looked at in the poll. At 7999 the
    // load must still be alive, and the last millisecond ends it.
    rt::net::pollAll();
    EXPECT_FALSE(ev.ended());
    clock->advance(1);
    rt::net::pollAll();
    EXPECT_EQ(ev.types.back(), "ioError");
    EXPECT_NE(ev.errorText.find("no data for 8000 ms"), std::string::npos) << ev.errorText;
}

TEST_F(HttpTest, CloseDropsTheLoadSilently) {
    auto loader = rt::URLLoader::make();
    Events ev;
    ev.attach(*loader);
    loader->load(rt::URLRequest(url("/bin")));
    EXPECT_TRUE(loader->loading());
    loader->close();
    EXPECT_FALSE(loader->loading());
    // Ten rounds of waiting and polling give an event from the dropped transfer a real chance to
    // show itself before the record is checked.
    for (int i = 0; i < 10; ++i) {
        rt::net::waitForActivity(10);
        rt::net::pollAll();
    }
    EXPECT_TRUE(ev.types.empty());
    // A loader that dies with a load under way sends nothing either.
    {
        // The inner scope releases the only owner while the load is still under way; one poll
        // later the network must have nothing left to do.
        auto gone = rt::URLLoader::make();
        gone->load(rt::URLRequest(url("/text")));
    }
    rt::net::pollAll();
    EXPECT_FALSE(rt::net::busy());
}

TEST(LocalLoads, FilesOfTheApplicationAndStorage) {
    TempDir dir;
    // Relative and "app:/" addresses are looked up under this directory, "app-storage:/" addresses
    // under the data directory.
    rt::setApplicationDirectory(dir.file("app"));
    rt::setDataDirectory(dir.file("data"));
    rt::writeAll(dir.file("app/assets/words.txt"), "敏感词\n");
    rt::writeAll(dir.file("data/cfg.bin"), std::string("\x11\x04\x05", 3));
    struct Case {
        std::string url;
        bool binary;
        std::string expect;  // empty: an ioError
    };
    // Two groups: five ways to name an existing file, then a missing file and an unsupported
    // scheme. Both failures come as events, not as a throw from load().
    const Case cases[] = {
        {"assets/words.txt", false, "敏感词\n"},
        {"app:/assets/words.txt", false, "敏感词\n"},
        {"app-storage:/cfg.bin", true, std::string("\x11\x04\x05", 3)},
        {"file://" + dir.file("data/cfg.bin"), true, std::string("\x11\x04\x05", 3)},
        {dir.file("app/assets/words.txt"), false, "敏感词\n"},
        {"assets/missing.txt", false, ""},
        {"ftp://example.com/x", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto loader = rt::URLLoader::make();
        loader->dataFormat = c.binary ? "binary" : "text";
        Events ev;
        ev.attach(*loader);
        loader->load(rt::URLRequest(c.url));
        EXPECT_TRUE(ev.types.empty());
        EXPECT_FALSE(rt::net::awaitingPeer()) << "a local load awaits no peer";
        // A single poll must finish a local load; there is no peer to wait for, so no pumping.
        rt::net::pollAll();
        ASSERT_TRUE(ev.ended());
        if (c.expect.empty()) {
            EXPECT_EQ(ev.types, std::vector<std::string>{"ioError"});
        } else {
            // No "httpStatus" among them: a file has no status, and code shared with web loads
            // must not wait for one.
            EXPECT_EQ(ev.types, (std::vector<std::string>{"progress", "complete"}));
            if (c.binary) {
                EXPECT_EQ(loader->data.native<rt::ByteArray>()->toRawString(), c.expect);
            } else {
                EXPECT_EQ(loader->data.toString(), c.expect);
            }
        }
    }
    // Both settings belong to the process and not to this test, so they are set again here to keep
    // later tests from looking under its temporary directory.
    rt::setApplicationDirectory("");
    rt::setDataDirectory("");
}

TEST(Browser, OpensWithAnArgumentVectorOnly) {
    TempDir dir;
    std::string out = dir.file("opened");
    // The address is added as the last argument. Under python3 -c, sys.argv[1] is the output file
    // and sys.argv[2] the address, which the script writes down exactly as received.
    rt::setBrowserCommand({"python3", "-c", "import sys; open(sys.argv[1], 'w').write(sys.argv[2])", out});
    // Full of characters a shell would act on. Passed as one argument, the address arrives
    // unchanged and the touch inside it does not run.
    std::string tricky = "https://example.com/a?b=1&c=$(touch " + dir.file("pwned") + ");`id` 'q' \"x\"";
    rt::navigateToURL(tricky);
    // The child creates the file before it writes to it, so existence alone could be seen too
    // early; the text must be there as well.
    ASSERT_TRUE(pumpUntil([&] { return std::filesystem::exists(out) && !rt::readAll(out).empty(); }));
    EXPECT_EQ(rt::readAll(out), tricky);
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));

    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "", "ftp://x", "https://a\nb"})
        EXPECT_THROW(rt::navigateToURL(bad), rt::ArgumentError) << bad;
    // An opener that cannot be started throws from the call, unlike one that starts and then
    // fails, which is learned from a later poll.
    rt::setBrowserCommand({dir.file("no-such-opener")});
    EXPECT_THROW(rt::navigateToURL("http://example.com"), rt::IOError);
    rt::setBrowserCommand({});
}

// A run without a window opens no page: the address is still checked, then
// the call says why no page is shown and starts nothing, until an opener is
// named again.
TEST(Browser, ARunWithoutAWindowStartsNoOpener) {
    TempDir dir;
    std::string out = dir.file("opened");
    rt::setBrowserCommand({"python3", "-c", "import sys; open(sys.argv[1], 'w').write(sys.argv[2])", out});
    // Set after the opener was named, so it takes effect over a command that would otherwise work.
    rt::setNoBrowser("no window in this run");
    EXPECT_THROW(rt::navigateToURL("javascript:alert(1)"), rt::ArgumentError);
    // Caught by hand because EXPECT_THROW checks only the type, and here the message must carry
    // the given reason.
    try {
        rt::navigateToURL("https://example.com/page");
        ADD_FAILURE() << "no IOError";
    } catch (const rt::IOError& e) {
        EXPECT_NE(std::string(e.what()).find("no window in this run"), std::string::npos) << e.what();
    }
    rt::net::pollAll();
    EXPECT_FALSE(std::filesystem::exists(out)) << "nothing started";
    // Naming an opener is enough to lift the ban; the same address that was refused above now
    // opens.
    rt::setBrowserCommand({"python3", "-c", "import sys; open(sys.argv[1], 'w').write(sys.argv[2])", out});
    rt::navigateToURL("https://example.com/page");
    ASSERT_TRUE(pumpUntil([&] { return std::filesystem::exists(out) && !rt::readAll(out).empty(); }));
    EXPECT_EQ(rt::readAll(out), "https://example.com/page");
    rt::setBrowserCommand({});
}

// How the opener ended is learned by polling, never by waiting for it: an
// opener that shows nothing (xdg-open without a browser exits 3) or is
// killed is a page not shown; one that exits 0 is a page shown.
TEST(Browser, HowTheOpenerEndedIsToldWithoutWaitingForIt) {
    struct Case {
        std::vector<std::string> opener;
        bool shown;
        std::string why;
    };
    // After sh -c and its script, the next argument becomes $0, so the closing "sh" takes that
    // place and the address lands in $1. In the last row the shell kills itself, to give an ending
    // by signal instead of an exit status.
    const Case cases[] = {
        {{"sh", "-c", "exit 0", "sh"}, true, ""},
        {{"sh", "-c", "exit 3", "sh"}, false, "sh exited with status 3"},
        {{"sh", "-c", "kill -9 $$", "sh"}, false, "sh was ended by signal 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        rt::setBrowserCommand(c.opener);
        int told = 0;
        // Starts as the opposite of what is expected, and why as "?", so the checks pass only if
        // the callback really set both.
        bool shown = !c.shown;
        std::string why = "?";
        rt::navigateToURL("https://example.com/", [&](bool s, const std::string& w) {
            ++told;
            shown = s;
            why = w;
        });
        EXPECT_EQ(told, 0) << "told from the poll, not from the call";
        ASSERT_TRUE(pumpUntil([&] { return told > 0; }));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(why, c.why);
        // One more poll shows that the ending is told once and not again on later polls.
        rt::net::pollAll();
        EXPECT_EQ(told, 1);
    }
    // An opener still running holds up nothing: it ends when the test lets
    // it (a file appears) and is told then.
    TempDir dir;
    std::string go = dir.file("go");
    // Here $1 is the file to wait for and the address follows as $2, unused by the script.
    rt::setBrowserCommand({"sh", "-c", "while [ ! -e \"$1\" ]; do sleep 0.01; done", "sh", go});
    bool ended = false;
    rt::navigateToURL("https://example.com/", [&](bool, const std::string&) { ended = true; });
    // The opener cannot end before the file is made further down, so a poll that waited for it
    // would hang here.
    rt::net::pollAll();
    rt::net::pollAll();
    EXPECT_FALSE(ended);
    // The unnamed stream creates the file and closes it at the end of the statement, which
    // releases the loop in the child.
    std::ofstream(go) << "";
    EXPECT_TRUE(pumpUntil([&] { return ended; }));
    rt::setBrowserCommand({});
}

}  // namespace
