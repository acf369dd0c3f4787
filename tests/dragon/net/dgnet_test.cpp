// The framed connection against a raw socket peer on 127.0.0.1 that sends
// exactly the bytes each case needs: frames split and joined across reads,
// frames without payload, broken length fields, signed and mis-signed
// replies (signed here with OpenSSL's MD5).
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "TcpPeer.h"
#include "dragon/net/socket/DgNet.h"
#include "mod/core/GameNet.h"
#include "mod/core/GameSettings.h"
#include "rt/core/Reset.h"
#include "rt/io/Json.h"
#include "rt/net/Net.h"

using namespace tw;

namespace {

const char* const kReq = "req-key";
const char* const kRep1 = "rep-one";
const char* const kRep2 = "rep-two";

std::string md5(const std::string& s) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(s.data(), s.size(), out, &len, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string r;
    for (unsigned i = 0; i < len; ++i) {
        r += hex[out[i] >> 4];
        r += hex[out[i] & 15];
    }
    return r;
}

std::string u16(size_t n) { return std::string{static_cast<char>((n >> 8) & 0xFF), static_cast<char>(n & 0xFF)}; }

// One frame as the server writes it.
std::string frameOf(int cmd, const std::string& payload) {
    return u16(static_cast<size_t>(cmd)) + u16(payload.size() + 5) + std::string(1, '\0') + payload;
}

// A reply envelope for a request whose digest is md (signed unless bad).
std::string replyFrame(int cmd, const std::string& data, const std::string& md, bool bad = false) {
    rt::Value env = rt::Value::object(
        {{"data", rt::Value(data)}, {"d", rt::Value(md5(data + (bad ? "x" : md) + kRep1 + kRep2))}});
    std::string text = rt::json::stringify(env);
    return frameOf(cmd, u16(text.size()) + text);
}

class RecordingNet : public DgNet {
public:
    RecordingNet() : DgNet(kReq, kRep1, kRep2) {}
    void failed(const std::string& s) override { failures.push_back(s); }
    std::vector<std::string> failures;
    // Sends a request the way the request layer does: JSON with its digest.
    std::string request(int cmd, const std::string& json, std::vector<rt::Value>* into) {
        std::string md = md5(json + kReq);
        logCbFunc(cmd, md, rt::Handler::fn([into](rt::Value v) { into->push_back(v); }));
        _pack.writeLongString(json);
        flush(cmd);
        return md;
    }
};

bool pump(const std::function<bool()>& done, int rounds = 200) {
    for (int i = 0; i < rounds; ++i) {
        if (done()) return true;
        rt::net::waitForActivity(10);
        rt::net::pollAll();
    }
    return done();
}

// Polls for a while when nothing should happen.
void settle() {
    for (int i = 0; i < 10; ++i) {
        rt::net::waitForActivity(5);
        rt::net::pollAll();
    }
}

class DgNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        net.connnect("127.0.0.1", peer.port(), "");
        ASSERT_TRUE(pump([&] { return net.connected(); }));
        ASSERT_TRUE(peer.accept());
    }
    peers::TcpPeer peer;
    RecordingNet net;
    std::vector<rt::Value> got;
};

}  // namespace

TEST_F(DgNetTest, TheWorkedFrameByteForByte) {
    // Command 302 with the 8-byte text {"id":7}: 01 2E, 00 0F, 00, 00 08, text.
    ASSERT_TRUE(net.send(302, nullptr, "j", {rt::Value::object({{"id", rt::Value(7)}})}));
    std::string expect = std::string("\x01\x2E\x00\x0F\x00\x00\x08", 7) + "{\"id\":7}";
    EXPECT_EQ(peer.receive(15), expect);
    // The request layer's send gives the same bytes and keeps the digest.
    rt::resetProgram();
    peers::TcpPeer p2;
    GameNet g;
    g.connnect("127.0.0.1", p2.port(), "");
    ASSERT_TRUE(pump([&] { return g.is_ready(); }));
    ASSERT_TRUE(p2.accept());
    ASSERT_TRUE(g.send(302, rt::Handler::fn([] {}), "", {rt::Value::object({{"id", rt::Value(7)}})}));
    EXPECT_EQ(p2.receive(15), expect);
    EXPECT_EQ(g.pendingCount(302), 1u);
}

