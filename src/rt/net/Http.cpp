// HTTP on libcurl's multi interface, local URL loads, the browser opener,
// and the per-frame poll of the whole network layer.
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <vector>

#include "NetRegistry.h"
#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/core/Uncaught.h"
#include "rt/io/ByteArray.h"
#include "rt/io/File.h"
#include "rt/net/CurlLibrary.h"
#include "rt/net/Net.h"
#include "rt/net/NetEvents.h"
#include "rt/net/Socket.h"
#include "rt/net/URLLoader.h"

extern char** environ;

namespace rt {

namespace {

// Only s is lowered, so prefix has to be in lower case: "HTTP" in s matches "http", while a prefix
// with a capital would match nothing.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

bool isWebAddress(const std::string& url) { return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://"); }

// Error texts leave the query out: it may hold session keys.
std::string withoutQuery(const std::string& url) {
    auto q = url.find_first_of("?#");
    return q == std::string::npos ? url : url.substr(0, q);
}

std::string localPathOf(const std::string& url) {
    if (url.rfind("app:/", 0) == 0) {
        std::string rel = url.substr(5);
        while (!rel.empty() && rel[0] == '/') rel.erase(0, 1);
        return applicationDirectory() + "/" + rel;
    }
    if (url.rfind("app-storage:/", 0) == 0 || url.rfind("file://", 0) == 0) return File(url).nativePath();
    if (!url.empty() && url[0] == '/') return url;
    return applicationDirectory() + "/" + url;
}

}  // namespace

// Names are compared without regard to case and the first match wins. The empty result stands for
// a missing field as well as for one with an empty value.
std::string HTTPStatusEvent::header(std::string_view name) const {
    for (const auto& [k, v] : responseHeaders) {
        if (k.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; same && i < k.size(); ++i)
            same = std::tolower(static_cast<unsigned char>(k[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return v;
    }
    return {};
}

// Milliseconds since 1970 in UTC, or NaN when the text does not fit the form. The form is checked
// first, so num() can rely on finding digits. The example date gives 784111777000. The weekday is
// only checked to be three letters, not against the date.
double httpDateMs(std::string_view text) {
    // IMF-fixdate, the one form a server sends (RFC 9110 5.6.7), read at its
    // fixed places: "Sun, 06 Nov 1994 08:49:37 GMT".
    // a: a letter, d: a digit, anything else stands as it is.
    static constexpr std::string_view kForm = "aaa, dd aaa dddd dd:dd:dd GMT";
    static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const double none = std::nan("");
    if (text.size() != kForm.size()) return none;
    for (size_t i = 0; i < kForm.size(); ++i) {
        const char f = kForm[i];
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (f == 'd' ? !std::isdigit(c) : f == 'a' ? !std::isalpha(c) : c != static_cast<unsigned char>(f)) return none;
    }
    const auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    // A match has to start at a multiple of 3: "Nov" is at 30 and gives month 10, counted from 0,
    // while "anF" is found at 1 and refused.
    const size_t m = kMonths.find(text.substr(8, 3));
    const int day = num(5, 2), year = num(12, 4), hh = num(17, 2), mm = num(20, 2), ss = num(23, 2);
    if (m == std::string_view::npos || m % 3 != 0 || day < 1 || day > 31 || year < 1970 || hh > 23 || mm > 59 ||
        ss > 60)
        return none;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = static_cast<int>(m / 3);
    tm.tm_mday = day;
    tm.tm_hour = hh;
    tm.tm_min = mm;
    tm.tm_sec = ss;
    return static_cast<double>(::timegm(&tm)) * 1000.0;
}

// {a, 1} and {b, 2} give "a=1&b=2". The same text serves as the query of a GET and as the body of
// a POST.
std::string encodeVariables(const std::vector<std::pair<std::string, std::string>>& vars) {
    std::string out;
    for (const auto& [k, v] : vars) {
        if (!out.empty()) out += '&';
        out += percentEncode(k) + "=" + percentEncode(v);
    }
    return out;
}

namespace net::detail {

// One transfer: an HTTP request on a curl handle, or a local file read.
class Transfer {
public:
    enum class Kind { Load, Upload };

    Kind kind = Kind::Load;
    // Not owning. drop() and finish() clear it, and the owners' destructors call drop(), so no
    // event goes to an object that is gone.
    EventDispatcher* owner = nullptr;  // cleared when the owner lets go
    std::string url;
    bool binary = false;
    bool local = false;
    std::string localPath;
    uint32_t maxBytes = URLLoader::kDefaultMaxBytes;

    // Set only while the transfer runs on libcurl. Local reads and transfers that failed to start
    // have none, and the libcurl part of the poll passes over them.
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    // libcurl keeps only a pointer to this text, so it must stay unchanged until easy is cleaned
    // up.
    std::string postBody;
    // Upload parts: the form fields, then the file.
    std::vector<std::pair<std::string, std::string>> fields;
    std::string fileField, fileName, fileBytes;
    std::string body;
    // The answer's header fields, of its last hop: every status line (a
    // redirect's, an interim 1xx's) starts them again, and the fields after
    // the body (trailers) are not among them.
    std::vector<std::pair<std::string, std::string>> answerHeaders;
    size_t answerHeaderBytes = 0;
    bool headerEnded = false;
    // Why the transfer could not start (no usable libcurl): it fails with
    // this on the next poll, as an unreachable address does.
    std::string startError;
    // Set by onBody() when it refuses data; libcurl then reports a plain write error, and this
    // tells the poll the real reason.
    bool tooBig = false;
    curl_off_t dlNow = 0, dlTotal = 0, ulNow = 0, ulTotal = 0;
    // Sum of received and sent bytes at the last progress event. A different sum counts as
    // activity and restarts the timeout.
    double reported = -1;
    int64_t lastActivity = 0;
    int timeoutMs = 30000;

    ~Transfer() { release(); }
    // The easy handle goes first, as it still refers to the mime parts and the header list. It
    // must be out of the multi handle by then, which detachFromEngine() sees to. Pointers are
    // nulled, so a second call, such as the destructor's, does nothing.
    void release() {
        if (easy) curl::fn().curl_easy_cleanup(easy);
        if (mime) curl::fn().curl_mime_free(mime);
        if (headers) curl::fn().curl_slist_free_all(headers);
        easy = nullptr;
        mime = nullptr;
        headers = nullptr;
    }
};

namespace {

// The state shared by the whole network layer: running transfers, registered sockets and page
// openers. active holds a reference to each transfer, which keeps the raw pointers given to
// libcurl valid while it runs.
struct Engine {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<Transfer>> active;
    std::vector<Socket*> sockets;
    // Page openers started and not yet ended, with who wants to know how
    // they end.
    struct Opener {
        pid_t pid;
        std::string program;
        OpenerOutcome outcome;
    };
    std::vector<Opener> children;
    std::vector<std::string> browser = {"xdg-open"};
    // Why no page can be shown at all (a run without a window); empty when
    // the opener is tried.
    std::string noBrowser;

    // Made with the first transfer. It calls through curl::fn(), so curl::load() must have
    // succeeded before, as startCurl() makes sure.
    CURLM* multiHandle() {
        if (!multi) {
            curl::fn().curl_global_init(CURL_GLOBAL_DEFAULT);
            multi = curl::fn().curl_multi_init();
        }
        return multi;
    }
};

Engine& engine() {
    static Engine e;
    return e;
}

// libcurl's write callback, called for each piece of the body. A return value other than len makes
// libcurl end the transfer with an error.
size_t onBody(char* p, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t len = size * n;
    // Asked while nothing is stored yet. An unknown length comes back as -1 and skips both
    // branches; the running total below then enforces the limit.
    if (t->body.empty() && t->easy) {
        // A declared length over the limit is refused before a byte is
        // kept; one within it is room made once, not by doubling.
        curl_off_t declared = -1;
        curl::fn().curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
        if (declared > static_cast<curl_off_t>(t->maxBytes)) {
            t->tooBig = true;
            return 0;
        }
        if (declared > 0) t->body.reserve(static_cast<size_t>(declared));
    }
    if (t->body.size() + len > t->maxBytes) {
        t->tooBig = true;
        return 0;  // aborts the transfer
    }
    t->body.append(p, len);
    return len;
}

// The answer's header fields kept: far more than any answer of the web
// API has; what goes beyond is left out.
constexpr size_t kAnswerHeaderMax = 64 * 1024;

std::string_view trimmedField(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r' || v.back() == '\n')) v.remove_suffix(1);
    return v;
}

// Gets one header line per call. Lines that are dropped still return len, because a smaller value
// would abort the transfer.
size_t onHeader(char* p, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t len = size * n;
    std::string_view line(p, len);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.rfind("HTTP/", 0) == 0) {
        t->answerHeaders.clear();
        t->answerHeaderBytes = 0;
        t->headerEnded = false;
        return len;
    }
    if (line.empty()) {
        t->headerEnded = true;
        return len;
    }
    if (t->headerEnded || t->answerHeaderBytes + line.size() > kAnswerHeaderMax) return len;
    t->answerHeaderBytes += line.size();
    if (line.front() == ' ' || line.front() == '\t') {
        // A field continued on the next line (an old form): one value.
        if (!t->answerHeaders.empty()) {
            std::string& v = t->answerHeaders.back().second;
            std::string_view more = trimmedField(line);
            if (!more.empty()) v += (v.empty() ? "" : " ") + std::string(more);
        }
        return len;
    }
    // "Content-Type: text/html" gives the pair Content-Type and text/html. Only the first colon
    // splits, so a value may hold more of them.
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return len;
    t->answerHeaders.emplace_back(std::string(trimmedField(line.substr(0, colon))),
                                  std::string(trimmedField(line.substr(colon + 1))));
    return len;
}

// Only notes the counters; pollHttp() sends the events after curl_multi_perform() has returned, so
// no listener runs inside libcurl. Returning 0 lets the transfer go on.
int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* t = static_cast<Transfer*>(user);
    t->dlTotal = dlTotal;
    t->dlNow = dlNow;
    t->ulTotal = ulTotal;
    t->ulNow = ulNow;
    return 0;
}

// Takes the handle out of the multi handle before release() frees it, as libcurl requires. t must
// not be a reference into active itself, since erase() moves the entries; the callers pass a
// member or an entry of a copy.
void detachFromEngine(const std::shared_ptr<Transfer>& t) {
    auto& e = engine();
    if (t->easy && e.multi) curl::fn().curl_multi_remove_handle(e.multi, t->easy);
    e.active.erase(std::remove(e.active.begin(), e.active.end(), t), e.active.end());
    t->release();
}

// The owner lets go of its transfer: no event of it follows.
void drop(std::shared_ptr<Transfer>& t) {
    // Null is accepted, so close() and cancel() can be repeated. A poll that holds a copy of the
    // pointer finds no owner and sends nothing.
    if (!t) return;
    t->owner = nullptr;
    detachFromEngine(t);
    t.reset();
}

// An exception from a listener is reported and ends here, so the remaining events and transfers of
// the same poll still get their turn.
void dispatchSafely(EventDispatcher* target, EventPtr ev) {
    try {
        target->dispatchEvent(std::move(ev));
    } catch (...) {
        reportUncaughtError(std::current_exception());
    }
}

// The owner, kept alive while its events run (when it is shared-owned).
std::shared_ptr<NativeObject> keepAlive(EventDispatcher* owner) {
    return owner ? owner->weak_from_this().lock() : nullptr;
}

// Ends a transfer and tells its owner, in this order: the HTTP status if one was received, then
// either the I/O error or the result. The transfer leaves the engine and loses its owner before
// the first event, so a listener already sees loading() or uploading() as false.
void finish(const std::shared_ptr<Transfer>& t, bool ok, int status, const std::string& reason) {
    detachFromEngine(t);
    EventDispatcher* owner = t->owner;
    if (!owner) return;
    auto alive = keepAlive(owner);
    t->owner = nullptr;  // events of this transfer end here
    if (status > 0) {
        auto ev = std::make_shared<HTTPStatusEvent>(status);
        ev->responseHeaders = std::move(t->answerHeaders);
        dispatchSafely(owner, std::move(ev));
    }
    if (!ok) {
        dispatchSafely(owner, std::make_shared<IOErrorEvent>(
                                  "Error #2032: Stream Error. URL: " + withoutQuery(t->url) + " (" + reason + ")", 2032));
        return;
    }
    if (t->kind == Transfer::Kind::Load) {
        auto* loader = static_cast<URLLoader*>(owner);
        // Counters and data are filled before COMPLETE is sent, so its listeners find them ready.
        loader->bytesLoaded = loader->bytesTotal = static_cast<double>(t->body.size());
        if (t->binary) {
            auto b = ByteArray::make();
            b->mutableBytes().assign(t->body.begin(), t->body.end());
            std::string().swap(t->body);  // the answer is held once
            loader->data = Value(b);
        } else {
            loader->data = Value(std::move(t->body));
        }
        dispatchSafely(owner, std::make_shared<Event>(Event::COMPLETE));
    } else {
        dispatchSafely(owner, std::make_shared<Event>(Event::COMPLETE));
        dispatchSafely(owner, std::make_shared<DataEvent>(DataEvent::UPLOAD_COMPLETE_DATA, t->body));
    }
}

// Reads the whole file in one go inside the poll, so the owner gets a single progress event with
// all bytes, then the result. The status passed on is 0, which means no status event.
void finishLocal(const std::shared_ptr<Transfer>& t) {
    std::string bytes;
    std::string reason;
    bool ok = true;
    try {
        bytes = readAll(t->localPath);
        if (bytes.size() > t->maxBytes) {
            ok = false;
            reason = "larger than " + std::to_string(t->maxBytes) + " bytes";
        }
    } catch (const IOError& e) {
        ok = false;
        reason = e.what();
    }
    if (ok && t->owner) {
        auto alive = keepAlive(t->owner);
        double n = static_cast<double>(bytes.size());
        dispatchSafely(t->owner, std::make_shared<ProgressEvent>(ProgressEvent::PROGRESS, n, n));
    }
    t->body = std::move(bytes);
    finish(t, ok, 0, reason);
}

// A transfer that cannot start fails on the next poll with its reason, as
// one to an unreachable address does: its owner hears it as an I/O error
// event, never as an exception out of load().
void failAtStart(const std::shared_ptr<Transfer>& t, const std::string& why) {
    // release() covers a handle that was made but could not be added. startError must not stay
    // empty: pollHttp() and waitForActivity() recognise such a transfer by its text.
    t->release();
    t->startError = why.empty() ? std::string("the HTTP layer could not start a request") : why;
    engine().active.push_back(t);
}

// libcurl's options of 7.19.4 to 7.84 that CURLOPT_PROTOCOLS_STR and
// CURLOPT_REDIR_PROTOCOLS_STR replaced (by number: their names are marked
// deprecated in newer headers), and its protocol bits.
constexpr CURLoption kCurlOptProtocols = static_cast<CURLoption>(CURLOPTTYPE_LONG + 181);
constexpr CURLoption kCurlOptRedirProtocols = static_cast<CURLoption>(CURLOPTTYPE_LONG + 182);
constexpr long kCurlProtoHttpAndHttps = (1L << 0) | (1L << 1);

// Sets up one request and hands it to the multi handle; no data moves before the next poll. A
// missing libcurl, easy handle or place in the multi handle goes through failAtStart(), so callers
// treat a started and a failed transfer alike.
void startCurl(const std::shared_ptr<Transfer>& t, const URLRequest& req) {
    std::string why;
    if (!curl::load(&why)) {
        // Said once in the crash log: every transfer of the run fails so.
        static bool told = false;
        if (!told) {
            told = true;
            recordHandledNote("HTTP", why + "; every transfer fails");
        }
        failAtStart(t, why);
        return;
    }
    CURL* h = curl::fn().curl_easy_init();
    if (!h) {
        failAtStart(t, "");
        return;
    }
    t->easy = h;
    std::string url = req.url;
    // An upload is a POST whatever the method says. Any method that does not begin with "post"
    // goes out as a GET.
    bool post = startsWithNoCase(req.method, "post") || t->kind == Transfer::Kind::Upload;
    // With {y, 2}, "a?x=1" becomes "a?x=1&y=2". A POST without data of its own carries its
    // variables in the body instead, an upload as form fields.
    if (!post && !req.variables.empty()) url += (url.find('?') == std::string::npos ? "?" : "&") + encodeVariables(req.variables);
    curl::fn().curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl::fn().curl_easy_setopt(h, CURLOPT_PRIVATE, t.get());
    curl::fn().curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // http and https only, redirects too; a libcurl older than 7.85 knows
    // the older options alone.
    if (curl::fn().curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK)
        curl::fn().curl_easy_setopt(h, kCurlOptProtocols, kCurlProtoHttpAndHttps);
    if (curl::fn().curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") != CURLE_OK)
        curl::fn().curl_easy_setopt(h, kCurlOptRedirProtocols, kCurlProtoHttpAndHttps);
    curl::fn().curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl::fn().curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl::fn().curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl::fn().curl_easy_setopt(h, CURLOPT_USERAGENT, "Tarnwick");
    curl::fn().curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl::fn().curl_easy_setopt(h, CURLOPT_WRITEDATA, t.get());
    curl::fn().curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl::fn().curl_easy_setopt(h, CURLOPT_HEADERDATA, t.get());
    curl::fn().curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl::fn().curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl::fn().curl_easy_setopt(h, CURLOPT_XFERINFODATA, t.get());
    for (const auto& [k, v] : req.requestHeaders) t->headers = curl::fn().curl_slist_append(t->headers, (k + ": " + v).c_str());
    // No "Expect: 100-continue" round trip before a body: servers that do
    // not answer it would cost a second per request.
    t->headers = curl::fn().curl_slist_append(t->headers, "Expect:");
    if (post && t->kind == Transfer::Kind::Load) {
        if (req.hasData) {
            t->postBody = req.data;
            t->headers = curl::fn().curl_slist_append(t->headers, ("Content-Type: " + req.contentType).c_str());
        } else {
            // No Content-Type is added here: libcurl's default for a POST,
            // application/x-www-form-urlencoded, fits this text.
            t->postBody = encodeVariables(req.variables);
        }
        curl::fn().curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl::fn().curl_easy_setopt(h, CURLOPT_POSTFIELDS, t->postBody.data());
        // The explicit size lets the body hold zero bytes; without it libcurl would stop at the
        // first one.
        curl::fn().curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
    }
    if (t->headers) curl::fn().curl_easy_setopt(h, CURLOPT_HTTPHEADER, t->headers);
    // An idle limit, not one for the whole transfer: it counts from the last byte moved, or from
    // here until the first one.
    t->timeoutMs = req.timeoutMs > 0 ? req.timeoutMs : 30000;
    t->lastActivity = getTimer();
    if (t->kind == Transfer::Kind::Upload) {
        t->mime = curl::fn().curl_mime_init(h);
        for (const auto& [k, v] : t->fields) {
            curl_mimepart* p = curl::fn().curl_mime_addpart(t->mime);
            curl::fn().curl_mime_name(p, k.c_str());
            curl::fn().curl_mime_data(p, v.data(), v.size());
        }
        curl_mimepart* p = curl::fn().curl_mime_addpart(t->mime);
        curl::fn().curl_mime_name(p, t->fileField.c_str());
        curl::fn().curl_mime_filename(p, t->fileName.c_str());
        curl::fn().curl_mime_type(p, "application/octet-stream");
        curl::fn().curl_mime_data(p, t->fileBytes.data(), t->fileBytes.size());
        curl::fn().curl_easy_setopt(h, CURLOPT_MIMEPOST, t->mime);
    }
    auto& e = engine();
    if (curl::fn().curl_multi_add_handle(e.multiHandle(), h) != CURLM_OK) {
        failAtStart(t, "");
        return;
    }
    e.active.push_back(t);
}

}  // namespace

// --- registry and poll ---------------------------------------------------------

void registerSocket(Socket* s) { engine().sockets.push_back(s); }

void unregisterSocket(Socket* s) {
    auto& v = engine().sockets;
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
}

// One step of all transfers: libcurl moves data, finished handles are collected, progress and
// timeouts are handled, results are delivered, and last come local reads and failed starts. Events
// run listeners that may start or cancel transfers, so each loop that sends events goes over a
// copy.
void pollHttp() {
    auto& e = engine();
    if (e.multi && !e.active.empty()) {
        int running = 0;
        curl::fn().curl_multi_perform(e.multi, &running);
        CURLMsg* msg;
        int left = 0;
        // Collected first and finished later: removing a handle would invalidate libcurl's
        // message, and finish() changes active.
        std::vector<std::pair<std::shared_ptr<Transfer>, CURLcode>> done;
        while ((msg = curl::fn().curl_multi_info_read(e.multi, &left))) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* raw = nullptr;
            curl::fn().curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
            for (auto& t : e.active) {
                if (t.get() == raw) done.emplace_back(t, msg->data.result);
            }
        }
        int64_t now = getTimer();
        // Progress and deadlines of the transfers still running.
        auto snapshot = e.active;
        for (auto& t : snapshot) {
            bool isDone = std::any_of(done.begin(), done.end(), [&](auto& d) { return d.first == t; });
            double moved = static_cast<double>(t->dlNow + t->ulNow);
            if (moved != t->reported && moved > 0) {
                t->reported = moved;
                t->lastActivity = now;
                if (t->owner) {
                    auto alive = keepAlive(t->owner);
                    // An upload reports sent bytes until the first byte of the answer arrives,
                    // then received ones.
                    bool up = t->kind == Transfer::Kind::Upload && t->dlNow == 0;
                    double loaded = static_cast<double>(up ? t->ulNow : t->dlNow);
                    double total = static_cast<double>(up ? t->ulTotal : t->dlTotal);
                    if (t->kind == Transfer::Kind::Load) {
                        auto* l = static_cast<URLLoader*>(t->owner);
                        l->bytesLoaded = loaded;
                        l->bytesTotal = total;
                    }
                    dispatchSafely(t->owner, std::make_shared<ProgressEvent>(ProgressEvent::PROGRESS, loaded, total));
                }
            } else if (!isDone && t->easy && now - t->lastActivity >= t->timeoutMs) {
                // With the default of 30000 ms, a transfer whose byte count stood still for 30
                // seconds ends here; a slow one that keeps moving does not.
                finish(t, false, 0, "no data for " + std::to_string(t->timeoutMs) + " ms");
            }
        }
        for (auto& [t, code] : done) {
            if (!t->easy) continue;  // cancelled or timed out meanwhile
            long status = 0;
            curl::fn().curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            if (code != CURLE_OK) {
                finish(t, false, static_cast<int>(status),
                       t->tooBig ? "answer larger than " + std::to_string(t->maxBytes) + " bytes"
                                 : curl::fn().curl_easy_strerror(code));
            } else if (status >= 400) {
                // The body of such an answer is dropped; the owner gets the status event and the
                // error.
                finish(t, false, static_cast<int>(status), "HTTP status " + std::to_string(status));
            } else {
                finish(t, true, static_cast<int>(status), "");
            }
        }
    }
    // Local loads and transfers that could not start, from before this poll.
    auto snapshot = e.active;
    for (auto& t : snapshot) {
        if (t->local)
            finishLocal(t);
        else if (!t->startError.empty())
            finish(t, false, 0, t->startError);
    }
}

bool httpBusy() { return !engine().active.empty(); }

// Asks after each opener without blocking. One that still runs stays in the list; one that ended
// is removed and its outcome, if wanted, is told as true for exit status 0, else false with a
// reason.
void reapChildren() {
    auto& kids = engine().children;
    // Told after the list is settled: a listener may open another page.
    std::vector<std::pair<OpenerOutcome, std::pair<bool, std::string>>> ended;
    for (size_t i = 0; i < kids.size();) {
        int st = 0;
        pid_t r = waitpid(kids[i].pid, &st, WNOHANG);
        if (r == 0) {
            ++i;
            continue;
        }
        // An end that cannot be learned (the child reaped elsewhere) is
        // told as nothing: no page is said to have failed on a guess.
        bool shown = r > 0 && WIFEXITED(st) && WEXITSTATUS(st) == 0;
        std::string why;
        if (r < 0)
            kids[i].outcome = nullptr;
        else if (WIFEXITED(st) && !shown)
            why = kids[i].program + " exited with status " + std::to_string(WEXITSTATUS(st));
        else if (WIFSIGNALED(st))
            why = kids[i].program + " was ended by signal " + std::to_string(WTERMSIG(st));
        if (kids[i].outcome) ended.push_back({std::move(kids[i].outcome), {shown, why}});
        kids.erase(kids.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (auto& [outcome, result] : ended) {
        try {
            outcome(result.first, result.second);
        } catch (...) {
            reportUncaughtError(std::current_exception());
        }
    }
}

}  // namespace net::detail

// --- URLLoader -------------------------------------------------------------

URLLoader::URLLoader() = default;

URLLoader::~URLLoader() { close(); }

void URLLoader::close() { net::detail::drop(transfer_); }

bool URLLoader::loading() const { return transfer_ && transfer_->owner; }

// Replaces a running load: close() drops it without an event. The result arrives in a later
// pollAll(), not during this call, so listeners may be added after it.
void URLLoader::load(const URLRequest& request) {
    close();
    auto t = std::make_shared<net::detail::Transfer>();
    t->kind = net::detail::Transfer::Kind::Load;
    t->owner = this;
    t->url = request.url;
    // Format and limit are read now; changing them later affects the next load only.
    t->binary = dataFormat == "binary";
    t->maxBytes = maxBytes;
    data = Value();
    bytesLoaded = bytesTotal = 0;
    if (isWebAddress(request.url)) {
        net::detail::startCurl(t, request);
    } else if (request.url.find("://") != std::string::npos && !startsWithNoCase(request.url, "file://")) {
        // Another scheme: fails on the next poll like any unreachable address.
        t->local = true;
        t->localPath = "";
        net::detail::engine().active.push_back(t);
    } else {
        t->local = true;
        t->localPath = localPathOf(request.url);
        net::detail::engine().active.push_back(t);
    }
    transfer_ = t;
}

// --- FileUpload ------------------------------------------------------------

FileUpload::FileUpload() = default;

FileUpload::~FileUpload() { cancel(); }

void FileUpload::cancel() { net::detail::drop(transfer_); }

bool FileUpload::uploading() const { return transfer_ && transfer_->owner; }

// The address is checked and the file read before cancel(), so when either throws, an upload
// already running goes on undisturbed.
void FileUpload::upload(const File& file, const URLRequest& request, const std::string& fieldName) {
    if (!isWebAddress(request.url)) throw ArgumentError("Error #2004: uploads go to http or https addresses only", 2004);
    std::string bytes = readAll(file.nativePath());
    cancel();
    auto t = std::make_shared<net::detail::Transfer>();
    t->kind = net::detail::Transfer::Kind::Upload;
    t->owner = this;
    t->url = request.url;
    t->fields = request.variables;
    t->fileField = fieldName;
    t->fileName = file.name();
    t->fileBytes = std::move(bytes);
    net::detail::startCurl(t, request);
    transfer_ = t;
}

// --- browser ------------------------------------------------------------------

void setBrowserCommand(std::vector<std::string> argv) {
    if (argv.empty()) argv = {"xdg-open"};
    net::detail::engine().browser = std::move(argv);
    net::detail::engine().noBrowser.clear();
}

void setNoBrowser(const std::string& why) {
    net::detail::engine().noBrowser = why.empty() ? std::string("no page can be shown") : why;
}

// Starts the opener and returns at once; how it ended is told later through outcome by
// reapChildren(). Failures before or at the start are thrown instead, and outcome is then not
// called.
void navigateToURL(const std::string& url, OpenerOutcome outcome) {
    if (!isWebAddress(url)) throw ArgumentError("Error #2004: only http and https pages can be opened", 2004);
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7F) throw ArgumentError("Error #2004: the address holds control characters", 2004);
    }
    if (!net::detail::engine().noBrowser.empty())
        throw IOError("Error #2032: " + net::detail::engine().noBrowser, 2032);
    std::vector<std::string> args = net::detail::engine().browser;
    // The address is handed over as one argument of its own, not as part of a shell line, so
    // characters such as & and ; keep their plain meaning.
    args.push_back(url);
    std::vector<char*> argv;
    // The pointers are taken only now that args is complete, since adding to it could move the
    // strings.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) throw IOError("Error #2032: cannot start " + args[0] + ": " + std::strerror(rc), 2032);
    net::detail::engine().children.push_back({pid, args[0], std::move(outcome)});
}

void navigateToURL(const URLRequest& request, OpenerOutcome outcome) {
    std::string url = request.url;
    if (!request.variables.empty())
        url += (url.find('?') == std::string::npos ? "?" : "&") + encodeVariables(request.variables);
    navigateToURL(url, std::move(outcome));
}

// --- per-frame poll -------------------------------------------------------------

namespace net {

void pollAll() {
    auto& e = detail::engine();
    // Sockets created or destroyed by listeners during the poll are left
    // for the next one.
    std::vector<Socket*> snapshot = e.sockets;
    for (Socket* s : snapshot) {
        // A listener of an earlier socket may have destroyed this one, so s is looked up by
        // address before it is used.
        if (std::find(e.sockets.begin(), e.sockets.end(), s) == e.sockets.end()) continue;
        auto alive = s->weak_from_this().lock();
        try {
            s->poll();
        } catch (...) {
            reportUncaughtError(std::current_exception());
        }
    }
    detail::pollHttp();
    detail::reapChildren();
}

bool busy() {
    auto& e = detail::engine();
    if (!e.active.empty()) return true;
    for (Socket* s : e.sockets) {
        bool w;
        if (s->waitFd(w) >= 0) return true;
    }
    return false;
}

// Local reads are left out, as they end with the next poll and wait for nobody. Sockets decide for
// themselves.
bool awaitingPeer() {
    auto& e = detail::engine();
    for (auto& t : e.active) {
        if (!t->local) return true;
    }
    for (Socket* s : e.sockets) {
        if (s->awaitingPeer()) return true;
    }
    return false;
}

// True when nothing is waited for any more or stop says so, false when the time is up. The wait is
// cut into slices of at most 50 ms so that stop is asked often, and pollAll() runs in between, so
// listeners are called from within this function.
bool awaitPeers(int patienceMs, const std::function<bool()>& stop) {
    using Steady = std::chrono::steady_clock;
    const auto giveUp = Steady::now() + std::chrono::milliseconds(patienceMs);
    for (;;) {
        if (!awaitingPeer() || (stop && stop())) return true;
        if (Steady::now() >= giveUp) return false;
        waitForActivity(50);
        pollAll();
    }
}

// Sleeps until a socket or transfer has something to do, at most 50 ms even if maxMs is larger. It
// handles nothing itself; pollAll() does that afterwards.
void waitForActivity(int maxMs) {
    auto& e = detail::engine();
    std::vector<curl_waitfd> fds;
    bool immediate = false;
    for (Socket* s : e.sockets) {
        bool wantWrite = false;
        int fd = s->waitFd(wantWrite);
        if (fd >= 0) {
            curl_waitfd w{};
            w.fd = fd;
            w.events = static_cast<short>(CURL_WAIT_POLLIN | (wantWrite ? CURL_WAIT_POLLOUT : 0));
            fds.push_back(w);
        }
    }
    // Such transfers have no descriptor to wake the wait and are ready for the next poll, so it
    // does not sleep for them.
    for (auto& t : e.active) immediate = immediate || t->local || !t->startError.empty();
    // A host lookup on its thread has no descriptor: look again soon.
    int wait = immediate ? 0 : std::min(maxMs, 50);
    // libcurl waits on its own descriptors and on the sockets given here together. Before the
    // first transfer there is no multi handle, so curl::fn() is not touched.
    if (e.multi && !e.active.empty()) {
        int n = 0;
        curl::fn().curl_multi_wait(e.multi, fds.data(), static_cast<unsigned>(fds.size()), wait, &n);
        return;
    }
    std::vector<pollfd> p;
    for (auto& w : fds) {
        short ev = POLLIN;
        if (w.events & CURL_WAIT_POLLOUT) ev |= POLLOUT;
        p.push_back({w.fd, ev, 0});
    }
    ::poll(p.data(), p.size(), wait);
}

}  // namespace net
}  // namespace rt
