// Error with a TLS alert description code as its error number.
#pragma once

#include <cstdint>
#include <string>

#include "rt/core/Error.h"

namespace tw::vessik {

class TLSError : public rt::Error {
public:
    TLSError(const std::string& message, int id) : rt::Error(message, id) {}
    const char* name() const override { return "TLSError"; }

    static constexpr uint32_t close_notify = 0;
    static constexpr uint32_t unexpected_message = 10;
    static constexpr uint32_t bad_record_mac = 20;
    static constexpr uint32_t decryption_failed = 21;
    static constexpr uint32_t record_overflow = 22;
    static constexpr uint32_t decompression_failure = 30;
    static constexpr uint32_t handshake_failure = 40;
    static constexpr uint32_t bad_certificate = 42;
    static constexpr uint32_t unsupported_certificate = 43;
    static constexpr uint32_t certificate_revoked = 44;
    static constexpr uint32_t certificate_expired = 45;
    static constexpr uint32_t certificate_unknown = 46;
    static constexpr uint32_t illegal_parameter = 47;
    static constexpr uint32_t unknown_ca = 48;
    static constexpr uint32_t access_denied = 49;
    static constexpr uint32_t decode_error = 50;
    static constexpr uint32_t decrypt_error = 51;
    static constexpr uint32_t protocol_version = 70;
    static constexpr uint32_t insufficient_security = 71;
    static constexpr uint32_t internal_error = 80;
    static constexpr uint32_t user_canceled = 90;
    static constexpr uint32_t no_renegotiation = 100;
};

}  // namespace tw::vessik