TEST_F(DgNetTest, FormatLettersWriteTheirWidthsAndBadFormatsSendNothing) {
    ASSERT_TRUE(net.send(7, nullptr, "CSDLMNaA", {rt::Value(1), rt::Value(2), rt::Value(3), rt::Value(4),
                                                  rt::Value(200), rt::Value(40000), rt::Value("x"), rt::Value("yz")}));
    const unsigned char bytes[] = {0x00, 0x07, 0x00, 0x1B, 0x00,                    // header, 22 + 5
                                   0x01, 0x00, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x04,  // C S D L
                                   0x80, 0xC8, 0x80, 0x00, 0x9C, 0x40,              // M N
                                   0x01, 'x',  0x00, 0x02, 'y',  'z'};              // a A
    std::string expect(reinterpret_cast<const char*>(bytes), sizeof bytes);
    EXPECT_EQ(peer.receive(27), expect);
    // Too few values, an unknown letter, a value too large for its field:
    // nothing goes out, and nothing written stays for the next frame.
    EXPECT_FALSE(net.send(8, nullptr, "CC", {rt::Value(1)}));
    EXPECT_FALSE(net.send(8, nullptr, "Cx", {rt::Value(1), rt::Value(2)}));
    EXPECT_FALSE(net.send(8, nullptr, "CM", {rt::Value(1), rt::Value(40000)}));
    EXPECT_FALSE(net.send(8, nullptr, "A", {rt::Value(std::string(70000, 'a'))}));
    ASSERT_TRUE(net.send(9, nullptr, "C", {rt::Value(5)}));
    EXPECT_EQ(peer.receive(6), std::string("\x00\x09\x00\x06\x00\x05", 6));
}

TEST_F(DgNetTest, TwoFramesInOneReadAreBothDispatchedInOrderAgainstTheirOwnDigests) {
    std::string md1 = net.request(302, "{\"a\":1}", &got);
    std::string md2 = net.request(302, "{\"a\":2}", &got);
    peer.send(replyFrame(302, "{\"n\":1}", md1) + replyFrame(302, "{\"n\":2}", md2));
    ASSERT_TRUE(pump([&] { return got.size() == 2; }));
    EXPECT_EQ(got[0]["n"].toNumber(), 1);
    EXPECT_EQ(got[1]["n"].toNumber(), 2);
    EXPECT_TRUE(net.failures.empty());
}

TEST_F(DgNetTest, AHeaderSplitFourPlusOneWaitsForItsFifthByte) {
    std::string md = net.request(302, "{}", &got);
    std::string f = replyFrame(302, "{\"ok\":true}", md);
    peer.send(f.substr(0, 4));
    settle();
    EXPECT_TRUE(got.empty());
    peer.send(f.substr(4, 1));
    settle();
    EXPECT_TRUE(got.empty());
    peer.send(f.substr(5, 3));
    settle();
    EXPECT_TRUE(got.empty());
    peer.send(f.substr(8));
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    EXPECT_TRUE(got[0]["ok"].toBoolean());
}

TEST_F(DgNetTest, AFrameOfLengthFiveIsSkippedAndTheNextOneDispatched) {
    std::string md = net.request(302, "{}", &got);
    peer.send(frameOf(302, "") + replyFrame(302, "[1]", md));
    ASSERT_TRUE(pump([&] { return got.size() == 1; }));
    EXPECT_EQ(got[0][0].toNumber(), 1);
}

