/*
 * Sends framed requests over one socket and hands each signed JSON reply to the callback that
 * waits for it. connnect opens the socket, connectSuccess allows sending and starts the reading,
 * and send packs the values, queues the callback under its command number and lets flush write the
 * frame. onProgress cuts the incoming bytes into frames for onPackReady, which takes the oldest
 * callback of that command. _pack serves both directions and is emptied after use. A lost
 * connection ends in closeSocket, which forgets waiting callbacks without calling them.
 */
#include "dragon/net/socket/DgNet.h"

#include "dragon/core/DgMD5.h"
#include "rt/core/Error.h"
#include "rt/io/Json.h"
#include "rt/net/NetEvents.h"

namespace tw {

namespace {

constexpr const char* kDgNetEvents[] = {"close", "ioError", "securityError"};

std::mt19937_64& dgNetRandomSource() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

}  // namespace

int32_t DgNet::netRandom(int32_t n) {
    // The distribution needs a lower bound not above its upper one, so zero and negative counts
    // are answered here.
    if (n <= 0) return 0;
    std::uniform_int_distribution<int32_t> d(0, n - 1);
    return d(dgNetRandomSource());
}

DgNet::DgNet(std::string requestKey, std::string replyKey1, std::string replyKey2)
    : _respond_md_key1(std::move(replyKey1)),
      _respond_md_key2(std::move(replyKey2)),
      _request_md5_key(std::move(requestKey)) {}

DgNet::~DgNet() { detachSocket(); }

void DgNet::detachSocket() {
    if (!_socket) return;
    // The listeners go first, so an event raised by close cannot come back into connectFailed.
    _socket->removeEventListener("connect", rt::Handler(this, &DgNet::connectSuccess));
    for (const char* t : kDgNetEvents) _socket->removeEventListener(t, rt::Handler(this, &DgNet::connectFailed));
    _socket->removeEventListener(rt::ProgressEvent::SOCKET_DATA, rt::Handler(this, &DgNet::onProgress));
    // This callback holds a bare this pointer, so it must not stay in a socket that outlives the
    // object.
    _socket->setAnswerOwed(nullptr);
    _socket->close();
    _socket.reset();
}

void DgNet::connnect(const std::string& p_host, int32_t p_port, const std::string& p_key, rt::Handler p_cb) {
    // The socket policy request of the app runtime is not sent: no
    // such file is served or needed here.
    _host = p_host;
    _port = p_port;
    _key = p_key;
    _ready_cb = std::move(p_cb);
    detachSocket();
    _is_ready = false;
    _cur_pack_size = 0;
    _last_cmd = 0;
    // Callbacks still waiting on the old connection are dropped without a call.
    _cb_list.clear();
    _stray_told = false;
    _socket = rt::Socket::make();
    _socket->setEndian("bigEndian");
    // A reply is owed while a request's callback waits for it.
    _socket->setAnswerOwed([this] { return pendingCount() > 0; });
    _socket->addEventListener("connect", rt::Handler(this, &DgNet::connectSuccess));
    for (const char* t : kDgNetEvents) _socket->addEventListener(t, rt::Handler(this, &DgNet::connectFailed));
    try {
        _socket->connect(p_host, p_port);
    } catch (const rt::Error&) {
        // An empty host or a port out of range: a failed connection, told
        // after this call like any other.
        auto sock = _socket;
        sock->dispatchEvent(std::make_shared<rt::IOErrorEvent>("bad address", 2031));
    }
}

void DgNet::connectSuccess(rt::Event&) {
    _is_ready = true;
    _cur_pack_size = 0;
    _socket->addEventListener(rt::ProgressEvent::SOCKET_DATA, rt::Handler(this, &DgNet::onProgress));
    // Moved out before the call, since the callback may run connnect again, which stores a new
    // _ready_cb.
    rt::Handler cb = std::move(_ready_cb);
    _ready_cb = nullptr;
    if (cb) cb.call();
}

void DgNet::connectFailed(rt::Event&) { lostConnection(); }

void DgNet::lostConnection() {
    failed(TEXT_CONNECT_FAILED);
    closeSocket();
}

void DgNet::closeSocket() {
    _is_ready = false;
    _cur_pack_size = 0;
    _last_cmd = 0;
    _cb_list.clear();
    _pack.clear();
    detachSocket();
}

void DgNet::failed(const std::string&) {}

void DgNet::onProgress(rt::Event&) {
    // Keep the socket alive while replies run: a callback may close it.
    std::shared_ptr<rt::Socket> sock = _socket;
    // A callback that closes or reconnects changes _socket, which ends the loop before the old
    // stream is read further.
    while (sock && sock == _socket) {
        // Zero means that no header has been read yet. A frame of total length 12 sets the size to
        // 7; if those bytes are not all there, the next data event skips this block and checks for
        // them again.
        if (_cur_pack_size == 0) {
            _last_cmd = 0;
            if (sock->bytesAvailable() < 5) return;
            auto cmd = static_cast<int32_t>(sock->readUnsignedShort());
            auto total = static_cast<int32_t>(sock->readUnsignedShort());
            sock->readUnsignedByte();
            if (total < 5) {
                // No frame can be shorter than its header: the stream can no
                // longer be read, so the connection ends like any failed one.
                rt::Event ev("ioError");
                connectFailed(ev);
                return;
            }
            _last_cmd = cmd;
            _cur_pack_size = total - 5;
            if (_cur_pack_size == 0) {
                _last_cmd = 0;
                continue;
            }
        }
        if (sock->bytesAvailable() < static_cast<uint32_t>(_cur_pack_size)) return;
        _pack.clear();
        sock->readBytes(_pack, 0, static_cast<uint32_t>(_cur_pack_size));
        _pack.setPosition(0);
        _cur_pack_size = 0;
        int32_t cmd = _last_cmd;
        onPackReady(cmd);
        _last_cmd = 0;
    }
}

bool DgNet::onPackReady(int32_t cmd) {
    _reply_refused = false;
    rt::Value reply;
    bool readable = true;
    try {
        reply = _pack.readJson();
    } catch (const rt::Error&) {
        readable = false;
    }
    // Emptied before the callback runs, because a callback may call send, which fills the same
    // buffer.
    _pack.clear();
    auto it = _cb_list.find(cmd);
    if (it == _cb_list.end() || it->second.empty()) {
        if (!_stray_told) failed("#" + std::to_string(cmd) + " e");
        _stray_told = true;
        return false;
    }
    // Replies are matched by command number and, within one command, in the order of sending. The
    // entry is moved out and removed first, as the callback may send again or clear the whole
    // list.
    Entry entry = std::move(it->second.front());
    it->second.pop_front();
    // Not an envelope: the request ends now with the data-error text, not
    // with a network fault after the time-out.
    if (!readable || !reply.isObject()) return refuseReply();
    const rt::Value& data = reply["data"];
    // Without data the reply is an error message: desc "Full", command 12, random number 345 and
    // code 9 give "Full", a line break and "#12345,9". The callback is not called.
    if (data.isNullish() || (data.isString() && data.toString().empty())) {
        std::string desc = reply["desc"].isNullish() ? std::string() : reply["desc"].toString();
        std::string code = reply["code"].isNullish() ? std::string() : reply["code"].toString();
        failed(desc + "\n#" + std::to_string(cmd) + std::to_string(netRandom(1000)) + "," + code);
        return true;
    }
    if (!data.isString()) return refuseReply();
    // Unsigned or mis-signed: dropped without a word, as a forged reply.
    if (!reply["d"].isString()) return false;
    const std::string& text = data.asString();
    // The digest covers the data text exactly as received, so it is checked before parsing,
    // together with the entry's md and both reply keys.
    if (reply["d"].toString() != DgMD5::startMd(text + entry.md + _respond_md_key1 + _respond_md_key2)) return false;
    rt::Value body;
    try {
        body = rt::json::parse(text);
    } catch (const rt::Error&) {
        return refuseReply();
    }
    if (entry.cb) entry.cb.call({body});
    return true;
}

bool DgNet::refuseReply() {
    _reply_refused = true;
    failed(TEXT_BAD_FRAME);
    return true;
}

bool DgNet::send(int32_t p_cmd, rt::Handler p_cb, const std::string& p_format, const rt::ValueArray& values) {
    if (!_is_ready) return false;
    if (values.size() < p_format.size()) return false;
    for (size_t i = 0; i < p_format.size(); ++i) {
        const rt::Value& v = values[i];
        bool ok = true;
        switch (p_format[i]) {
            case 'C': _pack.writeUint8(v.toNumber()); break;
            case 'S': _pack.writeUint16(v.toNumber()); break;
            case 'D': _pack.writeUint24(v.toNumber()); break;
            case 'L': _pack.writeUint32(v.toNumber()); break;
            case 'M': ok = _pack.writeUint816(v.toNumber()); break;
            case 'N': ok = _pack.writeUint1632(v.toNumber()); break;
            case 'A': ok = _pack.writeLongString(v.isNullish() ? std::string() : v.toString()); break;
            case 'c': _pack.writeInt8(v.toNumber()); break;
            case 's': _pack.writeInt16(v.toNumber()); break;
            case 'l': _pack.writeInt32(v.toNumber()); break;
            case 'a': ok = _pack.writeString(v.isNullish() ? std::string() : v.toString()); break;
            case 'j': ok = _pack.writeJson(v); break;
            case 'o': _pack.writeObject(v); break;
            default: ok = false; break;
        }
        if (!ok) {
            // What was written stays out of the next frame.
            _pack.clear();
            _pack._str_buf.clear();
            return false;
        }
    }
    // Deferred texts count too, as flush will append them. Testing here, before logCbFunc, keeps a
    // request that is too long from leaving a callback that waits for a reply.
    if (_pack.length() + [this] {
            size_t n = 0;
            for (const auto& s : _pack._str_buf) n += s.size();
            return n;
        }() > DgPack::kMaxPayload) {
        _pack.clear();
        _pack._str_buf.clear();
        return false;
    }
    // Queued before the bytes leave, so the entry is there whenever the reply arrives.
    logCbFunc(p_cmd, "", std::move(p_cb));
    return flush(p_cmd);
}

bool DgNet::flush(int32_t p_cmd) {
    _pack.flushWriteString();
    if (_pack.length() > DgPack::kMaxPayload || !_socket || !_is_ready) {
        _pack.clear();
        return false;
    }
    _socket->writeShort(p_cmd);
    // The length includes the header: 10 payload bytes are announced as 15, just as onProgress
    // subtracts 5 from an incoming length.
    _socket->writeShort(static_cast<int32_t>(_pack.length() + 5));
    _socket->writeByte(0);
    _socket->writeBytes(_pack);
    _pack.clear();
    _socket->flush();
    return true;
}

void DgNet::logCbFunc(int32_t p_cmd, const std::string& p_md5, rt::Handler p_cb) {
    // A request without a callback leaves no entry, so pendingCount does not see it.
    if (!p_cb) return;
    _cb_list[p_cmd].push_back(Entry{std::move(p_cb), p_md5});
}

size_t DgNet::pendingCount(int32_t cmd) const {
    // A lookup with find does not add an empty list for an unknown command, as the index operator
    // would.
    auto it = _cb_list.find(cmd);
    return it == _cb_list.end() ? 0 : it->second.size();
}

size_t DgNet::pendingCount() const {
    size_t n = 0;
    for (const auto& [cmd, list] : _cb_list) n += list.size();
    return n;
}

}  // namespace tw
