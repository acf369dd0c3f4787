// Events of sockets, URL loaders and uploads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/core/Event.h"

namespace rt {

// "progress" of a transfer and "socketData" of a socket.
class ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* SOCKET_DATA = "socketData";
    ProgressEvent(std::string type, double loaded, double total)
        : Event(std::move(type)), bytesLoaded(loaded), bytesTotal(total) {}
    std::string className() const override { return "ProgressEvent"; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<ProgressEvent>(*this); }

    double bytesLoaded;
    double bytesTotal;  // 0 when unknown
};

// "ioError": the connection or transfer failed; text says why.
class IOErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";
    IOErrorEvent(std::string text, int errorID) : Event(IO_ERROR), text(std::move(text)), errorID(errorID) {}
    std::string className() const override { return "IOErrorEvent"; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<IOErrorEvent>(*this); }

    std::string text;
    int errorID;
};

// "httpStatus": the status code of an HTTP answer (0 when none came).
class HTTPStatusEvent : public Event {
public:
    static constexpr const char* HTTP_STATUS = "httpStatus";
    explicit HTTPStatusEvent(int status) : Event(HTTP_STATUS), status(status) {}
    std::string className() const override { return "HTTPStatusEvent"; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<HTTPStatusEvent>(*this); }

    // The value of the answer's header field of that name (in any case),
    // or empty.
    std::string header(std::string_view name) const;

    int status;
    // The answer's header fields in their order, names as sent.
    std::vector<std::pair<std::string, std::string>> responseHeaders;
};

// "uploadCompleteData": the server's answer to a file upload, as text.
class DataEvent : public Event {
public:
    static constexpr const char* UPLOAD_COMPLETE_DATA = "uploadCompleteData";
    DataEvent(std::string type, std::string data) : Event(std::move(type)), data(std::move(data)) {}
    std::string className() const override { return "DataEvent"; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<DataEvent>(*this); }

    std::string data;
};

}  // namespace rt
