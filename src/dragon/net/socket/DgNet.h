// The TCP client of the game-server protocol: opens the connection, sends
// the buffer's contents as frames, keeps a first-in first-out list of
// pending reply callbacks per command, reassembles incoming frames from the
// byte stream and hands each verified reply to the callback of the request
// it answers.
//
// A reply is accepted only when its digest is MD5(data + request digest +
// reply key 1 + reply key 2); the request digest is MD5(request text +
// request key), kept in the pending entry and never sent.
//
// A frame whose length field is below 5 is a protocol error: the
// connection closes (connectFailed), so a broken stream never hangs the
// reader. Pending entries are dropped whenever the connection closes, so a
// later reply is never checked against an older, unanswered request. A
// reply that cannot be read ends its request with TEXT_BAD_FRAME at once; a
// mis-signed one is dropped without a word; replies nobody waits for are
// reported once a connection.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dragon/net/DgPack.h"
#include "rt/core/Event.h"
#include "rt/core/Handler.h"
#include "rt/core/Value.h"
#include "rt/net/Socket.h"

namespace tw {

class DgNet : public rt::ListenerOwner {
public:
    static constexpr const char* TEXT_CONNECT_FAILED = "服务器连接失败, 请检查服务器地址是否正确";
    // Failure text of a reply that cannot be read (not JSON, not UTF-8, not
    // the envelope): the request it answers ends at once with it.
    static constexpr const char* TEXT_BAD_FRAME = "服务器数据错误";

    struct Entry {
        rt::Handler cb;   // takes the parsed reply body
        std::string md;   // digest of the request, or empty
    };

    // The three keys shared with the server.
    DgNet(std::string requestKey, std::string replyKey1, std::string replyKey2);
    virtual ~DgNet();
    DgNet(const DgNet&) = delete;
    DgNet& operator=(const DgNet&) = delete;

    virtual void connnect(const std::string& p_host, int32_t p_port, const std::string& p_key,
                          rt::Handler p_cb = nullptr);
    virtual void connectSuccess(rt::Event& e);
    virtual void connectFailed(rt::Event& e);
    virtual void onProgress(rt::Event& e);
    virtual void failed(const std::string& s);
    // Handles the payload just read into _pack; true when the reply was
    // taken care of (callback run or server error reported).
    virtual bool onPackReady(int32_t cmd);
    // Writes the values by the letters of p_format and sends one frame.
    virtual bool send(int32_t p_cmd, rt::Handler p_cb, const std::string& p_format, const rt::ValueArray& values);
    // Sends the buffer's contents as one frame (false, nothing sent, when
    // the payload is too long for a frame).
    virtual bool flush(int32_t p_cmd);
    virtual void logCbFunc(int32_t p_cmd, const std::string& p_md5, rt::Handler p_cb = nullptr);

    bool connected() const { return _is_ready; }
    // Closes the socket; nothing is reported. Pending entries are dropped.
    void closeSocket();
    // Pending entries of a command, or of all commands (tests).
    size_t pendingCount(int32_t cmd) const;
    size_t pendingCount() const;
    // A whole number in [0, n) from the connection's own random source
    // (never the game's: a seeded game run stays byte-identical).
    static int32_t netRandom(int32_t n);

    std::string _host;
    int32_t _port = 0;
    std::string _key;

protected:
    // The connection ended (server close, error, protocol error).
    void lostConnection();
    // Reports the reply under way as unreadable; true (it is dealt with).
    bool refuseReply();
    // The reply just handled was refused as unreadable (its request ended).
    bool _reply_refused = false;
    // A reply nobody waits for has been reported on this connection: a
    // stream of them is told once, not once a frame.
    bool _stray_told = false;

    rt::Handler _ready_cb;
    std::shared_ptr<rt::Socket> _socket;
    bool _is_ready = false;
    DgPack _pack;
    int32_t _cur_pack_size = 0;
    int32_t _last_cmd = 0;
    std::map<int32_t, std::deque<Entry>> _cb_list;
    std::string _respond_md_key1;
    std::string _respond_md_key2;
    std::string _request_md5_key;

private:
    void detachSocket();
};

}  // namespace tw
