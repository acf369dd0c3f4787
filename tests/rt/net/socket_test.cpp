#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

#include "Pump.h"
#include "TcpPeer.h"
#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/net/Net.h"
#include "rt/net/NetEvents.h"
#include "rt/net/Socket.h"

namespace {

using tw::peers::TcpPeer;

using tw::test::pumpUntil;
using tw::test::StandingClock;

// Records every event of a socket, as the game's listeners would see them.
struct SocketLog {
    std::vector<std::string> events;
    std::vector<uint32_t> dataSizes;
    void attach(const std::shared_ptr<rt::Socket>& s) {
        for (const char* type : {"connect", "close", "ioError", "socketData"}) {
            s->addEventListener(type, rt::Handler::fn([this](rt::Event& e) {
                                    events.push_back(e.type());
                                    if (auto* p = dynamic_cast<rt::ProgressEvent*>(&e))
                                        dataSizes.push_back(static_cast<uint32_t>(p->bytesLoaded));
                                    if (auto* io = dynamic_cast<rt::IOErrorEvent*>(&e)) errorText = io->text;
                                }));
        }
    }
    bool has(const std::string& t) const { return std::find(events.begin(), events.end(), t) != events.end(); }
    std::string errorText;
};

TEST(Socket, ConnectsAndSpeaksBigEndian) {
    StandingClock still;
    TcpPeer peer;
    auto s = rt::Socket::make();
    SocketLog log;
    log.attach(s);
    s->connect("127.0.0.1", peer.port());
    EXPECT_TRUE(log.events.empty()) << "no event before a frame";
    ASSERT_TRUE(peer.accept());
    ASSERT_TRUE(pumpUntil([&] { return s->connected(); }));
    EXPECT_EQ(log.events, std::vector<std::string>{"connect"});

    s->writeShort(302);
    s->writeShort(5 + 4);
    s->writeByte(0);
    s->writeInt(-2);
    s->writeUTF("中");
    s->flush();
    EXPECT_EQ(peer.receive(14), std::string("\x01\x2e\x00\x09\x00\xff\xff\xff\xfe\x00\x03\xe4\xb8\xad", 14));

    peer.send(std::string("\x80\x00\x00\x01\x12\x34\x3f\xf0\x00\x00\x00\x00\x00\x00", 14));
    ASSERT_TRUE(pumpUntil([&] { return s->bytesAvailable() == 14; }));
    EXPECT_EQ(s->readInt(), INT32_MIN + 1);
    EXPECT_EQ(s->readUnsignedShort(), 0x1234u);
    EXPECT_EQ(s->readDouble(), 1.0);
    EXPECT_THROW(s->readByte(), rt::EOFError);
    s->setEndian("littleEndian");
    peer.send(std::string("\x01\x00", 2));
    ASSERT_TRUE(pumpUntil([&] { return s->bytesAvailable() == 2; }));
    EXPECT_EQ(s->readShort(), 1);
}

// The game's frame reader: a 5-byte header (command u16, total length u16,
// flag u8) and a payload of total - 5 bytes, taken from the socket as data
// arrives, one complete frame at a time.
struct FrameReader {
    explicit FrameReader(rt::Socket& sock) : s(sock) {}
    rt::Socket& s;
    int waiting = 0;  // payload bytes awaited, 0 while a header is awaited
    int cmd = 0;
    std::vector<std::pair<int, std::string>> frames;
    void onData() {
        for (;;) {
            if (waiting == 0) {
                if (s.bytesAvailable() < 5) return;
                cmd = static_cast<int>(s.readUnsignedShort());
                waiting = static_cast<int>(s.readUnsignedShort()) - 5;
                s.readUnsignedByte();
                if (waiting <= 0) {
                    waiting = 0;
                    continue;
                }
            }
            if (s.bytesAvailable() < static_cast<uint32_t>(waiting)) return;
            frames.emplace_back(cmd, s.readUTFBytes(static_cast<uint32_t>(waiting)));
            waiting = 0;
        }
    }
};

std::string frame(int cmd, const std::string& payload) {
    std::string f;
    size_t total = payload.size() + 5;
    f += static_cast<char>(cmd >> 8);
    f += static_cast<char>(cmd & 0xff);
    f += static_cast<char>(total >> 8);
    f += static_cast<char>(total & 0xff);
    f += '\0';
    return f + payload;
}

TEST(Socket, FragmentedCoalescedAndMidFrameClose) {
    StandingClock still;
    TcpPeer peer;
    auto s = rt::Socket::make();
    SocketLog log;
    log.attach(s);
    FrameReader reader(*s);
    s->addEventListener("socketData", rt::Handler::fn([&](rt::Event&) { reader.onData(); }));
    s->connect("127.0.0.1", peer.port());
    ASSERT_TRUE(peer.accept());
    ASSERT_TRUE(pumpUntil([&] { return s->connected(); }));

    std::string a = frame(301, R"({"data":"{}","d":"x"})");
    std::string b = frame(302, "{\"n\":2}");
    std::string empty = frame(303, "");
    std::string c = frame(201, "{\"hill\":[1,2,3]}");

    // A header cut after 4 bytes waits for its fifth.
    peer.send(a.substr(0, 4));
    ASSERT_TRUE(pumpUntil([&] { return log.dataSizes.size() == 1; }));
    EXPECT_TRUE(reader.frames.empty());
    EXPECT_EQ(s->bytesAvailable(), 4u);
    // The rest of the header and part of the payload.
    peer.send(a.substr(4, 8));
    ASSERT_TRUE(pumpUntil([&] { return log.dataSizes.size() == 2; }));
    EXPECT_TRUE(reader.frames.empty());
    // The end of a, an empty frame, all of b and the start of c in one chunk.
    peer.send(a.substr(12) + empty + b + c.substr(0, 7));
    ASSERT_TRUE(pumpUntil([&] { return reader.frames.size() == 2; }));
    EXPECT_EQ(reader.frames[0], std::make_pair(301, std::string(R"({"data":"{}","d":"x"})")));
    EXPECT_EQ(reader.frames[1], std::make_pair(302, std::string("{\"n\":2}")));
    // The rest of c, then half of another frame and the peer closes.
    std::string d = frame(202, "{\"cut\":\"here\"}");
    peer.send(c.substr(7) + d.substr(0, 9));
    peer.closeClient();
    ASSERT_TRUE(pumpUntil([&] { return log.has("close"); }));
    ASSERT_EQ(reader.frames.size(), 3u);
    EXPECT_EQ(reader.frames[2].first, 201);
    // The data came before the close; the cut frame stays unread.
    EXPECT_EQ(log.events.back(), "close");
    EXPECT_EQ(log.events[log.events.size() - 2], "socketData");
    EXPECT_FALSE(s->connected());
    EXPECT_EQ(s->bytesAvailable(), 4u);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "close"), 1);
    EXPECT_FALSE(log.has("ioError"));
    // Writing after the close is refused.
    EXPECT_THROW(s->writeByte(1), rt::IOError);
}

