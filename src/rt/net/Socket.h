// Non-blocking TCP client socket of the app runtime, driven by
// rt::net::pollAll() once per frame (nothing here ever blocks a frame).
//
// connect() starts resolving and connecting; later polls send "connect" when
// the connection is up, "ioError" when it is refused, fails or is not up
// within `timeout` ms (measured on rt::getTimer(), so tests step it), and
// "socketData" (a ProgressEvent) when bytes arrived. When the peer closes,
// bytes still unread are announced first, then "close". close() by the
// owner sends nothing.
//
// Reads take bytes from what has arrived and raise EOFError when fewer are
// available; writes collect bytes until flush() hands them to the system
// (what the system does not take at once is sent by later polls). Byte
// order is big-endian unless `endian` says otherwise. At most
// kMaxBuffered bytes are held unread; beyond that the socket stops
// reading from the system until the game has read some.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "rt/core/Event.h"
#include "rt/io/ByteArray.h"

namespace rt {

class Socket : public EventDispatcher {
public:
    static constexpr uint32_t kMaxBuffered = 16u * 1024u * 1024u;
    static constexpr int kDefaultTimeoutMs = 20000;

    Socket();
    ~Socket() override;
    Socket(const std::string& host, int port) : Socket() { connect(host, port); }
    static std::shared_ptr<Socket> make() { return std::make_shared<Socket>(); }
    std::string className() const override { return "Socket"; }

    // Deadline of a connection attempt, in ms.
    int timeout = kDefaultTimeoutMs;

    // Starts a connection; an earlier one of this socket is dropped. An
    // empty host or a port outside 1..65535 raises ArgumentError.
    void connect(const std::string& host, int port);
    bool connected() const { return state_ == State::Connected; }
    void close();

    std::string endian() const { return in_.endian(); }
    void setEndian(std::string_view e);

    uint32_t bytesAvailable() const { return in_.bytesAvailable(); }
    bool readBoolean() { return in_.readBoolean(); }
    int32_t readByte() { return in_.readByte(); }
    uint32_t readUnsignedByte() { return in_.readUnsignedByte(); }
    int32_t readShort() { return in_.readShort(); }
    uint32_t readUnsignedShort() { return in_.readUnsignedShort(); }
    int32_t readInt() { return in_.readInt(); }
    uint32_t readUnsignedInt() { return in_.readUnsignedInt(); }
    double readFloat() { return in_.readFloat(); }
    double readDouble() { return in_.readDouble(); }
    std::string readUTF() { return in_.readUTF(); }
    std::string readUTFBytes(uint32_t length) { return in_.readUTFBytes(length); }
    std::string readMultiByte(uint32_t length, std::string_view charset) { return in_.readMultiByte(length, charset); }
    // length 0: everything available.
    void readBytes(ByteArray& dest, uint32_t offset = 0, uint32_t length = 0);

    // Writes raise IOError while the socket is not connected.
    void writeBoolean(bool v);
    void writeByte(int32_t v);
    void writeShort(int32_t v);
    void writeInt(int32_t v);
    void writeUnsignedInt(uint32_t v);
    void writeFloat(double v);
    void writeDouble(double v);
    void writeUTF(std::string_view s);
    void writeUTFBytes(std::string_view s);
    void writeMultiByte(std::string_view s, std::string_view charset);
    void writeBytes(const ByteArray& src, uint32_t offset = 0, uint32_t length = 0);
    // Hands the written bytes to the system.
    void flush();

    // Whether the owner waits for an answer on this connection: a question
    // the owner sets (a request layer asks "is a reply owed?"), none by
    // default. Headless runs and tests wait for the peer only while some
    // socket or transfer owes the program something (rt::net::awaitingPeer).
    void setAnswerOwed(std::function<bool()> owed) { answerOwed_ = std::move(owed); }
    // Looking up the host or connecting, or connected with an answer owed.
    bool awaitingPeer() const;

    // One step of the socket's work; pollAll() calls it.
    void poll();
    // The descriptor to wait on and whether writing is wanted (-1: none).
    int waitFd(bool& wantWrite) const;

    // Host lookup state (shared with the lookup thread).
    struct Resolve;

private:
    enum class State { Closed, Resolving, Connecting, Connected };

    void requireConnected() const;
    void startConnect();
    void fail(const std::string& why);
    void closeFd();
    bool sendPending();
    void compactInput();

    State state_ = State::Closed;
    int fd_ = -1;
    std::string host_;
    int port_ = 0;
    int64_t deadline_ = 0;
    std::shared_ptr<Resolve> resolve_;
    ByteArray in_;
    ByteArray out_;        // written, not yet flushed
    std::string pending_;  // flushed, not yet taken by the system
    bool peerClosed_ = false;
    std::function<bool()> answerOwed_;
};

using SocketPtr = std::shared_ptr<Socket>;

}  // namespace rt