TEST_F(DgNetTest, AFrameShorterThanItsHeaderClosesTheConnection) {
    net.request(302, "{}", &got);
    peer.send(std::string("\x01\x2E\x00\x03\x00", 5) + "garbage");
    ASSERT_TRUE(pump([&] { return !net.connected(); }));
    EXPECT_TRUE(got.empty());
    ASSERT_EQ(net.failures.size(), 1u);
    EXPECT_EQ(net.failures[0], DgNet::TEXT_CONNECT_FAILED);
    // The request that waited is gone with the connection.
    EXPECT_EQ(net.pendingCount(302), 0u);
    EXPECT_FALSE(net.send(302, nullptr, "C", {rt::Value(1)}));
}

TEST_F(DgNetTest, AMisSignedReplyIsDroppedSilentlyAndTakesItsEntry) {
    std::string md1 = net.request(302, "{\"a\":1}", &got);
    std::string md2 = net.request(302, "{\"a\":2}", &got);
    // Signed against the second request's digest: wrong for the first entry.
    peer.send(replyFrame(302, "{\"n\":1}", md2));
    settle();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(net.pendingCount(302), 1u);
    peer.send(replyFrame(302, "{\"n\":2}", md2, true));
    settle();
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(net.failures.empty());
    EXPECT_EQ(net.pendingCount(302), 0u);
    (void)md1;
}

TEST_F(DgNetTest, ServerErrorsAndRepliesWithoutARequestAreReported) {
    net.request(402, "{}", &got);
    std::string text = "{\"data\":\"\",\"desc\":\"钻石不足\",\"code\":3}";
    peer.send(frameOf(402, u16(text.size()) + text));
    peer.send(replyFrame(402, "{}", ""));
    ASSERT_TRUE(pump([&] { return net.failures.size() == 2; }));
    EXPECT_TRUE(std::regex_match(net.failures[0], std::regex("钻石不足\n#402[0-9]{1,3},3"))) << net.failures[0];
    EXPECT_EQ(net.failures[1], "#402 e");
    EXPECT_TRUE(got.empty());
    // A request without a callback waits for nothing.
    net.logCbFunc(302, "", nullptr);
    EXPECT_EQ(net.pendingCount(302), 0u);
}

// A reply that cannot be read ends its request at once with the data-error
// text (not after a time-out as a network fault): a payload that is not
// JSON, one that is no UTF-8, an envelope whose `data` is not JSON text.
TEST_F(DgNetTest, RepliesThatCannotBeReadAreRefusedWithTheDataErrorText) {
    std::string md = net.request(302, "{}", &got);
    peer.send(frameOf(302, u16(5) + "{nope"));
    std::string env = rt::json::stringify(
        rt::Value::object({{"data", rt::Value("{bad")}, {"d", rt::Value(md5(std::string("{bad") + md + kRep1 + kRep2))}}));
    net.request(302, "{}", &got);
    peer.send(frameOf(302, u16(env.size()) + env));
    net.request(302, "{}", &got);
    std::string noUtf8 = "{\"data\":\"{\\\"n\\\":\\\"\xff\xfe\\\"}\",\"d\":\"0\"}";
    peer.send(frameOf(302, u16(noUtf8.size()) + noUtf8));
    net.request(302, "{}", &got);
    std::string notText = "{\"data\":{\"n\":1},\"d\":\"0\"}";
    peer.send(frameOf(302, u16(notText.size()) + notText));
    ASSERT_TRUE(pump([&] { return net.failures.size() == 4; }));
    for (const auto& f : net.failures) EXPECT_EQ(f, DgNet::TEXT_BAD_FRAME);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(net.pendingCount(302), 0u);
    EXPECT_TRUE(net.connected());
}

// Replies nobody waits for are reported once a connection: a stream of
// them is one message, not one a frame.
TEST_F(DgNetTest, RepliesWithoutARequestAreReportedOnceAConnection) {
    std::string stray;
    for (int i = 0; i < 50; ++i) stray += replyFrame(999, "{}", "");
    peer.send(stray);
    ASSERT_TRUE(pump([&] { return !net.failures.empty(); }));
    settle();
    EXPECT_EQ(net.failures, std::vector<std::string>{"#999 e"});
}