TEST(Socket, RefusedConnectionGivesIoError) {
    StandingClock still;
    tw::peers::RefusingPort refusing;
    auto s = rt::Socket::make();
    SocketLog log;
    log.attach(s);
    s->connect("127.0.0.1", refusing.port());
    ASSERT_TRUE(pumpUntil([&] { return !log.events.empty(); }));
    EXPECT_EQ(log.events, std::vector<std::string>{"ioError"});
    EXPECT_NE(log.errorText.find("#2031"), std::string::npos);
    EXPECT_FALSE(s->connected());
    EXPECT_THROW(s->flush(), rt::IOError);
    EXPECT_THROW(s->connect("", 1), rt::ArgumentError);
    EXPECT_THROW(s->connect("127.0.0.1", 70000), rt::ArgumentError);
}

TEST(Socket, ConnectDeadlineOnTheStepClock) {
    // A listener whose queue is full: the handshake of a further client
    // never completes, so only the deadline ends the attempt.
    int lfd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(lfd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(lfd, 0), 0);
    socklen_t len = sizeof a;
    ::getsockname(lfd, reinterpret_cast<sockaddr*>(&a), &len);
    std::vector<int> fillers;
    for (int i = 0; i < 3; ++i) {
        int f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ::connect(f, reinterpret_cast<sockaddr*>(&a), sizeof a);
        fillers.push_back(f);
    }
    StandingClock still;
    auto& clock = still.clock;
    auto s = rt::Socket::make();
    s->timeout = 5000;
    SocketLog log;
    log.attach(s);
    s->connect("127.0.0.1", ntohs(a.sin_port));
    for (int i = 0; i < 5; ++i) rt::net::pollAll();
    if (s->connected()) {
        for (int f : fillers) ::close(f);
        ::close(lfd);
        GTEST_SKIP() << "this kernel completed the handshake beyond the listen queue";
    }
    EXPECT_TRUE(log.events.empty());
    clock->advance(4999);
    rt::net::pollAll();
    EXPECT_TRUE(log.events.empty());
    clock->advance(1);
    rt::net::pollAll();
    EXPECT_EQ(log.events, std::vector<std::string>{"ioError"});
    EXPECT_NE(log.errorText.find("5000 ms"), std::string::npos) << log.errorText;
    for (int f : fillers) ::close(f);
    ::close(lfd);
}

TEST(Socket, OwnerCloseIsSilentAndReconnectWorks) {
    StandingClock still;
    TcpPeer peer;
    auto s = rt::Socket::make();
    SocketLog log;
    log.attach(s);
    s->connect("localhost", peer.port());  // looked up on a helper thread
    ASSERT_TRUE(pumpUntil([&] { return peer.accept(0); }));
    ASSERT_TRUE(pumpUntil([&] { return s->connected(); }));
    s->close();
    EXPECT_FALSE(s->connected());
    for (int i = 0; i < 3; ++i) rt::net::pollAll();
    EXPECT_EQ(log.events, std::vector<std::string>{"connect"});
    EXPECT_EQ(peer.receive(1, 2000), "");  // the peer sees the end of stream

    TcpPeer second;
    s->connect("127.0.0.1", second.port());
    ASSERT_TRUE(second.accept());
    ASSERT_TRUE(pumpUntil([&] { return s->connected(); }));
    s->writeUTFBytes("again");
    s->flush();
    EXPECT_EQ(second.receive(5), "again");
}

// What headless runs and tests wait for between two frames: a connection
// being made and an answer its owner says is owed; not an open connection
// that owes nothing.
TEST(Socket, AwaitingAPeerIsAConnectionBeingMadeOrAnAnswerOwed) {
    StandingClock still;
    TcpPeer peer;
    auto s = rt::Socket::make();
    EXPECT_FALSE(rt::net::awaitingPeer());
    s->connect("127.0.0.1", peer.port());
    EXPECT_TRUE(rt::net::awaitingPeer());
    ASSERT_TRUE(rt::net::awaitPeers(tw::peers::kPatienceMs));
    EXPECT_TRUE(s->connected());
    ASSERT_TRUE(peer.accept());
    EXPECT_FALSE(rt::net::awaitingPeer()) << "an open connection owes nothing";

    s->setAnswerOwed([&s] { return s->bytesAvailable() < 2; });
    EXPECT_TRUE(rt::net::awaitingPeer());
    // Silent so far: the wait gives up when its patience is spent, and ends
    // at once when the caller's condition holds.
    EXPECT_FALSE(rt::net::awaitPeers(0));
    EXPECT_TRUE(rt::net::awaitPeers(tw::peers::kPatienceMs, [] { return true; }));
    peer.send("ok");
    EXPECT_TRUE(rt::net::awaitPeers(tw::peers::kPatienceMs));
    EXPECT_EQ(s->bytesAvailable(), 2u);
    EXPECT_FALSE(rt::net::awaitingPeer());

    s->setAnswerOwed([] { return true; });
    s->close();
    EXPECT_FALSE(rt::net::awaitingPeer()) << "a closed socket owes nothing";
}

TEST(Socket, DestroyedDuringItsOwnEvent) {
    StandingClock still;
    TcpPeer peer;
    auto s = rt::Socket::make();
    s->connect("127.0.0.1", peer.port());
    ASSERT_TRUE(peer.accept());
    bool fired = false;
    s->addEventListener("connect", rt::Handler::fn([&](rt::Event&) {
                            fired = true;
                            s.reset();  // the last owner lets go inside the event
                        }));
    ASSERT_TRUE(pumpUntil([&] { return fired; }));
    EXPECT_FALSE(s);
    rt::net::pollAll();
}

}  // namespace
